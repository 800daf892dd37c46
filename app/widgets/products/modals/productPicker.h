#pragma once
// The search pickers of products (productModal, subProductPickerModal): the offered products in
// their opening order, the search and, where the sheet has it, the group and category filter;
// each tap changes the caller's chosen list at once, so a dismissed sheet keeps its taps.

#include "components/modals/groupCategoryFilterModal.h"
#include "widgets/common/catalogue/catalogueRows.h"
#include "widgets/products/modals/productPickRows.h"

#include <QCoroTask>

struct ProductPickerSetup {
    QString title;
    ProductHandles offered;
    bool many = false;      // several may be chosen
    bool checkBoxes = false;  // the marks of several choices are check boxes
    bool pictures = false;
    bool filter = false;    // the group and category filter
    qreal rowHeight = 64;   // also sizes the sheet
};

// The rows the picker shows of what it offers; taps go to `chosen`.
class ProductPicker {
public:
    ProductPicker(ProductHandles &chosen, const ProductPickerSetup &setup, CatalogueRowsModel<ProductPickRow> *model);

    void setSearch(const QString &text);
    void setFilter(const GroupCategoryChoice &filter);
    const GroupCategoryChoice &filter() const { return m_filter; }
    // How many filters are set, 0 to 2.
    int filterCount() const;
    void tap(int row);
    // The offered products as records, for the filter sheet.
    QList<Product> offeredRecords() const;

private:
    void show();

    ProductHandles &m_chosen;
    ProductHandles m_offered;
    bool m_many;
    bool m_pictures;
    QString m_search;
    GroupCategoryChoice m_filter;
    CatalogueRowsModel<ProductPickRow> *m_model;
};

// Opens the picker over `chosen`, which must outlive the call; true when "choose" was pressed,
// false when the sheet was dismissed (the list then holds the taps made).
QCoro::Task<bool> openProductPicker(ProductHandles &chosen, ProductPickerSetup setup);
