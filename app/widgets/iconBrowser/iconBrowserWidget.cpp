/*
 * Shows the icon font's glyphs in a grid that follows the search field. A change of text reaches
 * searchControllerListener, which swaps the list inside IconGridModel; the grid, searched() and
 * showName() read that one list, so a row means the same glyph to all of them. eventFilter watches
 * the grid's viewport and has layOutColumns work out the cells again when its size changes.
 */
#include "widgets/iconBrowser/iconBrowserWidget.h"

#include "components/appBars/searchAppBar.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/textfields/myTextField.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int iconCellWidth = 56;
constexpr int iconGridGap = 4;
constexpr qreal iconGlyphSize = 24;

}  // namespace

// The glyphs of the current search, one row each: the glyph as text in the icon font, its name
// for tool tips and screen readers.
class IconGridModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // The reference shows the new entries after the next setItems, so a caller that wants to keep
    // the old ones must copy them, as searched() does.
    const QList<MyIconItem> &items() const { return m_items; }
    void setItems(QList<MyIconItem> items)
    {
        // The list may change only between these two calls: the reset makes the view drop its
        // indexes, which could point past the end of a shorter result.
        beginResetModel();
        m_items = std::move(items);
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // The list is flat, so a valid parent, being a glyph, has no rows of its own.
        return parent.isValid() ? 0 : int(m_items.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_items.size()) {
            return {};
        }
        const MyIconItem &item = m_items.at(index.row());
        switch (role) {
        case Qt::DisplayRole: return item.glyph();
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole: return item.name;
        case Qt::FontRole: return Icons::kelmFont(iconGlyphSize);
        case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
        default: return {};
        }
    }

private:
    QList<MyIconItem> m_items;
};

IconBrowserWidget::IconBrowserWidget(QWidget *parent)
    : QWidget(parent), m_grid(new QListView), m_model(new IconGridModel(this))
{
    setObjectName(u"IconBrowserWidget"_s);
    // The bar must exist before the connect below, because searchField() goes through it.
    // onChanged stays empty since the field's textChanged signal does that work; clearing the
    // field emits it too, so onClear need not restore the full list itself.
    m_searchBar = new SearchAppBar({.onChanged = [](const QString &) {},
                                    .onClear =
                                        [this] {
                                            searchField()->clear();
                                            searchField()->setFocus();
                                        },
                                    .inputMargin = QMargins()});
    connect(searchField(), &QLineEdit::textChanged, this, [this] { searchControllerListener(); });

    m_model->setItems(iconBrowserItems());
    m_grid->setModel(m_model);
    m_grid->setViewMode(QListView::IconMode);
    m_grid->setResizeMode(QListView::Adjust);
    m_grid->setMovement(QListView::Static);
    m_grid->setUniformItemSizes(true);
    m_grid->setFrameShape(QFrame::NoFrame);
    // A bar that came and went with the number of results could change the viewport's width, and
    // with it the cells, while the user types.
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_grid->setAccessibleName(u"Icons"_s);
    m_grid->viewport()->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    connect(m_grid, &QListView::clicked, this, [this](const QModelIndex &index) { showName(index.row()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_searchBar);
    auto *gridBox = new QVBoxLayout;
    gridBox->setContentsMargins(iconGridGap, iconGridGap, iconGridGap, iconGridGap);
    gridBox->addWidget(m_grid);
    layout->addLayout(gridBox, 1);
}

QList<MyIconItem> IconBrowserWidget::searched() const
{
    return m_model->items();
}

MyTextField *IconBrowserWidget::searchField() const
{
    return m_searchBar->field();
}

void IconBrowserWidget::searchControllerListener()
{
    const QString text = searchField()->text();
    // m_search starts empty, which matches the full list set in the constructor. Equal text
    // returns early and spares the grid a reset.
    if (text == m_search) {
        return;
    }
    m_search = text;
    m_model->setItems(text.isEmpty() ? iconBrowserItems() : searchIconItems(text));
}

void IconBrowserWidget::showName(int row)
{
    // The same list the grid draws, so under a search the dialog names the glyph tapped.
    const QList<MyIconItem> &items = m_model->items();
    if (row < 0 || row >= items.size()) {
        return;
    }
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->pushDialog(new MyAlertDialog(items.at(row).name, QString())), navigator);
    }
}

bool IconBrowserWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid->viewport() && event->type() == QEvent::Resize) {
        layOutColumns();
    }
    // The event goes on to the base class after the columns are set, so the viewport still handles
    // its own resize.
    return QWidget::eventFilter(watched, event);
}

void IconBrowserWidget::layOutColumns()
{
    // max(1, width / 56) columns sharing the row, 4 between them.
    const int columns = std::max(1, width() / iconCellWidth);
    // The columns are counted from the whole page but share the narrower viewport. At a width of
    // 330 there are 330 / 56 = 5 columns; a viewport of 310 then gives cells 62 wide, with the
    // height held at 56. Rounding down keeps the cells of a row within the viewport, as a wider
    // cell would push the last one to the next row.
    const int cell = std::max(1, m_grid->viewport()->width() / columns);
    m_grid->setGridSize(QSize(cell, std::min(cell, iconCellWidth)));
}

// The 4 around the grid are the grid's own surface, up to the window's sides: a strip of the
// page's colour would frame it.
void IconBrowserWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect around = m_grid->geometry().marginsAdded(QMargins(iconGridGap, iconGridGap, iconGridGap, iconGridGap));
    painter.fillRect(around, m_grid->viewport()->palette().color(m_grid->viewport()->backgroundRole()));
}

void IconBrowserWidget::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the field and the grid takes the focus from the field.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}
