/*
 * Shows one loaded report home on two stacked pages: a "no data" text, and the content with
 * revenue, customers and the products of a trend. showHome keeps its own copy of the answer, so
 * setTrend can later pick another of its lists without a request. Both end in showTrend, which
 * fills the pie and the list from the same items. Texts that depend on the language are set in
 * retranslate, apart from the figures that showHome writes.
 */
#include "widgets/report/reportDashboard.h"

#include "components/buttons/myIconButton.h"
#include "components/charts/reportPieChart.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/reportChip.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString noDataLabel = u"Мэдээлэл байхгүй"_s;
constexpr int dashboardBottomGap = 90;

QList<ReportRow> trendListRows(const QList<ReportProductItem> &items)
{
    QList<ReportRow> rows;
    for (int i = 0; i < items.size(); ++i) {
        const ReportProductItem &item = items.at(i);
        // The position goes into the id, so a product listed twice, say for two branches, still
        // gives two distinct ids: "0/x" and "1/x".
        rows.append(ReportRow{.id = QString::number(i) + u'/' + item.id,
                     .title = item.name,
                     .subTitle = item.masterName + u" | "_s + item.branchName,
                     .trailing = ExtendedDouble::toMoney(item.qty) + u"ш"_s,
                     .groupSize = int(items.size()),
                     .groupIndex = i});
    }
    return rows;
}

}  // namespace

namespace reportTrend {

const QStringList &keys()
{
    static const QStringList keys{u"demand_is_high"_s, u"low_sales"_s, u"high_returns"_s};
    return keys;
}

// Returns a reference into `home`, so it must not outlive that object. Trend 0 and any unknown
// number give the high demand list.
const QList<ReportProductItem> &rows(const ReportHome &home, int trend)
{
    switch (trend) {
    case 1: return home.lows;
    case 2: return home.returns;
    default: return home.highs;
    }
}

double total(const QList<ReportProductItem> &rows, int trend)
{
    double sum = 0;
    for (const ReportProductItem &row : rows) {
        // Returns count by size whatever their sign: quantities -3 and -2 add up to 5.
        sum += trend == 2 ? std::abs(row.qty) : row.qty;
    }
    return sum;
}

}  // namespace reportTrend

ReportDashboard::ReportDashboard(std::function<void()> onTrendChip, QWidget *parent) : QWidget(parent)
{
    m_pages = new QStackedLayout(this);
    m_noData = new MyText(noDataLabel, {.textAlign = Qt::AlignCenter});
    // The order of adding fixes the page numbers that showHome uses: 0 for this text, 1 for the
    // content.
    m_pages->addWidget(m_noData);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, dashboardBottomGap);
    column->setSpacing(0);
    m_revenue = new TileTrailingText(QString());
    m_revenueCard = reportValueCard(m_revenue);
    column->addWidget(m_revenueCard);
    m_customers = new TileTrailingText(QString());
    m_customerCard = reportValueCard(m_customers);
    column->addWidget(m_customerCard);

    auto *trendRow = new QHBoxLayout;
    trendRow->setContentsMargins(0, 0, 0, 8);
    m_trendChip = new ReportChip(std::move(onTrendChip));
    trendRow->addWidget(m_trendChip, 1);
    m_chartToggle = new MyIconButton({.icon = Icons::pieChart,
                                      .padding = QMargins(10, 10, 10, 10),
                                      .onTap = [this] { setShowChart(!m_showChart); }});
    trendRow->addWidget(m_chartToggle);
    column->addLayout(trendRow);
    m_chart = new ReportPieChart;
    // Matches m_showChart, which starts false; the toggle's first icon is therefore the pie.
    m_chart->hide();
    column->addWidget(m_chart);
    m_listTitle = new MyText(QString(), {.fontWeight = QFont::DemiBold});
    column->addWidget(m_listTitle);
    m_list = new ReportList;
    column->addWidget(m_list);
    column->addStretch();
    m_pages->addWidget(content);

    screen::translated(this, [this] { retranslate(); });
}

void ReportDashboard::showHome(const std::optional<ReportHome> &home)
{
    m_home = home;
    // Without a home only the page changes: the content keeps its old texts and rows out of sight
    // until the next answer overwrites them.
    m_pages->setCurrentIndex(m_home ? 1 : 0);
    if (!m_home) {
        return;
    }
    const std::optional<ReportHomeTotalPrice> &total = m_home->totalPrice;
    m_revenue->setText(total ? ExtendedDouble::toMoneyWithCurrency(total->price)
                             : u"0 "_s + Lang::get(u"currency_symbol"_s));
    m_customers->setText(QString::number(total ? total->customerNumber : 0));
    // The card is hidden only when totals came and count no customers; with no totals at all it
    // stays and shows 0.
    m_customerCard->setVisible(!total || total->customerNumber != 0);
    showTrend();
}

void ReportDashboard::setTrend(int trend)
{
    // Keeps the index within the keys, since retranslate looks it up with at(): 5 becomes 2 and -1
    // becomes 0.
    m_trend = std::clamp(trend, 0, int(reportTrend::keys().size()) - 1);
    retranslate();
    showTrend();
}

void ReportDashboard::setShowChart(bool show)
{
    m_showChart = show;
    // The icon shows what the next tap brings, not what is on screen now. The list itself stays
    // visible either way.
    m_chartToggle->setIcon(show ? Icons::list : Icons::pieChart);
    m_chart->setVisible(show);
}

void ReportDashboard::showTrend()
{
    // Gives the reference below something to bind to when there is no home, so the same code then
    // empties the pie and the list.
    const QList<ReportProductItem> none;
    const QList<ReportProductItem> &items = m_home ? reportTrend::rows(*m_home, m_trend) : none;
    QList<PieEntry> entries;
    for (const ReportProductItem &item : items) {
        entries.append({item.name, item.qty});
    }
    m_chart->setEntries(entries, reportTrend::total(items, m_trend));
    m_listTitle->setVisible(!items.isEmpty());
    m_list->model()->assign(trendListRows(items));
}

void ReportDashboard::retranslate()
{
    const QString key = reportTrend::keys().at(m_trend);
    m_revenueCard->setTitle(Lang::get(u"sales_revenue"_s));
    m_customerCard->setTitle(Lang::get(u"customer_no"_s));
    m_trendChip->setTitle(Lang::get(key));
    m_trendChip->setAccessibleName(Lang::get(key));
    m_chartToggle->setAccessibleName(Lang::get(u"graph"_s));
    m_listTitle->setText(Lang::get(key));
    // The zero shown for missing totals contains a translated currency symbol, so it has to be
    // written again when the language changes.
    if (m_home && !m_home->totalPrice) {
        m_revenue->setText(u"0 "_s + Lang::get(u"currency_symbol"_s));
    }
}
