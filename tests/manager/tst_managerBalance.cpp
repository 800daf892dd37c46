// The branch's required hours against the staff store of the fake back office: the weekdays
// created once and in the back office's numbering, a date's hours created once when first
// shown, the sheet's saves (hours with a decimal comma, item updates on the balance's path, no
// save without a balance, stored hours saved as they came) and the date header.

#include "staffWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/shownNumbers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/manager/common/textTile.h"
#include "widgets/manager/staff/manageBalanceModal.h"
#include "widgets/manager/staff/managerBalanceV2.h"

#include <QJsonArray>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using staffTest::StaffWorld;

namespace {

const QDate today(2026, 1, 1);  // a Thursday

// Fixes "now" for one test.
struct FixedNow {
    FixedNow() { Clock::setSource([] { return QDateTime(today, QTime(10, 0)); }); }
    ~FixedNow() { Clock::setSource({}); }
};

// A weekday's schedule as the back office keeps it: `serverWeekday` counts from Sunday.
QJsonObject weekdayJson(int serverWeekday, const QJsonArray &items = {})
{
    return {{u"id"_s, u"dt-%1"_s.arg(serverWeekday)}, {u"branchId"_s, u"b-1"_s}, {u"weeks"_s, serverWeekday},
            {u"weekName"_s, QString()}, {u"totalTime"_s, 0.0}, {u"items"_s, items}};
}

QJsonObject weekdayItem(const QString &id, int serverWeekday, double hours)
{
    return {{u"id"_s, id}, {u"positionId"_s, u"p-cook"_s}, {u"timeId"_s, u"dt-%1"_s.arg(serverWeekday)},
            {u"positionName"_s, u"Тогооч"_s}, {u"time"_s, hours}};
}

ManagerBalanceV2 *openBalance(StaffWorld &world)
{
    world.staff.addPosition(staffTest::positionJson(u"p-cook"_s, u"Тогооч"_s));
    return world.open(new ManagerBalanceV2(u"b-1"_s));
}

ManageBalanceModal *hoursSheet(StaffWorld &world)
{
    const bool shown = QTest::qWaitFor([&] { return qobject_cast<ManageBalanceModal *>(world.sheet()); },
                                       kelmtest::peerTimeout);
    return shown ? qobject_cast<ManageBalanceModal *>(world.sheet()) : nullptr;
}

void tapHours(QWidget *row)
{
    QVERIFY(row);
    QTRY_VERIFY_WITH_TIMEOUT(row->isVisible() && row->height() > 0, kelmtest::peerTimeout);
    QVERIFY(kelmtest::tap(row, QPoint(40, row->height() / 2)));
}

// Picks the first row of the positions sheet opened from the hours' sheet.
void pickFirstPosition(StaffWorld &world)
{
    QListView *view = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((view = world.navigator->top()->findChild<QListView *>()), kelmtest::peerTimeout);
    const QModelIndex first = view->model()->index(0, 0);
    // The cards take the list's width once it is laid out.
    QTRY_VERIFY_WITH_TIMEOUT(view->isVisible() && view->visualRect(first).width() > 100, kelmtest::peerTimeout);
    QVERIFY(kelmtest::tapCard(view, first));
}

// The sheet of new hours for the shown date, with its position ("p-cook") picked; null when it
// did not come to that.
ManageBalanceModal *newHoursSheet(StaffWorld &world, ManagerBalanceV2 *screen)
{
    tapHours(screen->addRow());
    ManageBalanceModal *sheet = hoursSheet(world);
    if (!sheet) {
        return nullptr;
    }
    tapHours(sheet->workplaceRow());
    pickFirstPosition(world);
    const bool picked = QTest::qWaitFor([sheet] { return sheet->edit().item.positionId == u"p-cook"; },
                                        kelmtest::peerTimeout);
    return picked ? sheet : nullptr;
}

// New hours of the first position typed into that sheet, which is left open; false when it did
// not come to that.
bool fillNewHours(StaffWorld &world, ManagerBalanceV2 *screen, const QString &hours)
{
    ManageBalanceModal *sheet = newHoursSheet(world, screen);
    if (!sheet || hoursSheet(world) != sheet) {
        return false;
    }
    world.type(u"time_to_work"_s, hours);
    return true;
}

QByteArrayList sentQueries(const QList<kelmtest::RecordedRequest> &requests)
{
    QByteArrayList sent;
    for (const kelmtest::RecordedRequest &request : requests) {
        sent.append(request.query);
    }
    return sent;
}

}  // namespace

class TestManagerBalance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Monday, Wednesday (no hours) and Friday are stored: the first opening makes Tuesday,
    // Thursday, Saturday and Sunday, one after another in the back office's numbering, and a
    // second opening makes none.
    void missingWeekdaysAreMadeOnce()
    {
        FixedNow now;
        StaffWorld world;
        world.staff.addDefaultTime(weekdayJson(2, {weekdayItem(u"di-1"_s, 2, 8)}));
        world.staff.addDefaultTime(weekdayJson(4));
        world.staff.addDefaultTime(weekdayJson(6, {weekdayItem(u"di-2"_s, 6, 10)}));
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen);
        QCOMPARE(sentQueries(world.office.requests("POST", u"default/time/balance"_s)),
                 (QByteArrayList{"weeks=3&branchId=b-1", "weeks=5&branchId=b-1", "weeks=7&branchId=b-1",
                                 "weeks=1&branchId=b-1"}));
        QCOMPARE(screen->defaultTimes().size(), 7);
        screen->showDefaultPage();
        screen->selectWeekday(1);
        QCOMPARE(screen->rows()->rowCount(), 1);
        QCOMPARE(screen->totalText()->text(), u"8.0"_s);

        ManagerBalanceV2 *again = world.open(new ManagerBalanceV2(u"b-1"_s));
        QVERIFY(again);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"default/time/balance"_s).size(), 4);
    }

    // A date without hours is made once when shown, then read again; shown again, it is not
    // made a second time.
    void dateWithoutHoursIsMadeOnce()
    {
        FixedNow now;
        StaffWorld world;
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen);
        const QList<kelmtest::RecordedRequest> made = world.office.requests("POST", u"time/balance"_s);
        QCOMPARE(made.size(), 1);
        QCOMPARE(made.first().query, "startDate=2026.01.01&endDate=2026.01.01&branchId=b-1");
        QCOMPARE(sentQueries(world.office.requests("GET", u"time/balance"_s)),
                 (QByteArrayList{"date=2026.01.01&branchId=b-1", "date=2026.01.01&branchId=b-1"}));
        QVERIFY(screen->balance());
        QCOMPARE(screen->totalText()->text(), u"0.0"_s);
        QCOMPARE(screen->dayHeader()->text(), u"1-р сар 1 пүрэв"_s);

        screen->setDate(today.addDays(-1));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"time/balance"_s).size(), 2, kelmtest::peerTimeout);
        screen->setDate(today);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"time/balance"_s).size(), 5, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"time/balance"_s).size(), 2);
    }

    // Hours typed "7,5" are seven and a half, added to the date's hours with its id.
    void newHoursOfADate()
    {
        FixedNow now;
        StaffWorld world;
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen && screen->balance());
        QVERIFY(fillNewHours(world, screen, u"7,5"_s));
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"time/balance/item"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"time/balance/item"_s).first().body,
                 QByteArray(R"({"id":"","timeId":")") + screen->balance()->id.toUtf8()
                     + QByteArray(R"(","positionId":"p-cook","time":7.5})"));
        QTRY_COMPARE_WITH_TIMEOUT(screen->totalText()->text(), u"7.5"_s, kelmtest::peerTimeout);
        QCOMPARE(screen->rows()->rowCount(), 1);
    }

    // Hours whose answer never came, on a date and on a weekday that already have the same
    // hours of the same position (two cooks of 8 hours each): the overlay says they may have
    // been saved, the hours are read again at once while the sheet keeps what was typed, and
    // the next save finds the hours the back office made late, told from the earlier ones,
    // instead of adding them twice.
    void unansweredHoursAreSavedOnce_data()
    {
        QTest::addColumn<bool>("datePage");
        QTest::newRow("date") << true;
        QTest::newRow("weekday") << false;
    }
    void unansweredHoursAreSavedOnce()
    {
        QFETCH(bool, datePage);
        FixedNow now;
        StaffWorld world;
        for (int day = 1; day <= 7; ++day) {
            world.staff.addDefaultTime(weekdayJson(day, day == 5 ? QJsonArray{weekdayItem(u"di-1"_s, 5, 8)} : QJsonArray()));
        }
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen && screen->balance());
        const QString create = datePage ? u"time/balance/item"_s : u"default/time/balance/item"_s;
        const QString list = datePage ? u"time/balance"_s : u"default/time/balance"_s;
        if (datePage) {
            QVERIFY(fillNewHours(world, screen, u"8"_s));
            world.save();
            QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 1, kelmtest::peerTimeout);
        } else {
            QVERIFY(kelmtest::tap(screen->switchAction()));
            screen->selectWeekday(4);  // Thursday, the back office's 5
            QCOMPARE(screen->rows()->rowCount(), 1);
        }
        const qsizetype before = world.office.requests("POST", create).size();

        QVERIFY(fillNewHours(world, screen, u"8"_s));
        ManageBalanceModal *sheet = hoursSheet(world);
        QVERIFY(world.saveUnanswered(create, list, [&world] { world.save(); }, list));
        QCOMPARE(world.sheet(), sheet);
        QCOMPARE(sheet->edit().item.positionId, u"p-cook"_s);
        QCOMPARE(sheet->edit().item.time, 8.0);

        world.save();
        QTRY_VERIFY_WITH_TIMEOUT(!world.sheet(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", create).size(), before + 1);
        QCOMPARE(screen->totalText()->text(), u"16.0"_s);
    }

    // What the hours show is what the save sends, whichever way their text came ("12,500" is
    // twelve and a half hours); while they show a refusal the sheet says why and nothing goes.
    void hoursAreSavedAsShown_data()
    {
        kelmtest::addNumberRows({{u"time"_s, kelmtest::NumberKind::decimalComma}},
                                kelmtest::RefusalPlace::alongBottom);
    }
    void hoursAreSavedAsShown()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        FixedNow now;
        StaffWorld world;
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen && screen->balance());
        QVERIFY(fillNewHours(world, screen, u"8"_s));
        const kelmtest::ShownNumber expected = world.enter(u"time_to_work"_s, row);
        world.save();
        QCOMPARE(world.snack().contains(Lang::get(u"time_to_work"_s)), expected.refused);
        kelmtest::checkSavedAsShown(world.office, "POST", u"time/balance/item"_s, expected, kelmtest::bodyKey(u"time"_s));
    }

    // Stored hours are changed on the balance's own path with an empty time id; the position of
    // stored hours cannot change.
    void storedHoursOfADate()
    {
        FixedNow now;
        StaffWorld world;
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen && screen->balance());
        QVERIFY(fillNewHours(world, screen, u"8"_s));
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(screen->rows()->rowCount(), 1, kelmtest::peerTimeout);
        const QString itemId = screen->rows()->record(0).id;

        tapHours(screen->rowWidget(itemId));
        ManageBalanceModal *sheet = hoursSheet(world);
        QVERIFY(sheet);
        tapHours(sheet->workplaceRow());
        QVERIFY(world.office.settle());
        QCOMPARE(world.sheet(), sheet);
        world.type(u"time_to_work"_s, u"2,5"_s);
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"time/balance"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"time/balance"_s).first().body,
                 QByteArray(R"({"id":")") + itemId.toUtf8() + QByteArray(R"(","timeId":"","positionId":"p-cook","time":2.5})"));
        QTRY_COMPARE_WITH_TIMEOUT(screen->totalText()->text(), u"2.5"_s, kelmtest::peerTimeout);
    }

    // A date the back office keeps no hours for takes none: nothing is sent and the sheet stays.
    void noBalanceSendsNothing()
    {
        FixedNow now;
        StaffWorld world;
        world.office.on("POST", u"time/balance"_s, FakeResponse::error(u"Хаалттай өдөр"_s));
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen);
        QVERIFY(!screen->balance());
        tapHours(screen->addRow());
        QVERIFY(hoursSheet(world));
        world.type(u"time_to_work"_s, u"8"_s);
        world.save();
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Цагын баланс хоосон байна"_s), kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"time/balance/item"_s).isEmpty());
        QVERIFY(world.window->findChild<ManageBalanceModal *>());
    }

    // On the default page, a weekday's stored hours are changed with the hours as text; hours
    // the back office keeps with five decimals save as they came once their field is opened.
    void weekdayHours_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<QString>("typed");  // empty: the field only opened
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("total");
        QTest::newRow("typed with a decimal comma") << 8.0 << u"9,5"_s << u"9.5"_s << u"9.5"_s;
        QTest::newRow("stored, opened") << 7.12345 << QString() << u"7.12345"_s << u"7.1"_s;
    }
    void weekdayHours()
    {
        QFETCH(double, stored);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        QFETCH(QString, total);
        FixedNow now;
        StaffWorld world;
        for (int day = 1; day <= 7; ++day) {
            world.staff.addDefaultTime(weekdayJson(day, day == 2 ? QJsonArray{weekdayItem(u"di-1"_s, 2, stored)} : QJsonArray()));
        }
        ManagerBalanceV2 *screen = openBalance(world);
        QVERIFY(screen);
        QVERIFY(world.office.requests("POST", u"default/time/balance"_s).isEmpty());
        QVERIFY(screen->switchAction()->isVisible());
        QVERIFY(kelmtest::tap(screen->switchAction()));
        QVERIFY(!screen->isDatePage());
        tapHours(screen->rowWidget(u"di-1"_s));
        QVERIFY(hoursSheet(world));
        if (typed.isEmpty()) {
            TextTile *hours = world.tile(u"time_to_work"_s);
            QVERIFY(hours && kelmtest::tap(hours));
            QTRY_VERIFY_WITH_TIMEOUT(hours->field()->hasFocus(), kelmtest::peerTimeout);
            QCOMPARE(hours->field()->text(), sent);
        } else {
            world.type(u"time_to_work"_s, typed);
        }
        world.save();
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"default/time/balance/item"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.office.requests("PUT", u"default/time/balance/item"_s).first();
        QCOMPARE(put.query, QByteArray("time=" + sent.toUtf8()));
        QCOMPARE(put.body, QByteArray(R"({"id":"di-1","positionId":"p-cook","time":")" + sent.toUtf8() + R"("})"));
        QTRY_COMPARE_WITH_TIMEOUT(screen->totalText()->text(), total, kelmtest::peerTimeout);
    }

    void dayHeader_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        QTest::newRow("Wednesday") << QDate(2025, 3, 5) << u"3-р сар 5 лхагва"_s;
        QTest::newRow("Thursday") << QDate(2026, 1, 1) << u"1-р сар 1 пүрэв"_s;
        QTest::newRow("Sunday") << QDate(2025, 12, 28) << u"12-р сар 28 ням"_s;
    }
    void dayHeader()
    {
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(ManagerBalanceV2::getCustomDayString(date), text);
    }
};

KELM_TEST(TestManagerBalance)
#include "tst_managerBalance.moc"
