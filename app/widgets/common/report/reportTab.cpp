/*
 * Loads a report tab's data and switches between its loading, content and error pages, and builds
 * the rows and headers that such pages show. refresh(), reload() and the state page's callback go
 * through the pull widget, whose callback is load(); that sends the request and hands a good
 * answer to the tab's `show` function. ReportList stands apart from this: it makes its widgets
 * from the records of its own model, and looks a tapped row up there again by id.
 */
#include "widgets/common/report/reportTab.h"

#include "components/buttons/myIconButton.h"
#include "components/destructiveText.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal listInset = 64;

std::optional<QColor> highlight(bool highlighted)
{
    if (!highlighted) {
        return std::nullopt;
    }
    QColor color = Theme::colors().secondaryFixed;
    color.setAlphaF(0.3f);
    return color;
}

}  // namespace

ReportTab::ReportTab(QWidget *content, ReportTabLoad load, QWidget *parent)
    : QWidget(parent), m_load(std::move(load))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // `this->` is needed: a plain `load` would name the constructor's parameter, which has already
    // been moved from, not the method.
    m_pull = new PullToRefresh([this] { return this->load(); }, this);
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    column->addWidget(m_pull);
    // Puts the state at loading before any answer, so the content widget is not presented
    // unfilled.
    m_state->showLoading();
}

void ReportTab::refresh()
{
    m_pull->refresh();
}

void ReportTab::reload()
{
    if (m_pull->isRefreshing()) {
        // Forgetting comes before the reload, so that it drops the running request and not the one
        // about to start.
        m_requests.forget();  // its answer is for the old parameters
    }
    m_pull->reload();
}

// What is shown stays, under the pull's indicator, until the new answer replaces it; only a
// tab with nothing to show yet (or an error) shows the loading page.
QCoro::Task<void> ReportTab::load()
{
    if (m_state->phase() != ScreenState::Phase::content) {
        m_state->showLoading();
    }
    // Built at the time of each load, so it carries the current parameters, and kept as a local of
    // the coroutine, so it lives on across the wait.
    const ReportTabLoad::Request request = m_load.request();
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;  // closed, or newer parameters took over
    }
    // An empty text stands for success. `show` may return one of its own, so an answer with a good
    // status can still end on the error page.
    QString error;
    if (result->status) {
        error = m_load.show(*result);
    } else {
        error = m_load.failed ? m_load.failed(*result) : result->messageWS();
    }
    if (error.isEmpty()) {
        m_state->showContent();
    } else {
        m_state->showError(error);
    }
}

ReportList::ReportList(QWidget *parent) : QWidget(parent)
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // The model has to exist before the rows are followed, since makeRow() reads its records.
    m_model = new ReportRowsModel(this);
    m_rows = lists::followRowsInColumn(m_model, m_column, this, [this](int row) { return makeRow(row); });
}

QWidget *ReportList::rowWidget(int row) const
{
    return m_rows->value(row);
}

// Makes a header line or a tile from one record. The record is held by reference during this call
// only, so what the tap handler needs later is copied into it.
QWidget *ReportList::makeRow(int at) const
{
    const ReportRow &row = m_model->record(at);
    if (row.isHeader) {
        auto *header = new QWidget;
        auto *line = new QHBoxLayout(header);
        line->setContentsMargins(4, 12, 4, 6);
        line->addWidget(new MyText(row.title, {.fontWeight = QFont::DemiBold}), 1);
        line->addWidget(new MyText(row.trailing, {.fontSize = 12, .textAlign = Qt::AlignRight}));
        header->setAccessibleName(row.title);
        return header;
    }
    auto *trailing = new TileTrailingText(row.trailing, row.failed ? std::optional(destructiveText()) : std::nullopt);
    // Places in a group count from 0: in a group of 3, row 2 is the last, gets 8 free below it and
    // has no divider.
    const bool last = row.groupIndex == row.groupSize - 1;
    // Stays empty for a row that neither opens nor taps. A row that only taps gets a handler but
    // no trailing icon.
    std::function<void()> onTap;
    if (row.opens || row.taps) {
        // The row's place when tapped: rows before it may have come or gone since it was made.
        onTap = [this, id = row.id] {
            // A row that has left the model gives no valid place, and its tap is ignored. m_onTap
            // is read at the tap too, so it may be set after the rows were made.
            const int at = m_model->rowOf(id);
            if (m_onTap && at >= 0) {
                m_onTap(at);
            }
        };
    }
    return new DefaultTile({.title = row.title,
                            .subTitle = row.subTitle,
                            .hint = row.hint,
                            .trailing = trailing,
                            .trailingWidth = qreal(trailing->sizeHint().width()),
                            .borderRadius = utils::listBorderRadius(row.groupSize, row.groupIndex),
                            .onTap = std::move(onTap),
                            .showTrailingIcon = row.opens,
                            .margin = QMargins(0, 0, 0, last ? 8 : 0),
                            .backgroundColor = highlight(row.highlighted),
                            .padding = QMargins(0, 12, 0, 12),
                            // The report pages keep 16 free at each side besides the kit's own inset.
                            .inset = listInset,
                            .showDivider = !last});
}

// The value's width is fixed at 200, not taken from its size hint as in the list rows, so it does
// not depend on the text held when the card is made.
DefaultTile *reportValueCard(TileTrailingText *value)
{
    return new DefaultTile({.trailing = value,
                            .trailingWidth = 200,
                            .borderRadius = {8, 8, 8, 8},
                            .margin = QMargins(0, 0, 0, 8)});
}

ReportChartHeader::ReportChartHeader(QChar chartIcon, std::function<void()> onToggle, QWidget *parent)
    : QWidget(parent), m_chartIcon(chartIcon)
{
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(4, 0, 0, 0);
    m_title = new MyText(QString(), {.fontWeight = QFont::DemiBold});
    line->addWidget(m_title, 1);
    m_toggle = new MyIconButton({.icon = chartIcon, .padding = QMargins(10, 10, 10, 10), .onTap = std::move(onToggle)});
    line->addWidget(m_toggle);
    // Title and accessible name get their text only in this callback, which is why the title is
    // created empty.
    screen::translated(this, [this] {
        m_title->setText(Lang::get(u"graph"_s));
        m_toggle->setAccessibleName(Lang::get(u"graph"_s));
    });
}

// The icon stands for what a tap leads to: the list while the chart is shown, the chart otherwise.
// The button's tap only runs `onToggle`, so whoever switches the view must call this as well to
// keep the icon in step.
void ReportChartHeader::setShown(bool shown)
{
    m_toggle->setIcon(shown ? Icons::list : m_chartIcon);
}
