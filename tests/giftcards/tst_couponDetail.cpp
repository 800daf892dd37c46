// The cards of a group against the owner store: the search and selection mode, expired cards
// refused with the notice, select-all, the status filter, the status change that sends only the
// selected cards in view, and a failed reload that keeps the cards.

#include "giftcardWorld.h"

#include "components/appBars/searchAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/stockLists.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/loyalty/coupons/couponDetail.h"

#include <QAbstractItemModelTester>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using loyaltytest::LoyaltyWorld;

namespace {

// Five cards: two active, one locked, one expired, one cancelled.
const QList<std::pair<QString, int>> fiveCards{
    {u"AB12CD"_s, 0}, {u"XY34ZQ"_s, 0}, {u"ab99ef"_s, 1}, {u"OLD777"_s, 3}, {u"QQ55RR"_s, 4}};

CouponDetail *openCards(LoyaltyWorld &world, const QList<std::pair<QString, int>> &codes = fiveCards)
{
    const QJsonObject group = giftcardtest::groupJson(u"g-1"_s, 12500, int(codes.size()), QString(),
                                                      giftcardtest::cardsJson(codes));
    world.owners.setGiftcardGroups(u"m-1"_s, {group});
    MyResult answer;
    answer.status = true;
    answer.data = world.owners.giftcardGroups(u"m-1"_s);
    auto *detail = new CouponDetail(dataToGiftcardGroup(answer).valueOr({}).value(0));
    const QPointer<CouponDetail> shown(detail);
    world.navigator->replaceAll(detail);
    const bool loaded = QTest::qWaitFor([&] { return shown && shown->isLoaded() && !shown->pull()->isRefreshing(); },
                                        kelmtest::peerTimeout);
    return loaded ? shown.data() : nullptr;
}

QModelIndex cardOf(CouponDetail *detail, const QString &code)
{
    for (int row = 0; row < detail->model()->rowCount(); ++row) {
        const QModelIndex index = detail->model()->index(row);
        if (index.data().toString() == code) {
            return index;
        }
    }
    return {};
}

bool tapCard(CouponDetail *detail, const QString &code)
{
    return kelmtest::tapCard(detail->list(), cardOf(detail, code));
}

// A press held past the long press.
bool holdCard(CouponDetail *detail, const QString &code)
{
    const QModelIndex card = cardOf(detail, code);
    if (!card.isValid()) {
        return false;
    }
    StockCardList *list = detail->list();
    list->scrollTo(card);
    return kelmtest::longPress(list->viewport(), CardDelegate::longPressMs + 150, list->visualRect(card).center());
}

QStringList selectedCodes(const CouponDetail *detail)
{
    QStringList codes;
    for (const Giftcard &card : detail->cards()) {
        if (card.isSelected) {
            codes.append(card.promoCode);
        }
    }
    return codes;
}

void search(CouponDetail *detail, const QString &text)
{
    MyTextField *field = detail->searchBar()->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    restauranttest::typeText(field, text);
}

// Opens the status sheet from `opener` and taps the row of `status`, or its clear icon.
bool chooseStatus(LoyaltyWorld &world, QWidget *opener, const QString &row)
{
    if (!kelmtest::tap(opener)) {
        return false;
    }
    ListSheet *sheet = nullptr;
    if (!QTest::qWaitFor([&] { return (sheet = restauranttest::topSheet(*world.navigator)) != nullptr; },
                         kelmtest::peerTimeout)) {
        return false;
    }
    auto *clear = sheet->findChild<MyIconButton *>(u"statusClear"_s);
    return row == u"clear" ? kelmtest::tap(clear) : restauranttest::tapRow(sheet, row);
}

}  // namespace

class TestCouponDetail : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A long press starts selection mode; a search that hides every selected card ends it, and
    // emptying the search shows them still selected.
    void searchHidesSelectionMode()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QAbstractItemModelTester tester(detail->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(detail->countText()->text(), u"нийт илэрц: 5"_s);
        QVERIFY(tapCard(detail, u"AB12CD"_s));  // outside selection mode a tap does nothing
        QVERIFY(selectedCodes(detail).isEmpty());
        QVERIFY(holdCard(detail, u"AB12CD"_s));
        QVERIFY(detail->isSelect());
        QVERIFY(detail->changeButton()->isVisible());
        QVERIFY(tapCard(detail, u"XY34ZQ"_s));
        QCOMPARE(selectedCodes(detail), (QStringList{u"AB12CD"_s, u"XY34ZQ"_s}));

        search(detail, u"qq5"_s);
        QCOMPARE(detail->countText()->text(), u"нийт илэрц: 1"_s);
        QVERIFY(!detail->isSelect());
        QVERIFY(!detail->changeButton()->isVisible());
        QVERIFY(!detail->selectAllButton()->isVisible());
        QVERIFY(tapCard(detail, u"QQ55RR"_s));  // no selection mode: nothing happens
        QCOMPARE(selectedCodes(detail), (QStringList{u"AB12CD"_s, u"XY34ZQ"_s}));

        // The clear button empties the search and leaves the keyboard in it.
        SearchAppBar *bar = detail->searchBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->clearButton() && bar->clearButton()->isVisible(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(bar->clearButton()));
        QVERIFY(bar->field()->text().isEmpty());
        QVERIFY(bar->field()->hasFocus());
        QCOMPARE(detail->countText()->text(), u"нийт илэрц: 5"_s);
        QVERIFY(detail->isSelect());
        QVERIFY(detail->changeButton()->isVisible());
        QCOMPARE(selectedCodes(detail), (QStringList{u"AB12CD"_s, u"XY34ZQ"_s}));
    }

    // The search matches a code containing the text in either case, and nothing with a letter
    // between.
    void searchMatches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("upper and lower") << u"AB"_s << 2;
        QTest::newRow("inside") << u"99e"_s << 1;
        QTest::newRow("letter between") << u"A1"_s << 0;
        QTest::newRow("blank kept") << u" AB"_s << 0;
    }
    void searchMatches()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        search(detail, text);
        QCOMPARE(detail->model()->rowCount(), count);
        QCOMPARE(detail->countText()->text(), u"нийт илэрц: %1"_s.arg(count));
    }

    // Typing on narrows the cards and deleting widens them again: after every keystroke the
    // list holds exactly the cards whose code contains the text (in either case), in order,
    // under the status filter. A step is "+c" (c typed) or "-" (the last character deleted),
    // then "=" and the codes shown.
    void searchKeystrokes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("typed on, then deleted")
            << QString()
            << QStringList{u"+a=AB12CD ab99ef"_s, u"+b=AB12CD ab99ef"_s, u"+9=ab99ef"_s, u"+x="_s,
                           u"-=ab99ef"_s, u"-=AB12CD ab99ef"_s, u"-=AB12CD ab99ef"_s,
                           u"-=AB12CD XY34ZQ ab99ef OLD777 QQ55RR"_s};
        QTest::newRow("another text after a deletion")
            << QString()
            << QStringList{u"+q=XY34ZQ QQ55RR"_s, u"+Q=QQ55RR"_s, u"-=XY34ZQ QQ55RR"_s,
                           u"-=AB12CD XY34ZQ ab99ef OLD777 QQ55RR"_s, u"+z=XY34ZQ"_s, u"+q=XY34ZQ"_s,
                           u"-=XY34ZQ"_s, u"-=AB12CD XY34ZQ ab99ef OLD777 QQ55RR"_s, u"+7=OLD777"_s,
                           u"+7=OLD777"_s, u"+7=OLD777"_s, u"+7="_s};
        QTest::newRow("case mixed while typing")
            << QString() << QStringList{u"+E=ab99ef"_s, u"+f=ab99ef"_s, u"-=ab99ef"_s, u"-=AB12CD XY34ZQ ab99ef OLD777 QQ55RR"_s,
                                        u"+c=AB12CD"_s, u"+D=AB12CD"_s};
        QTest::newRow("under the active filter")
            << u"status-0"_s
            << QStringList{u"+a=AB12CD"_s, u"+b=AB12CD"_s, u"+9="_s, u"-=AB12CD"_s, u"-=AB12CD"_s,
                           u"-=AB12CD XY34ZQ"_s, u"+9="_s, u"-=AB12CD XY34ZQ"_s};
    }
    void searchKeystrokes()
    {
        QFETCH(QString, status);
        QFETCH(QStringList, steps);
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QAbstractItemModelTester tester(detail->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        if (!status.isEmpty()) {
            QVERIFY(chooseStatus(world, detail->filterAction(), status));
            QTRY_VERIFY_WITH_TIMEOUT(detail->statusFilter() != CouponDetail::noFilter, kelmtest::peerTimeout);
        }
        MyTextField *field = detail->searchBar()->field();
        field->setFocus();
        for (const QString &step : std::as_const(steps)) {
            const QString typed = step.section(u'=', 0, 0);
            if (typed == u"-") {
                QTest::keyClick(field, Qt::Key_Backspace);
            } else {
                restauranttest::typeText(field, typed.mid(1));
            }
            QStringList shown;
            for (int row = 0; row < detail->model()->rowCount(); ++row) {
                shown.append(detail->model()->record(row).promoCode);
            }
            const QStringList expected = step.section(u'=', 1).split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(shown == expected, qPrintable(u"after %1 (\"%2\"): %3"_s.arg(typed, field->text(), shown.join(u' '))));
            QCOMPARE(detail->countText()->text(), u"нийт илэрц: %1"_s.arg(expected.size()));
        }
    }

    // An expired card is never selected: a long press, and a tap in selection mode, only show
    // the notice for four seconds.
    void expiredCardRefused()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(holdCard(detail, u"OLD777"_s));
        QVERIFY(!detail->isSelect());
        auto *notice = detail->findChild<SnackBar *>();
        QVERIFY(notice);
        QCOMPARE(notice->text(), u"Хугацаа дууссан купоныг сэргээж болохгүйг анхаарна уу!"_s);
        QVERIFY(holdCard(detail, u"AB12CD"_s));
        QVERIFY(tapCard(detail, u"OLD777"_s));
        QCOMPARE(selectedCodes(detail), QStringList{u"AB12CD"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!detail->findChild<SnackBar *>() || !detail->findChild<SnackBar *>()->isVisible(), 6000);
    }

    // Select-all takes every shown card but the expired one; the second tap lets them all go,
    // which ends selection mode.
    void selectAllSkipsExpired()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(holdCard(detail, u"AB12CD"_s));
        QCOMPARE(detail->selectAllText()->text(), u"Бүгдийг сонгох"_s);
        QVERIFY(kelmtest::tap(detail->selectAllButton()));
        QCOMPARE(selectedCodes(detail), (QStringList{u"AB12CD"_s, u"XY34ZQ"_s, u"ab99ef"_s, u"QQ55RR"_s}));
        QCOMPARE(detail->selectAllText()->text(), u"Бүгдийг цуцлах"_s);
        QVERIFY(kelmtest::tap(detail->selectAllButton()));
        QVERIFY(selectedCodes(detail).isEmpty());
        QVERIFY(!detail->isSelect());
    }

    // Only the selected cards in view go out, in order, each with the chosen status; after the
    // change the list is loaded again with nothing selected.
    void changeSendsSelectedInView()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(holdCard(detail, u"XY34ZQ"_s));
        QVERIFY(tapCard(detail, u"AB12CD"_s));
        QVERIFY(tapCard(detail, u"ab99ef"_s));
        search(detail, u"ab"_s);
        QVERIFY(chooseStatus(world, detail->changeButton(), u"status-4"_s));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(world.infoSays(Lang::get(u"cancelled"_s) + u" төлөврүү шилжүүлэхдээ итгэлтэй байна уу?"_s));
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"giftcards"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"giftcards"_s).first().body,
                 QByteArray(R"([{"id":"c-AB12CD","status":4},{"id":"c-ab99ef","status":4}])"));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"giftcard/group/item"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!detail->pull()->isRefreshing(), kelmtest::peerTimeout);
        QVERIFY(selectedCodes(detail).isEmpty());
        QCOMPARE(world.owners.giftcards(u"g-1"_s).at(1).toObject()[u"status"_s].toInt(), 0);  // XY34ZQ: hidden
        QCOMPARE(detail->model()->record(0).status, 4);
    }

    // "no" sends nothing and keeps the selection.
    void changeAnsweredNo()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(holdCard(detail, u"AB12CD"_s));
        QVERIFY(chooseStatus(world, detail->changeButton(), u"status-1"_s));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"no"_s));
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("PUT", u"giftcards"_s).isEmpty());
        QCOMPARE(selectedCodes(detail), QStringList{u"AB12CD"_s});
    }

    // The filter narrows to one status; a reload shows every card again while the chooser still
    // marks the filter; "clear" lifts it.
    void statusFilter()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(chooseStatus(world, detail->filterAction(), u"status-1"_s));
        QTRY_COMPARE_WITH_TIMEOUT(detail->model()->rowCount(), 1, kelmtest::peerTimeout);
        QCOMPARE(detail->model()->record(0).promoCode, u"ab99ef"_s);
        QCOMPARE(detail->statusFilter(), 1);
        detail->pull()->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(detail->model()->rowCount(), 5, kelmtest::peerTimeout);
        QCOMPARE(detail->statusFilter(), 1);
        QVERIFY(chooseStatus(world, detail->filterAction(), u"clear"_s));
        QTRY_COMPARE_WITH_TIMEOUT(detail->statusFilter(), int(CouponDetail::noFilter), kelmtest::peerTimeout);
        QCOMPARE(detail->model()->rowCount(), 5);
    }

    // A failed reload says why and keeps the cards and their selection.
    void failedReloadKeepsCards()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(holdCard(detail, u"AB12CD"_s));
        world.office.on("GET", u"giftcard/group/item"_s, FakeResponse::error(u"Сервер завгүй байна"_s));
        detail->pull()->refresh();
        QVERIFY(world.infoSays(u"Сервер завгүй байна"_s));
        QCOMPARE(detail->model()->rowCount(), 5);
        QCOMPARE(selectedCodes(detail), QStringList{u"AB12CD"_s});
        QVERIFY(world.closeInfo());
    }

    // A refused change leaves cards, selection and filter as they were.
    void refusedChangeKeepsAll()
    {
        LoyaltyWorld world;
        CouponDetail *detail = openCards(world);
        QVERIFY(detail);
        QVERIFY(holdCard(detail, u"AB12CD"_s));
        world.owners.setCaller([](const kelmtest::RecordedRequest &) { return std::optional(false); });
        QVERIFY(chooseStatus(world, detail->changeButton(), u"status-2"_s));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSays(*world.navigator, u"Зөвхөн байгууллагын эзэмшигч өөрчилнө"_s),
                                 kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("PUT", u"giftcards"_s).size(), 1);
        QCOMPARE(world.office.requests("GET", u"giftcard/group/item"_s).size(), 1);
        QCOMPARE(selectedCodes(detail), QStringList{u"AB12CD"_s});
        QCOMPARE(world.owners.giftcards(u"g-1"_s).at(0).toObject()[u"status"_s].toInt(), 0);
    }
};

KELM_TEST(TestCouponDetail)
#include "tst_couponDetail.moc"
