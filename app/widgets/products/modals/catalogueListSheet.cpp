/*
 * Puts a reorderable list of catalogue cards under a header that, for managers, carries an edit
 * and an add button. Taps and row moves leave as signals, and the sheet changes no records itself.
 * The header is built before the sheet exists, so its buttons call through a shared function that
 * the constructor fills in.
 */
#include "widgets/products/modals/catalogueListSheet.h"

#include "components/buttons/myIconButton.h"
#include "components/lists/reorderableCardList.h"
#include "components/modals/modalAppBar.h"
#include "localize/lang.h"
#include "widgets/common/catalogue/catalogueRows.h"
#include "widgets/products/modals/modalSize.h"

using namespace Qt::StringLiterals;

CatalogueListSheet::Header CatalogueListSheet::makeHeader(const QString &title, const QString &subTitle,
                                                          bool manage)
{
    // Starts empty and is shared by both buttons: false means edit, true means add. A tap before
    // the constructor assigns it would throw.
    auto taps = std::make_shared<std::function<void(bool)>>();
    // Without managing there are no buttons and the subtitle is not used, but `taps` is still
    // returned, since the constructor assigns it unconditionally.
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
    // Stays hidden until `setEditShown(true)`.
    edit->hide();
    auto *bar = new ModalAppBar(title, {.leading = headerSlot(edit),
                                        .trailing = headerSlot(add),
                                        .subTitle = subTitle});
    return {bar, edit, add, taps};
}

// Delegates so that the header parts and the list are made once and then reach both the base class
// and the members.
CatalogueListSheet::CatalogueListSheet(const QString &title, const QString &subTitle, bool manage,
                                       int headerHeight, QWidget *parent)
    : CatalogueListSheet(makeHeader(title, subTitle, manage),
                         new ReorderableCardList(new CatalogueCard(QSize(ListSheet::columnWidth, int(catalogueRowHeight)))),
                         headerHeight, parent)
{
}

CatalogueListSheet::CatalogueListSheet(Header header, ReorderableCardList *list, int headerHeight, QWidget *parent)
    : CatalogueCardSheet(header.bar, headerHeight, list, int(catalogueRowHeight), parent),
      m_bar(header.bar),
      m_list(list),
      m_edit(header.edit),
      m_add(header.add)
{
    *header.taps = [this](bool add) { add ? Q_EMIT addTapped() : Q_EMIT editTapped(); };
    connect(m_list, &ReorderableCardList::rowMoved, this, &CatalogueListSheet::rowMoved);
}

void CatalogueListSheet::setSubTitle(const QString &subTitle)
{
    m_bar->setSubTitle(subTitle);
}

void CatalogueListSheet::setEditShown(bool shown)
{
    // Null when the sheet was made without managing; the call then does nothing.
    if (m_edit) {
        m_edit->setVisible(shown);
    }
}
