/*
 * Loads one sales total per product group and shows them as a sum, a pie chart and a list.
 * categorySales::load() fills a shared Loaded, which showLoaded() copies into the tab.
 * showSummaries() then sorts the summaries into m_sorted, and the slices, the rows and m_touched
 * all count positions in that order. A touch travels both ways: tapRow() marks a slice, and the
 * chart's signal marks a row.
 */
#include "widgets/report/reportCategoryTab.h"

#include "components/charts/reportPieChart.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/myResult.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "models/reportProduct.h"
#include "widgets/common/report/reportTab.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int categoryBottomGap = 60;

const PieLook categoryLook{.height = 180,
                           .radius = 60,
                           .touchedRadius = 70,
                           .hole = 35,
                           .labelSize = 10,
                           .touchedLabelSize = 14,
                           .legendRows = 5,
                           .pieStretch = 3,
                           .legendStretch = 2,
                           .gap = 18,
                           .touchedBorder = 1.5};

bool noneAbove0(const QList<CategorySaleSummaryItem> &summaries)
{
    return std::all_of(summaries.cbegin(), summaries.cend(),
                       [](const CategorySaleSummaryItem &summary) { return summary.total <= 0; });
}

}  // namespace

namespace categorySales {

// `into` is shared so that it outlives the waits, and `current` is asked after each wait, before
// anything is written, so an outdated load stops adding to it. A failure to get the groups ends
// the load, while a failed report only marks its own group.
QCoro::Task<MyResult> load(Params params, std::shared_ptr<Loaded> into, std::function<bool()> current)
{
    const MyResult groupsAnswer = co_await ProductGroup::requestItems(params.masterId);
    if (!groupsAnswer.status || !current()) {
        co_return groupsAnswer;
    }
    Parsed<QList<ProductGroup>> groups = dataToCategorys(groupsAnswer);
    if (!groups) {
        co_return MyResult::error(groups.error().message());
    }
    into->groups = std::move(groups).value();
    // The reports are fetched one after another, which keeps the summaries in the groups' order.
    // The loop walks into->groups across its waits, so that list must not be changed meanwhile.
    for (const ProductGroup &group : std::as_const(into->groups)) {
        const MyResult report = co_await ReportProduct::requestProductGroup(
            params.masterId, params.branchId, params.allMaster, params.allBranch, params.start, params.end, group.id);
        if (!current()) {
            co_return MyResult::error(QString());  // a newer load took over: nobody reads this
        }
        // `failed` tells an unknown total from a true zero: both carry a total of 0, but a group
        // without sales has a sum and a failed report has none.
        const std::optional<double> sum = report.status ? sumOf(report) : std::nullopt;
        into->summaries.append(
            {.id = group.id, .name = group.name, .total = sum.value_or(0), .masterName = group.masterName,
             .failed = !sum});
    }
    co_return MyResult::success();
}

// No data or no days means nothing was sold and gives 0; an unexpected shape gives no value.
// Prices 10 and 5 give 15, but 10 and the text "5" give no value, since a partial sum would pass
// for the whole.
std::optional<double> sumOf(const MyResult &groupReport)
{
    // Only the days' prices count: reading whole rows (their dates above all) took most of a
    // load's time on a month of sales.
    if (!groupReport.hasData()) {
        return 0.0;
    }
    if (!groupReport.data.isObject()) {
        return std::nullopt;
    }
    const QJsonValue days = groupReport.data.toObject().value(u"days");
    if (days.isUndefined() || days.isNull()) {
        return 0.0;
    }
    if (!days.isArray()) {
        return std::nullopt;
    }
    double sum = 0;
    // A row that isn't an object turns into an empty one, so it fails the price check below as
    // well.
    for (const QJsonValue row : days.toArray()) {
        const QJsonValue price = row.toObject().value(u"price");
        if (!price.isDouble()) {
            return std::nullopt;  // a row without its price: the group's total is unknown
        }
        sum += price.toDouble();
    }
    return sum;
}

// The sort is stable, so groups with equal totals keep their loaded order, and with it their
// colours, which go by position.
QList<CategorySaleSummaryItem> sorted(const QList<CategorySaleSummaryItem> &summaries)
{
    QList<CategorySaleSummaryItem> list = summaries;
    std::stable_sort(list.begin(), list.end(), [](const CategorySaleSummaryItem &a, const CategorySaleSummaryItem &b) {
        return a.total > b.total;
    });
    return list;
}

double total(const QList<CategorySaleSummaryItem> &sorted)
{
    double sum = 0;
    for (const CategorySaleSummaryItem &summary : sorted) {
        sum += summary.total;
    }
    return sum;
}

// Makes one section for each summary, even an empty one, so that a slice's index is also its row's
// index. Totals of 97, 3 and 0 give a slice labelled 97%, one without a label (under 5%) but with
// a legend, and a sliver of 0.001 with neither.
QList<PieSection> sections(const QList<CategorySaleSummaryItem> &sorted)
{
    const double all = total(sorted);
    const qsizetype n = sorted.size();
    const bool nothingSold = noneAbove0(sorted);
    QList<PieSection> sections;
    for (int i = 0; i < n; ++i) {
        const double t = sorted.at(i).total;
        double value = 0.001;
        double percent = 0;
        if (all > 0 && t > 0) {
            value = t;
            percent = t / all * 100;
        } else if (all <= 0 && nothingSold) {
            value = 1;
            percent = 100.0 / double(n);
        }
        // A total of 0.005 among larger ones shrinks to the same sliver as an empty group and
        // loses its label, which needs a value above 0.001.
        if (value < 0.01 && n > 1 && !nothingSold) {
            value = 0.001;
        }
        const bool labelled = percent >= 5 && value > 0.001;
        const bool inLegend = n < 2 || t > 0;
        sections.append({.value = value,
                         .label = labelled ? QString::number(std::llround(percent)) + u'%' : QString(),
                         .color = ReportPieChart::pieColor(i),
                         .legend = inLegend ? sorted.at(i).name : QString()});
    }
    return sections;
}

}  // namespace categorySales

ReportCategoryTab::ReportCategoryTab(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    outer->addWidget(m_content);
    outer->addStretch();
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, categoryBottomGap);
    column->setSpacing(0);
    m_total = new TileTrailingText(QString());
    m_totalCard = reportValueCard(m_total);
    column->addWidget(m_totalCard);
    m_header = new ReportChartHeader(Icons::pieChart, [this] { setShowChart(!m_showChart); });
    column->addWidget(m_header);
    m_chart = new ReportPieChart(categoryLook);
    column->addWidget(m_chart);
    // setTouchedIndex() stores the index before handing it to the chart, so a signal that repeats
    // it finds no difference and the rows aren't built twice.
    connect(m_chart, &ReportPieChart::touchedIndexChanged, this, [this](int index) {
        if (index != m_touched) {
            m_touched = index;
            showRows();
        }
    });
    m_chartText = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    m_chartText->setMinimumHeight(ReportPieChart::noDataHeight);
    column->addWidget(m_chartText);
    m_list = new ReportList;
    m_list->setOnTap([this](int row) { tapRow(row); });
    column->addWidget(m_list);
    m_noData = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    column->addWidget(m_noData);
    screen::translated(this, [this] { retranslate(); });
}

// Clears the mark but keeps the old summaries, which stay on show until showLoaded() replaces
// them.
void ReportCategoryTab::startLoad()
{
    m_loading = true;
    setTouchedIndex(-1);
}

void ReportCategoryTab::showLoaded(const categorySales::Loaded &loaded)
{
    m_summaries = loaded.summaries;
    m_categories = loaded.groups;
    // Must be cleared before showSummaries(), which uses it to decide whether the tab is blank and
    // whether an empty chart says so.
    m_loading = false;
    showSummaries();
}

// Clears the flags in this tab's own list; the Loaded it was copied from isn't affected.
void ReportCategoryTab::setAllGroupSelectedToFalse()
{
    for (ProductGroup &group : m_categories) {
        group.selected = false;
    }
}

void ReportCategoryTab::setShowChart(bool show)
{
    // Set before the calls below, because the rows are highlighted only while the chart is on.
    m_showChart = show;
    m_header->setShown(show);
    setTouchedIndex(-1);
    showSummaries();
}

void ReportCategoryTab::setTouchedIndex(int index)
{
    m_touched = index;
    m_chart->setTouchedIndex(index);
    showRows();
}

// Marks the first summary with the tapped row's id, and a tap on the marked one clears it: with 2
// marked, tapping row 2 gives -1.
void ReportCategoryTab::tapRow(int row)
{
    const QString id = m_sorted.value(row).id;
    const auto first = std::find_if(m_sorted.cbegin(), m_sorted.cend(),
                                    [&id](const CategorySaleSummaryItem &summary) { return summary.id == id; });
    const int at = first == m_sorted.cend() ? -1 : int(first - m_sorted.cbegin());
    setTouchedIndex(at == m_touched ? -1 : at);
}

void ReportCategoryTab::showSummaries()
{
    m_sorted = categorySales::sorted(m_summaries);
    const double all = categorySales::total(m_sorted);
    // A first load with nothing to show leaves the tab blank.
    m_content->setVisible(!(m_loading && m_summaries.isEmpty()));
    m_total->setText(ExtendedDouble::toMoneyWithCurrency(all));
    // A pie needs a positive sum, except that a single group is drawn whatever its total. Two
    // groups of 0 get the explaining text instead.
    const bool pie = m_showChart && !m_sorted.isEmpty() && (all > 0 || m_sorted.size() == 1);
    m_chart->setVisible(pie);
    m_chart->setSections(pie ? categorySales::sections(m_sorted) : QList<PieSection>());
    QString chartText;
    if (m_showChart && m_sorted.isEmpty() && !m_loading) {
        chartText = Lang::get(u"no_data"_s);
    } else if (m_showChart && all <= 0 && m_sorted.size() >= 2) {
        chartText = Lang::get(u"no_positive_sales_for_chart"_s);
    }
    m_chartText->setText(chartText);
    m_chartText->setVisible(!chartText.isEmpty());
    m_noData->setVisible(m_sorted.isEmpty());
    // A reload can bring fewer groups: a mark at 4 with three groups left is dropped before the
    // rows are built from it.
    if (m_touched >= m_sorted.size()) {
        m_touched = -1;
    }
    showRows();
}

void ReportCategoryTab::showRows()
{
    QList<ReportRow> rows;
    for (int i = 0; i < m_sorted.size(); ++i) {
        const CategorySaleSummaryItem &summary = m_sorted.at(i);
        // The position in front keeps the row ids distinct when two summaries share an id, as in
        // 0/7 and 1/7. A failed group shows the error text in place of its stand-by total of 0.
        rows.append({.id = QString::number(i) + u'/' + summary.id,
                     .title = summary.name,
                     .subTitle = summary.masterName,
                     .trailing = summary.failed ? Lang::get(u"error"_s) : ExtendedDouble::toMoneyWithCurrency(summary.total),
                     .taps = true,
                     .highlighted = m_showChart && i == m_touched,
                     .failed = summary.failed,
                     .groupSize = int(m_sorted.size()),
                     .groupIndex = i});
    }
    m_list->model()->assign(rows);
}

// The chart's text, the amounts and the rows' error text are made in showSummaries(), so a change
// of language has to run it again.
void ReportCategoryTab::retranslate()
{
    m_totalCard->setTitle(Lang::get(u"total_amount"_s));
    m_noData->setText(Lang::get(u"no_category_data_to_list"_s));
    showSummaries();
}
