#pragma once
// One tab of the reports (and each day summary of the manager): its content in a pull-to-refresh
// area over the screen's state view, loaded through the tab's request slot. A load takes the
// screen's parameters once, when it starts; a pull during a load joins it, and a change of the
// parameters during a load drops that load's answer and loads again, so only the newest answer
// is shown. A failed load shows its error with a retry, never the old data under new parameters.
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

class PullToRefresh;
class QVBoxLayout;
class ScreenState;

struct ReportTabLoad {
    using Request = std::function<QCoro::Task<MyResult>()>;
    // Reads the parameters now and gives the request for them.
    std::function<Request()> request;
    // A successful answer, shown; the reason it cannot be read, else an empty text.
    std::function<QString(const MyResult &)> show;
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
    bool m_changed = true;  // nothing shown yet, or shown for other parameters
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

private:
    QWidget *makeRow(int row) const;

    ReportRowsModel *m_model = nullptr;
    QVBoxLayout *m_column = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rows;
};
