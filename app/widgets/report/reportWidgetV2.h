/*
 * Declares the page that owns the state its tabs share: the preset, the start and end, the filter,
 * and one grouping flag each for revenue and product. Private builders make the rows and tabs, and
 * the member pointers keep hold of the widgets for the accessors. The sheets and dialogs are
 * coroutines, while showState and triggerActiveTabRefresh stand for the two results of a choice:
 * the page's own labels and the active tab's data. changeTab is the public way to switch tabs from
 * outside.
 */
#pragma once
// The owner's report page: one period (presets, a range or times of day) and one business and
// branch filter over four tabs (dashboard, revenue, category, product). A change of period,
// filter or tab reloads the active tab; only the newest answer is shown.

#include "models/reportFilter.h"
#include "widgets/report/reportPeriod.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QWidget>

#include <optional>

class DataProvider;
class MyIconButton;
class MyTabBar;
class MyText;
class PageAppBar;
class QStackedWidget;
class ReportChip;
class ReportCategoryTab;
class ReportDashboard;
class ReportProductTab;
class SearchInputField;
class ReportRevenueTab;
class ReportTab;
struct ReportRevenueItem;

class ReportWidgetV2 : public QWidget {
    Q_OBJECT
public:
    // The values count from 0, so tabCount is 4, the number of tabs. A new tab has to go before
    // it. The enum is unscoped, which lets its values pass as the plain int that changeTab and
    // m_tabIndex use.
    enum Tab { dashboardTab, revenueTab, categoryTab, productTab, tabCount };

    // The defaults describe a tab with its preset chip highlighted and no grouping chip on show.
    struct ChipHighlight {
        bool preset = true;
        bool groupingShown = false;
        bool grouping = false;
        // The defaulted comparison covers each field, so one added here takes part in it without
        // further work.
        bool operator==(const ChipHighlight &) const = default;
    };
    // Which chips a tab shows highlighted after the last choice of preset or grouping.
    static ChipHighlight chipHighlight(int tab, bool revenueGrouped, bool productGrouped);

    // The provider is kept as a reference, so it has to outlive the page.
    explicit ReportWidgetV2(DataProvider &provider, QWidget *parent = nullptr);

    int datePresetIndex() const { return m_datePresetIndex; }
    int tabIndex() const { return m_tabIndex; }
    // Both ends are optional, so a caller has to check for a value before reading one.
    std::optional<QDateTime> startDate() const { return m_startDate; }
    std::optional<QDateTime> endDate() const { return m_endDate; }
    // Hands out a reference into the page: it follows later changes of the filter and ends with
    // the page. Copy it to keep a choice.
    const ReportFilter &filter() const { return m_filter; }
    bool isRevenueGrouped() const { return m_isRevenueGrouped; }
    bool isProductGrouped() const { return m_isProductGrouped; }

    PageAppBar *appBar() const { return m_appBar; }
    MyIconButton *filterButton() const { return m_filterButton; }
    MyTabBar *tabBar() const { return m_tabBar; }
    MyIconButton *rangeButton() const { return m_rangeButton; }
    MyIconButton *timeButton() const { return m_timeButton; }
    MyText *periodText() const { return m_periodText; }
    ReportChip *presetChip() const { return m_presetChip; }
    ReportChip *groupingChip() const { return m_groupingChip; }
    ReportTab *dashboardPage() const { return m_dashboardTab; }
    ReportDashboard *dashboard() const { return m_dashboard; }
    ReportTab *revenuePage() const { return m_revenueTab; }
    ReportRevenueTab *revenue() const { return m_revenue; }
    ReportTab *categoryPage() const { return m_categoryTab; }
    ReportCategoryTab *category() const { return m_category; }
    ReportTab *productPage() const { return m_productTab; }
    ReportProductTab *product() const { return m_product; }
    SearchInputField *searchField() const { return m_search; }
    QStackedWidget *pages() const { return m_pages; }

    void changeTab(int index, bool fromTabBar);

private:
    QWidget *buildPeriodRow();
    QWidget *buildChipRow();
    ReportTab *buildDashboard();
    ReportTab *buildRevenue();
    ReportTab *buildCategory();
    ReportTab *buildProduct();
    void openRevenueDetail(const ReportRevenueItem &item);
    // The filter's business and branch as the requests send them: empty for all.
    QString masterId() const;
    QString branchId() const;
    void updateDatesFromPreset();
    void triggerActiveTabRefresh();
    // The chips' labels and highlights, the period's text, the tab bar's mark.
    void showState();
    void retranslate();
    int activeGrouping() const;

    // A coroutine that waits for a sheet can resume after the page is gone, so its body has to
    // check that before it touches a member.
    QCoro::Task<void> choosePreset();
    QCoro::Task<void> chooseTrend();
    QCoro::Task<void> chooseGrouping();
    QCoro::Task<void> rangeDialog();
    QCoro::Task<void> timeDialog();
    QCoro::Task<void> pickTimes();
    QCoro::Task<void> filterAction();

    DataProvider &m_provider;
    int m_datePresetIndex = reportPeriod::today;
    int m_tabIndex = dashboardTab;
    // Revenue and product keep separate flags, so grouping one does not group the other.
    bool m_isRevenueGrouped = false;
    bool m_isProductGrouped = false;
    std::optional<QDateTime> m_startDate;
    std::optional<QDateTime> m_endDate;
    ReportFilter m_filter;

    // The pointers start as null, so a read before the widgets are built finds null and not an
    // indeterminate value.
    PageAppBar *m_appBar = nullptr;
    MyIconButton *m_filterButton = nullptr;
    MyTabBar *m_tabBar = nullptr;
    MyIconButton *m_rangeButton = nullptr;
    MyIconButton *m_timeButton = nullptr;
    MyText *m_periodText = nullptr;
    ReportChip *m_presetChip = nullptr;
    ReportChip *m_groupingChip = nullptr;
    QStackedWidget *m_pages = nullptr;
    ReportTab *m_dashboardTab = nullptr;
    ReportDashboard *m_dashboard = nullptr;
    ReportTab *m_revenueTab = nullptr;
    ReportRevenueTab *m_revenue = nullptr;
    ReportTab *m_categoryTab = nullptr;
    ReportCategoryTab *m_category = nullptr;
    SearchInputField *m_search = nullptr;
    ReportTab *m_productTab = nullptr;
    ReportProductTab *m_product = nullptr;
};
