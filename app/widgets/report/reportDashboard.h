#pragma once
// The report's dashboard: the period's revenue and customers, then the products of the chosen
// trend (high demand, low sales, many returns) as a list and, when switched on, as a pie. All
// three lists come in one answer: choosing another trend loads nothing.

#include "models/reportHome.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DefaultTile;
class MyIconButton;
class MyText;
class ReportChip;
class ReportList;
class ReportPieChart;
class QStackedLayout;
class TileTrailingText;

namespace reportTrend {

// "demand_is_high", "low_sales", "high_returns".
const QStringList &keys();
const QList<ReportProductItem> &rows(const ReportHome &home, int trend);
// The sum of the quantities; of their absolute values for the returns.
double total(const QList<ReportProductItem> &rows, int trend);

}  // namespace reportTrend

class ReportDashboard : public QWidget {
    Q_OBJECT
public:
    // `onTrendChip` opens the trend sheet.
    explicit ReportDashboard(std::function<void()> onTrendChip, QWidget *parent = nullptr);

    // None: nothing loaded yet, "no data".
    void showHome(const std::optional<ReportHome> &home);
    int trend() const { return m_trend; }
    void setTrend(int trend);
    bool showsChart() const { return m_showChart; }
    void setShowChart(bool show);

    TileTrailingText *revenueText() const { return m_revenue; }
    DefaultTile *customerCard() const { return m_customerCard; }
    TileTrailingText *customerText() const { return m_customers; }
    ReportChip *trendChip() const { return m_trendChip; }
    MyIconButton *chartToggle() const { return m_chartToggle; }
    ReportPieChart *chart() const { return m_chart; }
    MyText *listTitle() const { return m_listTitle; }
    ReportList *list() const { return m_list; }
    MyText *noDataText() const { return m_noData; }

private:
    void showTrend();
    void retranslate();

    std::optional<ReportHome> m_home;
    int m_trend = 0;
    bool m_showChart = false;

    QStackedLayout *m_pages = nullptr;
    MyText *m_noData = nullptr;
    DefaultTile *m_revenueCard = nullptr;
    TileTrailingText *m_revenue = nullptr;
    DefaultTile *m_customerCard = nullptr;
    TileTrailingText *m_customers = nullptr;
    ReportChip *m_trendChip = nullptr;
    MyIconButton *m_chartToggle = nullptr;
    ReportPieChart *m_chart = nullptr;
    MyText *m_listTitle = nullptr;
    ReportList *m_list = nullptr;
};
