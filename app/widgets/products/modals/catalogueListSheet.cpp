#include "widgets/products/modals/catalogueListSheet.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/reorderableCardList.h"
#include "components/modals/modalAppBar.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"
#include "widgets/products/modals/catalogueRows.h"
#include "widgets/products/modals/modalSize.h"

#include <QAbstractItemModel>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int buttonRoom = 56;
constexpr int margin = 16;
constexpr int chooseHeight = 56;

// The header's side slot: the button, or the same room left empty while it is hidden.
QWidget *slotFor(MyIconButton *button)
{
    auto *slot = new QWidget;
    slot->setFixedWidth(buttonRoom);
    auto *layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button, 0, Qt::AlignCenter);
    return slot;
}

}  // namespace

CatalogueListSheet::Header CatalogueListSheet::makeHeader(const QString &title, const QString &subTitle,
                                                          bool manage)
{
    auto taps = std::make_shared<std::function<void(bool)>>();
    if (!manage) {
        return {new ModalAppBar(title), nullptr, nullptr, taps};
    }
    auto *edit = new MyIconButton({.icon = Icons::pencil,
                                   .name = Lang::get(u"edit"_s),
                                   .padding = QMargins(8, 8, 8, 8),
                                   .onTap = [taps] { (*taps)(false); }});
    auto *add = new MyIconButton({.icon = Icons::plus,
                                  .name = Lang::get(u"add"_s),
                                  .padding = QMargins(8, 8, 8, 8),
                                  .onTap = [taps] { (*taps)(true); }});
    edit->hide();
    auto *bar = new ModalAppBar(title, {.leading = slotFor(edit),
                                        .trailing = slotFor(add),
                                        .subTitle = subTitle});
    return {bar, edit, add, taps};
}

CatalogueListSheet::CatalogueListSheet(const QString &title, const QString &subTitle, bool manage,
                                       int headerHeight, QWidget *parent)
    : CatalogueListSheet(makeHeader(title, subTitle, manage), headerHeight, parent)
{
}

CatalogueListSheet::CatalogueListSheet(Header header, int headerHeight, QWidget *parent)
    : ListSheet(header.bar, headerHeight, parent),
      m_bar(header.bar),
      m_list(new ReorderableCardList(new CatalogueCard(QSize(ListSheet::columnWidth, int(catalogueRowHeight))))),
      m_empty(new MyText(Lang::get(u"empty_info"_s), {.textAlign = Qt::AlignCenter})),
      m_choose(new NextButton([this] { Q_EMIT chooseTapped(); }, Lang::get(u"choose"_s).toUpper(), {}, this)),
      m_edit(header.edit),
      m_add(header.add)
{
    setFooterHeight(catalogueFooterHeight);
    setBottomPadding(0);
    // The outer sheet scrolls; the list is as tall as its cards.
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setViewMode(QListView::ListMode);
    m_list->setSpacing(0);
    // The sheet's own surface shows between the cards.
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->viewport()->setAutoFillBackground(false);
    rows()->addWidget(m_list);
    rows()->addWidget(m_empty);
    rows()->addStretch();
    *header.taps = [this](bool add) { add ? Q_EMIT addTapped() : Q_EMIT editTapped(); };
    connect(m_list->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card, int) { Q_EMIT rowTapped(card.row()); });
    connect(m_list, &ReorderableCardList::rowMoved, this, &CatalogueListSheet::rowMoved);
}

void CatalogueListSheet::setModel(QAbstractItemModel *model)
{
    m_list->setModel(model);
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
        connect(model, signal, this, &CatalogueListSheet::rowsChanged);
    }
    connect(model, &QAbstractItemModel::modelReset, this, &CatalogueListSheet::rowsChanged);
    rowsChanged();
}

void CatalogueListSheet::setSubTitle(const QString &subTitle)
{
    m_bar->setSubTitle(subTitle);
}

void CatalogueListSheet::setEditShown(bool shown)
{
    if (m_edit) {
        m_edit->setVisible(shown);
    }
}

void CatalogueListSheet::rowsChanged()
{
    const int count = m_list->model() ? m_list->model()->rowCount() : 0;
    m_list->setFixedHeight(count * int(catalogueRowHeight));
    m_list->setVisible(count > 0);
    m_empty->setVisible(count == 0);
}

void CatalogueListSheet::resizeEvent(QResizeEvent *event)
{
    ListSheet::resizeEvent(event);
    const int side = sidePadding(width());
    m_choose->setGeometry(side, height() - margin - chooseHeight, width() - 2 * side, chooseHeight);
    m_list->cards()->setCardSize(QSize(width() - 2 * side, int(catalogueRowHeight)));
}
