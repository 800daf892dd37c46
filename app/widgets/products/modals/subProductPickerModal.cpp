/*
 * Fills in the setup of the shared product picker for sub-products and returns its answer
 * unchanged. The two optional conditions narrow DataProvider's products before the picker opens,
 * so its own filter works only on what they leave.
 */
#include "widgets/products/modals/subProductPickerModal.h"

#include "providers/dataProvider.h"
#include "widgets/products/modals/productPicker.h"

namespace {

constexpr qreal subProductRowHeight = 84;

}  // namespace

QCoro::Task<bool> subProductPickerModal(ProductHandles &chosen, bool many, QString title,
                                        std::optional<QString> excludeId, std::optional<bool> requireTypeId)
{
    ProductPickerSetup setup{
        .title = std::move(title),
        .offered = productPick::offeredSubProducts(DataProvider::required().products(), excludeId, requireTypeId),
        .many = many,
        .checkBoxes = true,
        .pictures = true,
        .filter = true,
        .rowHeight = subProductRowHeight};
    return openProductPicker(chosen, std::move(setup));
}
