/*
 * Keeps a list page in step with its records: refresh awaits the derived request, hands a
 * successful answer to take, and showRows draws what shownRows gives or the empty text. Opened
 * pages and sent changes both lead back to reload when there may be something new to read.
 * m_loaded holds back drawing until a first load has ended.
 */
#include "widgets/loyalty/loyaltyList.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

LoyaltyList::LoyaltyList(const Keys &keys, QWidget *parent)
    : StaffList(PageAppBarOptions{}, keys.swipeToDelete, parent), m_keys(keys)
{
    m_add = new MyIconButton({.icon = Icons::plus, .iconSize = 20, .padding = QMargins(12, 12, 12, 12),
                              .onTap = [this] { openNew(); }});
    m_add->setObjectName(u"loyaltyAdd"_s);
    appBar()->setActions({m_add});
    m_empty = new MyText(QString(), {.textAlign = Qt::AlignHCenter});
    m_empty->setObjectName(u"loyaltyEmpty"_s);
    m_empty->setContentsMargins(16, 48, 16, 0);
    m_empty->hide();
    column()->insertWidget(rowsIndex() + 1, m_empty);
    state()->showLoading();
    screen::translated(this, [this] {
        appBar()->setTitle(Lang::get(m_keys.title));
        m_add->setAccessibleName(Lang::get(u"add_register"_s));
        m_empty->setText(Lang::get(m_keys.empty));
        // Before the first load has ended this does nothing, so the loading state stays and the
        // empty text is not shown too early.
        showRows();
    });
}

QString LoyaltyList::deleteQuestionKey() const
{
    return u"be_sure_to_delete"_s;
}

QCoro::Task<void> LoyaltyList::refresh()
{
    const auto load = [this] { return request(); };
    const std::optional<MyResult> result = co_await m_requests.run(load);
    if (!result) {
        co_return;  // closed, or a newer load took over
    }
    // Both sources of failure end in one optional: the request's own message, or the one take
    // returns when the records cannot be read.
    const std::optional<QString> failure = result->status ? take(*result) : std::optional(result->messageWS());
    // Set after a failed load too, so the page leaves its loading state and shows whatever rows it
    // still has.
    m_loaded = true;
    showRows();
    if (failure) {
        // Started on its own, so refresh ends without waiting for the reader to close the dialog.
        detached(showInfoDialog(*failure), this);
    }
}

void LoyaltyList::showRows()
{
    if (!m_loaded) {
        return;
    }
    const QList<StaffRow> shown = shownRows();
    rows()->assign(shown);
    m_empty->setVisible(shown.isEmpty());
    state()->showContent();
}

void LoyaltyList::openPage(QWidget *page)
{
    detached(pushAndReload(page), this);
}

QCoro::Task<void> LoyaltyList::pushAndReload(QWidget *page)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        // Without a navigator nobody would take over the page, so it is deleted here.
        delete page;
        co_return;
    }
    const QPointer<LoyaltyList> self(this);
    // A create of the page's that may have landed shows in the list at once.
    const QMetaObject::Connection landed =
        connect(uncertainCreates(), &UncertainCreates::mayHaveLanded, this, [this] { reload(); });
    const QVariant answer = co_await navigator->push(page);
    // The connection lasts only while the page is open; otherwise each visit would add one more
    // reload per signal. If the list is gone, Qt has already dropped it and this call does
    // nothing.
    QObject::disconnect(landed);
    if (self && answer.toString() == u"refresh") {
        reload();
    }
}

QCoro::Task<void> LoyaltyList::change(std::function<QCoro::Task<MyResult>()> send)
{
    const QPointer<LoyaltyList> self(this);
    const MyResult result = co_await send();
    if (!self) {
        co_return;
    }
    // A change whose answer never came shows at once as the back office keeps it.
    if (result.status || result.mayHaveLanded) {
        reload();
    }
    // The reload has been started by now, so the rows can renew themselves behind the message.
    if (!result.status) {
        co_await showInfoDialog(result.messageWS());
    }
}
