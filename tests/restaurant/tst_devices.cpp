// The owner's devices list: what each row says (this computer marked by its code alone, a blank
// user as "—", the platform's name), the query of every load ("branchId=null" unless the filter
// chose a branch, and then only the first one), a refused load, and a device's page that closes
// with "refresh" listing every branch again.

#include "branchSteps.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/nextButton.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/emptyState.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "deviceWorld.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "providers/deviceHub.h"
#include "support/cardTap.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/common/scanDevice.h"
#include "widgets/restaurant/device/deviceRowsModel.h"
#include "widgets/restaurant/device/devices.h"

#include <QCoroTask>
#include <QTest>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using restauranttest::storedDevice;

namespace {

// The devices list over the devices' world.
class ListWorld : public restauranttest::DevicesWorld {
public:
    using DevicesWorld::DevicesWorld;

    // Pushes the screen and waits for its first load to end. The request count is part of the
    // condition because an idle pull alone would also hold before the load has begun. Gives
    // nullptr when the time runs out, so a caller checks the result before it goes on; the member
    // is set in either case.
    Devices *open()
    {
        screen = new Devices(u"m-1"_s, *provider);
        kittest::watch(navigator->push(screen));
        const bool loaded = QTest::qWaitFor([this] { return devicesRequests() > 0 && !screen->pull()->isRefreshing(); },
                                            kelmtest::peerTimeout);
        return loaded ? screen : nullptr;
    }
    // Counts the GETs recorded since the world was made, the first load included. A test therefore
    // takes the count before it acts and compares the difference. The cast to int lets QCOMPARE
    // set it against plain int numbers, as both sides must have one type.
    int devicesRequests() const { return int(sent("GET", u"devices"_s).size()); }
    // The value is the query's text, so "no branch" is compared as the four letters "null", not as
    // a missing parameter.
    QString lastBranchId() const { return lastQuery("GET", u"devices"_s, u"branchId"_s); }
    // Read from the model, not from the tiles, so the order is that of the records and no row has
    // to be on the screen.
    QStringList titles() const
    {
        QStringList shown;
        for (const DeviceRow &row : screen->rows()->records()) {
            shown.append(row.title);
        }
        return shown;
    }
    // Gives nullptr when the row's widget is missing or is no DefaultTile. The tests use the
    // result directly, so the row must be listed by then.
    DefaultTile *tile(const QString &id) const { return qobject_cast<DefaultTile *>(screen->rowWidget(id)); }
    // Opens the filter, ticks the rows in order and chooses (or dismisses the sheet).
    bool filterBy(const QList<int> &rows, bool dismiss = false)
    {
        auto *filter = screen->findChild<QWidget *>(u"devices-filter"_s);
        if (!kelmtest::tap(filter)) {
            return false;
        }
        CataloguePickSheet *sheet = nullptr;
        // The sheet opens some time after the tap. Until then the cast of the top widget gives
        // nullptr and the wait goes on; the assignment inside the condition leaves the found sheet
        // in the variable.
        if (!QTest::qWaitFor([&] { return (sheet = qobject_cast<CataloguePickSheet *>(navigator->top())); },
                             kelmtest::peerTimeout)) {
            return false;
        }
        CardListView *list = sheet->cardList();
        // Rows are taps in the given order, counted from 0 in the sheet's own model: {2, 0} ticks
        // the third row first, then the first. An empty list ticks nothing and goes straight to
        // the choice.
        for (const int row : rows) {
            if (!kelmtest::tapCard(list, list->model()->index(row, 0))) {
                return false;
            }
        }
        // Choosing emits the sheet's signal directly, with no button tapped. Both arms are cast to
        // void because the conditional operator needs one type for both. True means that the steps
        // were made; the reload that follows is still on its way, so the caller waits for it.
        dismiss ? void(navigator->pop()) : void(Q_EMIT sheet->chooseTapped());
        return true;
    }

    // Null until open(), or a test that pushes the screen itself, sets it. titles(), tile() and
    // filterBy() use it unchecked.
    Devices *screen = nullptr;
};

// Stands in for the scanner: finishes at once with the given text, or with nullopt for a scan
// closed without one. A free function with a parameter by value keeps the text in the coroutine's
// own frame; a lambda written as a coroutine would keep its captures in the closure, which may be
// gone before the body runs.
QCoro::Task<std::optional<QString>> answerScan(std::optional<QString> text)
{
    co_return text;
}

}  // namespace

// A slot ending in _data fills the table of the slot it is named after, which Qt Test then runs
// once per row. The tests of the screen each build a world of their own, so request counts and
// stored devices start afresh for every row.
class TestDevices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows in the answer's order; only the row of this computer's code is marked, not
    // another one of the same name.
    void rowsSayWhatTheDeviceIs()
    {
        // The world starts without devices because the second row needs its code, which can be
        // read once the world exists. The devices are set before open(), so the first load already
        // finds them.
        ListWorld world(QJsonArray{});
        world.owners.setDevices({storedDevice(u"d-1"_s, u"Касс"_s, u"other-code"_s, u"b-1"_s, u"  "_s, 0),
                                 storedDevice(u"d-2"_s, u"Касс"_s, world.code, u"b-2"_s, u"Бат"_s, 3),
                              storedDevice(u"d-3"_s, u"Гал тогоо"_s, u"third"_s, QString(), u"Дорж"_s, 5)});
        // With an empty code the check of the mark would prove nothing about matching by code.
        QVERIFY(!world.code.isEmpty());
        QVERIFY(world.open());
        QCOMPARE(world.lastBranchId(), u"null"_s);
        QCOMPARE(world.titles(), (QStringList{u"Касс"_s, u"Касс (Current)"_s, u"Гал тогоо"_s}));
        // The mark shows twice: as " (Current)" in the title and as the tile's leading widget.
        // Both must follow the code, so the first row, with the same name, has neither.
        QVERIFY(!world.tile(u"d-1"_s)->leading());
        QVERIFY(world.tile(u"d-2"_s)->leading());
        QVERIFY(!world.tile(u"d-3"_s)->leading());
        // The first device's user is two spaces, not an empty string, so this also pins that white
        // space alone counts as blank.
        const DeviceRow blank = world.screen->rows()->record(0);
        QCOMPARE(blank.subTitle, u"—"_s);
        QCOMPARE(blank.branchName, u"Салбар b-1"_s);
        QCOMPARE(blank.platform, u"Android"_s);
        QCOMPARE(world.screen->rows()->record(1).platform, u"Windows"_s);
        QCOMPARE(world.screen->rows()->record(2).platform, u"Other"_s);
        // The third device has no branch, and its row says nothing there: the dash is for the user
        // alone.
        QCOMPARE(world.screen->rows()->record(2).branchName, QString());
        // The checks above read the model; this one follows the name into the tile's own label.
        QCOMPARE(world.tile(u"d-2"_s)->findChild<MyText *>(u"device-platform"_s)->text(), u"Windows"_s);
        QCOMPARE(world.screen->state()->phase(), ScreenState::Phase::content);
    }

    // Pins the stored numbers to their names, so renumbering the enumerators breaks this test. The
    // expected spelling is the second column, "IOS" and "MacOS"; the row's tag is a label for the
    // test's output.
    void platformNames_data()
    {
        QTest::addColumn<int>("platform");
        QTest::addColumn<QString>("name");
        QTest::newRow("android") << 0 << u"Android"_s;
        QTest::newRow("iOS") << 1 << u"IOS"_s;
        QTest::newRow("macOS") << 2 << u"MacOS"_s;
        QTest::newRow("windows") << 3 << u"Windows"_s;
        QTest::newRow("web") << 4 << u"Web"_s;
        QTest::newRow("other") << 5 << u"Other"_s;
    }
    void platformNames()
    {
        QFETCH(int, platform);
        QFETCH(QString, name);
        QCOMPARE(DeviceRowsModel::platformName(static_cast<DevicePlatform>(platform)), name);
    }

    // A refusal shows its message; once closed the list is empty with its placeholder.
    void refusedLoadLeavesTheListEmpty()
    {
        // The store does hold a device, so the empty list below comes from the refusal and not
        // from an empty office.
        ListWorld world({storedDevice(u"d-1"_s, u"Касс"_s, u"c-1"_s, u"b-1"_s)});
        world.office.on("GET", u"devices"_s, FakeResponse::error(u"Эрх хүрэхгүй"_s));
        // Pushed by hand, since the wait here is for the message on top of the screen, where
        // open() waits for the load to settle. The member must still be set, as the checks below
        // go through it.
        world.screen = new Devices(u"m-1"_s, *world.provider);
        kittest::watch(world.navigator->push(world.screen));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != world.screen, kelmtest::peerTimeout);
        QVERIFY(restauranttest::topSays(*world.navigator, u"Эрх хүрэхгүй"_s));
        world.navigator->pop();
        // Closing the message lets the screen go on, and its phase may turn a little later, hence
        // the wait.
        QTRY_COMPARE_WITH_TIMEOUT(world.screen->state()->phase(), ScreenState::Phase::empty, kelmtest::peerTimeout);
        QCOMPARE(world.screen->rows()->rowCount(), 0);
        QCOMPARE(world.screen->state()->emptyState()->text(), Lang::get(u"no_information_entered"_s));
        QVERIFY(world.screen->state()->emptyState()->textLabel()->isVisible());
    }

    // The filter: the first chosen branch alone; "clear" and a dismissed sheet ask for all.
    void filterAsksForTheFirstChosenBranch_data()
    {
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<bool>("dismiss");
        QTest::addColumn<QString>("branchId");
        QTest::addColumn<QStringList>("shown");
        // Row 1 of the sheet is the second branch, b-2. In the next row {2, 0} ticks b-3 and then
        // b-1, and b-3 is asked for: "first" goes by the order of the ticks, not by the order of
        // the list.
        QTest::newRow("one") << QList<int>{1} << false << u"b-2"_s << QStringList{u"Зүүн"_s};
        QTest::newRow("first of two") << QList<int>{2, 0} << false << u"b-3"_s << QStringList{u"Баруун"_s};
        QTest::newRow("clear") << QList<int>{} << false << u"null"_s
                               << QStringList{u"Төв"_s, u"Зүүн"_s, u"Баруун"_s};
        // The tick on row 1 is lost with the dismissed sheet, yet a load still goes out, with
        // "null".
        QTest::newRow("dismissed") << QList<int>{1} << true << u"null"_s
                                   << QStringList{u"Төв"_s, u"Зүүн"_s, u"Баруун"_s};
    }
    void filterAsksForTheFirstChosenBranch()
    {
        QFETCH(QList<int>, taps);
        QFETCH(bool, dismiss);
        QFETCH(QString, branchId);
        QFETCH(QStringList, shown);
        ListWorld world({storedDevice(u"d-1"_s, u"Төв"_s, u"c-1"_s, u"b-1"_s),
                         storedDevice(u"d-2"_s, u"Зүүн"_s, u"c-2"_s, u"b-2"_s),
                         storedDevice(u"d-3"_s, u"Баруун"_s, u"c-3"_s, u"b-3"_s)});
        QVERIFY(world.open());
        const int before = world.devicesRequests();
        QVERIFY(world.filterBy(taps, dismiss));
        // Waiting for the count first makes sure that the query read next belongs to the new load.
        // The titles need a wait of their own, because the request is recorded before its answer
        // has reached the rows.
        QTRY_COMPARE_WITH_TIMEOUT(world.devicesRequests(), before + 1, kelmtest::peerTimeout);
        QCOMPARE(world.lastBranchId(), branchId);
        QTRY_COMPARE_WITH_TIMEOUT(world.titles(), shown, kelmtest::peerTimeout);
    }

    // A device's page closed with "refresh" lists every branch again; closed otherwise, nothing.
    void refreshFromTheDevicePageDropsTheFilter_data()
    {
        QTest::addColumn<QVariant>("answer");
        QTest::addColumn<int>("loads");
        // The test looks at whether the answer is valid, not at its text: a valid one leaves by
        // the page's back button, an invalid one pops the page without a value.
        QTest::newRow("refresh") << QVariant(u"refresh"_s) << 1;
        QTest::newRow("nothing") << QVariant() << 0;
    }
    void refreshFromTheDevicePageDropsTheFilter()
    {
        QFETCH(QVariant, answer);
        QFETCH(int, loads);
        ListWorld world({storedDevice(u"d-1"_s, u"Төв"_s, u"c-1"_s, u"b-1"_s),
                         storedDevice(u"d-2"_s, u"Зүүн"_s, u"c-2"_s, u"b-2"_s)});
        QVERIFY(world.open());
        QVERIFY(world.filterBy({1}));
        // The list must be down to one branch before the page opens; otherwise both titles at the
        // end would not show that the filter was dropped.
        QTRY_COMPARE_WITH_TIMEOUT(world.titles(), QStringList{u"Зүүн"_s}, kelmtest::peerTimeout);
        const int before = world.devicesRequests();
        QVERIFY(kelmtest::tapTile(world.tile(u"d-2"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top()->objectName(), u"deviceDetail"_s, kelmtest::peerTimeout);
        if (answer.isValid()) {
            QVERIFY(kelmtest::tap(world.navigator->top()->findChild<MyBackButton *>()));
        } else {
            world.navigator->pop();
        }
        // The cast gives both sides the type QWidget pointer, which the comparison needs.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(world.screen), kelmtest::peerTimeout);
        // The reload is posted after the page has gone; a slow machine may not have sent it yet.
        QTRY_COMPARE_WITH_TIMEOUT(world.devicesRequests(), before + loads, kelmtest::peerTimeout);
        // With 0 expected loads the wait above passes at once, before an unwanted reload could
        // show. This pause gives one the time to be sent, and the count is then compared again; it
        // would also catch a second reload after "refresh".
        QTest::qWait(200);
        QTRY_VERIFY_WITH_TIMEOUT(!world.screen->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(world.devicesRequests(), before + loads);
        if (loads > 0) {
            QCOMPARE(world.lastBranchId(), u"null"_s);
            QCOMPARE(world.titles(), (QStringList{u"Төв"_s, u"Зүүн"_s}));
        }
    }

    // "add_device": a scan closed without a value opens nothing; a value opens the device's page.
    void addDeviceOpensThePageOnlyAfterAValue_data()
    {
        QTest::addColumn<QString>("scanned");  // empty: closed without a value
        QTest::addColumn<bool>("opens");
        QTest::newRow("closed") << QString() << false;
        QTest::newRow("read") << u"YWIxMmNk"_s << true;
    }
    void addDeviceOpensThePageOnlyAfterAValue()
    {
        QFETCH(QString, scanned);
        QFETCH(bool, opens);
        // The pairing code "ab12cd", as typed.
        QJsonObject spare = storedDevice(u"d-9"_s, u"Шинэ"_s, u"spare"_s, QString());
        spare.insert(u"auth"_s, u"ab12cd"_s);
        ListWorld world({spare});
        QVERIFY(world.open());
        // The text is captured by value because the opener is stored and runs later, when the
        // button is tapped.
        setScanDeviceOpener([scanned] {
            return answerScan(scanned.isEmpty() ? std::nullopt : std::optional(scanned));
        });
        // The page waits for the reader to have gone: nothing opens during the pause.
        setPauseAfterScan(std::chrono::milliseconds(300));
        QVERIFY(kelmtest::tap(world.screen->findChild<NextButton *>(u"devices-add"_s)));
        // With a pause of 300 ms, the look after 100 ms falls inside it and must still find the
        // list on top. The further 400 ms bring the total to about 500 ms, past the pause, so by
        // then the page is there or is not coming.
        QTest::qWait(100);
        QCOMPARE(world.navigator->top(), static_cast<QWidget *>(world.screen));
        QTest::qWait(400);
        // One comparison serves both rows: after a closed scan the page must not be on top, after
        // a read one it must.
        QCOMPARE(world.navigator->top()->objectName() == u"deviceDetail", opens);
        if (opens) {
            // The page sends the scanned text on as it was read, in "qr".
            QTRY_COMPARE_WITH_TIMEOUT(world.lastQuery("GET", u"device"_s, u"qr"_s), scanned, kelmtest::peerTimeout);
            QCOMPARE(world.navigator->top()->objectName(), u"deviceDetail"_s);
        }
    }
};

KELM_TEST(TestDevices)
#include "tst_devices.moc"
