/*
 * Draws the revenue of the chosen grouping as a total, a chart that can be folded away and a list
 * whose rows open a detail. `showRevenue` stores the report and grouping, and `showRows` rebuilds
 * the widgets from them; a failure or a change of language goes through `showRows` too, without a
 * new report. Taps look up their row in that same stored report, so what is stored and what is
 * drawn have to change together.
 */
#include "widgets/report/reportRevenueTab.h"

#include "components/charts/reportRevenueChart.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/common/report/reportTab.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int revenueBottomGap = 60;

}  // namespace

ReportRevenueTab::ReportRevenueTab(std::function<void(const ReportRevenueItem &)> onOpen, QWidget *parent)
    : QWidget(parent), m_onOpen(std::move(onOpen))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, revenueBottomGap);
    column->setSpacing(0);
    m_total = new TileTrailingText(ExtendedDouble::toMoneyWithCurrency(0));
    m_totalCard = reportValueCard(m_total);
    column->addWidget(m_totalCard);
    m_header = new ReportChartHeader(Icons::trendUp, [this] { setShowChart(!m_showChart); });
    column->addWidget(m_header);
    m_chart = new ReportRevenueChart;
    m_chart->hide();
    column->addWidget(m_chart);
    m_noData = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    m_noData->hide();
    column->addWidget(m_noData);
    m_list = new ReportList;
    // The model gets one row per item and no headers, so the tapped row number is also the index
    // into `rowsOf`. This holds because `showRevenue` redraws the list as soon as it has replaced
    // the report or the grouping.
    m_list->setOnTap([this](int row) {
        if (m_revenue) {
            m_onOpen(rowsOf(*m_revenue, m_grouping).at(row));
        }
    });
    column->addWidget(m_list);
    column->addStretch();
    screen::translated(this, [this] { retranslate(); });
}

// Returns a reference into `report`, so the result must not be used after that report is gone or
// replaced.
const QList<ReportRevenueItem> &ReportRevenueTab::rowsOf(const ReportRevenue &report, int grouping)
{
    switch (grouping) {
    case 0: return report.days;
    case 1: return report.months;
    default: return report.years;
    }
}

void ReportRevenueTab::showRevenue(const ReportRevenue &report, int grouping)
{
    m_revenue = report;
    m_grouping = grouping;
    m_answered = true;
    showRows();
}

// Leaves `m_revenue` alone, so rows from an earlier load are drawn again; the no-data text appears
// only if there are none.
void ReportRevenueTab::showFailure()
{
    m_answered = true;
    showRows();
}

void ReportRevenueTab::setShowChart(bool show)
{
    // Keeps the user's wish even when there is nothing to plot: the chart stays hidden without
    // lines, and comes up by itself when a later load brings some.
    m_showChart = show;
    m_header->setShown(show);
    if (!show) {
        m_chart->setZoomed(false);
    }
    m_chart->setVisible(show && m_revenue && !m_chart->shownPlot().lines.isEmpty());
}

void ReportRevenueTab::showRows()
{
    // Has to outlive `items`, which refers to it while no report is stored.
    const QList<ReportRevenueItem> none;
    const QList<ReportRevenueItem> &items = m_revenue ? rowsOf(*m_revenue, m_grouping) : none;
    const revenueChart::Plot plot = revenueChart::plot(items, Lang::get(u"unknown_master"_s));
    m_total->setText(ExtendedDouble::toMoneyWithCurrency(plot.total));
    m_chart->setPlot(plot);
    // Runs after `setPlot`, because the chart's visibility depends on the lines of the plot it now
    // holds.
    setShowChart(m_showChart);
    QList<ReportRow> rows;
    for (int i = 0; i < items.size(); ++i) {
        const ReportRevenueItem &item = items.at(i);
        rows.append({.id = QString::number(i),
                     .title = item.title(),
                     .subTitle = item.masterName,
                     .trailing = ExtendedDouble::toMoneyWithCurrency(item.price),
                     .hint = item.branchName,
                     .opens = true,
                     .groupSize = int(items.size()),
                     .groupIndex = i});
    }
    m_list->model()->assign(rows);
    m_noData->setVisible(m_answered && items.isEmpty());
}

void ReportRevenueTab::retranslate()
{
    m_totalCard->setTitle(Lang::get(u"total_amount"_s));
    m_noData->setText(Lang::get(u"no_revenue_data"_s));
    // Without a report there are no rows to put into words, and the no-data text has just been set
    // above.
    if (m_revenue) {
        showRows();  // month titles and "unknown" are in the language's words
    }
}
