/*
 * Shows the payments behind one period of the revenue report as a pie by payment method and a
 * list. The page's tab asks for the rows with a copy of `m_period`; a readable answer replaces
 * `m_items`, a failed load empties it, and both go on to `showItems`, which works out the total,
 * the pie and the list from `m_items`. The sums and the pie sections come from the free functions
 * in `revenueDetail`, which touch no widget. A change of language also ends in `showItems`, so
 * nothing has to be loaded again for it.
 */
#include "widgets/report/reportRevenueDetailV2.h"

#include "components/appBars/pageAppBar.h"
#include "components/charts/reportPieChart.h"
#include "components/screen.h"
#include "components/snackBar/snackBar.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "core/myTextFormats.h"
#include "localize/lang.h"
#include "widgets/common/report/reportTab.h"

#include <QHash>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

constexpr int detailBottomGap = 88;

const PieLook detailLook{.height = 230,
                         .radius = 60,
                         .touchedRadius = 70,
                         .hole = 35,
                         .labelSize = 12,
                         .touchedLabelSize = 16,
                         .legendRows = std::numeric_limits<int>::max(),
                         .pieStretch = 2,
                         .legendStretch = 1,
                         .gap = 16,
                         .touchedBorder = 1};

}  // namespace

namespace revenueDetail {

// The unsigned cast and the modulo keep `at` in range: index 7 takes the last colour and index 8
// starts over with the first, so colours repeat from the ninth name on.
QColor sectionColor(int index)
{
    static const std::array<QColor, 8> colors{QColor(0xFF00ACC1), QColor(0xFFFFA000), QColor(0xFFEC407A),
                                              QColor(0xFF7CB342), QColor(0xFF7E57C2), QColor(0xFFFB8C00),
                                              QColor(0xFF607D8B), QColor(0xFFEF5350)};
    return colors.at(std::size_t(index) % colors.size());
}

// `at` remembers where each name stands in `byName`, so one pass both sums the prices and keeps
// the order. Rows of Cash 50, Card 30 and Cash 20 give Cash 70, Card 30 and a total of 100; no
// rows give an empty list and 0.
Totals totals(const QList<ReportRevenueItem> &rows, const QString &unknown)
{
    Totals totals;
    QHash<QString, qsizetype> at;
    for (const ReportRevenueItem &row : rows) {
        const QString name = row.paymentName.isEmpty() ? unknown : row.paymentName;
        auto found = at.constFind(name);
        if (found == at.cend()) {
            // The size before the append is the index the new name is about to get, so this has to
            // run ahead of `append`.
            found = at.insert(name, totals.byName.size());
            totals.byName.append({name, 0});
        }
        totals.byName[*found].second += row.price;
        totals.total += row.price;
    }
    return totals;
}

// `showItems` calls this only for a total above zero. With sums of 70 and -20 the total is 50: the
// second section gets size 0, while its label is still made from -20 and 50.
QList<PieSection> sections(const Totals &totals)
{
    QList<PieSection> sections;
    // The place in `byName` picks the colour, so a method's colour follows the order of the rows,
    // not its name.
    for (int i = 0; i < totals.byName.size(); ++i) {
        const auto &[name, total] = totals.byName.at(i);
        // A pie has no room for a refund's negative share: its size is none, its share is written.
        sections.append({.value = std::max(total, 0.0),
                         .label = ReportPieChart::shareText(total, totals.total),
                         .color = sectionColor(i),
                         .legend = name});
    }
    return sections;
}

}  // namespace revenueDetail

ReportRevenueDetailV2::ReportRevenueDetailV2(Period period, QWidget *parent)
    : QWidget(parent), m_period(std::move(period))
{
    setObjectName(u"reportRevenueDetailV2"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar({.title = m_period.title, .subTitle = m_period.subtitle});
    column->addWidget(m_appBar);

    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(16, 12, 16, detailBottomGap);
    body->setSpacing(0);
    m_total = new TileTrailingText(QString());
    m_totalCard = reportValueCard(m_total);
    body->addWidget(m_totalCard);
    m_chart = new ReportPieChart(detailLook);
    body->addWidget(m_chart);
    m_noData = new MyText(QString(), {.textAlign = Qt::AlignCenter});
    body->addWidget(m_noData);
    m_list = new ReportList;
    body->addWidget(m_list);
    body->addStretch();

    ReportTabLoad load;
    // The outer function reads `m_period` when a load starts; the inner one owns its copy, so the
    // request does not reach back into the page.
    load.request = [this]() -> ReportTabLoad::Request {
        return [period = m_period] {
            return ReportRevenue::requestDetail(period.masterId, period.branchId, period.year, period.month,
                                                period.day, period.startDate, period.endDate);
        };
    };
    load.show = [this](const MyResult &result) {
        Parsed<QList<ReportRevenueItem>> items = dataToReportRevenueItems(result);
        // An answer that cannot be read leaves `m_items` and `m_answered` as they were and hands
        // the reason back as text.
        if (!items) {
            return items.error().message();
        }
        m_items = std::move(items).value();
        // Has to be set before `showItems`, which holds back the no-data text until a load has
        // ended.
        m_answered = true;
        showItems();
        return QString();
    };
    // A failed load drops the rows, which brings up the no-data text. The returned text is empty
    // because the snack bar already tells of the failure.
    load.failed = [this](const MyResult &) {
        m_items.clear();
        m_answered = true;
        showItems();
        SnackBar::show(this, Lang::get(u"failed_to_load_details"_s));
        return QString();
    };
    m_tab = new ReportTab(content, std::move(load));
    column->addWidget(m_tab, 1);

    screen::translated(this, [this] { retranslate(); });
    // Sets the look before the first answer: without rows and with `m_answered` still false, the
    // total card, the chart and the no-data text are all hidden.
    showItems();
    // After the first frame.
    QTimer::singleShot(0, m_tab, [tab = m_tab] { tab->refresh(); });
}

void ReportRevenueDetailV2::showItems()
{
    const revenueDetail::Totals totals = revenueDetail::totals(m_items, Lang::get(u"unknown_category"_s));
    // The pie is drawn only for a positive sum. A sale of 50 and a refund of 60 add up to -10: the
    // card and the chart are hidden, but the list still shows both rows.
    const bool charted = !m_items.isEmpty() && !totals.byName.isEmpty() && totals.total > 0;
    m_totalCard->setVisible(charted);
    m_total->setText(ExtendedDouble::toMoneyWithCurrency(totals.total));
    m_chart->setVisible(charted);
    m_chart->setSections(charted ? revenueDetail::sections(totals) : QList<PieSection>());
    QList<ReportRow> rows;
    for (int i = 0; i < m_items.size(); ++i) {
        const ReportRevenueItem &item = m_items.at(i);
        // The rows form a single group, so each carries the full count and its own place in it. A
        // row without a payment method is listed under its `title()`, not under the word the pie
        // uses.
        rows.append({.id = QString::number(i),
                     .title = item.paymentName.isEmpty() ? item.title() : item.paymentName,
                     .trailing = ExtendedDouble::toMoneyWithCurrency(item.price),
                     .groupSize = int(m_items.size()),
                     .groupIndex = i});
    }
    m_list->model()->assign(rows);
    m_noData->setVisible(m_answered && m_items.isEmpty());
}

void ReportRevenueDetailV2::retranslate()
{
    m_totalCard->setTitle(Lang::get(u"total_amount"_s));
    m_noData->setText(Lang::get(u"no_detail_data_found"_s));
    showItems();  // "unknown" and the periods' month names are in the language's words
}
