/*
 * Shows the help topics held by the provider and fetches them again on request. refresh() writes
 * the fetched topics to the provider, whose change signal refills the model, and the column of
 * rows follows the model through makeRow(). The rows are therefore never filled straight from an
 * answer.
 */
#include "widgets/settings/support.h"

#include "components/appBars/pageAppBar.h"
#include "components/lists/followRows.h"
#include "components/lists/helpTopicsModel.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/settings/supportDetail.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

Support::Support(DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_provider(provider), m_model(new HelpTopicsModel(this))
{
    setObjectName(u"support"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar;
    page->addWidget(m_bar);
    m_refresh = new PullToRefresh([this] { return refresh(); });
    m_refresh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const CentredColumn column = centredColumn();
    QVBoxLayout *rows = column.rows;
    rows->addStretch(1);
    m_refresh->setWidget(column.body);
    m_state = new ScreenState(m_refresh, [this] { m_refresh->refresh(); });
    page->addWidget(m_state, 1);

    m_rowWidgets = lists::followRowsInColumn(m_model, rows, this, [this](int row) { return makeRow(row); });
    screen::bind(this, &m_provider, &DataProvider::helpsChanged,
                 [this] { m_model->assign(HelpTopicsModel::placed(m_provider.helps())); });
    screen::translated(this, [this] { m_bar->setTitle(Lang::get(u"support"_s).toUpper()); });
    // Asked once while nothing is held; a later visit shows what is.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop once the constructor has returned, and not at all if the page
        // is destroyed first, because the page is the timer's context.
        if (m_provider.helps().isEmpty()) {
            m_refresh->refresh();
        }
    });
}

QCoro::Task<void> Support::refresh()
{
    const auto request = [] { return Help::request(); };
    const std::optional<MyResult> answer = co_await m_requests.run(request);
    // Without an answer the method ends before it touches any member.
    if (!answer) {
        co_return;
    }
    if (!answer->status) {
        // A failed request leaves the held topics in place. The flag tells whether there are rows
        // to show: true with three old topics, false with none.
        m_state->showLoaded(m_model->rowCount() > 0);
        co_return;
    }
    Parsed<QList<Help>> topics = dataToHelps(*answer);
    if (!topics) {
        qWarning("Support: unreadable help topics: %s", qPrintable(topics.error().message()));
        m_state->showLoaded(m_model->rowCount() > 0);
        co_return;
    }
    // Stored before the count is read: the model takes its topics from the provider, so counting
    // first would judge the old list.
    m_provider.setHelps(std::move(topics).value());
    m_state->showLoaded(m_model->rowCount() > 0);
}

QWidget *Support::makeRow(int row)
{
    // The tap handler keeps its own copy of the topic, so it does not depend on the model's record
    // staying in place.
    const Help topic = m_model->record(row).second;
    return new DefaultTile({.title = topic.name,
                            .borderRadius = {8, 8, 8, 8},
                            .onTap = [topic] {
                                if (Navigator *navigator = Navigator::root()) {
                                    detached(navigator->push(new SupportDetail(topic)), navigator);
                                }
                            },
                            .showTrailingIcon = true});
}
