// The product list: its filter and sort over the loaded catalogue (no request), the screen
// against the fake catalogue for a business and for a branch, the badge, a sort that reloads.

#include "components/appBars/searchAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/modals/groupCategoryFilterModal.h"
#include "components/screenState.h"
#include "localize/lang.h"
#include "components/widgets/emptyState.h"
#include "components/widgets/myText.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/pullToRefresh.h"
#include "components/textfields/myTextField.h"
#include "productWorld.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QLabel>

using namespace Qt::StringLiterals;
using namespace productTest;

namespace {

// Leaving out `modified` keeps the optional empty: a product without a date, which the
// newest-first sort puts last.
Product product(const QString &id, const QString &name, const QString &group, const QString &category,
                std::optional<QDateTime> modified = std::nullopt)
{
    Product made;
    made.id = id;
    made.name = name;
    made.groupName = group;
    made.categoryName = category;
    made.modified = modified;
    return made;
}

// Five products whose loaded order follows neither the dates nor the names, so each sort mode
// gives an order of its own. Products 1, 3 and 4 are dated 1, 3 and 2 December; 2 and 5 have no
// date, and 2 has no category either. Each call builds a new list, so a test may change its copy
// freely.
QList<Product> filterProducts()
{
    const QDateTime day(QDate(2026, 12, 1), QTime(10, 0));
    return {product(u"1"_s, u"Бууз"_s, u"Хоол"_s, u"Халуун"_s, day),
            product(u"2"_s, u"apple"_s, u"Ундаа"_s, QString()),
            product(u"3"_s, u"Шарсан бууз"_s, u"Хоол"_s, u"Шарсан"_s, day.addDays(2)),
            product(u"4"_s, u"Zebra"_s, u"Ундаа"_s, u"Хүйтэн"_s, day.addDays(1)),
            product(u"5"_s, u"Цуйван"_s, u"Хоол"_s, u"Халуун"_s)};
}

// The names the rows show, top to bottom.
QStringList shownNames(const QAbstractItemModel &rows)
{
    // Goes through the model it is handed, so a filter model yields its own filtered and sorted
    // rows, not those of its source. data() without a role reads the display text.
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row) {
        shown.append(rows.index(row, 0).data().toString());
    }
    return shown;
}

}  // namespace

// Test data columns keep their values in Qt's meta-type system, which has to know this type before
// addColumn and QFETCH can carry the group and the category.
Q_DECLARE_METATYPE(std::optional<QString>)

class TestProductList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filtersAndSorts_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<std::optional<QString>>("group");
        QTest::addColumn<std::optional<QString>>("category");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("names");
        // An unset optional means no filter. An optional that holds an empty string is a filter
        // all the same: it matches products without a category and counts as active.
        const std::optional<QString> none;
        // The dates run 3, 2, 1 December; apple and Цуйван have none and follow as loaded, product
        // 2 before product 5.
        QTest::newRow("newest first, none last in loaded order")
            << QString() << none << none << 0
            << QStringList{u"Шарсан бууз"_s, u"Zebra"_s, u"Бууз"_s, u"apple"_s, u"Цуйван"_s};
        // Character codes put the capital Z before the small a, and both before the Cyrillic
        // letters, where a dictionary order would start with apple.
        QTest::newRow("name by character codes")
            << QString() << none << none << 1
            << QStringList{u"Zebra"_s, u"apple"_s, u"Бууз"_s, u"Цуйван"_s, u"Шарсан бууз"_s};
        QTest::newRow("any other mode keeps the loaded order")
            << QString() << none << none << 2
            << QStringList{u"Бууз"_s, u"apple"_s, u"Шарсан бууз"_s, u"Zebra"_s, u"Цуйван"_s};
        QTest::newRow("capitals find small letters in the middle")
            << u"БУУЗ"_s << none << none << 2 << QStringList{u"Бууз"_s, u"Шарсан бууз"_s};
        QTest::newRow("group") << QString() << std::optional(u"Ундаа"_s) << none << 1
                               << QStringList{u"Zebra"_s, u"apple"_s};
        QTest::newRow("group and category") << QString() << std::optional(u"Хоол"_s) << std::optional(u"Халуун"_s) << 2
                                            << QStringList{u"Бууз"_s, u"Цуйван"_s};
        QTest::newRow("empty category keeps those without one")
            << QString() << none << std::optional(QString()) << 2 << QStringList{u"apple"_s};
        QTest::newRow("search within the filters") << u"уйв"_s << std::optional(u"Хоол"_s) << none << 0
                                                   << QStringList{u"Цуйван"_s};
        QTest::newRow("nothing matches") << u"пицца"_s << none << none << 0 << QStringList{};
    }
    void filtersAndSorts()
    {
        QFETCH(QString, search);
        QFETCH(std::optional<QString>, group);
        QFETCH(std::optional<QString>, category);
        QFETCH(int, sort);
        QFETCH(QStringList, names);
        ProductRowsModel model;
        model.reset(filterProducts());
        // Declared after the model, so it is destroyed first and never outlives the source it
        // reads from.
        ProductRowsFilter rows;
        rows.setSourceModel(&model);
        rows.setSortMode(sort);
        rows.setGroupCategory(group, category);
        rows.setSearch(search);
        QCOMPARE(shownNames(rows), names);
        // The search is not counted: "search within the filters" expects 1, for its group alone,
        // and "group and category" expects 2.
        QCOMPARE(rows.activeFilters(), int(group.has_value()) + int(category.has_value()));
    }

    // Rows that come back when the search is cleared take their places again.
    void aClearedSearchKeepsTheOrder()
    {
        ProductRowsModel model;
        model.reset(filterProducts());
        ProductRowsFilter rows;
        rows.setSourceModel(&model);
        // Taken before any search and without setting a sort mode, so the test compares the
        // filter's order with itself and does not depend on which mode is the default.
        const QStringList all = shownNames(rows);
        rows.setSearch(u"ц"_s);
        QCOMPARE(shownNames(rows), QStringList{u"Цуйван"_s});
        rows.setSearch(QString());
        QCOMPARE(shownNames(rows), all);
    }

    // An edited product redraws its own row where the filter keeps it.
    void followsOneProduct()
    {
        ProductRowsModel model;
        model.reset(filterProducts());
        ProductRowsFilter rows;
        rows.setSourceModel(&model);
        rows.setSortMode(1);
        // A second call gives equal products, so the first name is the one difference between this
        // list and the loaded one.
        QList<Product> changed = filterProducts();
        changed[0].name = u"Aaruul"_s;
        model.assign(changed);
        // Sorted by name, Бууз stood third, after Zebra and apple. Aaruul begins with a code below
        // Z, so its row has to move to the top; the count of five then shows that the move neither
        // lost nor doubled a row.
        QCOMPARE(rows.index(0, 0).data().toString(), u"Aaruul"_s);
        QCOMPARE(rows.rowCount(), 5);
    }

    // A business loads its catalogue, a branch the branch's, with the same screen.
    void loadsTheCatalogue_data()
    {
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QString>("sent");
        // Without a branch the request still carries branchId, as the literal text "null".
        QTest::newRow("business") << QString() << u"null"_s;
        QTest::newRow("branch") << u"b-1"_s << u"b-1"_s;
    }
    void loadsTheCatalogue()
    {
        QFETCH(QString, branchId);
        QFETCH(QString, sent);
        ProductWorld world;
        QVERIFY(world.ready);
        world.openList(branchId);
        QTRY_VERIFY_WITH_TIMEOUT(world.list() != nullptr, kelmtest::peerTimeout);
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QTRY_COMPARE_WITH_TIMEOUT(world.names(), (QStringList{u"Шарсан бууз"_s, u"Бууз"_s, u"Кола"_s}),
                                  kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> loads = world.s.office.requests("GET", u"products"_s);
        // The rows are on screen by now, so their request is already recorded; more than one would
        // mean the screen loaded twice on opening.
        QCOMPARE(loads.size(), 1);
        QCOMPARE(loads.first().queryValue(u"masterId"_s), masterId);
        QCOMPARE(loads.first().queryValue(u"branchId"_s), sent);
        QCOMPARE(world.list()->list()->model()->index(0, 0).data(ProductRowsModel::PriceRole).toString(), u"5к"_s);
    }

    // Search and filters ask nothing; the badge counts the filters; a sort reloads, even the
    // same one; nothing left shows the placeholder.
    // A business without products says so over its add button, which stays the way on.
    void newBusinessSaysWhatToDo()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        // Emptied before the list opens, because opening is what sends the request.
        world.catalogue.setProducts(masterId, QJsonArray{});
        world.openList();
        QTRY_VERIFY_WITH_TIMEOUT(world.list() && world.list()->state()->phase() == ScreenState::Phase::empty,
                                 kelmtest::peerTimeout);
        EmptyState *empty = world.list()->state()->emptyState();
        QVERIFY(empty->isVisible());
        QVERIFY(empty->textLabel()->isVisible());
        QCOMPARE(empty->text(), Lang::get(u"no_information_entered"_s));
        // whyNotTappable() gives a reason as text, and an empty text means that the button can be
        // tapped, not merely that it exists.
        QVERIFY(kelmtest::whyNotTappable(world.list()->findChild<QWidget *>(u"productAdd"_s)).isEmpty());
    }

    // Runs one list through search, filter sheet and sort in turn, with the request count as the
    // thread: one GET from opening up to the sort, two after it. Search results are compared
    // without waiting, since the filter works on rows already loaded.
    void filtersWithoutRequests()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.openList();
        QTRY_VERIFY_WITH_TIMEOUT(world.list() && world.names().size() == 3, kelmtest::peerTimeout);
        Products *list = world.list();
        QVERIFY(!list->badge()->isVisible());
        typeText(list->searchBar()->field(), u"БУУ"_s);
        QCOMPARE(world.names(), (QStringList{u"Шарсан бууз"_s, u"Бууз"_s}));
        // None of the three names has an x, so the list empties whether the field held the earlier
        // letters or not.
        typeText(list->searchBar()->field(), u"x"_s);
        QCOMPARE(world.names(), QStringList{});
        QCOMPARE(list->state()->phase(), ScreenState::Phase::empty);
        // The placeholder differs from the one for a business without products, which reads
        // no_information_entered: here there are products, but the search hides them.
        QCOMPARE(list->state()->emptyState()->text(), Lang::get(u"no_data"_s));
        list->searchBar()->field()->clear();
        QCOMPARE(world.names().size(), 3);

        QVERIFY(kelmtest::tap(list->filterButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.s.navigator->top() != list, kelmtest::peerTimeout);
        QWidget *sheet = world.s.navigator->top();
        for (const QString &name : {u"Хоол"_s, u"Халуун"_s}) {
            QAbstractButton *chip = nullptr;
            // The lookup runs again on every try, so a chip that the sheet builds late, or only
            // after the previous tap, is still found. The assignment inside the condition leaves
            // the found button in `chip` for the tap below.
            QTRY_VERIFY_WITH_TIMEOUT((chip = [&]() -> QAbstractButton * {
                                         for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
                                             // Only checkable buttons count as chips; a plain
                                             // button with the same text is passed over.
                                             if (button->isCheckable() && button->text() == name) {
                                                 return button;
                                             }
                                         }
                                         return nullptr;
                                     }()) != nullptr,
                                     kelmtest::peerTimeout);
            QVERIFY(kelmtest::tap(chip));
        }
        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), list, kelmtest::peerTimeout);
        // The sheet's answer reaches the list through the event queue.
        QTRY_COMPARE_WITH_TIMEOUT(world.names(), QStringList{u"Бууз"_s}, kelmtest::peerTimeout);
        QVERIFY(list->badge()->isVisible());
        // One for the group and one for the category.
        QCOMPARE(list->badge()->text(), u"2"_s);
        // Still the single GET from opening the list: neither the search nor the sheet's answer
        // has sent another.
        QCOMPARE(world.requests("GET", u"products"_s), 1);

        QVERIFY(kelmtest::tap(list->sortButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.s.navigator->top() != list, kelmtest::peerTimeout);
        QWidget *sorts = world.s.navigator->top();
        const QList<DefaultTile *> choices = sorts->findChildren<DefaultTile *>();
        // Also guards at(0) below, which asserts on an empty list.
        QVERIFY(choices.size() >= 2);
        QVERIFY(kelmtest::tapTile(choices.at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"products"_s), 2, kelmtest::peerTimeout);
        // The group and category chosen earlier still narrow the list after the sort has asked for
        // the products again.
        QCOMPARE(world.names(), QStringList{u"Бууз"_s});
    }

    // The add button opens an empty editor; leaving it reloads the list.
    void reloadsAfterTheEditor()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.openList();
        QTRY_VERIFY_WITH_TIMEOUT(world.list() && world.names().size() == 3, kelmtest::peerTimeout);
        // The rows can be up while the pull area is still refreshing, so the end of the first load
        // is awaited separately before the editor opens.
        QTRY_VERIFY_WITH_TIMEOUT(!world.list()->pullArea()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(world.list()->addButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.detail() != nullptr, kelmtest::peerTimeout);
        QVERIFY(world.detail()->isNew());
        // Closes the editor directly with the result "refresh"; nothing is typed or saved, so the
        // reload hangs on that result alone.
        Q_EMIT world.detail()->closeWith(u"refresh"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.list() != nullptr, kelmtest::peerTimeout);
        // One GET from opening the list and one from coming back to it.
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"products"_s), 2, kelmtest::peerTimeout);
    }
};

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included here,
// after the full class.
KELM_TEST(TestProductList)
#include "tst_productList.moc"
