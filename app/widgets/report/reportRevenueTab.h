#pragma once
// The report's revenue tab: the period's total, the revenue of each business charted over the
// periods (day, month or year by the tab's grouping), and the list of periods, each opening
// what was paid by which method. A failed load keeps what was shown and says so in a snack bar.

#include "models/reportRevenue.h"

#include <QWidget>

#include <functional>
#include <optional>

class DefaultTile;
class MyText;
class ReportChartHeader;
class ReportList;
class ReportRevenueChart;
class TileTrailingText;

class ReportRevenueTab : public QWidget {
    Q_OBJECT
public:
    // `onOpen` opens a period's detail.
    explicit ReportRevenueTab(std::function<void(const ReportRevenueItem &)> onOpen, QWidget *parent = nullptr);

    // The rows of a grouping: 0 days, 1 months, any other years.
    static const QList<ReportRevenueItem> &rowsOf(const ReportRevenue &report, int grouping);

    void showRevenue(const ReportRevenue &report, int grouping);
    // A failed load: what was shown stays; with nothing shown yet, "no revenue data".
    void showFailure();
    const std::optional<ReportRevenue> &revenue() const { return m_revenue; }
    bool showsChart() const { return m_showChart; }
    void setShowChart(bool show);

    TileTrailingText *totalText() const { return m_total; }
    ReportChartHeader *chartHeader() const { return m_header; }
    ReportRevenueChart *chart() const { return m_chart; }
    ReportList *list() const { return m_list; }
    MyText *noDataText() const { return m_noData; }

private:
    void showRows();
    void retranslate();

    std::function<void(const ReportRevenueItem &)> m_onOpen;
    std::optional<ReportRevenue> m_revenue;
    int m_grouping = 1;
    bool m_showChart = false;
    bool m_answered = false;  // a load has ended, well or not

    DefaultTile *m_totalCard = nullptr;
    TileTrailingText *m_total = nullptr;
    ReportChartHeader *m_header = nullptr;
    ReportRevenueChart *m_chart = nullptr;
    ReportList *m_list = nullptr;
    MyText *m_noData = nullptr;
};
