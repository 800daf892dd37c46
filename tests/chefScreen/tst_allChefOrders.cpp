// The branch view of kitchen orders: what it asks the back office for, and a failure that
// empties it and is shown with a retry.

#include "chefScreenWorld.h"

#include "components/appBars/pageAppBar.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/chef/allChefOrders.h"
#include "widgets/chef/chefOrderGrid.h"
#include "widgets/chef/chefOrderWidget.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using chefScreenTest::ChefScreenWorld;
using kelmtest::FakeResponse;

// Each test builds its own world, shows an AllChefOrders page through the root navigator and waits
// for the page's grid or state view to settle. An answer has to be set before the request it is
// meant for, so answerOrders() comes before the page is shown, refreshed or retried.
class TestAllChefOrders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void asksForTheWholeBranch_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QByteArray>("query");
        QTest::newRow("paid, a branch") << enumIndex(OrderStatus::paid) << u"b-7"_s
                                        << QByteArray("chefId=&orderStatus=5&isAll=true&branchId=b-7");
        // Without a branch the query ends at isAll=true: the branchId parameter is left out
        // altogether, not sent empty.
        QTest::newRow("completed, no branch") << enumIndex(OrderStatus::completed) << QString()
                                              << QByteArray("chefId=&orderStatus=7&isAll=true");
    }

    void asksForTheWholeBranch()
    {
        QFETCH(int, status);
        QFETCH(QString, branchId);
        QFETCH(QByteArray, query);
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.answerOrders(static_cast<OrderStatus>(status),
                           FakeResponse::envelope(chefScreenTest::orderRows(3, u"B"_s)));
        auto *page = new AllChefOrders(static_cast<OrderStatus>(status), branchId, *world.deviceHub);
        world.navigator->replaceAll(page);
        // The fetch runs over loopback, so the three rows arrive some time after the page is
        // shown. Once they are in the grid the request has surely been recorded, and last() below
        // has something to read.
        QTRY_COMPARE_WITH_TIMEOUT(page->grid()->orders().size(), 3, kelmtest::peerTimeout);
        // "chefId" names whoever is signed in: nobody here.
        QCOMPARE(world.office.requests("GET", u"chef/orders"_s).last().query, query);
        QCOMPARE(page->appBar()->titleText()->text(), Lang::get(enumName(static_cast<OrderStatus>(status))));
        QVERIFY(!page->grid()->cards().isEmpty());
    }

    void failedFetchIsShownWithARetry()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        world.answerOrders(OrderStatus::ready, FakeResponse::envelope(chefScreenTest::orderRows(2, u"B"_s)));
        auto *page = new AllChefOrders(OrderStatus::ready, u"b-1"_s, *world.deviceHub);
        world.navigator->replaceAll(page);
        // Two orders must be in the grid first, or the emptiness checked after the failure would
        // prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(page->grid()->orders().size(), 2, kelmtest::peerTimeout);

        world.answerOrders(OrderStatus::ready, FakeResponse::raw(500));
        // The count so far is the baseline: the refresh must add exactly one request and the retry
        // exactly one more.
        const qsizetype asked = world.office.requests("GET", u"chef/orders"_s).size();
        QVERIFY(kelmtest::tap(page->appBar()->findChild<QWidget *>(u"btn-allChefOrders-refresh"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"chef/orders"_s).size(), asked + 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::error, kelmtest::peerTimeout);
        // Unlike the kitchen screen, which keeps a tab's last orders when a fetch fails, the
        // branch view drops the two it had, both from its orders and from its cards.
        QVERIFY(page->grid()->orders().isEmpty());
        QVERIFY(page->grid()->cards().isEmpty());
        QVERIFY(!page->state()->errorText().isEmpty());
        QCOMPARE(world.navigator->top(), page);  // in the page, not a dialog

        world.answerOrders(OrderStatus::ready, FakeResponse::envelope(chefScreenTest::orderRows(1, u"C"_s)));
        QVERIFY(kelmtest::tap(page->state()->retryButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::content, kelmtest::peerTimeout);
        QCOMPARE(page->grid()->orders().size(), 1);
        // One request for the refresh and one for the retry. A page that repeated a failed fetch
        // by itself would go past asked + 2.
        QCOMPARE(world.office.requests("GET", u"chef/orders"_s).size(), asked + 2);
    }

    void noOrdersShowTheEmptyPlaceholder()
    {
        ChefScreenWorld world;
        QVERIFY(world.ready());
        // No answer is set for completed orders, so the world answers with an empty list. That is
        // a success without rows, and must lead to the empty phase, not to the error phase.
        auto *page = new AllChefOrders(OrderStatus::completed, QString(), *world.deviceHub);
        world.navigator->replaceAll(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::empty, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestAllChefOrders)
#include "tst_allChefOrders.moc"
