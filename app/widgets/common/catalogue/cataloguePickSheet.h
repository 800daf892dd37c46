#pragma once
// The sheet of the catalogue's choosers (products, options, containers, branches): the header
// with its title and, in the search pickers, a row with the search field and the group and
// category filter button with the count of filters set; the painted rows; the "choose" button
// at the foot, always active. The sheet only shows and reports taps: the pickers decide.

#include "widgets/common/catalogue/catalogueCardSheet.h"
#include "widgets/common/catalogue/catalogueRows.h"

#include <QCoroTask>

#include <functional>

class MyIconButton;
class SearchInputField;

struct CataloguePickSheetOptions {
    bool search = false;         // the search row
    bool filter = false;         // its filter button
    QWidget *trailing = nullptr;  // the header's right, taken over
    CatalogueCardLook look{.numbered = false};
    qreal rowHeight = 64;
};

// The header's height without and with the search row.
inline constexpr int pickHeaderHeight = 100;
inline constexpr int pickSearchHeaderHeight = 124;

class CataloguePickSheet : public CatalogueCardSheet {
    Q_OBJECT
public:
    CataloguePickSheet(const QString &title, const CataloguePickSheetOptions &options, QWidget *parent = nullptr);

    // Shows `sheet` as tall as `rows()` rows (one for an empty list) under its header and above
    // the "choose" button, at most 0.95 of the window (read again when the window changes);
    // completes with its answer, nothing when dismissed.
    static QCoro::Task<QVariant> open(CataloguePickSheet *sheet, std::function<int()> rows);

    // The count on the filter button; hidden at 0.
    void setFilterCount(int count);
    // Several may be chosen: check boxes instead of radio marks.
    void setCheckBoxes(bool checkBoxes);

    SearchInputField *search() const { return m_search; }  // null without the search row
    MyIconButton *filterButton() const { return m_filter; }  // null without it
    QWidget *filterBadge() const { return m_badge; }  // its accessible name is the count

Q_SIGNALS:
    void searchChanged(const QString &text);
    void filterTapped();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Header {
        QWidget *widget;
        SearchInputField *search;
        MyIconButton *filter;
        QWidget *badge;
    };
    static Header makeHeader(const QString &title, const CataloguePickSheetOptions &options, CataloguePickSheet *sheet);
    CataloguePickSheet(Header header, CatalogueCard *cards, const CataloguePickSheetOptions &options, QWidget *parent);

    SearchInputField *m_search;
    MyIconButton *m_filter;
    QWidget *m_badge;
    CatalogueCard *m_cards;
    int m_headerHeight;
    qreal m_rowHeight;
};
