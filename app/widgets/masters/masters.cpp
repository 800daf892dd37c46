/*
 * Shows a paged, searchable list whose rows travel one way: fetchRequest() puts the loaded records
 * into the provider, the provider's signal assigns them to the model, and the model's row changes
 * make insertTiles(), removeTiles() and redrawTiles() edit the widgets. Nothing else touches the
 * tiles, so m_tiles and the layout keep the model's order. Scrolling to the end, a new text and a
 * pull to refresh all lead to fetch(), which chooses the page from m_page and m_paging. Coroutines
 * check that the screen still exists after each wait before using its members.
 */
#include "widgets/masters/masters.h"

#include "components/appBars/searchAppBar.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/lists/followRows.h"
#include "components/lists/publicMastersModel.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/linearProgress.h"
#include "components/widgets/pullToRefresh.h"
#include "core/metrics.h"
#include "core/utils.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "widgets/menu/menuOpeners.h"
#include "widgets/restaurant/restaurantOpeners.h"

#include <QEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal mastersEndSpace = 26.5;
constexpr qreal mastersProgressHeight = 2.5;

}  // namespace

Masters::Masters(DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_provider(provider), m_model(new PublicMastersModel(this)),
      m_searchBar(new SearchAppBar({.onChanged =
                                        [this](const QString &) {
                                            // Whichever of the field's signals comes first, the
                                            // new text empties the list before the fetch.
                                            searchControllerListener();
                                            // The listener has just set page and total to 1, so
                                            // this asks for page 1 of the new text.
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
    // The retry goes through the pull-to-refresh area, so it takes the same path as a pull.
    m_state = new ScreenState(m_refresh, [this] { m_refresh->refresh(); });
    layout->addWidget(m_state, 1);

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

    // Connected before the provider is bound below, so that rows the provider already holds are
    // turned into tiles too.
    lists::followRows(m_model, this, [this](int first, int last) { insertTiles(first, last); },
                      [this](int first, int last) { removeTiles(first, last); },
                      [this](int first, int last) { redrawTiles(first, last); });
    screen::bind(this, &m_provider, &DataProvider::publicMastersChanged,
                 [this] { m_model->assign(m_provider.publicMasters()); });
    // Waits for the event loop, so the first load starts after the constructor is done; with
    // m_refresh as context, the call is dropped if the area is deleted first.
    QTimer::singleShot(0, m_refresh, [refresh = m_refresh] { refresh->refresh(); });
}

Masters::~Masters() = default;

QList<DefaultTile *> Masters::rows() const
{
    return m_tiles;
}

QCoro::Task<void> Masters::refresh()
{
    // Page 1 is set before the fetch, and false makes the answer replace the list instead of
    // adding to it.
    m_page = 1;
    co_await fetch(false);
}

QCoro::Task<void> Masters::fetch(bool isNext)
{
    QPointer<Masters> self(this);
    // On page 2 of 3 this moves to 3; on page 3 of 3 it stays and asks for 3 again, where rows
    // already listed are skipped.
    if (isNext && m_page < m_paging.totalPages) {
        ++m_page;
    }
    co_await fetchRequest(isNext);
    if (!self) {
        co_return;
    }
    // The end mark is dropped after each load, which hides the progress line until the list is
    // scrolled to its end again.
    m_atEnd = false;
    showEndRow();
}

QCoro::Task<void> Masters::fetchRequest(bool isAdd)
{
    // Page and text are copied now, because typing or another fetch can change the members while
    // the request runs.
    const int page = m_page;
    const QString search = m_searchText;
    const auto request = [page, search] { return MasterPublicPaging::request(page, search); };
    // A list-replacing load drops what earlier requests bring; a next page runs beside them.
    std::optional<MyResult> answer;
    if (isAdd) {
        answer = co_await m_requests.runBeside(request);
    } else {
        answer = co_await m_requests.run(request);
    }
    // No answer means the request was dropped for a newer one or a new text; rows and state now
    // belong to that one.
    if (!answer) {
        co_return;
    }
    const MyResult &result = *answer;
    // A failed load leaves the paging and the provider's rows as they were.
    if (!result.status) {
        showLoaded(result);
        co_return;
    }
    Parsed<MasterPublicPaging> paging = dataToMasterPublicPaging(result);
    if (!paging) {
        qWarning("Masters: unreadable business list: %s", qPrintable(paging.error().message()));
        showLoaded(MyResult::error(paging.error().message()));
        co_return;
    }
    // The held rows are read after the wait, so pages that arrived meanwhile are kept.
    QList<MasterPublic> list = isAdd ? m_provider.publicMasters() : QList<MasterPublic>();
    for (const MasterPublic &master : std::as_const(paging->items)) {
        // Entries can shift between pages while the user scrolls, so a business already held is
        // not added twice. Example: held ids A, B and a page with B, C give A, B, C.
        const bool listed = isAdd && std::any_of(list.cbegin(), list.cend(), [&master](const MasterPublic &held) {
                                return held.id == master.id;
                            });
        if (!listed) {
            list.append(master);
        }
    }
    // Set before the provider's list, since the row changes that follow call showEndRow(), which
    // reads the new total.
    m_paging = paging->paging;
    m_provider.setPublicMasters(std::move(list));
    // Comes after the list is stored, because it decides by the model's row count.
    showLoaded(result);
}

void Masters::searchControllerListener()
{
    const QString text = m_searchBar->field()->text();
    // The field's own signal and the search bar's callback both arrive here; the second finds the
    // text unchanged and must not empty the list again.
    if (text == m_searchText) {
        return;
    }
    m_searchText = text;
    m_page = 1;
    // With page and total both at 1, the next fetch() cannot step forward and loads the first
    // page.
    m_paging.totalPages = 1;
    // Answers for the old text must not land in the list that is emptied below.
    m_requests.forget();
    m_provider.setPublicMasters({});
}

void Masters::clearSearch()
{
    m_page = 1;
    // When there was text, clearing it emits textChanged at once, so the listener has already
    // emptied the list before the fetch below.
    m_searchBar->field()->clear();
    detached(fetch(), this);
    m_searchBar->field()->setFocus();
}

void Masters::scrolled(int value)
{
    const int end = m_refresh->verticalScrollBar()->maximum();
    // With a maximum of 900, reaching 900 sets the mark and moving back to 880 drops it.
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
        // With a search text in force, a tap on the body also asks for the next page, or for the
        // last one again.
        if (!m_searchText.isEmpty()) {
            detached(fetch(), this);
        }
    }
    // The press is passed on, so the body still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

DefaultTile *Masters::makeTile(int row) const
{
    // A copy, since the tap callback keeps the record for as long as the tile lives, whatever the
    // model holds by then.
    const MasterPublic master = m_model->record(row);
    Masters *self = const_cast<Masters *>(this);
    return new DefaultTile({.leadingType = LeadingType::networkImage,
                            .image = master.logoUrl.value_or(QString()),
                            .title = master.name.value_or(QString()),
                            .subTitle = master.hint.value_or(QString()),
                            .hint = master.times(),
                            .onTap = [self, master] { detached(self->openMaster(master), self); }});
}

void Masters::insertTiles(int first, int last)
{
    // Going upwards, each row's index is already right when it is inserted; the layout and m_tiles
    // must get the same index.
    for (int row = first; row <= last; ++row) {
        DefaultTile *tile = makeTile(row);
        m_rows->insertWidget(row, tile);
        m_tiles.insert(row, tile);
    }
    showEndRow();
}

void Masters::removeTiles(int first, int last)
{
    // Backwards, so the indexes still to be removed do not shift: for 2 to 4 it takes 4, 3, 2.
    // Deleting a tile also takes it out of the layout.
    for (int row = last; row >= first; --row) {
        delete m_tiles.takeAt(row);
    }
    showEndRow();
}

// A business whose record changed gets its row anew (it happens when a page repeats it).
void Masters::redrawTiles(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        DefaultTile *tile = makeTile(row);
        m_rows->replaceWidget(m_tiles.at(row), tile);
        delete m_tiles.at(row);
        m_tiles[row] = tile;
    }
}

void Masters::showLoaded(const MyResult &result)
{
    // Rows win over a failure: when a next page fails, the list stays and no error replaces it.
    if (m_model->rowCount() > 0) {
        m_state->showContent();
    } else if (!result.status) {
        m_state->showError(result.messageWS());
    } else {
        m_state->showEmpty();
    }
}

void Masters::showEndRow()
{
    // Page 1 of 2 keeps the end row visible, and page 2 of 2 hides it.
    const bool more = m_page < m_paging.totalPages;
    m_endRow->setVisible(more);
    // The line is made on the first call and only shown or hidden after that; the row's fixed
    // height keeps the list from jumping when it appears.
    if (!m_progress) {
        m_progress = new LinearProgress(Utils::screenMinSize() / 2.2, mastersProgressHeight, kitColors::accent);
        m_endRow->layout()->addWidget(m_progress);
        m_endRow->layout()->setAlignment(m_progress, Qt::AlignHCenter);
        m_endRow->setFixedHeight(qRound(mastersEndSpace));
    }
    m_progress->setVisible(more && m_atEnd && !m_tiles.isEmpty());
}

QCoro::Task<void> Masters::openMaster(MasterPublic master)
{
    QPointer<Masters> self(this);
    const QString id = master.id.value_or(QString());
    const auto request = [id] { return Branch::requestBranches(id); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // A failed request ends here without opening anything.
    if (!self || !result.status) {
        co_return;
    }
    const Parsed<QList<Branch>> branches = dataToBranches(result);
    if (!branches || branches->isEmpty()) {
        co_return;
    }
    // A single branch leaves nothing to choose, so its menu opens directly.
    if (branches->size() == 1) {
        const QString branchId = branches->first().id;
        co_await openPickupMenu(branchId);
        co_return;
    }
    const QString name = master.name.value_or(QString());
    BranchesModalOptions options;
    options.branches = *branches;
    options.isShowCreateButton = false;
    options.isShowMenu = true;
    options.isShowTimes = true;
    options.subTitle = name;
    QCoro::Task<std::optional<Branch>> choosing = branchesModal(id, std::move(options), m_provider);
    co_await std::move(choosing);
}
