/*
 * Opens a page of tiles, each starting one of the catalogue's sheets or pages as a separate task.
 * Each task first calls loadBusiness(), directly or through loadCatalogue(), so that the shared
 * DataProvider holds a default business, and those that work on products load them as well. The
 * ids and products then come from the provider. Choices made in the container and ingredient
 * sheets are written to the provider's product objects in memory, with no request from here.
 */
#include "widgets/products/catalogueEntries.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "widgets/products/productImageBox.h"
#include "widgets/products/products.h"
#include "widgets/products/modals/branchModal.h"
#include "widgets/products/modals/productIngredsModal.h"
#include "widgets/products/modals/productCategoriesModal.h"
#include "widgets/products/modals/productGroupsModal.h"
#include "widgets/products/modals/productModal.h"
#include "widgets/products/modals/productPackagesModal.h"
#include "widgets/products/modals/productTypesModal.h"
#include "widgets/products/modals/subProductPickerModal.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The owner's businesses and the default one's branches, as the businesses page will load them.
QCoro::Task<QString> loadBusiness()
{
    DataProvider &provider = DataProvider::required();
    // A default business already known ends the work here: neither the businesses nor the branches
    // are requested again.
    if (!provider.defaultMaster()->id.isEmpty()) {
        co_return provider.defaultMaster()->id;
    }
    const auto requestMasters = [] { return Master::requestMasters(); };
    const MyResult masters = co_await showLoadingWithRequest(requestMasters);
    if (!masters.status) {
        // An empty id tells the caller that no business could be loaded.
        co_return QString();
    }
    Parsed<QList<Master>> read = dataToMasters(masters);
    if (!read) {
        co_return QString();
    }
    // The provider keeps shared handles, so each parsed record is moved into one of its own.
    QList<std::shared_ptr<Master>> handles;
    for (Master &master : std::move(read).value()) {
        handles.append(std::make_shared<Master>(std::move(master)));
    }
    provider.setMasters(std::move(handles));
    // Read again, because the default was empty until the provider received the list.
    const QString masterId = provider.defaultMaster()->id;
    const auto requestBranches = [masterId] { return Branch::requestBranches(masterId); };
    const MyResult branches = co_await showLoadingWithRequest(requestBranches);
    if (!branches.status) {
        // The business is usable without its branches, so its id is returned even when they fail
        // to load; unreadable branches further down are passed over in the same way.
        co_return masterId;
    }
    Parsed<QList<Branch>> readBranches = dataToBranches(branches);
    if (readBranches) {
        QList<std::shared_ptr<Branch>> branchHandles;
        for (Branch &branch : std::move(readBranches).value()) {
            branchHandles.append(std::make_shared<Branch>(std::move(branch)));
        }
        provider.setMasterBranches(masterId, std::move(branchHandles));
    }
    co_return masterId;
}

QCoro::Task<void> manageGroups()
{
    const QString masterId = co_await loadBusiness();
    const QString none;
    // The sheet is opened to manage groups, so its answer is dropped.
    co_await productGroupsModal(masterId, none);
}

// As the product editor will: the group first, then its categories.
QCoro::Task<void> manageCategories()
{
    const QString masterId = co_await loadBusiness();
    const QString none;
    const CatalogueChoice<ProductGroup> group = co_await productGroupsModal(masterId, none, true);
    // The categories belong to a group, so a group sheet closed without a choice ends the task
    // here.
    if (group.kind == CatalogueChoice<ProductGroup>::Kind::chosen) {
        const std::optional<QString> groupId = group.record.id;
        co_await productCategoriesModal(masterId, groupId, none);
    }
}

QCoro::Task<void> manageTypes()
{
    const QString masterId = co_await loadBusiness();
    const QString none;
    co_await productTypesModal(masterId, none);
}

// The pickers offer the loaded catalogue: the whole business's is loaded first.
QCoro::Task<bool> loadCatalogue()
{
    const QString masterId = co_await loadBusiness();
    const auto request = [masterId] { return DataProvider::required().reqProducts(masterId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // Only success or failure is passed on; callers take the products from the provider.
    co_return result.status;
}

QCoro::Task<void> pickProducts()
{
    const bool loaded = co_await loadCatalogue();
    if (loaded) {
        // Starts with nothing chosen, and what the sheet answers is not kept.
        ProductHandles chosen;
        co_await productModal(chosen, true, true);
    }
}

QCoro::Task<void> pickOptions()
{
    const bool loaded = co_await loadCatalogue();
    if (loaded) {
        ProductHandles chosen;
        const QString title = Lang::get(u"sub_product"_s);
        const std::optional<QString> excludeNone;
        const std::optional<bool> anyType;
        co_await subProductPickerModal(chosen, true, title, excludeNone, anyType);
    }
}

// The container of the first product that is not a container itself.
QCoro::Task<void> pickContainer()
{
    const bool loaded = co_await loadCatalogue();
    if (!loaded) {
        co_return;
    }
    // Stops at the first product that is not a container: with a box, a soup and a tea in that
    // order, the sheet opens for the soup. If all are containers, or the list is empty, nothing
    // opens.
    for (const std::shared_ptr<Product> &product : DataProvider::required().products()) {
        if (!product->isPackage) {
            // A handle of its own keeps the product alive during the wait, even if the provider's
            // list is replaced and the loop's reference goes with it.
            const std::shared_ptr<Product> edited = product;
            const std::optional<QString> answer = co_await productPackagesModal(*edited);
            // No answer leaves the container as it was, "clear" removes it, and other text is
            // taken as the new container's id.
            if (answer) {
                edited->packageId = *answer == u"clear"_s ? QString() : *answer;
            }
            co_return;
        }
    }
}

// The first product's picture and ingredient icons, as the product editor will.
QCoro::Task<void> editPicture()
{
    // Awaited alone: GCC 12 miscompiles a co_await inside || (the caller resumes into garbage).
    const bool loaded = co_await loadCatalogue();
    // The empty list is ruled out first, because first() must not be called on one.
    if (!loaded || DataProvider::required().products().isEmpty()) {
        co_return;
    }
    co_await productPicturePage(DataProvider::required().products().first());
}

QCoro::Task<void> editIngreds()
{
    const bool loaded = co_await loadCatalogue();
    if (!loaded || DataProvider::required().products().isEmpty()) {
        co_return;
    }
    // Copied as a shared handle, so the product written to after the wait is the one the sheet was
    // opened for.
    const std::shared_ptr<Product> product = DataProvider::required().products().first();
    const std::optional<QList<ProductIngred>> chosen = co_await productIngredsModal(product->ingreds);
    // An empty list is still an answer and removes the ingredients; only a missing answer keeps
    // the old ones.
    if (chosen) {
        product->ingreds = *chosen;
    }
}

QCoro::Task<void> listProducts()
{
    const QString masterId = co_await loadBusiness();
    // The product page needs a business id, so a failed load opens nothing.
    if (!masterId.isEmpty()) {
        co_await openProducts(masterId);
    }
}

QCoro::Task<void> pickBranches()
{
    // The returned id is not needed here: the call is made for the branches it puts in the
    // provider, and the chooser opens even if the load failed.
    co_await loadBusiness();
    BranchHandles chosen;
    co_await branchModal(chosen);
}

}  // namespace

QCoro::Task<void> openCatalogueEntries()
{
    Navigator *navigator = Navigator::root();
    // Without a root navigator there is nothing to push the page onto.
    if (!navigator) {
        co_return;
    }
    // Each key does two jobs, as the translation key of the tile's title and as the end of its
    // object name; the function beside it is what a tap starts.
    const QList<std::pair<QString, QCoro::Task<void> (*)()>> entries{
        {u"products"_s, listProducts},
        {u"menu_category"_s, manageGroups},   {u"product_category"_s, manageCategories},
        {u"product_type"_s, manageTypes},     {u"product"_s, pickProducts},
        {u"sub_product"_s, pickOptions},      {u"container_settings"_s, pickContainer},
        {u"branches"_s, pickBranches},        {u"image"_s, editPicture},
        {u"ingreds"_s, editIngreds}};
    auto *page = new QWidget;
    page->setObjectName(u"catalogueEntries"_s);
    page->setAutoFillBackground(true);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *bar = new PageAppBar({.title = Lang::get(u"products"_s)});
    column->addWidget(bar);
    for (const auto &[key, open] : entries) {
        // The tile copies the plain function pointer, so each tap can start a fresh task. The task
        // is tied to the data provider, not to this page.
        auto *entry = new DefaultTile({.title = Lang::get(key),
                                       .borderRadius = {8, 8, 8, 8},
                                       .onTap = [open] { detached(open(), &DataProvider::required()); },
                                       .showTrailingIcon = true,
                                       .margin = QMargins(16, 0, 16, 0)});
        // Gives names such as "btn-catalogue-branches", which stay the same in each language.
        entry->setObjectName(u"btn-catalogue-"_s + key);
        column->addWidget(entry);
    }
    column->addStretch(1);
    co_await navigator->push(page);
}
