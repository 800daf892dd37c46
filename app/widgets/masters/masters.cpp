#include "widgets/masters/masters.h"

#include "components/appBars/searchAppBar.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/screen.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/linearProgress.h"
#include "components/widgets/pullToRefresh.h"
#include "core/metrics.h"
#include "core/utils.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "shell/lateScreens.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal mastersEndSpace = 26.5;
constexpr qreal mastersProgressHeight = 2.5;

}  // namespace

Masters::Masters(QWidget *parent)
    : QWidget(parent), m_provider(DataProvider::current()),
      m_searchBar(new SearchAppBar({.onChanged =
                                        [this](const QString &) {
                                            // Whichever of the field's signals comes first, the
                                            // new text empties the list before the fetch.
                                            searchControllerListener();
                                            detached(fetch(), this);
                                        },
                                    .onClear = [this] { clearSearch(); }})),
      m_refresh(new PullToRefresh([this] { return refresh(); })), m_rows(new QVBoxLayout),
      m_endRow(new QWidget)
{
    setObjectName(u"Masters"_s);
    // Every change of the text, typed or cleared.
    connect(m_searchBar->field(), &QLineEdit::textChanged, this, [this] { searchControllerListener(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_searchBar);
    layout->addWidget(m_refresh, 1);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 16, 0, int(utils::getSafeBottomHeight(this)) + 96);
    column->setSpacing(0);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addLayout(m_rows);
    auto *endLayout = new QVBoxLayout(m_endRow);
    endLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_endRow);
    column->addStretch(1);
    m_refresh->setWidgetResizable(true);
    m_refresh->setWidget(body);
    // A tap outside the rows takes the focus from the search field.
    body->installEventFilter(this);
    connect(m_refresh->verticalScrollBar(), &QScrollBar::valueChanged, this, &Masters::scrolled);

    if (m_provider) {
        screen::bind(this, m_provider.data(), &DataProvider::homeChanged, [this] { showRows(); });
    }
    QTimer::singleShot(0, m_refresh, [refresh = m_refresh] { refresh->refresh(); });
}

Masters::~Masters() = default;

QList<DefaultTile *> Masters::rows() const
{
    return m_tiles;
}

QCoro::Task<void> Masters::refresh()
{
    m_page = 1;
    co_await fetch(false);
}

QCoro::Task<void> Masters::fetch(bool isNext)
{
    QPointer<Masters> self(this);
    if (isNext && m_page < m_paging.totalPages) {
        ++m_page;
    }
    co_await fetchRequest(isNext);
    if (!self) {
        co_return;
    }
    m_atEnd = false;
    showEndRow();
}

QCoro::Task<void> Masters::fetchRequest(bool isAdd)
{
    QPointer<Masters> self(this);
    if (!isAdd) {
        ++m_generation;  // the list is replaced: what earlier requests bring is out of date
    }
    const int generation = m_generation;
    const int page = m_page;
    const QString search = m_searchText;
    const MyResult result = co_await MasterPublicPaging::request(page, search);
    if (!self || !m_provider || generation != m_generation || !result.status) {
        co_return;
    }
    Parsed<MasterPublicPaging> answer = dataToMasterPublicPaging(result);
    if (!answer) {
        qWarning("Masters: unreadable business list: %s", qPrintable(answer.error().message()));
        co_return;
    }
    QList<MasterPublic> list = isAdd ? m_provider->publicMasters() : QList<MasterPublic>();
    for (const MasterPublic &master : std::as_const(answer->items)) {
        const bool listed = isAdd && std::any_of(list.cbegin(), list.cend(), [&master](const MasterPublic &held) {
                                return held.id == master.id;
                            });
        if (!listed) {
            list.append(master);
        }
    }
    m_paging = answer->paging;
    m_provider->setPublicMasters(std::move(list));
}

void Masters::searchControllerListener()
{
    const QString text = m_searchBar->field()->text();
    if (text == m_searchText) {
        return;
    }
    m_searchText = text;
    m_page = 1;
    m_paging.totalPages = 1;
    ++m_generation;
    if (m_provider) {
        m_provider->setPublicMasters({});
    }
}

void Masters::clearSearch()
{
    m_page = 1;
    m_searchBar->field()->clear();
    detached(fetch(), this);
    m_searchBar->field()->setFocus();
}

void Masters::scrolled(int value)
{
    const int end = m_refresh->verticalScrollBar()->maximum();
    if (m_atEnd && value < end) {
        m_atEnd = false;
    } else if (!m_atEnd) {
        m_atEnd = value >= end;
    }
    showEndRow();
    if (value == end) {
        detached(fetch(), this);
    }
}

bool Masters::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched == m_refresh->widget()) {
        if (QWidget *focus = focusWidget()) {
            focus->clearFocus();
        }
        if (!m_searchText.isEmpty()) {
            detached(fetch(), this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Masters::showRows()
{
    const QList<MasterPublic> &masters = m_provider->publicMasters();
    QStringList ids;
    for (const MasterPublic &master : masters) {
        ids.append(master.id.value_or(QString()));
    }
    // A longer list that begins with the rows shown only adds rows.
    if (ids.mid(0, m_shownIds.size()) != m_shownIds) {
        qDeleteAll(m_tiles);
        m_tiles.clear();
        m_shownIds.clear();
    }
    for (qsizetype i = m_shownIds.size(); i < masters.size(); ++i) {
        const MasterPublic master = masters.at(i);
        auto *tile = new DefaultTile({.leadingType = LeadingType::networkImage,
                                      .image = master.logoUrl.value_or(QString()),
                                      .title = master.name.value_or(QString()),
                                      .subTitle = master.hint.value_or(QString()),
                                      .hint = master.times(),
                                      .onTap = [this, master] { detached(openMaster(master), this); }});
        m_rows->addWidget(tile);
        m_tiles.append(tile);
    }
    m_shownIds = ids;
    showEndRow();
}

void Masters::showEndRow()
{
    QLayout *layout = m_endRow->layout();
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const bool more = m_page < m_paging.totalPages;
    m_endRow->setVisible(more);
    if (!more) {
        return;
    }
    if (m_atEnd && !m_tiles.isEmpty()) {
        auto *progress = new LinearProgress(Utils::screenMinSize() / 2.2, mastersProgressHeight, kitColors::accent);
        layout->addWidget(progress);
        layout->setAlignment(progress, Qt::AlignHCenter);
        m_endRow->setFixedHeight(qRound(mastersEndSpace));
    } else {
        m_endRow->setFixedHeight(qRound(mastersEndSpace));
    }
}

QCoro::Task<void> Masters::openMaster(MasterPublic master)
{
    QPointer<Masters> self(this);
    const QString id = master.id.value_or(QString());
    const auto request = [id] { return Branch::requestBranches(id); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    const Parsed<QList<Branch>> branches = dataToBranches(result);
    if (!branches || branches->isEmpty()) {
        co_return;
    }
    if (branches->size() == 1) {
        const QString branchId = branches->first().id;
        co_await openPickupMenu(branchId);
        co_return;
    }
    const QString name = master.name.value_or(QString());
    QCoro::Task<void> choosing = branchesModal(id, *branches, name);
    co_await std::move(choosing);
}
