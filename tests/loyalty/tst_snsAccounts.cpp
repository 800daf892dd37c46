// The business's social accounts against the owner store: the rows, the four keys every
// account goes out with, a dismissed sheet, and a refused delete.

#include "loyaltyWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/tiles/tileTrailingText.h"
#include "localize/lang.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/sns/snsTypeModal.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/loyalty/sns/masterSnsAccounts.h"

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using loyaltytest::LoyaltyWorld;

namespace {

// Fills the owner store for "m-1" before the screen is opened, because the screen's first load
// reads from it. Callers check the result for null before using it.
MasterSnsAccounts *openAccounts(LoyaltyWorld &world, const QJsonArray &stored)
{
    world.owners.setSnsAccounts(u"m-1"_s, stored);
    return world.open(new MasterSnsAccounts(u"m-1"_s));
}

// Waits for a sheet to come on top. The wait's own result is dropped, because the sheet is looked
// up again afterwards: after a timeout that gives null, which the caller checks.
ListSheet *accountSheet(LoyaltyWorld &world)
{
    (void)QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; }, kelmtest::peerTimeout);
    return restauranttest::topSheet(*world.navigator);
}

// The second account has no "type" key on purpose, to cover a kind that did not come. The ids also
// name the rows: "s-1" is tapped as "row-s-1".
const QJsonArray twoAccounts{
    QJsonObject{{u"id"_s, u"s-1"_s}, {u"url"_s, u"https://fb.com/khangai"_s}, {u"type"_s, 1}},
    QJsonObject{{u"id"_s, u"s-2"_s}, {u"url"_s, u"https://khangai.mn"_s}}};

}  // namespace

// Each test builds its own LoyaltyWorld, opens the accounts screen over stored accounts and drives
// it by taps. Results are checked on both sides: the requests the fake office received and the
// rows the screen shows. The first load counts as one GET of master/sns/items, so an expected
// count of 2 means one reload and 1 means none.
class TestSnsAccounts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A kind that did not come reads as `other`, and its row says so.
    void rowsAndKinds()
    {
        LoyaltyWorld world;
        MasterSnsAccounts *screen = openAccounts(world, twoAccounts);
        QVERIFY(screen);
        QCOMPARE(world.office.requests("GET", u"master/sns/items"_s).first().query, "masterId=m-1");
        QCOMPARE(screen->accounts().at(1).type, SnsType::other);
        QCOMPARE(screen->rows()->index(0).data().toString(), u"Facebook"_s);
        QCOMPARE(screen->rows()->index(1).data().toString(), snsTypeLabel(SnsType::other));
        QCOMPARE(screen->rows()->index(1).data(StaffRowsModel::TrailingRole).toString(), u"https://khangai.mn"_s);

        // A second world with its own office and store, so the empty list does not mix with the
        // accounts and requests of the first.
        LoyaltyWorld empty;
        MasterSnsAccounts *none = openAccounts(empty, QJsonArray{});
        QVERIFY(none);
        QCOMPARE(none->emptyText()->text(), Lang::get(u"sns_accounts_empty"_s));
        QVERIFY(none->emptyText()->isVisible());
    }

    // A new account and an edited one go out with all four keys; the list then reloads.
    void sendsFourKeys_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("body");
        // An empty row name makes the test tap the add action instead of a row. The bodies are
        // compared byte for byte; their keys stand in alphabetical order because QJsonObject keeps
        // its keys sorted. Create goes out with an empty id and type 0, while update keeps the
        // stored "s-1" and type 1 and changes only the url.
        QTest::newRow("create") << QString() << QByteArray("POST")
                                << QByteArray("{\"id\":\"\",\"masterId\":\"m-1\",\"type\":0,\"url\":\"https://ig.com/k\"}");
        QTest::newRow("update") << u"row-s-1"_s << QByteArray("PUT")
                                << QByteArray("{\"id\":\"s-1\",\"masterId\":\"m-1\",\"type\":1,\"url\":\"https://ig.com/k\"}");
    }
    void sendsFourKeys()
    {
        QFETCH(QString, row);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, body);
        LoyaltyWorld world;
        MasterSnsAccounts *screen = openAccounts(world, twoAccounts);
        QVERIFY(screen);
        if (row.isEmpty()) {
            QVERIFY(kelmtest::tap(screen->addAction()));
        } else {
            QVERIFY(restauranttest::tapRow(screen, row));
        }
        ListSheet *sheet = accountSheet(world);
        QVERIFY(sheet);
        QVERIFY(restauranttest::tapRow(sheet, u"sns_url"_s));
        // Tapping the link row puts a text sheet over the account sheet. saveSheet is given only
        // the navigator, not a sheet, so the account sheet must have left the top before it is
        // called.
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator) != sheet, kelmtest::peerTimeout);
        // The spaces around the link are deliberate: the expected body has none, so this also
        // checks that they are trimmed before sending.
        QVERIFY(restauranttest::saveSheet(*world.navigator, {u" https://ig.com/k "_s}));
        // The typed link reaches the account sheet once the text sheet has closed.
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() == sheet && sheet->findChild<TileTrailingText *>(u"snsUrlValue"_s)
                                     && sheet->findChild<TileTrailingText *>(u"snsUrlValue"_s)->text().contains(u"ig.com"_s),
                                 kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>(u"snsSave"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests(method, u"master/sns"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests(method, u"master/sns"_s).first().body, body);
        // Two reads: the first load and the one after the save.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"master/sns/items"_s).size(), 2, kelmtest::peerTimeout);
        // Starting from two accounts, a create gives 2 + 1 = 3 rows and an update leaves 2.
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), row.isEmpty() ? 3 : 2, kelmtest::peerTimeout);
    }

    // A new account whose answer never came: the list is read again at once, under the
    // message; added again, the account the back office made is found, not sent twice, and
    // listed once.
    void unansweredAccountIsMadeOnce()
    {
        LoyaltyWorld world;
        MasterSnsAccounts *screen = openAccounts(world, twoAccounts);
        QVERIFY(screen);
        // Goes through the whole add, from the add action to the save button, and is run twice
        // below. It returns a bool because QVERIFY returns without a value and so cannot be used
        // in a lambda with a result; the && chain stops at the first step that fails, and the
        // caller verifies the outcome.
        const auto addAccount = [&] {
            if (!kelmtest::tap(screen->addAction())) {
                return false;
            }
            ListSheet *sheet = accountSheet(world);
            return sheet && restauranttest::tapRow(sheet, u"sns_url"_s)
                && QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != sheet; }, kelmtest::peerTimeout)
                && restauranttest::saveSheet(*world.navigator, {u"https://ig.com/k"_s})
                && QTest::qWaitFor([&] { return world.navigator->top() == sheet; }, kelmtest::peerTimeout)
                && kelmtest::tap(sheet->findChild<NextButton *>(u"snsSave"_s));
        };
        {
            // Lives only to the end of this block, so the second add runs without it.
            const kelmtest::ShortReceiveTimeout quick;
            // The office takes the POST but holds back its answer, which is what makes the first
            // save end unanswered.
            world.office.hold("POST", u"master/sns"_s);
            QVERIFY(addAccount());
            QVERIFY(world.infoSays(Lang::get(u"may_have_been_saved"_s)));
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"master/sns/items"_s).size(), 2, kelmtest::peerTimeout);
            // The POST is still held at this point, so the second read of the list cannot have
            // been set off by its answer.
            QCOMPARE(world.office.heldCount(), 1);
        }
        // Let go before the second add, so that the account is in the store by the time the same
        // link is added again.
        world.office.release();
        // The message has to be closed first, as the add action belongs to the screen beneath it.
        QVERIFY(world.closeInfo());
        QVERIFY(addAccount());
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 3, kelmtest::peerTimeout);
        // Settled first, so that a second POST still on its way would be counted below.
        QVERIFY(world.office.settle());
        // One POST over both adds: the second found the account the first had made. The store
        // agrees with 2 + 1 = 3 accounts, where a repeated send would have given 4.
        QCOMPARE(world.office.requests("POST", u"master/sns"_s).size(), 1);
        QCOMPARE(world.owners.snsAccounts(u"m-1"_s).size(), 3);
    }

    void dismissedSheetSendsNothing()
    {
        LoyaltyWorld world;
        MasterSnsAccounts *screen = openAccounts(world, twoAccounts);
        QVERIFY(screen);
        QVERIFY(kelmtest::tap(screen->addAction()));
        ListSheet *sheet = accountSheet(world);
        QVERIFY(sheet);
        // Closes the sheet through the navigator, without touching its save button.
        QVERIFY(world.navigator->close(sheet));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), screen, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests().size(), 1);  // the first load alone
        QCOMPARE(screen->rows()->rowCount(), 2);
    }

    // A refused delete tells why; the row stays and nothing is loaded again.
    void refusedDeleteKeepsTheRow()
    {
        LoyaltyWorld world;
        MasterSnsAccounts *screen = openAccounts(world, twoAccounts);
        QVERIFY(screen);
        // Set after the screen has opened and before the tap, so that the delete below is answered
        // with this error; its text is what the message must show.
        world.office.on("DELETE", u"master/sns"_s, FakeResponse::error(u"Устгах эрхгүй"_s));
        QVERIFY(restauranttest::tapRow(screen, u"row-s-1"_s));
        ListSheet *sheet = accountSheet(world);
        QVERIFY(sheet);
        QVERIFY(kelmtest::tap(sheet->findChild<MyIconButton *>(u"snsDelete"_s)));
        // The delete button only brings up a question; the request goes out once that is answered
        // with "delete".
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"delete"_s));
        QVERIFY(world.infoSays(u"Устгах эрхгүй"_s));
        QCOMPARE(world.office.requests("DELETE", u"master/sns"_s).size(), 1);
        QCOMPARE(world.office.requests("DELETE", u"master/sns"_s).first().query, "id=s-1");
        QVERIFY(world.closeInfo());
        // Without settling, a reload started by the failed delete could still be on its way and
        // the count of 1 would pass too early.
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("GET", u"master/sns/items"_s).size(), 1);
        QCOMPARE(screen->rows()->rowCount(), 2);
    }
};

KELM_TEST(TestSnsAccounts)
#include "tst_snsAccounts.moc"
