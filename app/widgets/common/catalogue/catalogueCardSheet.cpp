/*
 * Puts a card list, an empty note and a bottom button into one scrolling sheet. When rows are
 * added, removed or reset, the list gets the full height of its rows, and the note takes its place
 * at zero. A resize works out the button's place, the card width and the note's height. Taps leave
 * as signals that carry only the row number.
 */
#include "widgets/common/catalogue/catalogueCardSheet.h"

#include "components/buttons/nextButton.h"
#include "components/lists/cardDelegate.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"

#include <QAbstractItemModel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int chooseMargin = 16;
constexpr int chooseHeight = 56;
constexpr int slotWidth = 56;

}  // namespace

QWidget *headerSlot(QWidget *button)
{
    auto *slot = new QWidget;
    slot->setFixedWidth(slotWidth);
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    if (button) {
        layout->addWidget(button, 0, Qt::AlignCenter);
        // A button hidden at first (the edit button) would leave its slot no height to show in.
        slot->setMinimumHeight(button->sizeHint().height());
    }
    return slot;
}

CatalogueCardSheet::CatalogueCardSheet(QWidget *header, int headerHeight, CardListView *list, int rowHeight,
                                       QWidget *parent)
    : ListSheet(header, headerHeight, parent),
      m_cards(list),
      m_empty(new MyText(Lang::get(u"empty_info"_s), {.textAlign = Qt::AlignCenter})),
      m_choose(new NextButton([this] { Q_EMIT chooseTapped(); }, Lang::get(u"choose"_s).toUpper(), {}, this)),
      m_rowHeight(rowHeight)
{
    // The footer's 88 holds the 56 high button with 16 above and 16 below it, as resizeEvent
    // places it.
    setFooterHeight(catalogueFooterHeight);
    setBottomPadding(0);
    // The sheet scrolls; the list is as tall as its cards, one a line.
    m_cards->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_cards->setViewMode(QListView::ListMode);
    m_cards->setFlow(QListView::TopToBottom);
    m_cards->setWrapping(false);
    m_cards->setSpacing(0);
    // The sheet's own surface shows between the cards.
    m_cards->setFrameShape(QFrame::NoFrame);
    m_cards->viewport()->setAutoFillBackground(false);
    rows()->addWidget(m_cards);
    rows()->addWidget(m_empty);
    rows()->addStretch();
    connect(m_cards->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card, int) { Q_EMIT rowTapped(card.row()); });
}

void CatalogueCardSheet::setModel(QAbstractItemModel *model)
{
    m_cards->setModel(model);
    // These two signals share one signature, so one loop connects both; modelReset has another and
    // is connected by itself. Moves and data changes keep the row count, so they need no new
    // height.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model, signal, this, &CatalogueCardSheet::rowsChanged);
    }
    connect(model, &QAbstractItemModel::modelReset, this, &CatalogueCardSheet::rowsChanged);
    // The model may already hold rows, for which no signal will come.
    rowsChanged();
}

void CatalogueCardSheet::setChooseShown(bool shown)
{
    m_choose->setVisible(shown);
}

// Three rows of 64 make the list 192 high. Without a model the count is 0, which shows the note.
void CatalogueCardSheet::rowsChanged()
{
    const int count = m_cards->model() ? m_cards->model()->rowCount() : 0;
    m_cards->setFixedHeight(count * m_rowHeight);
    m_cards->setVisible(count > 0);
    m_empty->setVisible(count == 0);
}

void CatalogueCardSheet::resizeEvent(QResizeEvent *event)
{
    ListSheet::resizeEvent(event);
    const int side = sidePadding(width());
    // The button is a child of the sheet and in no layout, so it is placed by hand: in a sheet 600
    // high its top is at 600 - 16 - 56 = 528.
    m_choose->setGeometry(side, height() - chooseMargin - chooseHeight, width() - 2 * side, chooseHeight);
    m_cards->cards()->setCardSize(QSize(width() - 2 * side, m_rowHeight));
    // The empty note stands in the middle of the body.
    m_empty->setFixedHeight(scrollArea()->height());
}
