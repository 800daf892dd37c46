/*
 * Describes a business's adding types to the shared catalogue sheet, which loads, lists and orders
 * them. TypeSheet supplies the texts, the settings and the requests, and opens the detail sheet
 * for a single type. After a save, adopt brings the saved values into the row.
 */
#include "widgets/products/modals/productTypesModal.h"

#include "localize/lang.h"
#include "widgets/products/modals/productTypeDetailModal.h"

using namespace Qt::StringLiterals;

namespace {

// Carries only the business id, used to load the list and to create a new type.
struct TypeSheet {
    using Record = AddingType;

    QString masterId;

    QString title() const { return Lang::get(u"product_type"_s); }
    QString subTitle(bool empty) const
    {
        // An empty list explains how to add a type; otherwise the text explains how to drag rows
        // into order.
        return empty ? Lang::get(u"no_type_registered"_s) + u"\n"_s + Lang::get(u"click_add_type_button_create"_s)
                     : Lang::get(u"change_order_press_hold_drag_row"_s);
    }
    // The height is the same whatever the flag says.
    int headerHeight(bool) const { return catalogueHeaderHeight; }
    bool sendsChooseOnlyDrag() const { return false; }
    bool choosesOnlyWithRows() const { return false; }
    bool growsToLargest() const { return false; }
    AddingType newRecord() const { return {}; }
    QCoro::Task<MyResult> requestItems() const { return AddingType::requestItems(masterId); }
    static Parsed<QList<AddingType>> parse(const MyResult &result) { return dataToAddingTypes(result); }
    // Renumbering names no field, as a save does.
    static QCoro::Task<MyResult> requestUpdate(const AddingType &type) { return type.requestUpdate(QString()); }
    // The limits are already the row's: the detail sheet edited it.
    static void adopt(AddingType &row, const AddingType &saved)
    {
        // Just these three fields are taken from the saved record; the row's other fields keep
        // their values.
        row.name = saved.name;
        row.isMultiple = saved.isMultiple;
        row.order = saved.order;
    }
    QCoro::Task<DetailAnswer<AddingType>> openDetail(AddingType &type, bool isNew) const
    {
        // Only a new type needs the business it is created for; an existing one is opened with an
        // empty id.
        return productTypeDetailModal(type, isNew ? masterId : QString());
    }
};

}  // namespace

QCoro::Task<CatalogueChoice<AddingType>> productTypesModal(QString masterId, QString selectedId, bool hideSetting)
{
    const TypeSheet kind{masterId};
    return openCatalogueSheet(kind, std::move(selectedId), hideSetting);
}
