#pragma once
// The list sheet of a catalogue list (groups, categories, adding types): the header with its
// title, subtitle and, in manage mode, the edit button (while a row is selected) and the add
// button; the reorderable cards; the "choose" button at the foot. The sheet only shows and
// reports taps: what a tap does is the list's (catalogueSheet.h).

#include "widgets/common/catalogue/catalogueCardSheet.h"

#include <functional>
#include <memory>

class ModalAppBar;
class MyIconButton;
class ReorderableCardList;

// The header's height the layout and the size rule share.
inline constexpr int catalogueHeaderHeight = 100;

class CatalogueListSheet : public CatalogueCardSheet {
    Q_OBJECT
public:
    // `manage` false: choose-only, without subtitle, edit and add buttons.
    CatalogueListSheet(const QString &title, const QString &subTitle, bool manage, int headerHeight,
                       QWidget *parent = nullptr);

    void setSubTitle(const QString &subTitle);
    void setEditShown(bool shown);

    ReorderableCardList *list() const { return m_list; }
    MyIconButton *editButton() const { return m_edit; }  // null in choose-only mode
    MyIconButton *addButton() const { return m_add; }

Q_SIGNALS:
    void rowMoved(int from, int to);
    void editTapped();
    void addTapped();

private:
    // The header's buttons are made before the sheet: their taps reach it through `taps`.
    struct Header {
        ModalAppBar *bar;
        MyIconButton *edit;
        MyIconButton *add;
        std::shared_ptr<std::function<void(bool add)>> taps;
    };
    static Header makeHeader(const QString &title, const QString &subTitle, bool manage);
    CatalogueListSheet(Header header, ReorderableCardList *list, int headerHeight, QWidget *parent);

    ModalAppBar *m_bar;
    ReorderableCardList *m_list;
    MyIconButton *m_edit;
    MyIconButton *m_add;
};
