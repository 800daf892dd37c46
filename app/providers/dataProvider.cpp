#include "providers/dataProvider.h"

#include "core/clock.h"
#include "providers/cartRules.h"
#include "providers/notificationGroups.h"

#include <QPointer>

#include <algorithm>

DataProvider::DataProvider(QObject *parent) : QObject(parent) {}

void DataProvider::setMember(const Member &member)
{
    member_ = member;
    Q_EMIT changed();
}

void DataProvider::removeMember()
{
    member_ = Member();
    Q_EMIT changed();
}

QCoro::Task<void> DataProvider::setMemberImageUrl(QString url)
{
    member_.imageUrl = url;
    const QPointer<DataProvider> self(this);
    co_await Member::set(member_);
    if (self) {
        Q_EMIT changed();
    }
}

QCoro::Task<MyResult> DataProvider::reqMenu(QString branchId)
{
    menu_ = Menu();
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await Menu::request(branchId, 0);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<Menu> menu = result.dataToMenu([self] { return self && self->isMyMaster(); });
        if (!menu) {
            co_return MyResult::error(menu.error().message());
        }
        menu_ = std::move(menu).value();
        const QString remembered = selectedGroupId();
        const bool stillThere = std::any_of(menu_.groups.cbegin(), menu_.groups.cend(),
                                            [&](const ProductGroup &g) { return g.id == remembered; });
        if (!remembered.isEmpty() && stillThere) {
            menu_.setGroupItemSelected(remembered);
        } else if (!menu_.groups.isEmpty()) {
            menu_.setGroupItemSelected(menu_.groups.first().id);
        }
    }
    menu_.setPackages(saleItems_);
    Q_EMIT changed();
    co_return result;
}

void DataProvider::setMenuGroupItemSelected(const QString &groupId)
{
    menu_.setGroupItemSelected(groupId);
    Q_EMIT changed();
}

void DataProvider::setMenuCategoryItemSelected(const QString &categoryId)
{
    menu_.setCategoryItemSelected(categoryId);
    Q_EMIT changed();
}

void DataProvider::initSale()
{
    memberSale_ = std::make_shared<MemberSale>();
    // A new list: whoever kept the old one keeps the old lines.
    saleItems_ = QList<MemberSaleItem>();
    ++saleGeneration_;
    Q_EMIT changed();
}

void DataProvider::setMemberSale(MemberSale sale)
{
    memberSale_ = std::make_shared<MemberSale>(std::move(sale));
    Q_EMIT changed();
}

void DataProvider::setMemberSaleId(const QString &saleId)
{
    if (!memberSale_) {
        memberSale_ = std::make_shared<MemberSale>();
    }
    memberSale_->id = saleId;
    Q_EMIT changed();
}

void DataProvider::setMemberSaleCancelled()
{
    if (memberSale_) {
        memberSale_->no = 0;
    }
    Q_EMIT changed();
}

QCoro::Task<MyResult> DataProvider::reqCreateMemberSale(MemberSale sale)
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await MemberSale::requestCreate(sale);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<std::optional<MemberSale>> created = result.dataToMemberSale();
        if (!created) {
            co_return MyResult::error(created.error().message());
        }
        memberSale_ = *created ? std::make_shared<MemberSale>(std::move(**created)) : nullptr;
    }
    Q_EMIT changed();
    co_return result;
}

void DataProvider::addMemberSaleItem(const Product &product, const SaleItemIds &ids)
{
    cartRules::addItem(saleItems_, product, ids);
    commitCart();
}

void DataProvider::addMemberSaleItemQty(const Product &product,
                                        const std::optional<QString> &setId, double qty)
{
    cartRules::setItemQty(saleItems_, product, setId, qty);
    commitCart();
}

void DataProvider::removeMemberSaleItem(const Product &product,
                                        const std::optional<QString> &setId)
{
    cartRules::removeItem(saleItems_, product, setId);
    commitCart();
}

void DataProvider::removeAllMemberSaleItem(const Product &product,
                                           const std::optional<QString> &setId)
{
    cartRules::removeAllItems(saleItems_, product, setId);
    commitCart();
}

void DataProvider::removeSet(const QString &setId)
{
    cartRules::removeSet(saleItems_, setId);
    commitCart();
}

void DataProvider::changeToTake(const QString &productId)
{
    for (Product &product : menu_.products) {
        if (product.id == productId) {
            product.toTake = !product.toTake;
            break;
        }
    }
    menu_.setPackages(saleItems_);
    Q_EMIT changed();
}

double DataProvider::getPackagePrice(const QString &packageId) const
{
    for (const ProductPackage &package : menu_.packages) {
        if (package.id == packageId) {
            return package.price;
        }
    }
    return 0;
}

void DataProvider::notifyCartAdd()
{
    ++cartAddCount_;
    Q_EMIT changed();
}

void DataProvider::commitCart()
{
    if (memberSale_) {
        memberSale_->items = saleItems_;
    }
    menu_.setPackages(saleItems_);
    Q_EMIT changed();
}

void DataProvider::setMasters(QList<std::shared_ptr<Master>> masters)
{
    masters_ = std::move(masters);
    Q_EMIT changed();
}

std::shared_ptr<Master> DataProvider::defaultMaster()
{
    if (masters_.isEmpty()) {
        return std::make_shared<Master>();
    }
    const auto marked = std::find_if(masters_.cbegin(), masters_.cend(),
                                     [](const auto &master) { return master->isDefault; });
    if (marked != masters_.cend()) {
        return *marked;
    }
    masters_.first()->isDefault = true;
    return masters_.first();
}

bool DataProvider::isMyMaster()
{
    if (!member_.hasMaster || masters_.isEmpty()) {
        return false;
    }
    defaultMaster();
    return true;
}

void DataProvider::setMasterIsDefault(const QString &masterId)
{
    for (const std::shared_ptr<Master> &master : std::as_const(masters_)) {
        master->isDefault = master->id == masterId;
    }
    Q_EMIT changed();
}

Master *DataProvider::findMaster(const QString &masterId) const
{
    const auto found = std::find_if(masters_.cbegin(), masters_.cend(),
                                    [&](const auto &master) { return master->id == masterId; });
    return found == masters_.cend() ? nullptr : found->get();
}

void DataProvider::addMasterBranch(const QString &masterId, std::shared_ptr<Branch> branch)
{
    if (Master *master = findMaster(masterId)) {
        const bool known = std::any_of(master->branches.cbegin(), master->branches.cend(),
                                       [&](const auto &b) { return b->id == branch->id; });
        if (!known) {
            master->branches.append(std::move(branch));
        }
    }
    Q_EMIT changed();
}

void DataProvider::setMasterBranch(const QString &masterId, const Branch &branch)
{
    if (Master *master = findMaster(masterId)) {
        const auto found = std::find_if(master->branches.cbegin(), master->branches.cend(),
                                        [&](const auto &b) { return b->id == branch.id; });
        if (found != master->branches.cend()) {
            (*found)->name = branch.name;
        }
    }
    Q_EMIT changed();
}

void DataProvider::deleteMasterBranch(const QString &masterId, const QString &branchId)
{
    if (Master *master = findMaster(masterId)) {
        master->branches.removeIf([&](const auto &branch) { return branch->id == branchId; });
    }
    Q_EMIT changed();
}

void DataProvider::setMasterBranches(const QString &masterId,
                                     QList<std::shared_ptr<Branch>> branches)
{
    if (Master *master = findMaster(masterId)) {
        master->branches = std::move(branches);
    }
    Q_EMIT changed();
}

void DataProvider::deleteMaster(const QString &masterId)
{
    masters_.removeIf([&](const auto &master) { return master->id == masterId; });
    if (masters_.isEmpty()) {
        Q_EMIT lastMasterDeleted();
    }
    Q_EMIT changed();
}

void DataProvider::setMasterLogoUrl(const QString &masterId, const QString &url)
{
    if (Master *master = findMaster(masterId)) {
        master->logoUrl = url;
    }
    Q_EMIT changed();
}

QCoro::Task<MyResult> DataProvider::reqProducts(QString masterId, std::optional<QString> branchId)
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await Master::requestProducts(masterId, branchId);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<QList<Product>> products = result.dataToProducts();
        if (!products) {
            co_return MyResult::error(products.error().message());
        }
        products_ = std::move(products).value();
    }
    Q_EMIT changed();
    co_return result;
}

void DataProvider::setProduct(const Product &product)
{
    const auto found = std::find_if(products_.begin(), products_.end(),
                                    [&](const Product &p) { return p.id == product.id; });
    if (found != products_.end()) {
        *found = product;
    }
    Q_EMIT changed();
}

void DataProvider::setPublicMasters(QList<MasterPublic> masters)
{
    publicMasters_ = std::move(masters);
    Q_EMIT changed();
}

QCoro::Task<MyResult> DataProvider::reqAppBanners()
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await AppBanner::request();
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<QList<AppBanner>> banners = result.dataToAppBanners();
        if (!banners) {
            co_return MyResult::error(banners.error().message());
        }
        appBanners_ = std::move(banners).value();
    }
    Q_EMIT changed();
    co_return result;
}

void DataProvider::setBannerIndex(double index)
{
    bannerIndex_ = index;
    Q_EMIT changed();
}

void DataProvider::setHelps(QList<Help> helps)
{
    helps_ = std::move(helps);
    Q_EMIT changed();
}

void DataProvider::setNotifications(QList<CustomNotification> notifications)
{
    notificationGroups_ = groupNotificationsByAge(notifications, Clock::now());
    notifications_ = std::move(notifications);
    Q_EMIT changed();
}

void DataProvider::clear()
{
    menu_ = Menu();
    memberSale_ = std::make_shared<MemberSale>();
    member_ = Member();
    saleItems_ = QList<MemberSaleItem>();
    appBanners_ = QList<AppBanner>();
    helps_ = QList<Help>();
    masters_ = QList<std::shared_ptr<Master>>();
    products_ = QList<Product>();
    publicMasters_ = QList<MasterPublic>();
    notifications_ = QList<CustomNotification>();
    notificationGroups_ = QList<CustomNotificationGroup>();
    bannerIndex_ = 0;
    currentTableNo = QString();
}
