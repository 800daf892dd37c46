#pragma once
// The report's category tab: what each product group of the business sold over the period,
// largest first, as a pie with a short legend and as a list. The back office has no call for
// it: the groups come first, then one product report per group, one after the other, summed
// here. A group whose report failed is marked as failed, not shown as no sales.

#include "models/productGroup.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DefaultTile;
class MyText;
class ReportChartHeader;
class ReportList;
class ReportPieChart;
class TileTrailingText;
struct MyResult;
struct PieSection;

struct CategorySaleSummaryItem {
    QString id{};
    QString name{};
    double total = 0;  // the prices of the group's days
    QString masterName{};
    bool failed = false;  // its report did not come: its total is unknown

    bool operator==(const CategorySaleSummaryItem &) const = default;
};

namespace categorySales {

// What one load asks for, read once when it starts.
struct Params {
    QString masterId{};
    QString branchId{};
    bool allMaster = false;
    bool allBranch = false;
    std::optional<QDateTime> start{};
    std::optional<QDateTime> end{};
};

struct Loaded {
    QList<ProductGroup> groups;
    QList<CategorySaleSummaryItem> summaries;  // in the groups' order
};

// The groups of the business, then each group's report in turn; `current` says whether this
// load is still wanted (a newer one stops it between two requests). Completes with the
// groups' failure, or with success and `into` filled.
QCoro::Task<MyResult> load(Params params, std::shared_ptr<Loaded> into, std::function<bool()> current);
// The sum of the prices of a group's day rows; none when one has no price.
std::optional<double> sumOf(const MyResult &groupReport);
// Largest total first (a failed group counts as 0).
QList<CategorySaleSummaryItem> sorted(const QList<CategorySaleSummaryItem> &summaries);
double total(const QList<CategorySaleSummaryItem> &sorted);
// The pie's sections over the sorted summaries.
QList<PieSection> sections(const QList<CategorySaleSummaryItem> &sorted);

}  // namespace categorySales

class ReportCategoryTab : public QWidget {
    Q_OBJECT
public:
    explicit ReportCategoryTab(QWidget *parent = nullptr);

    // A load starts: the touched group is forgotten, the shown rows stay until it ends.
    void startLoad();
    void showLoaded(const categorySales::Loaded &loaded);
    const QList<CategorySaleSummaryItem> &summaries() const { return m_summaries; }
    QList<ProductGroup> &categories() { return m_categories; }
    // Clears the groups' selection marks (a new preset on this tab).
    void setAllGroupSelectedToFalse();

    bool showsChart() const { return m_showChart; }
    void setShowChart(bool show);
    int touchedIndex() const { return m_touched; }
    void setTouchedIndex(int index);
    // A tap on the list's row at `row`: its group becomes the touched one, or none when it was.
    void tapRow(int row);

    TileTrailingText *totalText() const { return m_total; }
    ReportChartHeader *chartHeader() const { return m_header; }
    ReportPieChart *chart() const { return m_chart; }
    MyText *chartText() const { return m_chartText; }
    ReportList *list() const { return m_list; }
    MyText *noDataText() const { return m_noData; }

private:
    void showSummaries();
    void showRows();
    void retranslate();

    QList<CategorySaleSummaryItem> m_summaries;
    QList<CategorySaleSummaryItem> m_sorted;
    QList<ProductGroup> m_categories;
    bool m_loading = true;
    bool m_showChart = true;
    int m_touched = -1;

    QWidget *m_content = nullptr;
    DefaultTile *m_totalCard = nullptr;
    TileTrailingText *m_total = nullptr;
    ReportChartHeader *m_header = nullptr;
    ReportPieChart *m_chart = nullptr;
    MyText *m_chartText = nullptr;
    ReportList *m_list = nullptr;
    MyText *m_noData = nullptr;
};
