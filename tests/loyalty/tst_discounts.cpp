// The discounts list and its two editors against the owner store of the fake back office: rows
// and the empty list, the create checks in their order, the target tabs, the refused percents,
// the weekdays and hours dialogs, and the exact bodies of a create, an update and a delete.

#include "loyaltyWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/lists/reorderableCardList.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "localize/lang.h"
#include "support/fakeCatalogue.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/loyalty/discount/discountEditor.h"
#include "widgets/loyalty/discount/discounts.h"
#include "widgets/loyalty/discount/weekdaysDialog.h"
#include "widgets/products/modals/catalogueListSheet.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using kelmtest::FakeResponse;
using loyaltytest::LoyaltyWorld;

namespace {

// The discounts go into the store before the page is shown, since open() waits for the page's
// first load and that load must already find them. The result is null when the load did not end in
// time, so callers check it first.
Discounts *openDiscounts(LoyaltyWorld &world, const QJsonArray &stored)
{
    world.owners.setDiscounts(u"m-1"_s, stored);
    return world.open(new Discounts(u"m-1"_s, *world.provider));
}

QString rowValue(QWidget *editor, const QString &row)
{
    auto *text = editor->findChild<TileTrailingText *>(row + u"-value"_s);
    return text ? text->text() : u"<none>"_s;
}

// The editor's percent row typed into and saved.
bool typePercent(LoyaltyWorld &world, DiscountEditor *editor, const QString &typed)
{
    // The three steps run in this order and stop at the first that fails: the sheet has to be on
    // top before anything can be typed into it. True means the text was entered and save was
    // pressed, not that the percent was accepted; percentOutOfRangeRefused gets true for "101" and
    // then finds the sheet still open.
    return restauranttest::tapRow(editor, u"percent"_s)
           && QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; },
                              kelmtest::peerTimeout)
           && restauranttest::saveSheet(*world.navigator, {typed});
}

// Opens the branch sheet by touch, taps its first branch, then chooses or dismisses the sheet.
bool tickBranch(LoyaltyWorld &world, DiscountEditor *editor, bool choose)
{
    // The tap goes to the centre of the tile's own row area, and a missing tile ends the helper
    // with false instead of a crash.
    auto *tile = editor->findChild<DefaultTile *>(u"branch"_s);
    if (!tile || !kelmtest::tap(tile, tile->rowRect().center())) {
        return false;
    }
    if (!QTest::qWaitFor([&] { return world.top<CataloguePickSheet>() != nullptr; }, kelmtest::peerTimeout)) {
        return false;
    }
    auto *sheet = world.top<CataloguePickSheet>();
    // The sheet can be on top before its branches have arrived, so the first card is tapped only
    // once the model has a row. The tap toggles: it ticks a branch that was not chosen and unticks
    // one that was, which is why the same call serves for both in branchSheetDismissRestores.
    if (!QTest::qWaitFor([&] { return sheet->cardList()->model()->rowCount() > 0; }, kelmtest::peerTimeout)
        || !kelmtest::tapCard(sheet->cardList(), sheet->cardList()->model()->index(0, 0))) {
        return false;
    }
    if (choose) {
        if (!kelmtest::tap(sheet->chooseButton())) {
            return false;
        }
    } else {
        // Closing the sheet through the navigator leaves it without a choice, so whatever was just
        // tapped must be dropped.
        world.navigator->close(sheet);
    }
    // Waits until the editor is on top again, so that the next step doesn't tap a row still
    // covered by the sheet.
    return QTest::qWaitFor([&] { return world.navigator->top() == editor; }, kelmtest::peerTimeout);
}

// The create screen filled in as a lunch discount of 15 % on product "p-1" in June 2024.
bool fillLunch(LoyaltyWorld &world, DiscountCreate *editor)
{
    // editor->discount() shares the record with the editor, so what is written here is what the
    // screen later shows and sends. The price has to be in place before the percent is typed: the
    // chain below waits for the discounted price to read 170₮, which is 200 less 15 %. The last
    // step taps the active switch once, which turns a new discount on, so a caller must not tap it
    // again.
    const std::shared_ptr<Discount> discount = editor->discount();
    discount->productId = u"p-1"_s;
    discount->productPrice = 200;
    discount->startDate = QDateTime(QDate(2024, 6, 1), QTime(0, 0));
    discount->endDate = QDateTime(QDate(2024, 6, 30), QTime(0, 0));
    return restauranttest::tapRow(editor, u"name"_s)
        && QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; }, kelmtest::peerTimeout)
        && restauranttest::saveSheet(*world.navigator, {u"Lunch"_s})
        && QTest::qWaitFor([&] { return rowValue(editor, u"name"_s) == u"Lunch"_s; }, kelmtest::peerTimeout)
        && typePercent(world, editor, u"15"_s)
        && QTest::qWaitFor([&] { return rowValue(editor, u"discounted_price"_s) == u"170₮"_s; }, kelmtest::peerTimeout)
        && kelmtest::tap(editor->activeSwitch());
}

DiscountCreate *openCreate(LoyaltyWorld &world, Discounts *list)
{
    // top() waits for the create screen and gives null when it doesn't come, so a null result
    // means either a failed tap or a screen that never opened.
    return kelmtest::tap(list->addAction()) ? world.top<DiscountCreate>() : nullptr;
}

// The create screen, or the edit of the one discount "d-1" listed.
DiscountEditor *openEditor(LoyaltyWorld &world, bool create)
{
    // Both ways start from the same list with "d-1" in it, even for a create, so a test that runs
    // on both screens differs only in the editor it gets. The common base type lets it use one set
    // of calls for both.
    Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
    if (!list) {
        return nullptr;
    }
    if (create) {
        return openCreate(world, list);
    }
    return LoyaltyWorld::pressRow(list, u"row-d-1"_s) ? world.top<DiscountDetail>() : nullptr;
}

}  // namespace

// Each test builds its own LoyaltyWorld, so no request or stored discount carries over from one to
// the next. The usual path is to fill the store, open the list, reach an editor by tapping, act on
// its rows and sheets, and then check both ends: the record and rows on screen, and the requests
// the fake back office received. Screens answer through the event loop, so results are waited for;
// a check that nothing was sent first lets the office settle, or it could pass too early.
class TestDiscounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsAndEmptyList()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s),
                                                          loyaltytest::discountJson(u"d-2"_s, u"Оройн"_s, false)});
        QVERIFY(list);
        // Opening the page reads the discounts and also the products of the business; the products
        // are asked for with an empty branch, so not for a single one.
        QCOMPARE(world.office.requests("GET", u"product/discounts"_s).first().query, "masterId=m-1");
        QCOMPARE(world.office.requests("GET", u"products"_s).first().query, "masterId=m-1&branchId=");
        QCOMPARE(list->rows()->rowCount(), 2);
        QCOMPARE(list->rows()->index(0).data().toString(), u"Өдрийн"_s);
        QCOMPARE(list->rows()->index(0).data(StaffRowsModel::TrailingRole).toString(), Lang::get(u"active"_s));
        // The second discount was stored with isActive false, which is the only thing that changes
        // the text at the end of its row.
        QCOMPARE(list->rows()->index(1).data(StaffRowsModel::TrailingRole).toString(), Lang::get(u"in_active"_s));
        QVERIFY(!list->emptyText()->isVisible());

        // A second world with its own store and navigator, so the empty list cannot profit from
        // the rows loaded above.
        LoyaltyWorld empty;
        Discounts *none = openDiscounts(empty, QJsonArray{});
        QVERIFY(none);
        QVERIFY(none->emptyText()->isVisible());
        QCOMPARE(none->emptyText()->text(), Lang::get(u"no_information_entered"_s));
    }

    // A failed load tells why and keeps what the list showed.
    void failedReloadKeepsRows()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        // The error replaces the answer only after the first load succeeded, so there is a row to
        // lose when the reload fails.
        world.office.on("GET", u"product/discounts"_s, FakeResponse::error(u"Сервер завгүй"_s));
        list->reload();
        // infoSays waits for the dialog, so the row count below is read after the failed load has
        // been handled, not while it is under way.
        QVERIFY(world.infoSays(u"Сервер завгүй"_s));
        QCOMPARE(list->rows()->rowCount(), 1);
    }

    // The first failing check is shown and nothing is sent: the product before the name.
    void createChecksInOrder_data()
    {
        QTest::addColumn<bool>("groupTarget");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QString>("categoryId");
        QTest::addColumn<QString>("message");
        // Both the product and the name are missing here, so the message shown tells which check
        // runs first.
        QTest::newRow("no product, no name") << false << QString() << QString() << Lang::get(u"choose_a_product"_s);
        QTest::newRow("no group or category") << true << QString() << QString() << u"Бүлэг эсвэл ангилал сонгоно уу"_s;
        QTest::newRow("product, no name") << false << u"p-1"_s << QString() << Lang::get(u"please_enter_a_name"_s);
        // A category without a group is enough of a target: the check moves on to the name.
        QTest::newRow("category, no name") << true << QString() << u"c-1"_s << Lang::get(u"please_enter_a_name"_s);
    }
    void createChecksInOrder()
    {
        QFETCH(bool, groupTarget);
        QFETCH(QString, productId);
        QFETCH(QString, categoryId);
        QFETCH(QString, message);
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{});
        QVERIFY(list);
        DiscountCreate *editor = openCreate(world, list);
        QVERIFY(editor);
        if (groupTarget) {
            QVERIFY(kelmtest::tap(editor->targetTab(DiscountTargetType::groupCategory)));
        }
        // The ids are written after the tab was tapped, because a tab tap empties target fields of
        // this same record. Writing to the record directly skips the pick sheets, which these
        // checks don't depend on.
        editor->discount()->productId = productId;
        editor->discount()->categoryId = categoryId;
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QVERIFY(world.infoSays(message));
        // Without the settling, a request still on its way would not be counted yet and the check
        // below would pass for the wrong reason.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"product/discount"_s).isEmpty());
    }

    // Each tab empties what the other target chose, the current one included.
    void targetSwitchClearsTheOtherTarget()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{});
        QVERIFY(list);
        DiscountCreate *editor = openCreate(world, list);
        QVERIFY(editor);
        // The pointer is kept for the whole test: the tabs must clear this very record, and not
        // swap in a new one, for the checks below to see it.
        const std::shared_ptr<Discount> discount = editor->discount();
        discount->productId = u"p-1"_s;
        discount->productPrice = 200;
        QVERIFY(kelmtest::tap(editor->targetTab(DiscountTargetType::groupCategory)));
        QCOMPARE(editor->targetType(), DiscountTargetType::groupCategory);
        QVERIFY(discount->productId.isEmpty());
        // The price belongs to the chosen product and goes with it; left behind, it would show a
        // price for a discount on a group.
        QCOMPARE(discount->productPrice, 0.0);
        QVERIFY(!editor->row(u"product"_s)->isVisible());
        QVERIFY(editor->row(u"menu_category"_s)->isVisible());
        // Ids and names are filled in together, since the names are what the rows display and a
        // leftover name would show a choice that is no longer made.
        discount->groupId = u"g-1"_s;
        discount->groupName = u"Хоол"_s;
        discount->categoryId = u"c-1"_s;
        discount->categoryName = u"Шөл"_s;
        QVERIFY(kelmtest::tap(editor->targetTab(DiscountTargetType::product)));
        QVERIFY(discount->groupId.isEmpty() && discount->groupName.isEmpty());
        QVERIFY(discount->categoryId.isEmpty() && discount->categoryName.isEmpty());
        QVERIFY(kelmtest::tap(editor->targetTab(DiscountTargetType::groupCategory)));
        QVERIFY(discount->groupId.isEmpty() && discount->categoryId.isEmpty());
        QCOMPARE(rowValue(editor, u"menu_category"_s), QString());
    }

    // A category chosen after a group goes out alone (its group is implied), while the group row
    // keeps the group's name; the category sheet asks for the group's categories.
    void categoryAfterGroupKeepsTheGroupShown()
    {
        LoyaltyWorld world;
        kelmtest::FakeCatalogue catalogue;
        // One group and one category that points to it by groupId, so each sheet has a single row
        // and the first card is always the right one.
        catalogue.setRecords(kelmtest::FakeCatalogue::Kind::group, u"m-1"_s,
                             QJsonArray{QJsonObject{{u"id"_s, u"g-1"_s}, {u"name"_s, u"Хоол"_s}, {u"svgName"_s, QJsonValue::Null},
                                                    {u"svgUrl"_s, QString()}, {u"order"_s, 0}}});
        catalogue.setRecords(kelmtest::FakeCatalogue::Kind::category, u"m-1"_s,
                             QJsonArray{QJsonObject{{u"id"_s, u"c-1"_s}, {u"groupId"_s, u"g-1"_s},
                                                    {u"name"_s, u"Шөл"_s}, {u"order"_s, 0}}});
        // The catalogue has to be installed before the list and the editor are opened, so that
        // their requests already find it.
        catalogue.install(world.office);
        Discounts *list = openDiscounts(world, QJsonArray{});
        QVERIFY(list);
        DiscountCreate *editor = openCreate(world, list);
        QVERIFY(editor);
        QVERIFY(kelmtest::tap(editor->targetTab(DiscountTargetType::groupCategory)));
        // Does one full choice: tap the row, wait for the sheet to hold its one record, tap that
        // card and choose. It returns false at the first step that fails, so the QVERIFY around
        // the call reports it.
        const auto choose = [&](const QString &row) {
            if (!restauranttest::tapRow(editor, row)) {
                return false;
            }
            auto *sheet = world.top<CatalogueListSheet>();
            if (!sheet || !QTest::qWaitFor([&] { return sheet->list()->model()->rowCount() == 1; }, kelmtest::peerTimeout)) {
                return false;
            }
            ReorderableCardList *cards = sheet->list();
            if (!kelmtest::tapCard(cards, cards->model()->index(0, 0))) {
                return false;
            }
            // The signal is emitted directly instead of tapping a button. The lambda returns
            // without waiting for the editor to take over the choice, so callers wait for the id.
            Q_EMIT sheet->chooseTapped();
            return true;
        };
        QVERIFY(choose(u"menu_category"_s));
        QTRY_COMPARE_WITH_TIMEOUT(editor->discount()->groupId, u"g-1"_s, kelmtest::peerTimeout);
        // The sheet must be gone before the next row is tapped, and top() could otherwise find the
        // old sheet, which is of the same type.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), editor, kelmtest::peerTimeout);
        QVERIFY(choose(u"product_category"_s));
        QTRY_COMPARE_WITH_TIMEOUT(editor->discount()->categoryId, u"c-1"_s, kelmtest::peerTimeout);
        // The last request is the one made by the category sheet. It still carries g-1, as the
        // group is dropped from the record only when the category is chosen.
        QCOMPARE(world.office.requests("GET", u"product/categories"_s).last().query, "masterId=m-1&groupId=g-1");
        QVERIFY(editor->discount()->groupId.isEmpty());
        QCOMPARE(rowValue(editor, u"menu_category"_s), u"Хоол"_s);
        QCOMPARE(rowValue(editor, u"product_category"_s), u"Шөл"_s);
    }

    // Outside 0..100, or no number at all ("nan" once showed "NaN%"), is refused on both screens
    // with the field's message under it, the sheet staying open; the percent stays.
    void percentOutOfRangeRefused_data()
    {
        QTest::addColumn<bool>("create");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");  // the message's key, its second value after a "|"
        QTest::newRow("create 101") << true << u"101"_s << u"number_at_most|100"_s;
        QTest::newRow("create -5") << true << u"-5"_s << u"number_negative"_s;
        QTest::newRow("edit 101") << false << u"101"_s << u"number_at_most|100"_s;
        QTest::newRow("edit -5") << false << u"-5"_s << u"number_negative"_s;
        QTest::newRow("edit 150") << false << u"150"_s << u"number_at_most|100"_s;
        QTest::newRow("edit nan") << false << u"nan"_s << u"number_not_a_number"_s;
        // 1.005 lies within the range and is refused for its third decimal, so the range is not
        // the only rule of this field.
        QTest::newRow("edit 1.005") << false << u"1.005"_s << u"number_decimals|2"_s;
    }
    void percentOutOfRangeRefused()
    {
        QFETCH(bool, create);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        LoyaltyWorld world;
        DiscountEditor *editor = openEditor(world, create);
        QVERIFY(editor);
        // Kept for comparison, because the two screens start from different records and the test
        // holds no fixed number for them.
        const double before = editor->discount()->percent;
        // True here only says that the text was typed and save was pressed; the refusal shows in
        // the sheet that is still on top.
        QVERIFY(typePercent(world, editor, typed));
        ListSheet *sheet = restauranttest::topSheet(*world.navigator);
        QVERIFY(sheet);  // still open, saying why
        // "number_at_most|100" splits into the message key and "100". A key without "|" gives a
        // list of one, for which value(1) returns an empty string instead of failing.
        const QStringList message = refusal.split(u'|');
        QCOMPARE(sheet->findChild<MyTextField *>()->errorText(),
                 Lang::getDynamic(message.first(), Lang::get(u"percent"_s), message.value(1)));
        QCOMPARE(editor->discount()->percent, before);
        // The refused sheet is closed and the row opened afresh with a valid 40, which shows that
        // a refusal doesn't block later input.
        QVERIFY(world.navigator->close(sheet));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(editor), kelmtest::peerTimeout);
        QVERIFY(typePercent(world, editor, u"40"_s));
        QTRY_COMPARE_WITH_TIMEOUT(editor->discount()->percent, 40.0, kelmtest::peerTimeout);
        QCOMPARE(rowValue(editor, u"percent"_s), u"40%"_s);
    }

    // An end date before the start is refused on both screens, the edit's save included, with
    // a message; nothing is sent.
    void endDateBeforeStartRefused_data()
    {
        QTest::addColumn<bool>("create");
        QTest::newRow("create") << true;
        QTest::newRow("edit") << false;
    }
    void endDateBeforeStartRefused()
    {
        QFETCH(bool, create);
        LoyaltyWorld world;
        DiscountEditor *editor = openEditor(world, create);
        QVERIFY(editor);
        // What the create's own checks ask for, so that the dates are what stops it.
        editor->discount()->productId = u"p-1"_s;
        editor->discount()->requirment = u"Өдрийн"_s;
        // One day before the start is the smallest step that breaks the rule in whole days: for
        // the stored discount, which starts on 1 May 2024, the end becomes 30 April.
        editor->discount()->endDate = editor->discount()->startDate.addDays(-1);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, Lang::get(u"end_date_before_start"_s)),
                                 kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        // A create would send a POST and an edit a PUT, so both are checked whichever screen is
        // open.
        QVERIFY(world.office.requests("POST", u"product/discount"_s).isEmpty());
        QVERIFY(world.office.requests("PUT", u"product/discount"_s).isEmpty());
    }

    // "ok" with nothing ticked or with every day stores every day; Monday to Friday is the
    // work week; "cancel" changes nothing.
    void weekdaysDialog_data()
    {
        QTest::addColumn<QList<int>>("tapped");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("shown");
        // The stored mask is 62 = 2 + 4 + 8 + 16 + 32. Tapping these five days off leaves 0, which
        // is stored as 127 and not as 0 or null.
        QTest::newRow("untick all") << QList<int>{2, 4, 8, 16, 32} << true << 127 << u"Бүх өдөр"_s;
        // 62 + 64 + 1 = 127, so ticking the weekend reaches every day bit by bit.
        QTest::newRow("add the weekend") << QList<int>{64, 1} << true << 127 << u"Бүх өдөр"_s;
        // 62 - 2 = 60 is neither the work week nor every day, so the row lists the days left.
        QTest::newRow("drop Monday") << QList<int>{2} << true << 60 << u"Мя, Лха, Пү, Ба"_s;
        QTest::newRow("cancel") << QList<int>{2} << false << 62 << u"Ажлын өдөрүүд"_s;
    }
    void weekdaysDialog()
    {
        QFETCH(QList<int>, tapped);
        QFETCH(bool, ok);
        QFETCH(int, mask);
        QFETCH(QString, shown);
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        QVERIFY(LoyaltyWorld::pressRow(list, u"row-d-1"_s));
        auto *editor = world.top<DiscountDetail>();
        QVERIFY(editor);
        QCOMPARE(rowValue(editor, u"weekdays"_s), u"Ажлын өдөрүүд"_s);
        QVERIFY(restauranttest::tapRow(editor, u"weekdays"_s));
        auto *dialog = world.top<WeekdaysDialog>();
        QVERIFY(dialog);
        for (const int bit : tapped) {
            // The day buttons are named after their bit, not after a day number: "weekday-2" is
            // Monday and "weekday-64" Saturday.
            QVERIFY(kelmtest::tap(dialog->findChild<Button *>(u"weekday-%1"_s.arg(bit))));
        }
        QVERIFY(kelmtest::tap(ok ? dialog->okButton() : dialog->cancelButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), editor, kelmtest::peerTimeout);
        // A missing mask reads as -1 here, which no row expects, so a null stored in place of 127
        // fails the test.
        QTRY_COMPARE_WITH_TIMEOUT(editor->discount()->weekdaysMask.value_or(-1), mask, kelmtest::peerTimeout);
        QCOMPARE(rowValue(editor, u"weekdays"_s), shown);
    }

    // The start, then the end: an end not after the start is left as it was; a cancelled start
    // still asks for the end.
    void hoursDialogs_data()
    {
        QTest::addColumn<bool>("saveStart");
        QTest::addColumn<int>("endSteps");  // hour steps down from 14:00
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // The stored hours are 09:30 to 14:00, and the start is always stepped up once, to 10:30.
        // One step down gives an end of 13:00, which is after the start and is taken.
        QTest::newRow("later end") << true << 1 << u"10:30"_s << u"13:00"_s;
        // Five steps down give 09:00, before the new start of 10:30, so the end stays 14:00 while
        // the start is still saved.
        QTest::newRow("end before start") << true << 5 << u"10:30"_s << u"14:00"_s;
        QTest::newRow("start cancelled") << false << 2 << u"09:30"_s << u"12:00"_s;
        // With the start cancelled the end is measured against the stored 09:30, not against the
        // 10:30 that was only dialled: 09:00 is refused, while the 12:00 of the row above is
        // accepted.
        QTest::newRow("start cancelled, end before it") << false << 5 << u"09:30"_s << u"14:00"_s;
    }
    void hoursDialogs()
    {
        QFETCH(bool, saveStart);
        QFETCH(int, endSteps);
        QFETCH(QString, start);
        QFETCH(QString, end);
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        QVERIFY(LoyaltyWorld::pressRow(list, u"row-d-1"_s));
        auto *editor = world.top<DiscountDetail>();
        QVERIFY(editor);
        QVERIFY(restauranttest::tapRow(editor, u"timeToStart"_s));
        // A QPointer, because the picker is destroyed during the test and the pointer then turns
        // null by itself.
        const QPointer<TimeOfDayPicker> first = world.top<TimeOfDayPicker>();
        QVERIFY(first);
        QVERIFY(kelmtest::tap(first->step(u"hourUp"_s)));  // 10:30
        // The two buttons are cast to QWidget so that both branches of the conditional have one
        // type.
        QVERIFY(kelmtest::tap(saveStart ? static_cast<QWidget *>(first->saveButton())
                                                    : static_cast<QWidget *>(first->cancelButton())));
        // Start and end use the same picker type, so finding one on top is not enough: the first
        // must be gone, or top() could return it once more and the end steps would go to the
        // start.
        QTRY_VERIFY_WITH_TIMEOUT(!first && qobject_cast<TimeOfDayPicker *>(world.navigator->top()),
                                 kelmtest::peerTimeout);
        auto *second = world.top<TimeOfDayPicker>();
        // The second picker opens at the stored end, which the steps below count down from.
        QCOMPARE(second->time(), (TimeOfDay{14, 0}));
        for (int i = 0; i < endSteps; ++i) {
            QVERIFY(kelmtest::tap(second->step(u"hourDown"_s)));
        }
        QVERIFY(kelmtest::tap(second->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), editor, kelmtest::peerTimeout);
        // The end is written last, so once its row is right the start can be compared without
        // waiting.
        QTRY_COMPARE_WITH_TIMEOUT(rowValue(editor, u"timeToEnd"_s), end, kelmtest::peerTimeout);
        QCOMPARE(rowValue(editor, u"timeToStart"_s), start);
    }

    // A new discount goes out whole, with a null id; the screen closes and the list reloads.
    void createSendsTheRecord()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{});
        QVERIFY(list);
        DiscountCreate *editor = openCreate(world, list);
        QVERIFY(editor);
        // The business comes from the list that opened the screen; nothing in the test sets it.
        QCOMPARE(editor->discount()->masterId, u"m-1"_s);
        QVERIFY(fillLunch(world, editor));
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"product/discount"_s).size(), 1, kelmtest::peerTimeout);
        // The hours and the weekdays were not touched, so the body shows the defaults of a new
        // record: both hours zero and the mask 127. The price of 200 was set but is not part of
        // the body.
        QCOMPARE(world.office.requests("POST", u"product/discount"_s).first().body,
                 QByteArray(R"({"id":null,"masterId":"m-1","productId":"p-1","groupId":"","categoryId":"",)"
                            R"("requirment":"Lunch","percent":15.0,"isActive":true,"startHours":"0:00:00.000000",)"
                            R"("endHours":"0:00:00.000000","startDate":"2024-06-01 00:00:00.000",)"
                            R"("endDate":"2024-06-30 00:00:00.000","branches":[],"weekdaysMask":127})"));
        // On failure the texts of the page on top are printed, which tells what kept the create
        // screen open, such as the message of a failed check.
        QTRY_VERIFY2_WITH_TIMEOUT(world.navigator->top() == list, qPrintable(world.topTexts().join(u" | "_s)),
                                  kelmtest::peerTimeout);
        // The list was opened on an empty store, so this row can only come from reading the
        // discounts again after the save.
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 1, kelmtest::peerTimeout);
    }

    // A discount whose answer never came: the list behind reads the discounts again at once,
    // under the message, and the editor keeps what was entered; saved again, the discount the
    // back office made is found, not made twice, and listed once.
    void unansweredCreateIsMadeOnce()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{});
        QVERIFY(list);
        DiscountCreate *editor = openCreate(world, list);
        QVERIFY(editor);
        QVERIFY(fillLunch(world, editor));
        // The save is passed in as a function, so that the helper can have the office hold back
        // its answer before the button is tapped.
        QVERIFY(kelmtest::saveUnanswered(world.office, "POST", u"product/discount"_s,
                                         [&] { return kelmtest::tap(editor->saveButton()); }, u"product/discounts"_s, 2));
        // The office has to answer again before the second save, and the message over the editor
        // has to be closed before its button can be tapped.
        world.office.release();
        QVERIFY(kelmtest::closeOverlay());
        QCOMPARE(world.navigator->top(), static_cast<QWidget *>(editor));
        // The typed name is still there, so the second save sends the same discount without
        // anything being entered anew.
        QCOMPARE(rowValue(editor, u"name"_s), u"Lunch"_s);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_VERIFY2_WITH_TIMEOUT(world.navigator->top() == list, qPrintable(world.topTexts().join(u" | "_s)),
                                  kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        // Still one POST after two saves: the second one ended without sending another. The
        // settling before it makes sure a late POST would be counted.
        QCOMPARE(world.office.requests("POST", u"product/discount"_s).size(), 1);
        // The store itself is checked as well, as the first request was carried out even though
        // its answer never arrived.
        QCOMPARE(world.owners.discounts(u"m-1"_s).size(), 1);
    }

    // The edit screen saves without checks and stays; its back button then asks for a reload.
    void editSavesAndStays()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        QVERIFY(LoyaltyWorld::pressRow(list, u"row-d-1"_s));
        auto *editor = world.top<DiscountDetail>();
        QVERIFY(editor);
        // The stored discount has a product id, which makes the editor open on the product tab
        // without a tap.
        QCOMPARE(editor->targetType(), DiscountTargetType::product);
        // The stored branches are an empty array, which stands for all branches and not for none.
        QCOMPARE(rowValue(editor, u"branch"_s), Lang::get(u"all_branches"_s));
        QCOMPARE(rowValue(editor, u"timeToStart"_s), u"09:30"_s);
        // The empty name would stop a create, yet the edit sends its PUT all the same. The order
        // of the dates is still checked on this screen, as endDateBeforeStartRefused shows.
        editor->discount()->requirment.clear();
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"product/discount"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"product/discount"_s).first().json().toObject()[u"id"_s].toString(),
                 u"d-1"_s);
        // The request count rises before the answer is handled, so the saved state is waited for
        // separately; going back earlier could miss it and skip the reload.
        QTRY_VERIFY_WITH_TIMEOUT(editor->isSaved(), kelmtest::peerTimeout);
        QCOMPARE(world.navigator->top(), editor);
        // Counted just before going back, so that the reload is measured as exactly one more
        // request, however many loads came before.
        const int loads = int(world.office.requests("GET", u"product/discounts"_s).size());
        QVERIFY(kelmtest::tap(editor->findChild<MyBackButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(int(world.office.requests("GET", u"product/discounts"_s).size()), loads + 1,
                                  kelmtest::peerTimeout);
    }

    // A dismissed branch sheet leaves the branches as they were, in the row and in the next
    // sheet: what it ticked before the dismissal is not chosen later.
    void branchSheetDismissRestores()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        QVERIFY(LoyaltyWorld::pressRow(list, u"row-d-1"_s));
        auto *editor = world.top<DiscountDetail>();
        QVERIFY(editor);
        QVERIFY(tickBranch(world, editor, false));  // ticked, then dismissed
        // The tick lived only in the sheet: neither the record nor the row's text has taken it
        // over.
        QVERIFY(editor->discount()->branches.isEmpty());
        QCOMPARE(rowValue(editor, u"branch"_s), Lang::get(u"all_branches"_s));
        // A tick left over from the dismissed sheet would be turned off by this tap, and the
        // choice would come out empty instead of holding one branch.
        QVERIFY(tickBranch(world, editor, true));  // ticked again from nothing, and chosen
        QCOMPARE(editor->discount()->branches.size(), 1);
        QCOMPARE(editor->discount()->branches.first().branchId, u"b-1"_s);
        QCOMPARE(rowValue(editor, u"branch"_s), u"Төв салбар"_s);
        QVERIFY(tickBranch(world, editor, false));  // unticked, then dismissed
        QCOMPARE(editor->discount()->branches.size(), 1);
        QCOMPARE(rowValue(editor, u"branch"_s), u"Төв салбар"_s);
        // This is the same proof for the untick: had it survived the dismissal, this tap would
        // tick the branch again and the list would keep its one entry.
        QVERIFY(tickBranch(world, editor, true));  // unticked and chosen: every branch
        QVERIFY(editor->discount()->branches.isEmpty());
        QCOMPARE(rowValue(editor, u"branch"_s), Lang::get(u"all_branches"_s));
    }

    // The two price rows only show their values: no arrow, no tap; the rows that act keep theirs.
    void priceRowsHaveNoArrow()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        QVERIFY(LoyaltyWorld::pressRow(list, u"row-d-1"_s));
        auto *editor = world.top<DiscountDetail>();
        QVERIFY(editor);
        for (const QString &name : {u"product_price"_s, u"discounted_price"_s}) {
            auto *tile = editor->findChild<DefaultTile *>(name);
            // The arrow is a button inside the tile, so a tile without any button child has no
            // arrow. The row's name is printed, as the loop covers two rows.
            QVERIFY2(tile && tile->findChildren<QAbstractButton *>().isEmpty(), qPrintable(name));
            QVERIFY(!tile->reactsToTaps());
        }
        // The counter-check: the same search does find a button in a row that acts, so the empty
        // result above means something.
        auto *percent = editor->findChild<DefaultTile *>(u"percent"_s);
        QVERIFY(percent && !percent->findChildren<QAbstractButton *>().isEmpty());
    }

    // A swiped row asks first; "no" sends nothing, "yes" deletes it by id and reloads.
    void deleteAsksFirst()
    {
        LoyaltyWorld world;
        Discounts *list = openDiscounts(world, QJsonArray{loyaltytest::discountJson(u"d-1"_s, u"Өдрийн"_s)});
        QVERIFY(list);
        // The row's widget is found by the discount's id; the cast gives null if the row is not
        // one that can be swiped to delete.
        auto *swiped = qobject_cast<SlidableDeleteTile *>(list->rowWidget(u"d-1"_s));
        QVERIFY(swiped);
        // Opens the row directly instead of playing the swipe. The delete action has to be visible
        // before it can be tapped.
        swiped->setOpen(true);
        QVERIFY(swiped->deleteAction()->isVisible());
        QVERIFY(kelmtest::tap(swiped->deleteAction()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"no"_s));
        // Lets a delete sent in spite of the "no" arrive before the empty log is trusted.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("DELETE", u"product/discount"_s).isEmpty());
        // The row is opened again for the second round through the same pointer, so a "no" must
        // leave the row's widget in place.
        swiped->setOpen(true);
        QVERIFY(swiped->deleteAction()->isVisible());
        QVERIFY(kelmtest::tap(swiped->deleteAction()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("DELETE", u"product/discount"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"product/discount"_s).first().query, "id=d-1");
        // The row goes only once the list has been read again, so the count is waited for; the
        // text for an empty list then has to appear without reopening the page.
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 0, kelmtest::peerTimeout);
        QVERIFY(list->emptyText()->isVisible());
    }
};

KELM_TEST(TestDiscounts)
#include "tst_discounts.moc"
