/*
 * Lays out the page and keeps one widget per model row. Loads run through the pull area, which
 * calls the derived class's refresh(); that fills the model, and the column follows by building
 * rows with makeRow. Taps and confirmed deletes go back to the derived class with the row's id.
 */
#include "widgets/common/staff/staffList.h"

#include "components/appBars/pageAppBar.h"
#include "components/lists/followRows.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/pullToRefresh.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/common/staff/staffRowsModel.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

StaffList::StaffList(const PageAppBarOptions &bar, bool swipeToDelete, QWidget *parent)
    : QWidget(parent), m_swipeToDelete(swipeToDelete)
{
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new PageAppBar(bar);
    page->addWidget(m_appBar);

    auto *content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(0, 0, 0, 24);
    m_column->setSpacing(0);
    m_rowsBox = new QWidget;
    auto *rowsColumn = new QVBoxLayout(m_rowsBox);
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    m_column->addWidget(m_rowsBox);
    m_column->addStretch();
    // refresh() is pure virtual here, so it must not run before the derived constructor is done.
    // The zero timer at the end ensures this for the first load, as it fires only from the event
    // loop.
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    page->addWidget(m_pull, 1);

    m_rows = new StaffRowsModel(this);
    // Rows may enter the model only after this assignment, because makeRow copies m_rowWidgets
    // into each swipeable row.
    m_rowWidgets = lists::followRowsInColumn(m_rows, rowsColumn, this, [this](int row) { return makeRow(row); });
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

QWidget *StaffList::rowWidget(const QString &id) const
{
    // An unknown id gives a negative row; a row that has no widget yet gives null through value().
    const int row = m_rows->rowOf(id);
    return row >= 0 ? m_rowWidgets->value(row) : nullptr;
}

void StaffList::reload()
{
    m_pull->reload();
}

// Does nothing by default, so lists without swiping need not override it; a list that turns
// swiping on has to.
void StaffList::deleteRow(const QString &)
{
}

QString StaffList::deleteQuestionKey() const
{
    return u"be_sure_to_remove"_s;
}

// Looked up on each call because widgets put above shift it: with two headers inserted it is 2.
int StaffList::rowsIndex() const
{
    return m_column->indexOf(m_rowsBox);
}

QWidget *StaffList::makeRow(int row)
{
    const QModelIndex index = m_rows->index(row);
    // The handlers keep the id and not the row number, which could point at another record once
    // rows are added or removed.
    const QString id = m_rows->record(row).id;
    const QString subTitle = index.data(StaffRowsModel::SubTitleRole).toString();
    DefaultTile *tile = fixedTilesModal::customTile(
        index.data().toString(), [this, id] { openRow(id); },
        subTitle.isEmpty() ? std::nullopt : std::optional(subTitle),
        index.data(StaffRowsModel::TrailingRole).toString(), index.data(StaffRowsModel::LeadingRole).toString(),
        index.data(StaffRowsModel::LeadingIconRole).value<QChar>());
    tile->setObjectName(u"row-"_s + id);
    if (!m_swipeToDelete) {
        return tile;
    }
    auto *swiped = new SlidableDeleteTile(tile, [this, id] { deleteRow(id); },
                                          {.actionShare = actionShare, .questionKey = deleteQuestionKey()});
    swiped->setObjectName(u"swipe-"_s + id);
    // The shared list is read when a row opens, so rows built later than this one are closed as
    // well.
    swiped->closeOthersOnOpen([rows = m_rowWidgets] { return *rows; });
    return swiped;
}
