#pragma once
// The body every sheet of the catalogue that lists rows shares (the list sheets and the
// choosers): the header, the painted cards one a line in the centred column, as tall as their
// rows (the sheet scrolls), the empty note in the middle of the body while there are none, and
// the "choose" button at the foot. It reports taps; its owner decides what they do.

#include "components/modals/listSheet.h"

class CardListView;
class MyText;
class NextButton;
class QAbstractItemModel;

inline constexpr int catalogueFooterHeight = 88;

// A header's side slot, 56 wide: the button (taken over), or the same room left empty.
QWidget *headerSlot(QWidget *button = nullptr);

class CatalogueCardSheet : public ListSheet {
    Q_OBJECT
public:
    // Takes over `header` and `list`.
    CatalogueCardSheet(QWidget *header, int headerHeight, CardListView *list, int rowHeight,
                       QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    void setChooseShown(bool shown);

    CardListView *cardList() const { return m_cards; }
    NextButton *chooseButton() const { return m_choose; }
    MyText *emptyNote() const { return m_empty; }

Q_SIGNALS:
    void rowTapped(int row);
    void chooseTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rowsChanged();

    CardListView *m_cards;
    MyText *m_empty;
    NextButton *m_choose;
    int m_rowHeight;
};
