#pragma once
// How other folders open the catalogue: its pages and its choosers.

#include "models/productGroup.h"
#include "widgets/common/catalogue/catalogueChoice.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct Product;

// Pushes the list of a business's products as a page.
QCoro::Task<void> openProducts(QString masterId, QString branchId = {});
// Pushes the catalogue's hub (products, option links, choice limits).
QCoro::Task<void> openProductsHub(QString masterId, QString branchId = {});

// Choose one product, or several, of the loaded catalogue (DataProvider's products, which the
// caller loads first). Taps change `chosen` (the caller's, which must outlive the call) at
// once. True when "choose" was pressed, false when the sheet was dismissed. `manyReturn`:
// several may be chosen; `showImages`: each row shows the product's picture.
QCoro::Task<bool> productModal(QList<std::shared_ptr<Product>> &chosen, bool manyReturn = false,
                               bool showImages = false);
// The list of a business's product groups. `hideSetting`: choose-only, without the edit and
// add buttons; a drag is shown, not sent.
QCoro::Task<CatalogueChoice<ProductGroup>> productGroupsModal(QString masterId, QString selectedId,
                                                              bool hideSetting = false);
// The list of one group's categories. Without `groupId` nothing is asked: the overlay says
// "Group ID is required." and no sheet opens. `hideSetting`: choose-only, without the edit and
// add buttons; a drag is still sent.
QCoro::Task<CatalogueChoice<ProductCategory>> productCategoriesModal(QString masterId, std::optional<QString> groupId,
                                                                     QString selectedId, bool hideSetting = false);
