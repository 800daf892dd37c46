#include "providers/dataProvider.h"

#include "providers/cartRules.h"

#include <QPointer>

#include <algorithm>

namespace {

QPointer<DataProvider> &currentProvider()
{
    static QPointer<DataProvider> provider;
    return provider;
}

}  // namespace

DataProvider::DataProvider(QObject *parent) : QObject(parent) {}

DataProvider *DataProvider::current()
{
    return currentProvider();
}

void DataProvider::setCurrent(DataProvider *provider)
{
    currentProvider() = provider;
}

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

QCoro::Task<MyResult> DataProvider::reqMenu(QString branchId)
{
    menu_ = Menu();
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await Menu::request(branchId, 0);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<Menu> menu = result.dataToMenu([self] { return self && self->memberOwnsBusiness(); });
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

// Until the owner's businesses are kept here, an owner is known by the member's own flag.
bool DataProvider::memberOwnsBusiness() const
{
    return member_.hasMaster;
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
