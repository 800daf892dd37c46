#pragma once
// The member's notifications, a page of the shell: grouped by age under their headings, loaded
// 20 at a time as the list is scrolled to its end, each opened in a sheet that marks it read
// and leads to its sale. What is loaded lives in DataProvider, so a second visit shows it
// without asking again. Signed out, the page is the empty placeholder and asks for nothing. A
// failed load keeps the rows there are and says why: on the page while it has no row, else
// in a short message.

#include "components/screen.h"
#include "models/customNotification.h"
#include "models/paging.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DataProvider;
class LinearProgress;
class NextPageLoader;
class NotificationRowsModel;
class PageAppBar;
class PullToRefresh;
class ScreenState;

class Notifications : public QWidget {
    Q_OBJECT
public:
    explicit Notifications(DataProvider &provider, QWidget *parent = nullptr);

    // The pull-to-refresh action: page 1 again, replacing what is loaded (signed in only).
    QCoro::Task<void> refresh();

    PullToRefresh *refreshArea() const { return m_refresh; }
    ScreenState *state() const { return m_state; }
    NextPageLoader *pages() const { return m_pages; }
    NotificationRowsModel *model() const { return m_model; }
    PageAppBar *appBar() const { return m_bar; }
    // The row widgets, in the model's order (headings and notifications).
    const QList<QWidget *> &rowWidgets() const { return *m_rowWidgets; }
    // The progress bar at the end while a next page loads; the end row holds its room while a
    // page after the last one is announced.
    bool showsEndRow() const;
    bool showsProgress() const;

private:
    QCoro::Task<std::optional<Paging>> fetch(int page, bool isNext);
    void showFailure(const MyResult &result);
    void showMember();
    void showEndRow();
    QWidget *makeRow(int row);
    QCoro::Task<void> open(CustomNotification notification);
    // Changes the loaded notification that `notification` stands for (by id, else by what it
    // says) and groups the list again.
    void change(const CustomNotification &notification, const std::function<void(CustomNotification &)> &edit);

    DataProvider &m_provider;
    NotificationRowsModel *m_model;
    PageAppBar *m_bar = nullptr;
    PullToRefresh *m_refresh = nullptr;
    ScreenState *m_state = nullptr;
    NextPageLoader *m_pages = nullptr;
    QWidget *m_endRow = nullptr;
    LinearProgress *m_progress = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
    screen::RequestSlot m_requests{this};
};
