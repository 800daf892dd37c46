#pragma once
// What one period's revenue was made of: the period's rows for the business and branch of the
// report, added up by payment method (first seen first) into a pie with its legend, and listed
// as they came.

#include "models/reportRevenue.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class DefaultTile;
class MyText;
class PageAppBar;
class ReportList;
class ReportPieChart;
class ReportTab;
struct PieSection;
class TileTrailingText;

namespace revenueDetail {

struct Totals {
    QList<std::pair<QString, double>> byName;  // first seen first
    double total = 0;
};

// The eight section colours; name i takes colour i mod 8.
QColor sectionColor(int index);
// Each row's price under its `paymentName`, or under `unknown` when it has none.
Totals totals(const QList<ReportRevenueItem> &rows, const QString &unknown);
// A section per name, each with its share written on it.
QList<PieSection> sections(const Totals &totals);

}  // namespace revenueDetail

class ReportRevenueDetailV2 : public QWidget {
    Q_OBJECT
public:
    struct Period {
        QString title{};
        QString subtitle{};
        QString masterId{};  // empty: every business (and branch)
        QString branchId{};
        int year = 0;
        int month = 0;
        int day = 0;  // 0 for a row without a date
        std::optional<QDateTime> startDate{};
        std::optional<QDateTime> endDate{};
    };

    explicit ReportRevenueDetailV2(Period period, QWidget *parent = nullptr);

    const Period &period() const { return m_period; }
    const QList<ReportRevenueItem> &items() const { return m_items; }
    PageAppBar *appBar() const { return m_appBar; }
    ReportTab *tab() const { return m_tab; }
    TileTrailingText *totalText() const { return m_total; }
    DefaultTile *totalCard() const { return m_totalCard; }
    ReportPieChart *chart() const { return m_chart; }
    ReportList *list() const { return m_list; }
    MyText *noDataText() const { return m_noData; }

private:
    void showItems();
    void retranslate();

    Period m_period;
    QList<ReportRevenueItem> m_items;
    bool m_answered = false;

    PageAppBar *m_appBar = nullptr;
    ReportTab *m_tab = nullptr;
    DefaultTile *m_totalCard = nullptr;
    TileTrailingText *m_total = nullptr;
    ReportPieChart *m_chart = nullptr;
    ReportList *m_list = nullptr;
    MyText *m_noData = nullptr;
};
