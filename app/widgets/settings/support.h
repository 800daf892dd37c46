#pragma once
// The help topics the back office publishes, one row each; a row opens the topic's pages. The
// topics live in DataProvider: they load when it holds none, or on a pull.

#include "components/screen.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>

class DataProvider;
class HelpTopicsModel;
class PageAppBar;
class PullToRefresh;
class ScreenState;

class Support : public QWidget {
    Q_OBJECT
public:
    explicit Support(DataProvider &provider, QWidget *parent = nullptr);

    // The pull-to-refresh action: the topics again, replacing the held ones.
    QCoro::Task<void> refresh();

    PullToRefresh *refreshArea() const { return m_refresh; }
    ScreenState *state() const { return m_state; }
    const QList<QWidget *> &rowWidgets() const { return *m_rowWidgets; }

private:
    QWidget *makeRow(int row);

    DataProvider &m_provider;
    HelpTopicsModel *m_model;
    PageAppBar *m_bar = nullptr;
    PullToRefresh *m_refresh = nullptr;
    ScreenState *m_state = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
    screen::RequestSlot m_requests{this};
};
