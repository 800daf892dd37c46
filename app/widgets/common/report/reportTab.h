#pragma once
// One tab of the reports (and each day summary of the manager): its content in a pull-to-refresh
// area over the screen's state view, loaded through the tab's request slot. A load takes the
// screen's parameters once, when it starts; a pull during a load joins it, and a change of the
// parameters during a load drops that load's answer and loads again, so only the newest answer
// is shown. What is shown stays under the pull's indicator until that answer replaces it. A failed load shows its error with a retry, unless the tab tells failures its own
// way (the revenue tab keeps its chart and says so in a snack bar).
//
//     auto *tab = new ReportTab(content, {.request = [this] { ... capture the parameters ...; },
//                                         .show = [this](const MyResult &r) { ... }});
//     tab->reload();  // the period changed

#include "components/lists/reportRowsModel.h"
#include "components/screen.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DefaultTile;
class MyIconButton;
class MyText;
class PullToRefresh;
class QVBoxLayout;
class ScreenState;
class TileTrailingText;

struct ReportTabLoad {
    using Request = std::function<QCoro::Task<MyResult>()>;
    // Reads the parameters now and gives the request for them.
    std::function<Request()> request;
    // A successful answer, shown; the reason it cannot be read, else an empty text.
    std::function<QString(const MyResult &)> show;
    // A failed answer, for a tab that tells it its own way (a snack bar over what it shows):
    // the error text to show instead of the content, or empty to go on showing the content.
    // Unset: the answer's message with a retry.
    std::function<QString(const MyResult &)> failed;
};

class ReportTab : public QWidget {
    Q_OBJECT
public:
    ReportTab(QWidget *content, ReportTabLoad load, QWidget *parent = nullptr);

    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    // Loads, or joins the load that runs.
    void refresh();
    // The parameters changed: the running load's answer is dropped and a new one starts.
    void reload();

private:
    QCoro::Task<void> load();

    ReportTabLoad m_load;
    screen::RequestSlot m_requests{this};
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
};

// A report list: its model's rows one under the other, each group's rows as one rounded card
// with dividers, a header above each group.
class ReportList : public QWidget {
    Q_OBJECT
public:
    explicit ReportList(QWidget *parent = nullptr);

    ReportRowsModel *model() const { return m_model; }
    // The widget of a row: a DefaultTile, or a header's row.
    QWidget *rowWidget(int row) const;
    // A tap on a row that opens or taps (ReportRow::opens, taps) comes here with its place.
    void setOnTap(std::function<void(int row)> onTap) { m_onTap = std::move(onTap); }

private:
    QWidget *makeRow(int row) const;

    ReportRowsModel *m_model = nullptr;
    std::function<void(int)> m_onTap;
    QVBoxLayout *m_column = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rows;
};

// A rounded card with a name and a value at its end (a report's total, its customers).
DefaultTile *reportValueCard(TileTrailingText *value);

// The header above a tab's chart: "graph" and the button that shows or hides the chart.
class ReportChartHeader : public QWidget {
    Q_OBJECT
public:
    // `chartIcon` stands for the chart (shown while it is hidden).
    ReportChartHeader(QChar chartIcon, std::function<void()> onToggle, QWidget *parent = nullptr);

    MyIconButton *toggle() const { return m_toggle; }
    // The icon tells whether the chart shows.
    void setShown(bool shown);

private:
    QChar m_chartIcon;
    MyText *m_title = nullptr;
    MyIconButton *m_toggle = nullptr;
};
