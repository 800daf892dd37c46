// The gift-card groups and the create screen against the owner store: the rows of a group, a
// new group sent whole, typed prices and quantities that are not numbers, the branch sheet
// cleared or dismissed, and a refused create that keeps the screen.

#include "giftcardWorld.h"

#include "components/icons/icons.h"
#include "components/lists/cardDelegate.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "localize/lang.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/loyalty/coupons/coupon.h"
#include "widgets/loyalty/coupons/couponCreate.h"
#include "widgets/loyalty/coupons/couponDetail.h"

using namespace Qt::StringLiterals;
using loyaltytest::LoyaltyWorld;

namespace {

Coupon *openGroups(LoyaltyWorld &world, const QJsonArray &groups)
{
    world.owners.setGiftcardGroups(u"m-1"_s, groups);
    return world.open(new Coupon(u"m-1"_s));
}

CouponCreate *openCreate(LoyaltyWorld &world, Coupon **opener = nullptr)
{
    Coupon *list = openGroups(world, QJsonArray{});
    if (opener) {
        *opener = list;
    }
    if (!list || !kelmtest::tap(list->addAction())) {
        return nullptr;
    }
    return world.top<CouponCreate>();
}

QString rowValue(QWidget *editor, const QString &row)
{
    auto *text = editor->findChild<TileTrailingText *>(row + u"-value"_s);
    return text ? text->text() : u"<none>"_s;
}

// The sheet's answer reaches the screen a turn of the event loop after the sheet has closed.
bool settleAnswer()
{
    QTest::qWait(20);
    return true;
}

// Taps the editor's row and saves `typed` on the text sheet it opens.
bool typeInto(LoyaltyWorld &world, CouponCreate *editor, const QString &row, const QString &typed)
{
    return restauranttest::tapRow(editor, row)
           && QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; }, kelmtest::peerTimeout)
           && restauranttest::saveSheet(*world.navigator, {typed})
           && QTest::qWaitFor([&] { return world.navigator->top() == editor; }, kelmtest::peerTimeout)
           && settleAnswer();
}

// Opens the branch sheet, taps the first branch and chooses, or dismisses the sheet.
bool tickBranch(LoyaltyWorld &world, CouponCreate *editor, bool choose)
{
    if (!restauranttest::tapRow(editor, u"branch"_s)) {
        return false;
    }
    auto *sheet = world.top<CataloguePickSheet>();
    if (!sheet || !QTest::qWaitFor([&] { return sheet->cardList()->model()->rowCount() > 0; }, kelmtest::peerTimeout)) {
        return false;
    }
    CardListView *cards = sheet->cardList();
    if (!kelmtest::tapCard(cards, cards->model()->index(0, 0))) {
        return false;
    }
    if (choose) {
        Q_EMIT sheet->chooseTapped();
    } else {
        world.navigator->close(sheet);
    }
    return QTest::qWaitFor([&] { return world.navigator->top() == editor; }, kelmtest::peerTimeout) && settleAnswer();
}

}  // namespace

class TestCoupons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The title carries the value of one card in thousands and the count; the name, when there
    // is one, stands over the validity; no branch means every branch.
    void groupRows_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("qty");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subTitle");
        QTest::newRow("50 000 × 10") << 50000.0 << 10 << u"Шинэ жил"_s << u"(50к) 10ш"_s
                                     << u"Шинэ жил\n2025.01.01 - 2025.12.31"_s;
        QTest::newRow("12 500") << 12500.0 << 40 << QString() << u"(12.5к) 40ш"_s << u"2025.01.01 - 2025.12.31"_s;
        QTest::newRow("nothing") << 0.0 << 0 << QString() << u"(0к) 0ш"_s << u"2025.01.01 - 2025.12.31"_s;
    }
    void groupRows()
    {
        QFETCH(double, amount);
        QFETCH(int, qty);
        QFETCH(QString, note);
        QFETCH(QString, title);
        QFETCH(QString, subTitle);
        LoyaltyWorld world;
        Coupon *list = openGroups(world, {giftcardtest::groupJson(u"g-1"_s, amount, qty, note)});
        QVERIFY(list);
        QCOMPARE(list->rows()->rowCount(), 1);
        const QModelIndex row = list->rows()->index(0);
        QCOMPARE(row.data().toString(), Lang::get(u"coupon"_s) + title);
        QCOMPARE(row.data(StaffRowsModel::SubTitleRole).toString(), subTitle);
        QCOMPARE(row.data(StaffRowsModel::TrailingRole).toString(), Lang::get(u"all_branches"_s));
    }

    // A group's row leads with the orange gift icon; its branches stand at the row's end, one
    // per line, in link order.
    void groupRowIconAndBranches()
    {
        LoyaltyWorld world;
        const QJsonArray links{QJsonObject{{u"groupId"_s, u"g-1"_s}, {u"branchId"_s, u"b-2"_s}, {u"branchName"_s, u"Зах"_s}},
                               QJsonObject{{u"groupId"_s, u"g-1"_s}, {u"branchId"_s, u"b-1"_s}, {u"branchName"_s, u"Төв салбар"_s}}};
        Coupon *list = openGroups(world, {giftcardtest::groupJson(u"g-1"_s, 50000, 10, u"Шинэ жил"_s, {}, links)});
        QVERIFY(list);
        QCOMPARE(list->rows()->index(0).data(StaffRowsModel::TrailingRole).toString(), u"Зах\nТөв салбар"_s);
        QCOMPARE(list->rows()->index(0).data(StaffRowsModel::LeadingIconRole).value<QChar>(), Icons::gift);
        auto *tile = list->rowWidget(u"g-1"_s)->findChild<DefaultTile *>(u"row-g-1"_s);
        QVERIFY(tile);
        QVERIFY(tile->leading());
        auto *branches = tile->findChild<MyText *>(u"traling"_s);
        QVERIFY(branches);
        QCOMPARE(branches->text(), u"Зах\nТөв салбар"_s);
        QCOMPARE(branches->maxLines(), 4);  // a line for each branch, room for a long one to wrap
    }

    // Every row of the create screen leads with its orange icon.
    void createRowsLeadWithIcons()
    {
        LoyaltyWorld world;
        CouponCreate *editor = openCreate(world);
        QVERIFY(editor);
        for (const QString &name : {u"branch"_s, u"name"_s, u"start_date"_s, u"end_date"_s, u"price"_s, u"qty"_s}) {
            auto *tile = editor->findChild<DefaultTile *>(name);
            QVERIFY2(tile && tile->leading(), qPrintable(name));
        }
    }

    // A row opens its cards; coming back changes nothing.
    void rowOpensTheCards()
    {
        LoyaltyWorld world;
        Coupon *list = openGroups(world, {giftcardtest::groupJson(u"g-1"_s, 50000, 1, QString(),
                                                                  giftcardtest::cardsJson({{u"AAA111"_s, 0}}))});
        QVERIFY(list);
        QVERIFY(LoyaltyWorld::pressRow(list, u"row-g-1"_s));
        auto *detail = world.top<CouponDetail>();
        QVERIFY(detail);
        QCOMPARE(detail->group().id, u"g-1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(detail->model()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(world.navigator->close(detail));
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("GET", u"giftcard/group"_s).size(), 1);
    }

    // What was typed goes out as the group's body; the screen closes and the list shows it.
    void createSendsTheGroup()
    {
        LoyaltyWorld world;
        Coupon *list = nullptr;
        CouponCreate *editor = openCreate(world, &list);
        QVERIFY(editor);
        QCOMPARE(rowValue(editor, u"name"_s), Lang::get(u"please_enter_a_name"_s));
        QCOMPARE(rowValue(editor, u"branch"_s), Lang::get(u"all_branches"_s));
        QVERIFY(typeInto(world, editor, u"name"_s, u"Шинэ жил"_s));
        QVERIFY(typeInto(world, editor, u"price"_s, u"50000"_s));
        QVERIFY(typeInto(world, editor, u"qty"_s, u"10"_s));
        QVERIFY(tickBranch(world, editor, true));
        QCOMPARE(rowValue(editor, u"price"_s), u"50,000₮"_s);
        QCOMPARE(rowValue(editor, u"branch"_s), u"Төв салбар"_s);
        const QString date = editor->coupon().date.toString(u"yyyy-MM-dd HH:mm:ss.zzz"_s);
        QCOMPARE(editor->coupon().endDate, editor->coupon().date);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"giftcard/group"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"giftcard/group"_s).first().body,
                 (uR"({"masterId":"m-1","date":"%1","endDate":"%1","qty":10,"amount":50000.0,"note":"Шинэ жил",)"
                  uR"("branches":[{"groupId":"","branchId":"b-1"}]})"_s)
                     .arg(date)
                     .toUtf8());
        QVERIFY(list);
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 1, kelmtest::peerTimeout);
        QCOMPARE(list->rows()->index(0).data().toString(), Lang::get(u"coupon"_s) + u"(50к) 10ш"_s);
        QCOMPARE(list->rows()->index(0).data(StaffRowsModel::TrailingRole).toString(), u"Төв салбар"_s);
    }

    // A number the row's rule refuses keeps the sheet open with the field's message and the
    // value as it was; one it takes shows on the row.
    void typedNumbers_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");  // the message's key, its second value after a "|"
        QTest::newRow("price") << u"price"_s << u"12500"_s << u"12,500₮"_s << QString();
        QTest::newRow("price with a fraction") << u"price"_s << u"12500.5"_s << u"12,500.5₮"_s << QString();
        QTest::newRow("price grouped") << u"price"_s << u"12,500"_s << u"12,500₮"_s << QString();
        QTest::newRow("price in letters") << u"price"_s << u"abc"_s << u"700₮"_s << u"number_not_a_number"_s;
        QTest::newRow("price infinite") << u"price"_s << u"inf"_s << u"700₮"_s << u"number_not_a_number"_s;
        QTest::newRow("price negative") << u"price"_s << u"-1"_s << u"700₮"_s << u"number_negative"_s;
        QTest::newRow("price in tenths of a tugrik") << u"price"_s << u"1.005"_s << u"700₮"_s << u"number_decimals|2"_s;
        QTest::newRow("quantity") << u"qty"_s << u"12"_s << u"12"_s << QString();
        QTest::newRow("quantity with a fraction") << u"qty"_s << u"3.5"_s << u"7"_s << u"number_whole"_s;
        QTest::newRow("quantity negative") << u"qty"_s << u"-3"_s << u"7"_s << u"number_negative"_s;
        QTest::newRow("quantity in letters") << u"qty"_s << u"x"_s << u"7"_s << u"number_not_a_number"_s;
        QTest::newRow("quantity of six digits") << u"qty"_s << u"123456"_s << u"12345"_s << QString();
    }
    void typedNumbers()
    {
        QFETCH(QString, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        LoyaltyWorld world;
        CouponCreate *editor = openCreate(world);
        QVERIFY(editor);
        QVERIFY(typeInto(world, editor, u"price"_s, u"700"_s));
        QVERIFY(typeInto(world, editor, u"qty"_s, u"7"_s));
        if (refusal.isEmpty()) {
            QVERIFY(typeInto(world, editor, row, typed));
        } else {
            QVERIFY(restauranttest::tapRow(editor, row));
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            QVERIFY(restauranttest::saveSheet(*world.navigator, {typed}));
            ListSheet *sheet = restauranttest::topSheet(*world.navigator);
            QVERIFY(sheet);  // still open
            const QStringList message = refusal.split(u'|');
            const QString field = Lang::get(row == u"price" ? u"price"_s : u"qty"_s);
            QCOMPARE(sheet->findChild<MyTextField *>()->errorText(),
                     Lang::getDynamic(message.first(), field, message.value(1)));
            QVERIFY(world.navigator->close(sheet));
            QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(editor), kelmtest::peerTimeout);
        }
        QCOMPARE(rowValue(editor, row), shown);
    }

    // An end date before the start is refused with a message and nothing is sent; the same
    // day is taken.
    void endDateBeforeStartRefused()
    {
        LoyaltyWorld world;
        CouponCreate *editor = openCreate(world);
        QVERIFY(editor);
        detached(editor->monthDialog(2), editor);
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != editor, kelmtest::peerTimeout);
        editor->setDate(editor->coupon().date.addDays(-1));
        QVERIFY(world.navigator->close(world.navigator->top()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(editor), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, Lang::get(u"end_date_before_start"_s)),
                                 kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"giftcard/group"_s).isEmpty());
        QVERIFY(world.navigator->close(world.navigator->top()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(editor), kelmtest::peerTimeout);
        editor->setDate(editor->coupon().date);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"giftcard/group"_s).size(), 1, kelmtest::peerTimeout);
    }

    // "Choose" with nothing ticked leaves the group for every branch; a dismissed sheet leaves
    // the links and the row as they were.
    void branchSheetClearAndDismiss()
    {
        LoyaltyWorld world;
        CouponCreate *editor = openCreate(world);
        QVERIFY(editor);
        QVERIFY(tickBranch(world, editor, true));
        QCOMPARE(editor->coupon().branches.size(), 1);
        QVERIFY(tickBranch(world, editor, false));  // untick, then dismiss
        QCOMPARE(editor->coupon().branches.size(), 1);
        QCOMPARE(rowValue(editor, u"branch"_s), u"Төв салбар"_s);
        QVERIFY(tickBranch(world, editor, true));  // untick, then choose: clear
        QVERIFY(editor->coupon().branches.isEmpty());
        QCOMPARE(rowValue(editor, u"branch"_s), Lang::get(u"all_branches"_s));
        QVERIFY(tickBranch(world, editor, false));  // tick, then dismiss
        QVERIFY(editor->coupon().branches.isEmpty());
        QCOMPARE(rowValue(editor, u"branch"_s), Lang::get(u"all_branches"_s));
    }

    // A swiped row asks first; "yes" deletes the group by id, and the emptied list says so.
    void deleteLastGroup()
    {
        LoyaltyWorld world;
        Coupon *list = openGroups(world, {giftcardtest::groupJson(u"g-1"_s, 50000, 1, QString())});
        QVERIFY(list);
        auto *swiped = qobject_cast<SlidableDeleteTile *>(list->rowWidget(u"g-1"_s));
        QVERIFY(swiped);
        swiped->setOpen(true);
        QVERIFY(kelmtest::tap(swiped->deleteAction()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("DELETE", u"giftcard/group"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"giftcard/group"_s).first().query, "id=g-1");
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 0, kelmtest::peerTimeout);
        QVERIFY(list->emptyText()->isVisible());
        QCOMPARE(list->emptyText()->text(), Lang::get(u"no_information_entered"_s));
    }

    // A group whose answer never came: the list behind reads the groups again at once, under
    // the message, and the screen keeps what was entered; saved again, the group the back office
    // made is found, not made twice, and listed once.
    void unansweredGroupIsMadeOnce()
    {
        LoyaltyWorld world;
        Coupon *list = nullptr;
        CouponCreate *editor = openCreate(world, &list);
        QVERIFY(editor);
        QVERIFY(typeInto(world, editor, u"name"_s, u"Шинэ жил"_s));
        QVERIFY(typeInto(world, editor, u"price"_s, u"50000"_s));
        QVERIFY(typeInto(world, editor, u"qty"_s, u"10"_s));
        QVERIFY(kelmtest::saveUnanswered(world.office, "POST", u"giftcard/group"_s,
                                         [&] { return kelmtest::tap(editor->saveButton()); }, u"giftcard/group"_s, 2));
        world.office.release();
        QVERIFY(kelmtest::closeOverlay());
        QCOMPARE(world.navigator->top(), static_cast<QWidget *>(editor));
        QCOMPARE(editor->coupon().note, u"Шинэ жил"_s);
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"giftcard/group"_s).size(), 1);
        QCOMPARE(world.owners.giftcardGroups(u"m-1"_s).size(), 1);
    }

    // A refused group keeps the screen open with what was entered; the list is not reloaded.
    void refusedCreateStays()
    {
        LoyaltyWorld world;
        CouponCreate *editor = openCreate(world);
        QVERIFY(editor);
        QVERIFY(typeInto(world, editor, u"price"_s, u"5000"_s));
        world.owners.setCaller([](const kelmtest::RecordedRequest &) { return std::optional(false); });
        QVERIFY(kelmtest::tap(editor->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, u"Зөвхөн байгууллагын эзэмшигч өөрчилнө"_s),
                                 kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"giftcard/group"_s).size(), 1);
        QCOMPARE(world.office.requests("GET", u"giftcard/group"_s).size(), 1);
        const QPointer<CouponCreate> stays(editor);
        QVERIFY(world.navigator->close(world.navigator->top()));  // the overlay telling why
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), stays.data(), kelmtest::peerTimeout);
        QCOMPARE(editor->coupon().amount, 5000.0);
        QVERIFY(world.owners.giftcardGroups(u"m-1"_s).isEmpty());
    }
};

KELM_TEST(TestCoupons)
#include "tst_coupons.moc"
