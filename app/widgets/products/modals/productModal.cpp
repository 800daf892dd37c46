/*
 * Turns the loaded catalogue and the two flags into a setup for the shared picker;
 * openProductPicker handles the search, the taps and the answer.
 */
#include "widgets/products/modals/productModal.h"

#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/products/modals/productPicker.h"

using namespace Qt::StringLiterals;

QCoro::Task<bool> productModal(ProductHandles &chosen, bool manyReturn, bool showImages)
{
    // Picture rows are 88 high, which leaves 64 for the picture after the picker's margin of 24.
    ProductPickerSetup setup{.title = Lang::get(u"product"_s),
                             .offered = DataProvider::required().products(),
                             .many = manyReturn,
                             .pictures = showImages,
                             .rowHeight = showImages ? 88.0 : 64.0};
    return openProductPicker(chosen, std::move(setup));
}
