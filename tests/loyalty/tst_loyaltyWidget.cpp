// The loyalty menu: every row opens its screen for the one business, and coming back from a
// screen leaves the menu as it was, with nothing loaded again.

#include "loyaltyWorld.h"

#include "components/appBars/pageAppBar.h"
#include "components/tiles/defaultTile.h"
#include "support/testRegistry.h"
#include "widgets/loyalty/discount/discounts.h"
#include "widgets/loyalty/loyaltyWidget.h"
#include "widgets/loyalty/sns/masterSnsAccounts.h"

using namespace Qt::StringLiterals;
using loyaltytest::LoyaltyWorld;

// Data-driven test: each row gets a fresh world, taps its menu row, checks the first request of
// the screen that opens, then goes back and checks that the office has heard nothing more.
class TestLoyaltyWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsOpenTheirScreens_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("path");  // the screen's first load; empty: a stand-in page
        QTest::newRow("discounts") << u"product_discount"_s << u"product/discounts"_s;
        QTest::newRow("gift cards") << u"giftcard"_s << u"giftcard/group"_s;
        QTest::newRow("customers") << u"employee_discount"_s << u"employee/customer"_s;
        QTest::newRow("social accounts") << u"sns_accounts"_s << u"master/sns/items"_s;
    }
    void rowsOpenTheirScreens()
    {
        QFETCH(QString, row);
        QFETCH(QString, path);
        // The world is built anew for each data row, so the request counts below start without the
        // other rows' traffic.
        LoyaltyWorld world;
        // The customers are the staff store's; none here.
        world.office.on("GET", u"employee/customer"_s, kelmtest::FakeResponse::envelope(QJsonArray()));
        auto *menu = new LoyaltyWidget(u"m-7"_s, *world.provider);
        world.navigator->replaceAll(menu);
        QCOMPARE(menu->rows().size(), 4);
        QStringList titles;
        for (const DefaultTile *tile : menu->rows()) {
            titles.append(tile->objectName());
        }
        // The object names are the keys tapRow is given below, and comparing whole lists fixes
        // their order as well as their presence.
        QCOMPARE(titles, (QStringList{u"product_discount"_s, u"giftcard"_s, u"employee_discount"_s, u"sns_accounts"_s}));
        QVERIFY(restauranttest::tapRow(menu, row));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != menu, kelmtest::peerTimeout);
        if (!path.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", path).size(), 1, kelmtest::peerTimeout);
            QCOMPARE(world.office.requests("GET", path).first().query, "masterId=m-7");
        }
        // Settled before counting: a request of the opened screen still on its way would otherwise
        // arrive after the pop and look like a reload by the menu.
        QVERIFY(world.office.settle());
        const qsizetype sent = world.office.requests().size();
        QVERIFY(world.navigator->pop());
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), menu, kelmtest::peerTimeout);
        // Settled a second time so that a reload started by the return has reached the office
        // before the totals are compared.
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests().size(), sent);
        QCOMPARE(menu->rows().size(), 4);
    }
};

KELM_TEST(TestLoyaltyWidget)
#include "tst_loyaltyWidget.moc"
