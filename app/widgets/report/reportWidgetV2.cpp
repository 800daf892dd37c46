/*
 * The report page: four tabs that share one filter and one period, with dialogs to change them.
 * Each tab's load reads the filter and the dates when it starts, and its answer is handed to that
 * tab's own widget. The dialogs are coroutines that wait for the user, write the choice into the
 * shared state, and then reload the tab in front; the other tabs load when they are opened.
 * `showState` brings the bar, chips and search field in line with the state, so it belongs after a
 * change of the tab, the dates or the grouping.
 */
#include "widgets/report/reportWidgetV2.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/charts/reportRevenueChart.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/icons/icons.h"
#include "components/modals/filterModals.h"
#include "components/screen.h"
#include "components/snackBar/snackBar.h"
#include "components/tabBar/myTabBar.h"
#include "components/textfields/searchInputField.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/common/report/reportTab.h"
#include "widgets/report/modals/reportFilterModal.h"
#include "widgets/report/reportCategoryTab.h"
#include "widgets/report/reportChip.h"
#include "widgets/report/reportDashboard.h"
#include "widgets/report/reportProductTab.h"
#include "widgets/report/reportRevenueDetailV2.h"
#include "widgets/report/reportRevenueTab.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Runs while the program's globals are set up, so the page kind is known before anyone asks for
// it. The provider is fetched only when the page is made, not here.
const bool reportWidgetRegistered = [] {
    registerPage(PageKind::reportWidgetV2, [] { return new ReportWidgetV2(DataProvider::required()); });
    return true;
}();

// The order is that of the tab indices: `retranslate` takes the text of tab i from entry i, so
// there must be a key for each tab.
const QStringList tabKeys{u"dashboard"_s, u"revenue"_s, u"category"_s, u"product"_s};

// Uses the same numbers as `ReportRevenueTab::rowsOf`: 0 is days, 1 is months, anything else is
// years.
QString groupingKey(int grouping)
{
    return grouping == 0 ? u"by_day"_s : grouping == 1 ? u"by_month"_s : u"by_year"_s;
}

QString periodEnd(const std::optional<QDateTime> &date, const QString &absentKey)
{
    return date ? ExtendedDateTime::toMMddHHmm(*date) : Lang::get(absentKey);
}

// Seconds are dropped, as the time picker works in hours and minutes.
TimeOfDay timeOf(const QDateTime &date)
{
    return {date.time().hour(), date.time().minute()};
}

}  // namespace

// On the revenue and product tabs just one of the two chips is lit: the preset while the period
// rules, the grouping once it was chosen by hand. For the revenue tab with `revenueGrouped` true
// this gives preset off and grouping on.
ReportWidgetV2::ChipHighlight ReportWidgetV2::chipHighlight(int tab, bool revenueGrouped, bool productGrouped)
{
    switch (tab) {
    case revenueTab: return {.preset = !revenueGrouped, .groupingShown = true, .grouping = revenueGrouped};
    case productTab: return {.preset = !productGrouped, .groupingShown = true, .grouping = productGrouped};
    default: return {};
    }
}

ReportWidgetV2::ReportWidgetV2(DataProvider &provider, QWidget *parent) : QWidget(parent), m_provider(provider)
{
    setObjectName(u"reportWidgetV2"_s);
    setAutoFillBackground(true);
    // Comes first so that both dates are set before `showState` writes the period text and before
    // the first load reads them.
    updateDatesFromPreset();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_filterButton = new MyIconButton({.icon = Icons::filter, .onTap = [this] { detached(filterAction(), this); }});
    m_appBar = new PageAppBar({.actions = {m_filterButton}, .showBackButton = false});
    column->addWidget(m_appBar);
    QList<TabBarItemOptions> items;
    for (int tab = 0; tab < tabCount; ++tab) {
        items.append({.isSelected = tab == m_tabIndex, .onTap = [this, tab] { changeTab(tab, true); }});
    }
    m_tabBar = new MyTabBar(items);
    column->addWidget(m_tabBar);
    column->addWidget(buildPeriodRow());
    column->addWidget(buildChipRow());
    // `m_product` is made further down, by `buildProduct`; the callback looks it up only when the
    // text changes, so the order of creation does no harm.
    m_search = new SearchInputField({.onChanged = [this](const QString &text) { m_product->setSearchText(text); },
                                     .padding = QMargins(16, 0, 16, 8)});
    column->addWidget(m_search);

    // The pages are added in the order of the tab indices, because `changeTab` passes its index
    // straight to the stack.
    m_pages = new QStackedWidget;
    m_pages->addWidget(buildDashboard());
    m_pages->addWidget(buildRevenue());
    m_pages->addWidget(buildCategory());
    m_pages->addWidget(buildProduct());
    column->addWidget(m_pages, 1);

    screen::translated(this, [this] { retranslate(); });
    // Needs the tab bar, the chips and the search field in place, so it runs at the end of the
    // build.
    showState();
    // After the first frame.
    QTimer::singleShot(0, this, [this] { triggerActiveTabRefresh(); });
}

QWidget *ReportWidgetV2::buildPeriodRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(8, 4, 8, 4);
    m_rangeButton = new MyIconButton({.icon = Icons::calendar,
                                      .padding = QMargins(10, 10, 10, 10),
                                      .onTap = [this] { detached(rangeDialog(), this); }});
    line->addWidget(m_rangeButton);
    m_periodText = new MyText(QString(), {.fontWeight = QFont::Medium, .textAlign = Qt::AlignCenter, .maxLines = 1});
    line->addWidget(m_periodText, 1);
    m_timeButton = new MyIconButton({.icon = Icons::timer,
                                     .padding = QMargins(10, 10, 10, 10),
                                     .onTap = [this] { detached(timeDialog(), this); }});
    line->addWidget(m_timeButton);
    return row;
}

QWidget *ReportWidgetV2::buildChipRow()
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(16, 4, 16, 8);
    line->setSpacing(8);
    m_presetChip = new ReportChip([this] { detached(choosePreset(), this); });
    line->addWidget(m_presetChip, 1);
    m_groupingChip = new ReportChip([this] { detached(chooseGrouping(), this); });
    line->addWidget(m_groupingChip, 1);
    return row;
}

ReportTab *ReportWidgetV2::buildDashboard()
{
    m_dashboard = new ReportDashboard([this] { detached(chooseTrend(), this); });
    ReportTabLoad load;
    // The outer function runs when a load starts and reads the filter and the dates; the inner one
    // holds copies, so a choice made while the request runs cannot mix into it.
    load.request = [this]() -> ReportTabLoad::Request {
        const QString masterId = this->masterId();
        const QString branchId = this->branchId();
        return [masterId, branchId, start = m_startDate, end = m_endDate, allMaster = m_filter.allMaster,
                allBranch = m_filter.allBranch] {
            return ReportHome::request(masterId, branchId, start, end, allMaster, allBranch);
        };
    };
    load.show = [this](const MyResult &result) {
        Parsed<ReportHome> home = dataToReportHome(result);
        // An unreadable answer leaves the dashboard's content untouched; the reason goes back to
        // the tab as text.
        if (!home) {
            return home.error().message();
        }
        m_dashboard->showHome(std::move(home).value());
        return QString();
    };
    m_dashboardTab = new ReportTab(m_dashboard, std::move(load));
    return m_dashboardTab;
}

ReportTab *ReportWidgetV2::buildRevenue()
{
    m_revenue = new ReportRevenueTab([this](const ReportRevenueItem &item) { openRevenueDetail(item); });
    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request {
        m_revenue->chart()->setZoomed(false);  // a zoom lives only while its data is shown
        const QString masterId = this->masterId();
        const QString branchId = this->branchId();
        // A grouping chosen by hand asks for the whole history.
        const std::optional<QDateTime> start = m_isRevenueGrouped ? std::nullopt : m_startDate;
        const std::optional<QDateTime> end = m_isRevenueGrouped ? std::nullopt : m_endDate;
        return [masterId, branchId, start, end, allMaster = m_filter.allMaster, allBranch = m_filter.allBranch] {
            return ReportRevenue::request(masterId, branchId, allMaster, allBranch, start, end);
        };
    };
    load.show = [this](const MyResult &result) {
        Parsed<ReportRevenue> revenue = dataToReportRevenue(result);
        if (!revenue) {
            return revenue.error().message();
        }
        // The grouping is not part of the request: the answer carries days, months and years, and
        // the filter's grouping at this moment decides which of them is shown.
        m_revenue->showRevenue(revenue.value(), m_filter.revenueGrouping);
        return QString();
    };
    // The tab gets no error text here, since the old rows stay in view and the snack bar reports
    // the failure.
    load.failed = [this](const MyResult &) {
        m_revenue->showFailure();  // what was shown stays
        SnackBar::show(this, Lang::get(u"failed_to_load_revenue_data"_s));
        return QString();
    };
    m_revenueTab = new ReportTab(m_revenue, std::move(load));
    return m_revenueTab;
}

ReportTab *ReportWidgetV2::buildCategory()
{
    m_category = new ReportCategoryTab;
    // A slot shared by `request` and `show`: the first puts the newest load's result object in it,
    // the second reads it. Two levels are needed because each load gets an object of its own, so
    // an older load that is still running writes into its own and not into the one to be shown.
    auto loaded = std::make_shared<std::shared_ptr<categorySales::Loaded>>();
    ReportTabLoad load;
    load.request = [this, loaded]() -> ReportTabLoad::Request {
        m_category->startLoad();
        // The period and filter of this load, read once: one summary never mixes two periods.
        const categorySales::Params params{.masterId = masterId(),
                                           .branchId = branchId(),
                                           .allMaster = m_filter.allMaster,
                                           .allBranch = m_filter.allBranch,
                                           .start = m_startDate,
                                           .end = m_endDate};
        auto into = std::make_shared<categorySales::Loaded>();
        *loaded = into;
        // The load's number. If the counter stood at 5, this load is 6; once
        // `triggerActiveTabRefresh` raises it to 7, the check passed below answers false for load
        // 6.
        const int mine = ++m_categoryLoads;
        // The load may still be running when the page is closed, so the check goes through a
        // guarded pointer, and a page that is gone counts as out of date.
        const QPointer<ReportWidgetV2> self(this);
        return [params, into, mine, self] {
            return categorySales::load(params, into, [mine, self] { return self && self->m_categoryLoads == mine; });
        };
    };
    // The result itself is not read, because the figures were gathered in `loaded` along the way.
    load.show = [this, loaded](const MyResult &) {
        // Only the newest load's answer comes here, and it filled the newest `loaded`.
        m_category->showLoaded(**loaded);
        return QString();
    };
    m_categoryTab = new ReportTab(m_category, std::move(load));
    return m_categoryTab;
}

ReportTab *ReportWidgetV2::buildProduct()
{
    m_product = new ReportProductTab;
    ReportTabLoad load;
    load.request = [this]() -> ReportTabLoad::Request {
        // Every load starts from the whole list.
        m_search->field()->clear();
        // The product tab is told of the new load with an empty search text, to match the field
        // just cleared.
        m_product->startLoad(QString());
        const QString masterId = this->masterId();
        const QString branchId = this->branchId();
        return [masterId, branchId, start = m_startDate, end = m_endDate, allMaster = m_filter.allMaster,
                allBranch = m_filter.allBranch] {
            return ReportProduct::request(masterId, branchId, allMaster, allBranch, start, end);
        };
    };
    load.show = [this](const MyResult &result) {
        Parsed<ReportProduct> report = dataToReportProduct(result);
        // Unlike the revenue tab, this one gives up its old report: an unreadable answer and a
        // failed load both pass `std::nullopt`.
        if (!report) {
            m_product->showReport(std::nullopt, m_filter.productGrouping);
            return report.error().message();
        }
        m_product->showReport(report.value(), m_filter.productGrouping);
        return QString();
    };
    load.failed = [this](const MyResult &) {
        m_product->showReport(std::nullopt, m_filter.productGrouping);
        return QString();  // the page says the load failed
    };
    m_productTab = new ReportTab(m_product, std::move(load));
    // Needs the pull area of the tab, so it can only follow once the `ReportTab` around the
    // product list exists.
    m_product->follow(m_productTab->pull());
    return m_productTab;
}

// Without a root navigator the tap does nothing. The detail page gets copies of the filter's ids
// and of the dates, so later changes on this page do not reach it.
void ReportWidgetV2::openRevenueDetail(const ReportRevenueItem &item)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        return;
    }
    ReportRevenueDetailV2::Period period{.title = item.title(),
                                         .subtitle = item.masterName + u" | "_s + item.branchName,
                                         .masterId = masterId(),
                                         .branchId = branchId(),
                                         .year = item.filterYear(),
                                         .month = item.filterMonth(),
                                         .day = item.filterDay(),
                                         .startDate = m_startDate,
                                         .endDate = m_endDate};
    detached(navigator->push(new ReportRevenueDetailV2(std::move(period))), this);
}

// An empty id stands for no chosen business; `branchId` does the same for the branch.
QString ReportWidgetV2::masterId() const
{
    return m_filter.master ? m_filter.master->id : QString();
}

QString ReportWidgetV2::branchId() const
{
    return m_filter.branch ? m_filter.branch->id : QString();
}

// Leaves both dates set in any case. A preset with a period of its own overwrites them; one
// without keeps the dates already there, and falls back to today only if one of them is missing.
void ReportWidgetV2::updateDatesFromPreset()
{
    // Read once, so that the preset and the fallback are worked out from the same moment.
    const QDateTime now = Clock::now();
    if (const std::optional<reportPeriod::Period> period = reportPeriod::presetPeriod(m_datePresetIndex, now)) {
        m_startDate = period->first;
        m_endDate = period->second;
    } else if (!m_startDate || !m_endDate) {
        const reportPeriod::Period today = *reportPeriod::presetPeriod(reportPeriod::today, now);
        m_startDate = today.first;
        m_endDate = today.second;
    }
}

void ReportWidgetV2::changeTab(int index, bool fromTabBar)
{
    // A tap on the tab already in front goes on and loads it again; a call with `fromTabBar` false
    // for the same tab changes nothing.
    if (index == m_tabIndex && !fromTabBar) {
        return;
    }
    // Set before the two calls below, which both go by `m_tabIndex`.
    m_tabIndex = index;
    m_pages->setCurrentIndex(index);
    showState();
    triggerActiveTabRefresh();
}

// Uses `reload` and not `refresh`: a refresh would join a load that is already running, and that
// one was started with the old parameters.
void ReportWidgetV2::triggerActiveTabRefresh()
{
    switch (m_tabIndex) {
    case dashboardTab: m_dashboardTab->reload(); break;
    case revenueTab: m_revenueTab->reload(); break;
    case productTab: m_productTab->reload(); break;
    case categoryTab:
        ++m_categoryLoads;  // a load that runs asks no more groups: its answer is for the old choice
        m_categoryTab->reload();
        break;
    default: break;  // a tab without a load of its own (yet) has nothing to refresh
    }
}

int ReportWidgetV2::activeGrouping() const
{
    return m_tabIndex == revenueTab ? m_filter.revenueGrouping : m_filter.productGrouping;
}

void ReportWidgetV2::showState()
{
    for (int tab = 0; tab < m_tabBar->items().size(); ++tab) {
        m_tabBar->items().at(tab)->setSelected(tab == m_tabIndex);
    }
    // The highlight is worked out anew from the tab and the two grouped flags, so no handler has
    // to light or dim a chip itself.
    const ChipHighlight highlight = chipHighlight(m_tabIndex, m_isRevenueGrouped, m_isProductGrouped);
    m_presetChip->setHighlighted(highlight.preset);
    m_groupingChip->setVisible(highlight.groupingShown);
    m_groupingChip->setHighlighted(highlight.grouping);
    m_search->setVisible(m_tabIndex == productTab);
    // The period text and the chip titles depend on the state as well as on the language, so the
    // texts are written again here.
    retranslate();
}

void ReportWidgetV2::retranslate()
{
    m_appBar->setTitle(Lang::get(u"report_and_analyze"_s).toUpper());
    m_filterButton->setAccessibleName(Lang::get(u"filter"_s));
    m_rangeButton->setAccessibleName(Lang::get(u"start_date"_s) + u" - "_s + Lang::get(u"end_date"_s));
    m_timeButton->setAccessibleName(Lang::get(u"time_settings"_s));
    // Runs over the items of the bar, so `tabKeys` must hold at least as many entries.
    for (int tab = 0; tab < m_tabBar->items().size(); ++tab) {
        m_tabBar->items().at(tab)->setText(Lang::get(tabKeys.at(tab)));
    }
    m_periodText->setText(periodEnd(m_startDate, u"start_date"_s) + u" > "_s + periodEnd(m_endDate, u"end_date"_s));
    const QString preset = Lang::get(reportPeriod::presetKeys().value(m_datePresetIndex));
    m_presetChip->setTitle(preset);
    m_presetChip->setAccessibleName(preset);
    const QString grouping = Lang::get(groupingKey(activeGrouping()));
    m_groupingChip->setTitle(grouping);
    m_groupingChip->setAccessibleName(grouping);
}

QCoro::Task<void> ReportWidgetV2::choosePreset()
{
    // The page can be closed while the dialog is open, which leaves `this` dangling. Each of these
    // coroutines takes a guarded pointer before it waits and tests it before it touches a member
    // again.
    const QPointer<ReportWidgetV2> self(this);
    const std::optional<int> index = co_await dateFilterModal(m_datePresetIndex);
    if (!self || !index) {
        co_return;
    }
    m_datePresetIndex = *index;
    // Cleared before the reload, so that the revenue request sends the dates of the preset and the
    // chips light the preset again.
    m_isRevenueGrouped = false;
    m_isProductGrouped = false;
    updateDatesFromPreset();
    if (m_tabIndex == categoryTab) {
        m_category->setAllGroupSelectedToFalse();
    }
    showState();
    triggerActiveTabRefresh();
}

QCoro::Task<void> ReportWidgetV2::chooseTrend()
{
    const QPointer<ReportWidgetV2> self(this);
    const std::optional<int> index = co_await saleFilterModal(m_dashboard->trend());
    // Stops here if the page is gone or the dialog was dismissed; `m_dashboard` belongs to the
    // page and may be touched only after this test.
    if (self && index) {
        m_dashboard->setTrend(*index);  // all three lists are at hand: nothing loads
    }
}

QCoro::Task<void> ReportWidgetV2::chooseGrouping()
{
    const QPointer<ReportWidgetV2> self(this);
    // The tab is noted before the wait, so the choice is stored for the tab whose chip opened the
    // dialog, even if another is in front by then.
    const int tab = m_tabIndex;
    const std::optional<int> grouping = co_await reportChooseDateRange(activeGrouping());
    if (!self || !grouping || (tab != revenueTab && tab != productTab)) {
        co_return;
    }
    // A reference to the grouping of that tab, so the comparison and the store below serve both
    // tabs. On the revenue tab, going from 1 to 2 stores 2, sets the revenue flag and reloads; the
    // request then sends no dates, and the answer is shown by years.
    int &current = tab == revenueTab ? m_filter.revenueGrouping : m_filter.productGrouping;
    const bool changed = *grouping != current;
    current = *grouping;
    // At most one of the two flags is set after this: a grouping chosen on one tab takes the mark
    // off the other.
    m_isRevenueGrouped = tab == revenueTab;
    m_isProductGrouped = tab == productTab;
    m_datePresetIndex = reportPeriod::allDay;
    showState();
    if (changed) {
        triggerActiveTabRefresh();
    }
}

QCoro::Task<void> ReportWidgetV2::rangeDialog()
{
    const QPointer<ReportWidgetV2> self(this);
    // Copies kept in the coroutine's frame stay alive until the dialog answers, even if the page
    // and its dates do not.
    const std::optional<QDateTime> start = m_startDate;
    const std::optional<QDateTime> end = m_endDate;
    const std::optional<node::DateRange> range = co_await node::monthDialogBetween(start, end);
    // A dismissed dialog or a range with an invalid end changes nothing, so the old period stays
    // whole.
    if (!self || !range || !range->first.isValid() || !range->second.isValid()) {
        co_return;
    }
    m_startDate = range->first;
    m_endDate = range->second;
    m_datePresetIndex = reportPeriod::allDay;
    // While this flag is set, the revenue request leaves the dates out, and the range just picked
    // would have no effect there.
    m_isRevenueGrouped = false;
    showState();
    triggerActiveTabRefresh();
}

QCoro::Task<void> ReportWidgetV2::timeDialog()
{
    const QPointer<ReportWidgetV2> self(this);
    // `pickTimes` may end early, with the page gone or a picker dismissed, and does not say which;
    // hence the test for the page right after it.
    co_await pickTimes();
    if (!self) {
        co_return;
    }
    // Whatever the dialogs answered, the period is now the user's own.
    m_datePresetIndex = reportPeriod::allDay;
    m_isRevenueGrouped = false;
    showState();
    triggerActiveTabRefresh();
}

// Asks for the start time, then the end time, and stores both only at the end, so dismissing
// either picker leaves the period as it was.
QCoro::Task<void> ReportWidgetV2::pickTimes()
{
    const QPointer<ReportWidgetV2> self(this);
    // A time needs a day to belong to: if a date is missing, the user is told so and no picker
    // opens.
    if (!m_startDate || !m_endDate) {
        InfoDialogOptions options;
        options.title = Lang::get(u"please_set_date_first"_s);
        co_await showInfoDialog(QString(), options);
        co_return;
    }
    const TimeOfDay startShown = timeOf(*m_startDate);
    const std::optional<TimeOfDay> start = co_await showTimeOfDayPicker(startShown);
    // The end date is tested again because it is read next and the members may have changed during
    // the wait.
    if (!self || !start || !m_endDate) {
        co_return;
    }
    const TimeOfDay endShown = timeOf(*m_endDate);
    const std::optional<TimeOfDay> end = co_await showTimeOfDayPicker(endShown);
    if (!self || !end || !m_startDate || !m_endDate) {
        co_return;
    }
    // Takes the days from the members as they are now and the times from the pickers. `withTimes`
    // reports in `endMoved` whether it had to shift the end, and the user is then told why.
    const reportPeriod::TimedPeriod timed = reportPeriod::withTimes({*m_startDate, *m_endDate}, *start, *end);
    m_startDate = timed.period.first;
    m_endDate = timed.period.second;
    if (timed.endMoved) {
        SnackBar::show(this, Lang::get(u"end_time_must_be_after_start_time"_s));
    }
}

QCoro::Task<void> ReportWidgetV2::filterAction()
{
    const QPointer<ReportWidgetV2> self(this);
    const ReportFilter current = m_filter;
    // The list holds shared pointers, so the businesses offered in the dialog stay alive while it
    // is open.
    const QList<std::shared_ptr<Master>> masters = m_provider.masters();
    std::optional<ReportFilter> chosen = co_await reportFilterModal(current, masters);
    if (!self || !chosen) {
        co_return;  // dismissed: the filter stays as it was
    }
    // The filter is replaced as a whole, in one step after the dialog, so a load never starts with
    // a half-changed one.
    m_filter = std::move(*chosen);
    triggerActiveTabRefresh();
}
