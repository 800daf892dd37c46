/*
 * Drives the report screen as a user would, against a fake back office and a fixed clock. The
 * constructor sets the clock and a default dashboard answer before the window opens, and
 * openReports then shows the screen and waits for its first load. The other steps act on whatever
 * route the navigator has on top, so a test must open a sheet or dialog before it uses them. Most
 * waits report a timeout through the return value, while dismiss fails the test itself.
 */
#include "reportsWorld.h"

#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/modals/listSheet.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/navigator.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/reportWidgetV2.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace reportsTest {

QJsonObject productJson(const QString &name, double qty, const QString &master, const QString &branch)
{
    return {{u"masterName"_s, master}, {u"branchName"_s, branch}, {u"id"_s, u"p-"_s + name},
            {u"name"_s, name},         {u"date"_s, QJsonValue::Null}, {u"year"_s, 2024},
            {u"month"_s, 3},           {u"qty"_s, qty},               {u"price"_s, qty * 1000}};
}

QJsonObject homeJson(double price, int customers, const QJsonArray &highs, const QJsonArray &lows,
                     const QJsonArray &returns)
{
    return {{u"totalPrice"_s, QJsonObject{{u"price"_s, price}, {u"customerNumber"_s, customers}}},
            {u"returns"_s, returns},
            {u"highs"_s, highs},
            {u"lows"_s, lows}};
}

ReportsWorld::ReportsWorld(const QDateTime &now)
{
    // The clock source is shared by the whole process, so the destructor has to reset it. The
    // lambda holds its own copy of the time and does not depend on the argument.
    Clock::setSource([now] { return now; });
    office.on("GET", u"report/home"_s, FakeResponse::envelope(homeJson(125000.5, 12)));
    openWindow(QSize(1080, 1600));
}

ReportsWorld::~ReportsWorld()
{
    // The window closes while the fixed clock still holds, and the clock is reset after it.
    closeWindow();
    Clock::setSource({});
}

ReportWidgetV2 *ReportsWorld::openReports()
{
    // Guarded because the wait below runs the event loop, during which the screen could be
    // deleted; the result is then null.
    const QPointer<ReportWidgetV2> screen = new ReportWidgetV2(*provider);
    navigator->replaceAll(screen);
    // Not refreshing is also true before a load starts, so a recorded request is asked for as
    // well.
    const bool loaded = QTest::qWaitFor(
        [&] { return screen && loads() > 0 && !screen->dashboardPage()->pull()->isRefreshing(); },
        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

int ReportsWorld::loads() const
{
    // Counts requests received, whether or not they have been answered.
    return int(office.requests("GET", u"report/home"_s).size());
}

QByteArray ReportsWorld::lastQuery() const
{
    const QList<kelmtest::RecordedRequest> requests = office.requests("GET", u"report/home"_s);
    return requests.isEmpty() ? QByteArray() : requests.last().query;
}

ListSheet *ReportsWorld::sheet() const
{
    return qobject_cast<ListSheet *>(navigator->top());
}

bool ReportsWorld::tapRow(const QString &title)
{
    // The sheet that has the row: one opened by a tap may still be on its way.
    const auto row = [this, &title]() -> DefaultTile * {
        if (!sheet()) {
            return nullptr;
        }
        for (DefaultTile *tile : sheet()->findChildren<DefaultTile *>()) {
            if (tile->titleText()->text() == title) {
                return tile;
            }
        }
        return nullptr;
    };
    // The row is looked up afresh on each poll, since the sheet on top may change meanwhile.
    if (!QTest::qWaitFor([&row] { return row() != nullptr; }, kelmtest::peerTimeout)) {
        QStringList shown;
        if (sheet()) {
            for (DefaultTile *tile : sheet()->findChildren<DefaultTile *>()) {
                shown.append(tile->titleText()->text());
            }
        }
        qWarning() << "no row" << title << "among" << shown;
        return false;
    }
    DefaultTile *tile = row();
    return kelmtest::tapTile(tile);
}

void ReportsWorld::dismiss()
{
    // Kept for comparing addresses alone: after the pop the widget may be gone.
    const QWidget *top = navigator->top();
    navigator->pop();
    QTRY_VERIFY_WITH_TIMEOUT(navigator->top() != top, kelmtest::peerTimeout);
}

bool ReportsWorld::pickTime(int hourSteps, int minuteSteps)
{
    if (!QTest::qWaitFor([this] { return qobject_cast<TimeOfDayPicker *>(navigator->top()); },
                         kelmtest::peerTimeout)) {
        return false;
    }
    auto *picker = qobject_cast<TimeOfDayPicker *>(navigator->top());
    // The sign picks the button and the size the number of taps: pickTime(-2, 1) taps hourDown
    // twice and minuteUp once, and 0 taps nothing.
    for (int i = 0; i < std::abs(hourSteps); ++i) {
        if (!kelmtest::tap(picker->step(hourSteps > 0 ? u"hourUp"_s : u"hourDown"_s))) {
            return false;
        }
    }
    for (int i = 0; i < std::abs(minuteSteps); ++i) {
        if (!kelmtest::tap(picker->step(minuteSteps > 0 ? u"minuteUp"_s : u"minuteDown"_s))) {
            return false;
        }
    }
    if (!kelmtest::tap(picker->saveButton())) {
        return false;
    }
    // Saving has to close the dialog too; the pointer is compared here, not followed.
    return QTest::qWaitFor([this, picker] { return navigator->top() != picker; }, kelmtest::peerTimeout);
}

}  // namespace reportsTest
