/*
 * Lays out a title bar, a strip of days and a report tab holding one day's list with a footer. The
 * tab gets its requests from a factory that reads the current date, so choosing a day means
 * storing the date and then reloading the tab. The first load is queued on the event loop once the
 * page is built.
 */
#include "widgets/manager/daySummary.h"

#include "components/appBars/pageAppBar.h"
#include "components/screen.h"
#include "components/timelineDate/datePicker.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

DaySummary::DaySummary(QString branchId, DaySummaryOptions options, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId)), m_options(std::move(options)), m_date(Clock::now())
{
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar(PageAppBarOptions{});
    column->addWidget(m_appBar);
    // The strip starts at its newest day: with daysAhead 1 and today the 5th, that is the 6th,
    // while the 5th is selected.
    m_strip = new DatePicker({.startDate = m_date.addDays(m_options.daysAhead),
                              .initialSelectedDate = m_date,
                              .daysCount = m_options.daysCount,
                              .onDateChange = [this](const QDateTime &day) { chooseDay(day); }});
    // Older days are reached by the strip's scroll bar, under its cells.
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Room for the scroll bar is added to the height, as it would otherwise take space from the
    // cells.
    m_strip->setFixedHeight(m_strip->height() + m_strip->horizontalScrollBar()->sizeHint().height());
    column->addWidget(m_strip);

    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(16, 8, 16, 24);
    rows->setSpacing(0);
    // Left empty here; it is filled through aboveList().
    m_above = new QVBoxLayout;
    m_above->setSpacing(0);
    rows->addLayout(m_above);
    m_list = new ReportList;
    rows->addWidget(m_list);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(4, 8, 4, 0);
    m_footerStart = new MyText(QString());
    footer->addWidget(m_footerStart, 1);
    m_footerEnd = new MyText(QString(), {.fontWeight = QFont::DemiBold, .textAlign = Qt::AlignRight});
    footer->addWidget(m_footerEnd, 1);
    rows->addLayout(footer);
    rows->addStretch();

    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request {
        // Date and branch are copied when the tab asks for a request, so one already made keeps
        // its day even if m_date changes later.
        return [request = m_options.request, date = m_date, branchId = m_branchId] { return request(date, branchId); };
    };
    load.show = m_options.show;
    m_tab = new ReportTab(content, std::move(load));
    column->addWidget(m_tab, 1);
    screen::translated(this, [this] { m_appBar->setTitle(Lang::get(m_options.titleKey).toUpper()); });
    // After the first frame.
    QTimer::singleShot(0, m_tab, &ReportTab::refresh);
}

void DaySummary::chooseDay(const QDateTime &day)
{
    // Must come before the reload, which builds its request from m_date.
    m_date = day;
    m_tab->reload();
}
