// The business switcher: its height by the number of businesses, the default business stored on
// the back office before the app state follows, a sheet closed or not loaded changing nothing,
// and a duplicate listed at once when its success is closed with the button.

#include "branchSteps.h"
#include "components/buttons/button.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/lists/cardDelegate.h"
#include "components/widgets/myText.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "providers/dataProvider.h"
#include "support/questionAnswers.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/restaurant/restaurantsModal.h"

#include <QTest>

using namespace Qt::StringLiterals;
using restauranttest::closeInfo;
using restauranttest::topSays;
using kelmtest::FakeResponse;
using restauranttest::OwnerWorld;
using restauranttest::closeInfo;
using restauranttest::storedBranch;
using restauranttest::topSays;

namespace {

// Three businesses: "m-1" (the default), "m-2" and "m-3".
void storeThree(OwnerWorld &world)
{
    QJsonArray masters = world.owners.masters();
    for (const QString id : {u"m-2"_s, u"m-3"_s}) {
        QJsonObject other = masters.at(0).toObject();
        other.insert(u"id"_s, id);
        other.insert(u"name"_s, u"Салбар "_s + id);
        other.insert(u"isDefault"_s, false);
        other.insert(u"branches"_s, QJsonArray());
        masters.append(other);
    }
    world.owners.setMasters(masters);
    // The app state holds them as the restaurant page loaded them.
    MyResult answer;
    answer.status = true;
    answer.data = world.owners.masters();
    QList<std::shared_ptr<Master>> held;
    for (const Master &master : dataToMasters(answer).valueOr({})) {
        held.append(std::make_shared<Master>(master));
    }
    world.provider->setMasters(std::move(held));
}

CardListView *openList(OwnerWorld &world)
{
    if (!QTest::qWaitFor([&] { return restauranttest::topSheet(*world.navigator) != nullptr; }, kelmtest::peerTimeout)) {
        return nullptr;
    }
    auto *list = restauranttest::topSheet(*world.navigator)->findChild<CardListView *>(u"restaurantsList"_s);
    return list && list->model()->rowCount() > 0 ? list : nullptr;
}

QPoint rowCentre(CardListView *list, int row)
{
    return list->visualRect(list->model()->index(row, 0)).center();
}

}  // namespace

class TestRestaurantsModal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void heightFollowsTheBusinesses_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<qreal>("share");
        QTest::newRow("none: header and button") << 0 << 180.0 / 1000;
        QTest::newRow("three") << 3 << (3 * 64 + 180.0) / 1000;
        QTest::newRow("twenty stop at 0.95") << 20 << 0.95;
    }

    void heightFollowsTheBusinesses()
    {
        QFETCH(int, count);
        QFETCH(qreal, share);
        QCOMPARE(restaurantsModalSize(count, 1000), share);
    }

    // The back office stores the choice before the app state changes; the sheet closes.
    void choosingStoresTheDefaultFirst()
    {
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s)});
        storeThree(world);
        auto shown = kittest::watch(showRestaurantsModel(*world.provider));
        CardListView *list = openList(world);
        QVERIFY(list);
        QCOMPARE(list->model()->rowCount(), 3);
        qsizetype storedBefore = -1;
        QObject::connect(world.provider, &DataProvider::mastersChanged, world.navigator, [&] {
            if (storedBefore < 0) {
                storedBefore = world.office.requests("PUT", u"master/isDefault"_s).size();
            }
        });
        QVERIFY(kelmtest::tap(list->viewport(), rowCentre(list, 1)));
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(storedBefore, 1);
        QCOMPARE(world.office.requests("PUT", u"master/isDefault"_s).first().query, QByteArray("id=m-2"));
        QCOMPARE(world.provider->defaultMaster()->id, u"m-2"_s);
        QVERIFY(world.owners.master(u"m-2"_s)[u"isDefault"_s].toBool());
        QVERIFY(!restauranttest::topSheet(*world.navigator));
    }

    // A refused choice keeps the sheet and the app state; a closed sheet sends nothing.
    void refusedOrClosedChangesNothing()
    {
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s)});
        storeThree(world);
        world.office.on("PUT", u"master/isDefault"_s, FakeResponse::error(u"Боломжгүй"_s));
        auto shown = kittest::watch(showRestaurantsModel(*world.provider));
        CardListView *list = openList(world);
        QVERIFY(list);
        QVERIFY(kelmtest::tap(list->viewport(), rowCentre(list, 2)));
        QTRY_VERIFY_WITH_TIMEOUT(topSays(*world.navigator, u"Боломжгүй"_s), kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"master/isDefault"_s).size(), 1);
        QVERIFY(world.navigator->pop());  // the overlay's message
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        QCOMPARE(world.provider->defaultMaster()->id, u"m-1"_s);
        QVERIFY(world.navigator->pop());
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"master/isDefault"_s).size(), 1);
        QCOMPARE(world.provider->defaultMaster()->id, u"m-1"_s);
    }

    void failedLoadOpensNoSheet()
    {
        OwnerWorld world({});
        world.office.on("GET", u"masters"_s, FakeResponse::error(u"Алдаа"_s));
        auto shown = kittest::watch(showRestaurantsModel(*world.provider));
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QVERIFY(!restauranttest::topSheet(*world.navigator));
    }

    // The copy shows in the open sheet once the success is closed with its button; closed
    // beside it, the sheet keeps its rows.
    void duplicateReloadsTheSheet_data()
    {
        QTest::addColumn<bool>("withButton");
        QTest::addColumn<int>("rows");
        QTest::newRow("button") << true << 4;
        QTest::newRow("tap outside") << false << 3;
    }

    void duplicateReloadsTheSheet()
    {
        QFETCH(bool, withButton);
        QFETCH(int, rows);
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s)});
        storeThree(world);
        kittest::watch(showRestaurantsModel(*world.provider));
        CardListView *list = openList(world);
        QVERIFY(list);
        // The businesses are read once more just before the copy goes, to tell the copy by.
        const int loads = int(world.office.requests("GET", u"masters"_s).size()) + 1;
        QVERIFY(kelmtest::longPress(
            list->viewport(), [&] { return kelmtest::topQuestion(*world.navigator) != nullptr; }, rowCentre(list, 0)));
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"master/duplicate"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"master/duplicate"_s).first().query, QByteArray("id=m-1"));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        if (withButton) {
            QVERIFY(closeInfo(*world.navigator));
            QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), rows, kelmtest::peerTimeout);
            QCOMPARE(world.office.requests("GET", u"masters"_s).size(), loads + 1);
        } else {
            QVERIFY(world.navigator->pop());
            QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
            kelmtest::settle();
            QCOMPARE(list->model()->rowCount(), rows);
            QCOMPARE(world.office.requests("GET", u"masters"_s).size(), loads);
        }
        // No row was chosen on the way.
        QVERIFY(world.office.requests("PUT", u"master/isDefault"_s).isEmpty());
    }

    // A copy whose answer never came: the sheet reads the businesses again at once, under the
    // message; copied again, the copy the back office made is found, not made twice.
    void unansweredCopyIsMadeOnce()
    {
        OwnerWorld world({storedBranch(u"b-1"_s, u"Төв"_s)});
        storeThree(world);
        kittest::watch(showRestaurantsModel(*world.provider));
        CardListView *list = openList(world);
        QVERIFY(list);
        const auto copyFirst = [&] {
            return kelmtest::longPress(list->viewport(), [&] { return kelmtest::topQuestion(*world.navigator) != nullptr; },
                                       rowCentre(list, 0))
                && kelmtest::answerQuestion(*world.navigator, u"yes"_s);
        };
        const qsizetype loads = world.office.requests("GET", u"masters"_s).size();
        // The read before the copy and the one right after the message.
        QVERIFY(kelmtest::saveUnanswered(world.office, "POST", u"master/duplicate"_s, copyFirst, u"masters"_s, loads + 2,
                                         u"masters"_s));
        world.office.release();
        QVERIFY(kelmtest::closeOverlay());
        QCOMPARE(list->model()->rowCount(), 3);
        QVERIFY(copyFirst());
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);  // its success
        QVERIFY(closeInfo(*world.navigator));
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 4, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"master/duplicate"_s).size(), 1);
        QCOMPARE(world.owners.masters().size(), 4);
    }
};

KELM_TEST(TestRestaurantsModal)
#include "tst_restaurantsModal.moc"
