// The catalogue's choosers over DataProvider: the product pickers' offer, order, search, taps
// and answers, the container chooser's answers, and the branch chooser's ticks in the caller's
// list.

#include "catalogue/catalogueData.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/cardDelegate.h"
#include "components/textfields/searchInputField.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/catalogue/branchModal.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/products/modals/productModal.h"
#include "widgets/products/modals/productPackagesModal.h"
#include "widgets/products/modals/productPicker.h"
#include "widgets/products/modals/subProductPickerModal.h"

#include <QCoroTask>
#include <QInputMethodEvent>
#include <QTest>

// Drives the choosers as a user would and checks both what they answer and what they do to the
// caller's own data. A Catalogue loads products through the fake back office into the shared
// provider; a test then starts a chooser as a coroutine, has watch record its answer, and works
// the sheet on top of the navigator. Two results are kept apart throughout: the answer arrives
// when the sheet is chosen or dismissed, while taps and clears may change the caller's list or
// product at once. The sorting, offering and filter tests need no window and call the logic
// directly.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(BranchModalAnswer)

using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;

namespace pickers {
namespace {

// Describes a product in a few words for both ways of making one: handle builds the object
// directly, Catalogue sends it through JSON. Fields left out stay empty, and a product is no
// package by default.
struct Stock {
    QString id;
    QString name;
    QString typeId{};
    QString groupName{};
    bool isPackage = false;
};

std::shared_ptr<Product> handle(const Stock &stock)
{
    auto product = std::make_shared<Product>();
    product->id = stock.id;
    product->name = stock.name;
    product->typeId = stock.typeId;
    product->groupName = stock.groupName;
    product->isPackage = stock.isPackage;
    return product;
}

ProductHandles handles(const QList<Stock> &stock)
{
    ProductHandles found;
    for (const Stock &one : stock) {
        found.append(handle(one));
    }
    return found;
}

QStringList idsOf(const ProductHandles &products)
{
    QStringList ids;
    for (const auto &product : products) {
        ids.append(product->id);
    }
    return ids;
}

// Shared between a test and its watch coroutine, so it lives as long as either needs it. The
// answer has a meaning only once done is true.
template <typename Answer>
struct Watched {
    bool done = false;
    Answer answer{};
};

// Both parameters are taken by value, so the coroutine's frame owns them while it is suspended.
// done is set after the answer, so a test that sees done can read the answer.
template <typename Answer>
QCoro::Task<void> watch(QCoro::Task<Answer> task, std::shared_ptr<Watched<Answer>> watched)
{
    watched->answer = co_await std::move(task);
    watched->done = true;
}

// A window over a catalogue loaded into DataProvider from the fake back office.
struct Catalogue {
    explicit Catalogue(const QList<Stock> &stock)
    {
        // The products go through the provider's real loading path, so the choosers work on the
        // objects it made and not on ones built by the test.
        QJsonArray products;
        for (const Stock &one : stock) {
            QJsonObject json = catalogueTest::productJson(one.id);
            json.insert(u"name"_s, one.name);
            json.insert(u"typeId"_s, one.typeId);
            json.insert(u"groupName"_s, one.groupName);
            json.insert(u"isPackage"_s, one.isPackage);
            products.append(json);
        }
        s.office.on("GET", u"products"_s, FakeResponse::envelope(products));
        // The answer has to be registered before this request. If the window fails to open,
        // nothing is requested and ready stays false, so each test checks ready first.
        ready = s.openWindow(QSize(800, 1000)) && QCoro::waitFor(s.provider->reqProducts(u"m-1"_s)).status;
    }

    // Gives null while something else is on top of the navigator. The helpers below use the result
    // unchecked, so a test has to wait for the sheet before calling them.
    CataloguePickSheet *sheet() const { return qobject_cast<CataloguePickSheet *>(s.navigator->top()); }
    QStringList rows() const
    {
        QStringList names;
        const QAbstractItemModel *model = sheet()->cardList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            names.append(model->index(row, 0).data().toString());
        }
        return names;
    }
    // Gives the names of the selected rows in row order, not in the order they were tapped.
    QStringList marked() const
    {
        QStringList names;
        const QAbstractItemModel *model = sheet()->cardList()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(catalogueRows::SelectedRole).toBool()) {
                names.append(model->index(row, 0).data().toString());
            }
        }
        return names;
    }
    void tap(int row) const
    {
        CardListView *list = sheet()->cardList();
        QVERIFY(kelmtest::tapCard(list, list->model()->index(row, 0)));
    }
    // Emits the sheet's signal directly, so the choice is tested without finding or pressing a
    // button.
    void choose() const { Q_EMIT sheet()->chooseTapped(); }

    kelmtest::ScreenFixture s;
    bool ready = false;
    // Holds the watch coroutines started by a test. Members are destroyed in reverse order, so
    // these go before the fixture whose window and provider they use.
    std::vector<QCoro::Task<void>> tasks;
};

// Typed as a keyboard's input method commits it: QTest types only Latin keys.
void typeText(MyTextField *field, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    // sendEvent delivers before it returns, so the search text is in the field when typeText ends
    // and the rows can be compared at once.
    QCoreApplication::sendEvent(field, &typed);
}

// Loaded in the order p-b, p-a, p-c, which differs from the order by id and from the order by
// name, so a sheet that skipped the sorting would show.
const QList<Stock> threeDishes{{u"p-b"_s, u"банш"_s}, {u"p-a"_s, u"Цуйван"_s}, {u"p-c"_s, u"ааруул"_s}};

}  // namespace

class TestPickers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sortedForPicking_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("sorted");
        // B is U+0042 and a is U+0061, so B1 comes before a1. A sort that ignores case would give
        // a1 first.
        QTest::newRow("code units: capitals first") << QStringList{u"b1"_s, u"a1"_s, u"B1"_s} << QStringList{}
                                                    << QStringList{u"B1"_s, u"a1"_s, u"b1"_s};
        // The chosen c1 and b1 are themselves sorted, so the order of choosing is not kept. The
        // rest follows as B1, a1.
        QTest::newRow("chosen first, each part sorted")
            << QStringList{u"b1"_s, u"a1"_s, u"B1"_s, u"c1"_s} << QStringList{u"c1"_s, u"b1"_s}
            << QStringList{u"b1"_s, u"c1"_s, u"B1"_s, u"a1"_s};
        QTest::newRow("Cyrillic after Latin") << QStringList{u"Цуйван"_s, u"Z"_s, u"банш"_s} << QStringList{}
                                              << QStringList{u"Z"_s, u"Цуйван"_s, u"банш"_s};
    }

    void sortedForPicking()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, sorted);
        QList<Stock> stock;
        for (const QString &name : names) {
            stock.append({name, name});
        }
        const ProductHandles offered = handles(stock);
        ProductHandles picked;
        for (const QString &name : chosen) {
            // Takes the very handle that was offered, not an equal copy. indexOf finds the first
            // match, so the names in a data row must differ.
            picked.append(offered.at(names.indexOf(name)));
        }
        QCOMPARE(idsOf(productPick::sortedForPicking(offered, picked)), sorted);
    }

    void offeredSubProducts_data()
    {
        QTest::addColumn<std::optional<QString>>("excludeId");
        QTest::addColumn<std::optional<bool>>("requireTypeId");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("everything") << std::optional<QString>() << std::optional<bool>() << QStringList{u"t"_s, u"u"_s};
        QTest::newRow("an empty id excludes none") << std::optional<QString>(u""_s) << std::optional<bool>()
                                                   << QStringList{u"t"_s, u"u"_s};
        QTest::newRow("one left out") << std::optional<QString>(u"t"_s) << std::optional<bool>() << QStringList{u"u"_s};
        QTest::newRow("with a type") << std::optional<QString>() << std::optional<bool>(true) << QStringList{u"t"_s};
        QTest::newRow("without a type") << std::optional<QString>() << std::optional<bool>(false) << QStringList{u"u"_s};
        // t is left out by its id and u has no type, so the two conditions together leave nothing.
        QTest::newRow("both") << std::optional<QString>(u"t"_s) << std::optional<bool>(true) << QStringList{};
    }

    void offeredSubProducts()
    {
        QFETCH(std::optional<QString>, excludeId);
        QFETCH(std::optional<bool>, requireTypeId);
        QFETCH(QStringList, offered);
        // t has a type and u has none. An unset condition filters nothing, which for the type
        // makes three cases: unset gives both, true gives t, false gives u.
        const ProductHandles products = handles({{u"t"_s, u"t"_s, u"type-1"_s}, {u"u"_s, u"u"_s}});
        QCOMPARE(idsOf(productPick::offeredSubProducts(products, excludeId, requireTypeId)), offered);
    }

    void tapsChangeTheCallersList_data()
    {
        QTest::addColumn<bool>("many");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QStringList>("chosen");
        // Rows: Цуйван (p-a), ааруул (p-c), банш (p-b): the capital Ц is U+0426, а U+0430.
        QTest::newRow("single: another replaces") << false << QList<int>{0, 2} << QStringList{u"p-b"_s};
        QTest::newRow("single: again empties") << false << QList<int>{1, 1} << QStringList{};
        QTest::newRow("many: added in tap order") << true << QList<int>{2, 0} << QStringList{u"p-b"_s, u"p-a"_s};
        // The taps add p-b, add p-a and then remove p-b, so p-a is left alone.
        QTest::newRow("many: again removes") << true << QList<int>{2, 0, 2} << QStringList{u"p-a"_s};
    }

    void tapsChangeTheCallersList()
    {
        QFETCH(bool, many);
        QFETCH(QList<int>, taps);
        QFETCH(QStringList, chosen);
        Catalogue catalogue(threeDishes);
        QVERIFY(catalogue.ready);
        ProductHandles picked;
        auto watched = std::make_shared<Watched<bool>>();
        catalogue.tasks.push_back(watch(productModal(picked, many), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        QCOMPARE(catalogue.rows(), (QStringList{u"Цуйван"_s, u"ааруул"_s, u"банш"_s}));
        for (const int row : taps) {
            catalogue.tap(row);
        }
        // Compared before anything is chosen: each tap writes into the caller's list at once, and
        // the answer only tells how the sheet was left.
        QCOMPARE(idsOf(picked), chosen);
        // The rows stay where the opening put them.
        QCOMPARE(catalogue.rows(), (QStringList{u"Цуйван"_s, u"ааруул"_s, u"банш"_s}));
        // The app-wide objects themselves are chosen.
        for (const auto &product : picked) {
            // Handles compare by address, so a copy with the same id would fail here. Changes made
            // to a picked product therefore reach the rest of the app.
            QVERIFY(std::find(catalogue.s.provider->products().begin(), catalogue.s.provider->products().end(), product)
                    != catalogue.s.provider->products().end());
        }
        catalogue.choose();
        QTRY_VERIFY_WITH_TIMEOUT(watched->done, kelmtest::peerTimeout);
        QVERIFY(watched->answer);
    }

    void aDismissedPickerKeepsItsTaps()
    {
        Catalogue catalogue(threeDishes);
        QVERIFY(catalogue.ready);
        // The provider keeps the order of the answer, so index 0 is p-b. As it is chosen already,
        // it is listed first although its name sorts last.
        ProductHandles picked{catalogue.s.provider->products().at(0)};  // банш, chosen first
        auto watched = std::make_shared<Watched<bool>>();
        catalogue.tasks.push_back(watch(subProductPickerModal(picked, true, u"Нэмэлт"_s), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        QCOMPARE(catalogue.rows(), (QStringList{u"банш"_s, u"Цуйван"_s, u"ааруул"_s}));
        catalogue.tap(2);
        catalogue.s.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(watched->done, kelmtest::peerTimeout);
        // Only the answer tells that the sheet was dismissed. The tap on row 2 has already added
        // p-c to the list, and a caller that wants the old list back has to keep a copy.
        QVERIFY(!watched->answer);
        QCOMPARE(idsOf(picked), (QStringList{u"p-b"_s, u"p-c"_s}));
    }

    // Typed in capitals, the search finds small letters, Cyrillic as Latin; clearing shows all.
    void searchIgnoresCase()
    {
        Catalogue catalogue({{u"p-1"_s, u"Цуйван"_s}, {u"p-2"_s, u"Tea"_s}, {u"p-3"_s, u"банш"_s}});
        QVERIFY(catalogue.ready);
        ProductHandles picked;
        auto watched = std::make_shared<Watched<bool>>();
        catalogue.tasks.push_back(watch(productModal(picked), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        MyTextField *field = catalogue.sheet()->search()->field();
        typeText(field, u"УЙВ"_s);
        QCOMPARE(catalogue.rows(), QStringList{u"Цуйван"_s});
        // Emptied first, as the typed keys would otherwise be added to the Cyrillic text and match
        // nothing.
        field->clear();
        QTest::keyClicks(field, u"EA"_s);
        QCOMPARE(catalogue.rows(), QStringList{u"Tea"_s});
        QVERIFY(kelmtest::tap(catalogue.sheet()->search()->clearButton()));
        QCOMPARE(catalogue.rows().size(), 3);
        // Clearing should leave the cursor in the field, but a widget has focus only in an active
        // window, which some platforms do not grant to a test.
        QVERIFY(field->hasFocus() || !catalogue.sheet()->isActiveWindow());
    }

    // Groups are matched by name: two groups of one name both pass.
    void filtersCountAndMatchByName()
    {
        CatalogueRowsModel<ProductPickRow> model;
        ProductHandles picked;
        // Products 1 and 2 carry the same group name and product 3 another, so a filter by the
        // first name keeps two of the three.
        const ProductPickerSetup setup{.offered = handles({{u"1"_s, u"a"_s, {}, u"Хоол"_s},
                                                           {u"2"_s, u"b"_s, {}, u"Хоол"_s},
                                                           {u"3"_s, u"c"_s, {}, u"Ундаа"_s}}),
                                       .many = true};
        // The picker fills and filters a bare model, so no sheet is needed. The list, the setup
        // and the model are declared before it and so outlive it.
        ProductPicker picker(picked, setup, &model);
        QCOMPARE(model.rowCount(), 3);
        picker.setFilter({u"Хоол"_s, std::nullopt});
        QCOMPARE(picker.filterCount(), 1);
        QCOMPARE(model.rowCount(), 2);
        // The count tells how many filters are set, not how many rows pass: two filters here, and
        // no row that meets both.
        picker.setFilter({u"Хоол"_s, u"Шөл"_s});
        QCOMPARE(picker.filterCount(), 2);
        QCOMPARE(model.rowCount(), 0);
        picker.setFilter({});
        QCOMPARE(picker.filterCount(), 0);
        QCOMPARE(model.rowCount(), 3);
    }

    // The filter button carries the count of filters set, at its corner, hidden at 0.
    void theFilterBadgeCounts()
    {
        Catalogue catalogue(threeDishes);
        QVERIFY(catalogue.ready);
        ProductHandles picked;
        auto watched = std::make_shared<Watched<bool>>();
        catalogue.tasks.push_back(watch(subProductPickerModal(picked, true, u"Нэмэлт"_s), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        CataloguePickSheet *sheet = catalogue.sheet();
        QWidget *badge = sheet->filterBadge();
        // isVisibleTo asks whether the badge would show if the sheet did, so the result does not
        // depend on the window being shown.
        QVERIFY(!badge->isVisibleTo(sheet));
        sheet->setFilterCount(2);
        QVERIFY(badge->isVisibleTo(sheet));
        QCOMPARE(badge->accessibleName(), u"2"_s);
        // The badge's geometry is measured against the button's own rectangle, so it must lie
        // wholly inside the button, or its edge would be cut off.
        QVERIFY(sheet->filterButton()->rect().contains(badge->geometry()));
        sheet->setFilterCount(0);
        QVERIFY(!badge->isVisibleTo(sheet));
    }

    void pickerSizeCountsEveryOffer()
    {
        Catalogue catalogue(threeDishes);
        QVERIFY(catalogue.ready);
        ProductHandles picked;
        auto watched = std::make_shared<Watched<bool>>();
        catalogue.tasks.push_back(watch(productModal(picked), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        // This search leaves one row. Sized by the rows shown, the content would come to 64 + 228
        // = 292 and not 420.
        typeText(catalogue.sheet()->search()->field(), u"банш"_s);
        // (3 × 64 + 124 + 88 + 16) / 1000, whatever the search shows.
        QTRY_COMPARE_WITH_TIMEOUT(catalogue.sheet()->height(), 420, kelmtest::peerTimeout);
    }

    void containers_data()
    {
        QTest::addColumn<std::optional<QString>>("packageId");
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("clear");
        QTest::addColumn<QStringList>("markedFirst");
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<std::optional<QString>>("packageIdAfter");
        const std::optional<QString> none;
        // A product without a container answers clear when nothing is picked, and its field stays
        // unset.
        QTest::newRow("none: clear") << none << -1 << false << QStringList{} << std::optional<QString>(u"clear"_s) << none;
        // An empty text is not the same as unset: it comes back as an empty text and not as clear.
        QTest::newRow("empty text: empty text") << std::optional<QString>(u""_s) << -1 << false << QStringList{}
                                                << std::optional<QString>(u""_s) << std::optional<QString>(u""_s);
        QTest::newRow("kept") << std::optional<QString>(u"box-2"_s) << -1 << false << QStringList{u"Хайрцаг 2"_s}
                              << std::optional<QString>(u"box-2"_s) << std::optional<QString>(u"box-2"_s);
        // A tap only changes the answer. The product still names box-2 afterwards, so the caller
        // has to store box-1 itself.
        QTest::newRow("tapped") << std::optional<QString>(u"box-2"_s) << 0 << false << QStringList{u"Хайрцаг 2"_s}
                                << std::optional<QString>(u"box-1"_s) << std::optional<QString>(u"box-2"_s);
        // Clearing differs from tapping: it empties the product's field at once and also answers
        // clear.
        QTest::newRow("cleared") << std::optional<QString>(u"box-2"_s) << -1 << true << QStringList{u"Хайрцаг 2"_s}
                                 << std::optional<QString>(u"clear"_s) << std::optional<QString>(u""_s);
    }

    void containers()
    {
        QFETCH(std::optional<QString>, packageId);
        QFETCH(int, tap);
        QFETCH(bool, clear);
        QFETCH(QStringList, markedFirst);
        QFETCH(std::optional<QString>, answer);
        QFETCH(std::optional<QString>, packageIdAfter);
        Catalogue catalogue({{u"p-1"_s, u"Цуйван"_s},
                             {u"box-1"_s, u"Хайрцаг 1"_s, {}, {}, true},
                             {u"box-2"_s, u"Хайрцаг 2"_s, {}, {}, true}});
        QVERIFY(catalogue.ready);
        // A copy, so that clearing the container does not change the product held by the provider.
        // Index 0 is p-1, which is no package and so is missing from the rows offered.
        Product edited = *catalogue.s.provider->products().at(0);
        edited.packageId = packageId;
        auto watched = std::make_shared<Watched<std::optional<QString>>>();
        catalogue.tasks.push_back(watch(productPackagesModal(edited), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        QCOMPARE(catalogue.rows(), (QStringList{u"Хайрцаг 1"_s, u"Хайрцаг 2"_s}));
        QCOMPARE(catalogue.marked(), markedFirst);
        if (tap >= 0) {
            catalogue.tap(tap);
            // Only the tapped row may be marked now, so the mark must have left box-2.
            QCOMPARE(catalogue.marked(), QStringList{catalogue.rows().at(tap)});
        }
        if (clear) {
            // The clear button is looked up as the header's icon button, so the test counts on the
            // search finding that one.
            QVERIFY(kelmtest::tap(catalogue.sheet()->header()->findChild<MyIconButton *>()));
            QCOMPARE(catalogue.marked(), QStringList{});
        }
        catalogue.choose();
        QTRY_VERIFY_WITH_TIMEOUT(watched->done, kelmtest::peerTimeout);
        QCOMPARE(watched->answer, answer);
        QCOMPARE(edited.packageId, packageIdAfter);
    }

    // Clearing takes effect before the sheet is left. The dismissal answers with no value, yet the
    // product's container is already an empty text and the old box-1 is gone.
    void aClearedContainerStaysClearedWhenDismissed()
    {
        Catalogue catalogue({{u"p-1"_s, u"Цуйван"_s}, {u"box-1"_s, u"Хайрцаг 1"_s, {}, {}, true}});
        QVERIFY(catalogue.ready);
        Product edited = *catalogue.s.provider->products().at(0);
        edited.packageId = u"box-1"_s;
        auto watched = std::make_shared<Watched<std::optional<QString>>>();
        catalogue.tasks.push_back(watch(productPackagesModal(edited), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(catalogue.sheet()->header()->findChild<MyIconButton *>()));
        catalogue.s.navigator->pop();
        QTRY_VERIFY_WITH_TIMEOUT(watched->done, kelmtest::peerTimeout);
        QCOMPARE(watched->answer, std::nullopt);
        QCOMPARE(edited.packageId, std::optional<QString>(u""_s));
    }

    void branchTicks_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<bool>("dismiss");
        QTest::addColumn<BranchModalAnswer>("answer");
        QTest::addColumn<QStringList>("after");
        // Rows: b-1, b-2, b-3 of the default business; x-9 is another business's.
        QTest::newRow("nothing ticked: clear") << QStringList{} << QList<int>{} << false << BranchModalAnswer::clear
                                               << QStringList{};
        // x-9 has no row here but stays in the list at its place, and the ticks are added behind
        // it in the order of the taps: b-3, b-1, b-2.
        QTest::newRow("in tap order, after the given") << QStringList{u"x-9"_s} << QList<int>{2, 0, 1} << false
                                                       << BranchModalAnswer::chosen
                                                       << QStringList{u"x-9"_s, u"b-3"_s, u"b-1"_s, u"b-2"_s};
        // b-2 is given twice and row 1 shows it ticked once. The single tap takes out both copies
        // and leaves x-9.
        QTest::newRow("one tap removes every copy") << QStringList{u"b-2"_s, u"x-9"_s, u"b-2"_s} << QList<int>{1}
                                                    << false << BranchModalAnswer::chosen << QStringList{u"x-9"_s};
        QTest::newRow("dismissed: the ticks stay") << QStringList{} << QList<int>{1} << true
                                                   << BranchModalAnswer::dismissed << QStringList{u"b-2"_s};
    }

    void branchTicks()
    {
        QFETCH(QStringList, given);
        QFETCH(QList<int>, taps);
        QFETCH(bool, dismiss);
        QFETCH(BranchModalAnswer, answer);
        QFETCH(QStringList, after);
        Catalogue catalogue({});
        QVERIFY(catalogue.ready);
        // The sheet offers the branches of the default business, so this one is marked as default
        // and handed to the provider before the sheet opens.
        auto business = std::make_shared<Master>();
        business->id = u"m-1"_s;
        business->isDefault = true;
        for (const QString &id : {u"b-1"_s, u"b-2"_s, u"b-3"_s}) {
            auto branch = std::make_shared<Branch>();
            branch->id = id;
            branch->name = u"Салбар "_s + id;
            business->branches.append(branch);
        }
        catalogue.s.provider->setMasters({business});
        BranchHandles chosen;
        for (const QString &id : given) {
            // The given branches are new objects with only an id, separate from those of the
            // business, so the sheet can match them to its rows by id alone.
            auto branch = std::make_shared<Branch>();
            branch->id = id;
            chosen.append(branch);
        }
        auto watched = std::make_shared<Watched<BranchModalAnswer>>();
        catalogue.tasks.push_back(watch(branchModal(chosen), watched));
        QTRY_VERIFY_WITH_TIMEOUT(catalogue.sheet(), kelmtest::peerTimeout);
        QCOMPARE(catalogue.rows().size(), 3);
        for (const int row : taps) {
            catalogue.tap(row);
        }
        // The cast gives both arms of the conditional the type void, as choose returns nothing.
        dismiss ? void(catalogue.s.navigator->pop()) : catalogue.choose();
        QTRY_VERIFY_WITH_TIMEOUT(watched->done, kelmtest::peerTimeout);
        QCOMPARE(watched->answer, answer);
        QStringList ids;
        for (const auto &branch : chosen) {
            ids.append(branch->id);
        }
        // The caller's list is compared for both ways of leaving: a dismissed sheet has changed it
        // just as a chosen one has.
        QCOMPARE(ids, after);
    }
};

}  // namespace pickers

using pickers::TestPickers;
KELM_TEST(TestPickers)
#include "tst_pickers.moc"
