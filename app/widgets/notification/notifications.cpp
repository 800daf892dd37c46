/*
 * Shows the member's notifications as a paged, refreshable column. Loads go from m_refresh or the
 * scroll end through m_pages to fetch(), which writes the list into DataProvider; the provider's
 * signal then rebuilds m_model, and the row widgets follow the model. Edits such as marking read
 * or expanding take the same way through change(), so the provider's list is the one source and
 * rows are not edited directly. Signing out drops running requests and shows the empty state.
 */
#include "widgets/notification/notifications.h"

#include "components/appBars/pageAppBar.h"
#include "components/lists/followRows.h"
#include "components/lists/nextPageLoader.h"
#include "components/lists/notificationRowsModel.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/linearProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/notification/notificationModal.h"
#include "widgets/notification/notificationTile.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The initializer runs at program start for its side effect, registering the page's maker; the
// value itself carries nothing.
const bool notificationsRegistered = [] {
    registerPage(PageKind::notifications, [] { return new Notifications(DataProvider::required()); });
    return true;
}();

constexpr int notificationsEndRow = 26;
constexpr qreal notificationsProgressHeight = 2.5;
constexpr int notificationsTabBarClearance = 120;  // the root shell's floating tab bar covers the page's foot

// The same notification: by id, else by what it says.
bool sameNotification(const CustomNotification &a, const CustomNotification &b)
{
    // One id is enough to compare by id, so an entry with an id does not match one without, even
    // when their texts are equal.
    if (!a.id.isEmpty() || !b.id.isEmpty()) {
        return a.id == b.id;
    }
    return a.name == b.name && a.content == b.content && a.date == b.date;
}

}  // namespace

Notifications::Notifications(DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_provider(provider), m_model(new NotificationRowsModel(this))
{
    Q_UNUSED(notificationsRegistered);
    setObjectName(u"notifications"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar({.showBackButton = false});
    page->addWidget(m_bar);

    m_refresh = new PullToRefresh([this] { return refresh(); });
    m_refresh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const CentredColumn column = centredColumn({.bottom = notificationsTabBarClearance, .spacing = 0});
    QVBoxLayout *columnLayout = column.rows;
    auto *rows = new QVBoxLayout;
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    columnLayout->addLayout(rows);
    m_endRow = new QWidget;
    m_endRow->setFixedHeight(notificationsEndRow);
    auto *endLayout = new QVBoxLayout(m_endRow);
    endLayout->setContentsMargins(0, 0, 0, 0);
    // The bar's width follows the screen's smaller side: 440 gives 200.
    m_progress = new LinearProgress(Utils::screenMinSize() / 2.2, notificationsProgressHeight, kitColors::accent);
    endLayout->addWidget(m_progress, 0, Qt::AlignCenter);
    columnLayout->addWidget(m_endRow);
    columnLayout->addStretch(1);
    m_refresh->setWidget(column.body);
    // The state's action goes through the pull area, as a pull by hand does, and so ends in
    // refresh() too.
    m_state = new ScreenState(m_refresh, [this] { m_refresh->refresh(); });
    page->addWidget(m_state, 1);

    m_pages = new NextPageLoader([this](int number, bool isNext) { return fetch(number, isNext); }, this);
    m_pages->follow(m_refresh);
    connect(m_pages, &NextPageLoader::endChanged, this, &Notifications::showEndRow);
    m_rowWidgets = lists::followRowsInColumn(m_model, rows, this, [this](int row) { return makeRow(row); });
    // The end row is updated after the model, because the progress bar depends on the row count.
    screen::bind(this, &m_provider, &DataProvider::notificationsChanged, [this] {
        m_model->assign(NotificationRowsModel::rowsOf(m_provider.notificationGroups()));
        showEndRow();
    });
    screen::bind(this, &m_provider, &DataProvider::memberChanged, [this] { showMember(); });
    screen::translated(this, [this] { m_bar->setTitle(Lang::get(u"notification"_s).toUpper()); });
    // The first visit loads after the first frame; a later one shows what is loaded.
    QTimer::singleShot(0, this, [this] {
        // Checked when the timer fires, not in the constructor, so a sign-in or a load in between
        // counts.
        if (Member::isLoggedIn() && m_provider.notifications().isEmpty()) {
            m_refresh->refresh();
        }
    });
}

QCoro::Task<void> Notifications::refresh()
{
    if (!Member::isLoggedIn()) {
        co_return;
    }
    co_await m_pages->reload();
}

// Gives the page's paging on success and nullopt when signed out, superseded or failed. Page 1 and
// later pages share this path; isNext decides whether the answer replaces or extends the list.
QCoro::Task<std::optional<Paging>> Notifications::fetch(int page, bool isNext)
{
    if (!Member::isLoggedIn()) {
        co_return std::nullopt;
    }
    // The page number is captured by value, as the request may be started after this line.
    const auto request = [page] { return CustomNotificationPaging::request(page); };
    // A reload drops a next page still on its way; a next page runs beside what shows.
    std::optional<MyResult> answer;
    if (isNext) {
        answer = co_await m_requests.runBeside(request);
    } else {
        answer = co_await m_requests.run(request);
    }
    // No answer means the request was dropped, which is not a failure, so no message is shown.
    if (!answer) {
        co_return std::nullopt;
    }
    if (!answer->status) {
        showFailure(*answer);
        co_return std::nullopt;
    }
    // A reply with a good status can still fail to parse; it is then reported like a failed
    // request and the loaded list stays as it was.
    const Parsed<CustomNotificationPaging> paging = dataToCustomNotificationPaging(*answer);
    if (!paging) {
        showFailure(MyResult::error(paging.error().message()));
        co_return std::nullopt;
    }
    // The list is read after the await, so a next page is added to what is loaded now, including
    // rows marked read meanwhile. With 20 loaded, a next page of 20 makes 40; a reload starts from
    // an empty list.
    QList<CustomNotification> list = isNext ? m_provider.notifications() : QList<CustomNotification>();
    list.append(paging->items);
    m_provider.setNotifications(std::move(list));
    // Brings the content back when an earlier load had left the error on the page.
    m_state->showContent();
    co_return paging->paging;
}

// The model's row count decides the place: an error page would hide rows that are still good to
// read.
void Notifications::showFailure(const MyResult &result)
{
    if (m_model->rowCount() == 0) {
        m_state->showError(result.messageWS());
    } else {
        SnackBar::show(this, result.messageWS());
    }
}

void Notifications::showMember()
{
    if (!Member::isLoggedIn()) {
        // Forgets running requests first, so a late answer does not fill the list after sign-out.
        m_requests.forget();
        m_state->showEmpty();
    } else if (m_state->phase() == ScreenState::Phase::empty) {
        // Only the empty phase is left on sign-in; an error or a load in progress keeps its own
        // state.
        m_state->showContent();
    }
}

bool Notifications::showsEndRow() const
{
    // isHidden() reads the widget's own flag, so the answer holds even while the page itself is
    // not on screen; isVisible() would be false then.
    return !m_endRow->isHidden();
}

bool Notifications::showsProgress() const
{
    return showsEndRow() && !m_progress->isHidden();
}

// The row keeps its fixed height while more pages exist, so the column does not jump when the bar
// appears. The bar also needs rows above it, so a load over an empty list does not show it.
void Notifications::showEndRow()
{
    m_endRow->setVisible(m_pages->hasMore());
    m_progress->setVisible(m_pages->isLoadingMore() && m_model->rowCount() > 0);
}

// A record without a notification is a group heading; the others become tiles.
QWidget *Notifications::makeRow(int row)
{
    const NotificationRow &record = m_model->record(row);
    if (!record.notification) {
        auto *heading = new MyText(record.group.toUpper(), {.fontWeight = QFont::Bold, .fontSize = 12, .lineHeight = 32});
        heading->setObjectName(u"notificationGroup"_s);
        return heading;
    }
    // Copied, because the handlers below outlive this call and the model's record may be replaced
    // by the next assign().
    const CustomNotification notification = *record.notification;
    return notificationTile(notification,
                            {.onTap = [this, notification] { detached(open(notification), this); },
                             .onDateTap = [this, notification] {
                                 // After the tap: the row is made anew, and the tapped line with it.
                                 QTimer::singleShot(0, this, [this, notification] {
                                     // The entry is found again by identity rather than by row,
                                     // since the list may have changed before the timer fires.
                                     change(notification, [](CustomNotification &held) { held.isExpanded = !held.isExpanded; });
                                 });
                             }});
}

QCoro::Task<void> Notifications::open(CustomNotification notification)
{
    // The page can be gone before the read request is answered or the sheet closes, so the
    // callback goes through a guarded pointer.
    const QPointer<Notifications> self(this);
    std::function<void()> markRead = [self, notification] {
        if (self) {
            self->change(notification, [](CustomNotification &held) { held.isRead = true; });
        }
    };
    QCoro::Task<void> showing = notificationModal::notificationModal(notification, std::move(markRead));
    co_await std::move(showing);
}

// Edits a copy of the list and sets it back as a whole, which leads to the regrouping. If the list
// holds the same notification twice, both are edited; without a match it is set back as it was.
void Notifications::change(const CustomNotification &notification,
                           const std::function<void(CustomNotification &)> &edit)
{
    QList<CustomNotification> list = m_provider.notifications();
    for (CustomNotification &held : list) {
        if (sameNotification(held, notification)) {
            edit(held);
        }
    }
    m_provider.setNotifications(std::move(list));
}
