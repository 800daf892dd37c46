#pragma once
// The report tests' world: a window with the root navigator, the fake back office and the clock
// fixed, and the taps a user makes on the report screen's sheets and dialogs.
//
//     ReportsWorld world;                      // Tuesday 5 March 2024, 14:20
//     ReportWidgetV2 *screen = world.openReports();
//     QVERIFY(kelmtest::tap(screen->presetChip()));
//     QVERIFY(world.tapRow(Lang::get("this_month")));

#include "support/screenFixture.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

class ListSheet;
class QAbstractButton;
class ReportWidgetV2;

namespace reportsTest {

// A dashboard product line as the back office sends it.
QJsonObject productJson(const QString &name, double qty, const QString &master = QStringLiteral("Хангай"),
                        const QString &branch = QStringLiteral("Төв"));
QJsonObject homeJson(double price, int customers, const QJsonArray &highs = {}, const QJsonArray &lows = {},
                     const QJsonArray &returns = {});

class ReportsWorld : public kelmtest::ScreenFixture {
public:
    explicit ReportsWorld(const QDateTime &now = QDateTime(QDate(2024, 3, 5), QTime(14, 20)));
    ~ReportsWorld();

    // The report page on top, once its first load has ended.
    ReportWidgetV2 *openReports();
    // The dashboard loads so far.
    int loads() const;
    // The query of the last dashboard load.
    QByteArray lastQuery() const;

    ListSheet *sheet() const;
    // Taps the row titled `title` on the sheet on top, once it shows; false when it does not.
    bool tapRow(const QString &title);
    // Closes the route on top as a tap beside it would.
    void dismiss();
    // Steps the time-of-day dialog on top and saves it; false when none shows.
    bool pickTime(int hourSteps, int minuteSteps);
};

}  // namespace reportsTest
