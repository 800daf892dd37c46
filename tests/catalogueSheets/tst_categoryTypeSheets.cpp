// The category and adding-type sheets against the fake catalogue, where they differ from the
// group sheets: the category list needs a group and keeps its taller empty header, sends a
// choose-only drag and shows "choose" only with rows; the type detail edits the limits, with
// "unlimited" for none and for 0.

#include "catalogueSheetFixture.h"
#include "components/modals/modalAppBar.h"
#include "components/widgets/myText.h"
#include "components/widgets/mySwitch.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/products/modals/productCategoriesModal.h"
#include "widgets/products/modals/productTypesModal.h"

#include <QJsonDocument>

using catalogueSheetTest::masterId;
using kelmtest::FakeCatalogue;
using namespace Qt::StringLiterals;

namespace categorytypesheets {
namespace {

// Opens the category and type sheets over a fake catalogue, works them with mouse and keys, and
// checks both what the user sees and what was sent and stored. A world struct per sheet seeds the
// records first and opens the sheet after. A test that counts or reads PUT requests first waits
// for those that the opening itself sends. Edits go from the list to the detail sheet's tiles, and
// come back into the list's rows once the save has been answered.
const QString groupId = u"g-1"_s;

QJsonArray categoriesJson(const QStringList &ids, const QString &ofGroup = groupId)
{
    QJsonArray categories;
    for (const QString &id : ids) {
        // The size is read before the append, so the ids 1, 2, 3 get the orders 0, 1, 2.
        categories.append(QJsonObject{{u"id"_s, id}, {u"groupId"_s, ofGroup}, {u"name"_s, id},
                                      {u"order"_s, int(categories.size())}});
    }
    return categories;
}

// A null `maxSelect`, the default, is a type without an upper limit. It is a different value from
// 0, though the detail sheet's tile shows both alike.
QJsonObject typeJson(const QString &id, int order, const QJsonValue &maxSelect = QJsonValue::Null)
{
    return {{u"id"_s, id},          {u"name"_s, id},      {u"isMultiple"_s, false},
            {u"order"_s, order},    {u"minSelect"_s, 0},  {u"maxSelect"_s, maxSelect}};
}

QJsonArray typesJson(const QStringList &ids)
{
    QJsonArray types;
    for (const QString &id : ids) {
        types.append(typeJson(id, int(types.size())));
    }
    return types;
}

// Unlike Types, this world opens nothing in its constructor, so one test can open it twice with
// different groups. Its path is the one puts() and posts() count; the list is asked for at
// another, product/categories.
struct Categories : catalogueSheetTest::SheetWorld<ProductCategory> {
    explicit Categories(const QJsonArray &categories)
        : SheetWorld(FakeCatalogue::Kind::category, categories, u"product/category"_s)
    {
    }

    void open(std::optional<QString> group, bool hideSetting = false)
    {
        // This open() hides the base's, which must therefore be named in full. An absent group and
        // an empty one stay apart on the way to the modal, since it refuses the first and asks for
        // the second.
        SheetWorld::open([group, hideSetting] { return productCategoriesModal(masterId, group, QString(), hideSetting); });
    }
};

// Opens its sheet while it is constructed, after the base has stored the records and installed the
// catalogue. The selection is fixed here, and the sheet still has to be waited for.
struct Types : catalogueSheetTest::SheetWorld<AddingType> {
    explicit Types(const QJsonArray &types, const QString &selectedId = {}, bool hideSetting = false)
        : SheetWorld(FakeCatalogue::Kind::type, types, u"product/type"_s)
    {
        SheetWorld::open([selectedId, hideSetting] { return productTypesModal(masterId, selectedId, hideSetting); });
    }

    // The last type update's body.
    QJsonObject lastSent(const QByteArray &method = "PUT") const
    {
        // last() needs a recorded request, so call this once the opening's PUT or a save has been
        // sent.
        return QJsonDocument::fromJson(s.office.requests(method, path).last().body).object();
    }
};

}  // namespace

class TestCategoryTypeSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void categoriesNeedAGroup()
    {
        Categories categories(categoriesJson({u"a"_s}));
        categories.open(std::nullopt);
        // There is no sheet to wait for: the task itself ends as dismissed, before the list is
        // asked for.
        QTRY_VERIFY_WITH_TIMEOUT(categories.outcome->done, kelmtest::peerTimeout);
        QCOMPARE(categories.outcome->choice.kind, CatalogueChoice<ProductCategory>::Kind::dismissed);
        QCOMPARE(categories.s.office.requests("GET", u"product/categories"_s).size(), 0);
        // The overlay tells why.
        const auto shownTexts = [&categories] {
            QStringList texts;
            if (QWidget *top = categories.s.navigator->top()) {
                for (const MyText *text : top->findChildren<MyText *>()) {
                    texts.append(text->text());
                }
            }
            return texts;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownTexts().contains(u"Group ID is required."_s), kelmtest::peerTimeout);
        // sheet() looks at the navigator's top alone, so the message has to go before the next
        // sheet can be found.
        categories.s.navigator->pop();

        // An empty group id is a group id: it is asked for as it is.
        categories.open(QString());
        WAIT_FOR_SHEET(categories);
        const QList<kelmtest::RecordedRequest> asked = categories.s.office.requests("GET", u"product/categories"_s);
        QCOMPARE(asked.size(), 1);
        // The parameter must be there with nothing after its equals sign, whether or not another
        // parameter follows; groupId=g-1 would fail both halves.
        QVERIFY(asked.first().query.contains("groupId=&") || asked.first().query.endsWith("groupId="));
    }

    void anEmptyCategoryListKeepsItsTallHeaderAndHasNoChoose()
    {
        Categories categories(categoriesJson({}));
        categories.open(groupId);
        WAIT_FOR_SHEET(categories);
        CatalogueListSheet *sheet = categories.sheet();
        // isVisibleTo() asks whether the button is hidden within the sheet, whatever the state of
        // the window around it.
        QVERIFY(!sheet->chooseButton()->isVisibleTo(sheet));
        QVERIFY(sheet->emptyNote()->isVisibleTo(sheet));
        QVERIFY(sheet->findChild<ModalAppBar *>()->subTitleText()->text().contains(u"\n"_s));
        // (64 + 120 + 88 + 16) / 1000, and up to 0.95 as every category sheet.
        const QRect before = sheet->geometry();
        // 1000 is the height of the window that SheetWorld opens, so 300 pixels are expected; the
        // two numbers must change together.
        QCOMPARE(before.height(), qRound(0.3 * 1000));

        QWidget *detail = categories.openDetail(true);
        QVERIFY(detail);
        categories.retype(detail, 0, u"soup"_s);
        categories.save(detail);
        // The list takes the saved record once the closed detail's answer has come back to it.
        QTRY_COMPARE_WITH_TIMEOUT(categories.rows(), QStringList{u"soup"_s}, kelmtest::peerTimeout);
        QVERIFY(sheet->chooseButton()->isVisibleTo(sheet));
        // Created in the sheet's group, under the business.
        const QJsonArray stored = categories.catalogue.records(FakeCatalogue::Kind::category, masterId);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0)[u"groupId"_s].toString(), groupId);
        QVERIFY(categories.s.office.requests("POST", u"product/category"_s).first().query.contains("masterId=m-1"));
    }

    // A drag over three records costs three more PUTs, one for each record, except in a
    // choose-only type sheet, which sends none.
    void dragsAreSent_data()
    {
        QTest::addColumn<bool>("categories");
        QTest::addColumn<bool>("hideSetting");
        QTest::addColumn<int>("putsAfterDrag");
        QTest::newRow("categories, manage") << true << false << 3;
        QTest::newRow("categories, choose-only") << true << true << 3;
        QTest::newRow("types, manage") << false << false << 3;
        QTest::newRow("types, choose-only") << false << true << 0;
    }

    void dragsAreSent()
    {
        QFETCH(bool, categories);
        QFETCH(bool, hideSetting);
        QFETCH(int, putsAfterDrag);
        const QStringList ids{u"1"_s, u"2"_s, u"3"_s};
        // The two worlds are different types, so one of them is built and the functions below hide
        // which. The pointers stand outside the branches because the lambdas refer to them until
        // the end of the test.
        std::unique_ptr<Categories> categoryWorld;
        std::unique_ptr<Types> typeWorld;
        std::function<int()> puts;
        std::function<void()> drag;
        std::function<QStringList()> stored;
        if (categories) {
            categoryWorld = std::make_unique<Categories>(categoriesJson(ids));
            categoryWorld->open(groupId, hideSetting);
            WAIT_FOR_SHEET(*categoryWorld);
            QCOMPARE(categoryWorld->sheet()->addButton() == nullptr, hideSetting);
            puts = [&] { return categoryWorld->puts(); };
            drag = [&] { categoryWorld->drag(0, 2); };
            stored = [&] { return categoryWorld->stored(); };
        } else {
            typeWorld = std::make_unique<Types>(typesJson(ids), QString(), hideSetting);
            WAIT_FOR_SHEET(*typeWorld);
            QCOMPARE(typeWorld->sheet()->addButton() == nullptr, hideSetting);
            puts = [&] { return typeWorld->puts(); };
            drag = [&] { typeWorld->drag(0, 2); };
            stored = [&] { return typeWorld->stored(); };
        }
        // Every opening renumbers and sends every record.
        QTRY_COMPARE_WITH_TIMEOUT(puts(), 3, kelmtest::peerTimeout);
        // The opening's three PUTs must be in before this, or they would be counted as the drag's.
        drag();
        QTRY_COMPARE_WITH_TIMEOUT(puts(), 3 + putsAfterDrag, kelmtest::peerTimeout);
        // Where no PUT is expected, the count is already right before the drag and the check above
        // passes at once. The pause gives a surplus request time to arrive.
        QTest::qWait(50);
        QCOMPARE(puts(), 3 + putsAfterDrag);
        // Dragging row 0 to row 2 turns 1, 2, 3 into 2, 3, 1, so 2 gets order 0, 3 gets 1 and 1
        // gets 2. The strings follow the stored order, which the drag leaves alone, hence "1:2"
        // comes first.
        const QStringList expected = putsAfterDrag > 0 ? QStringList{u"1:2"_s, u"2:0"_s, u"3:1"_s}
                                                       : QStringList{u"1:0"_s, u"2:1"_s, u"3:2"_s};
        QTRY_COMPARE_WITH_TIMEOUT(stored(), expected, kelmtest::peerTimeout);
    }

    // Renumbering sends "field=" with nothing after it, as a save does.
    void typesAreRenumberedWithAnEmptyField()
    {
        Types types(typesJson({u"a"_s}));
        WAIT_FOR_SHEET(types);
        // The single type already has order 0 and is sent all the same.
        QTRY_COMPARE_WITH_TIMEOUT(types.puts(), 1, kelmtest::peerTimeout);
        QCOMPARE(types.s.office.requests("PUT", u"product/type"_s).first().query, QByteArray("field="));
    }

    // Each row gives the stored limit, the tile's text, what is typed, the text after that and the
    // value sent. An empty typed text clears the field and means null, while a typed 0 stays 0 in
    // the request although the tile reads the same.
    void theMostOptions_data()
    {
        QTest::addColumn<QJsonValue>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QJsonValue>("sent");
        QTest::newRow("none, kept") << QJsonValue(QJsonValue::Null) << u"Хязгааргүй"_s << QString() << u"Хязгааргүй"_s
                                    << QJsonValue(QJsonValue::Null);
        QTest::newRow("0 shows unlimited and is sent as 0") << QJsonValue(0) << u"Хязгааргүй"_s << u"0"_s
                                                            << u"Хязгааргүй"_s << QJsonValue(0);
        QTest::newRow("a number cleared: none") << QJsonValue(3) << u"3"_s << QString() << u"Хязгааргүй"_s
                                                << QJsonValue(QJsonValue::Null);
        QTest::newRow("a number") << QJsonValue(QJsonValue::Null) << u"Хязгааргүй"_s << u"4"_s << u"4"_s << QJsonValue(4);
    }

    void theMostOptions()
    {
        QFETCH(QJsonValue, stored);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(QString, shownAfter);
        QFETCH(QJsonValue, sent);
        // No row is tapped in this test: the id passed here makes `a` the type that is edited and
        // then chosen.
        Types types(QJsonArray{typeJson(u"a"_s, 0, stored)}, u"a"_s);
        WAIT_FOR_SHEET(types);
        // Waiting for the opening's PUT keeps it from arriving after the save, where lastSent()
        // would take it for the save's body.
        QTRY_COMPARE_WITH_TIMEOUT(types.puts(), 1, kelmtest::peerTimeout);
        QWidget *detail = types.openDetail(false);
        QVERIFY(detail);
        // Tiles are found by their position in the detail sheet: 0 is the name, 2 the minimum and
        // 3 the maximum. A tile put in before them shifts these numbers.
        constexpr int maxTile = 3;
        QCOMPARE(Types::shown(detail, maxTile), shown);
        types.retype(detail, maxTile, typed, shownAfter);
        // Several may be chosen now; the limits are not checked against each other.
        QVERIFY(kelmtest::tap(detail->findChild<MySwitch *>()));
        // In the last data row this leaves a minimum of 5 over a maximum of 4, and the save must
        // still go through.
        types.retype(detail, 2, u"5"_s);
        types.save(detail);
        const QJsonObject body = types.lastSent();
        // Comparing QJsonValues keeps null, 0 and a missing key apart, which toInt() would not.
        QCOMPARE(body[u"maxSelect"_s], sent);
        QCOMPARE(body[u"minSelect"_s].toInt(), 5);
        QCOMPARE(body[u"isMultiple"_s].toBool(), true);
        // The row keeps the limits the detail sheet wrote into it.
        types.choose();
        QTRY_VERIFY_WITH_TIMEOUT(types.outcome->done, kelmtest::peerTimeout);
        QCOMPARE(types.outcome->choice.record.minSelect, 5);
    }

    void aNewTypeIsSentWithItsDefaults()
    {
        Types types(typesJson({}));
        WAIT_FOR_SHEET(types);
        QWidget *detail = types.openDetail(true);
        QVERIFY(detail);
        types.retype(detail, 0, u"Sauce"_s);
        types.save(detail);
        const QJsonObject body = types.lastSent("POST");
        // The fallbacks here and on the next line are not the expected values, so a missing key
        // fails. isNull() is false for a missing key too, so `maxSelect` must be sent as an
        // explicit null.
        QCOMPARE(body[u"isMultiple"_s].toBool(true), false);
        QCOMPARE(body[u"minSelect"_s].toInt(-1), 0);
        QVERIFY(body[u"maxSelect"_s].isNull());
        QTRY_COMPARE_WITH_TIMEOUT(types.rows(), QStringList{u"Sauce"_s}, kelmtest::peerTimeout);
    }
};

}  // namespace categorytypesheets

using categorytypesheets::TestCategoryTypeSheets;
KELM_TEST(TestCategoryTypeSheets)
#include "tst_categoryTypeSheets.moc"
