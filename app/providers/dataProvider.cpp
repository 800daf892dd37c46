/*
 * Holds the data the screens share (member, menu, sale, cart, masters, products, home lists) and
 * announces its changes by signals. A cart change runs a cart rule on a CartEditor, which signals
 * each row it touches, and ends in commitCart, which brings the sale and the menu's packages up to
 * date and emits cartChanged, or leaves that to the last open CartBatch. The request coroutines
 * wait for the answer, check that the provider still exists, then parse and store; an answer that
 * cannot be parsed is returned as an error result.
 */
#include "providers/dataProvider.h"

#include "core/clock.h"
#include "core/freedMemory.h"
#include "providers/cartRules.h"
#include "providers/notificationGroups.h"

#include <QPointer>
#include <QSet>
#include <QThreadPool>

#include <algorithm>

// The cart rules' changes to the lines, each told as the rows it touches.
class DataProvider::CartEditor final : public cartRules::Lines {
public:
    explicit CartEditor(DataProvider &provider) : m_provider(provider) {}

    const QList<MemberSaleItem> &lines() const override { return m_provider.m_saleItems; }

    void append(MemberSaleItem line) override
    {
        // The new row is the old line count: with three lines the fourth gets row 3. The first
        // signal must go out while the list still has its old size, the second once it has the new
        // one.
        const int row = static_cast<int>(m_provider.m_saleItems.size());
        Q_EMIT m_provider.cartLinesAboutToBeInserted(row, row);
        m_provider.m_saleItems.append(std::move(line));
        Q_EMIT m_provider.cartLinesInserted(row, row);
    }

    void setQty(int row, double qty) override
    {
        // An unchanged quantity is no change, so no row signal goes out. Reading with at() also
        // avoids detaching the list, whose data the sale's items may share since the last
        // commitCart.
        if (m_provider.m_saleItems.at(row).qty == qty) {
            return;
        }
        m_provider.m_saleItems[row].qty = qty;
        Q_EMIT m_provider.cartLineChanged(row);
    }

    void removeRun(int first, int last) override
    {
        Q_EMIT m_provider.cartLinesAboutToBeRemoved(first, last);
        // Both ends are included: rows 2 to 4 are three lines.
        m_provider.m_saleItems.remove(first, last - first + 1);
        Q_EMIT m_provider.cartLinesRemoved(first, last);
    }

private:
    DataProvider &m_provider;
};

DataProvider::DataProvider(QObject *parent) : QObject(parent) {}

void DataProvider::setMember(const Member &member)
{
    m_member = member;
    notify(&DataProvider::memberChanged);
}

void DataProvider::removeMember()
{
    m_member = Member();
    notify(&DataProvider::memberChanged);
}

QCoro::Task<void> DataProvider::setMemberImageUrl(QString url)
{
    // The new url is in the member at once, but memberChanged waits until Member::set has
    // finished. The url is taken by value because the coroutine may outlive the caller's string.
    m_member.imageUrl = url;
    const QPointer<DataProvider> self(this);
    co_await Member::set(m_member);
    if (self) {
        notify(&DataProvider::memberChanged);
    }
}

QCoro::Task<MyResult> DataProvider::reqMenu(QString branchId)
{
    // The old menu goes before the request is sent, so a failed request leaves an empty one.
    m_menu = Menu();
    const QPointer<DataProvider> self(this);
    MyResult result = co_await Menu::request(branchId, 0);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        // The question is passed as a function, to be answered when the parser asks it; it holds
        // the guarded pointer and answers no once the provider is gone.
        Parsed<Menu> menu = dataToMenu(result, [self] { return self && self->isMyMaster(); });
        if (!menu) {
            co_return MyResult::error(menu.error().message());
        }
        m_menu = std::move(menu).value();
        // The group chosen before the reload is chosen again if the new menu still has it.
        // Otherwise the first group is taken, and a menu without groups gets no selection.
        const QString remembered = selectedGroupId();
        const bool stillThere = std::any_of(m_menu.groups.cbegin(), m_menu.groups.cend(),
                                            [&](const ProductGroup &g) { return g.id == remembered; });
        if (!remembered.isEmpty() && stillThere) {
            m_menu.setGroupItemSelected(remembered);
        } else if (!m_menu.groups.isEmpty()) {
            m_menu.setGroupItemSelected(m_menu.groups.first().id);
        }
    }
    // The new menu knows nothing of the cart yet, so the lines are handed to it before
    // menuChanged.
    m_menu.setPackages(m_saleItems);
    notify(&DataProvider::menuChanged);
    // Read: a big branch's answer takes tens of MB, given back to the system in the background.
    result.data = QJsonValue();
    // Both copies of the answer must be dropped before the background task starts, or their memory
    // would still be in use when it runs. The caller gets the result without its data and reads
    // the menu from here.
    result.bigData = {};
    QThreadPool::globalInstance()->start(&giveBackFreedMemory);
    co_return result;
}

void DataProvider::setMenuGroupItemSelected(const QString &groupId)
{
    m_menu.setGroupItemSelected(groupId);
    notify(&DataProvider::menuChanged);
}

void DataProvider::setMenuCategoryItemSelected(const QString &categoryId)
{
    m_menu.setCategoryItemSelected(categoryId);
    notify(&DataProvider::menuChanged);
}

void DataProvider::initSale()
{
    m_memberSale = std::make_shared<MemberSale>();
    forgetInvoiceAccount();
    dropCartLines();
    // Goes up with each new sale, so a value noted before this call no longer matches.
    ++m_saleGeneration;
    notify(&DataProvider::saleChanged, &DataProvider::cartChanged);
}

void DataProvider::setMemberSale(MemberSale sale)
{
    // A new object, so whoever holds the previous sale keeps it unchanged; setMemberSaleId and
    // setMemberSaleCancelled change the held object in place. The sale's items are not taken into
    // the cart, and the next commitCart overwrites them with the cart lines.
    m_memberSale = std::make_shared<MemberSale>(std::move(sale));
    notify(&DataProvider::saleChanged);
}

void DataProvider::setMemberSaleId(const QString &saleId)
{
    if (!m_memberSale) {
        m_memberSale = std::make_shared<MemberSale>();
    }
    m_memberSale->id = saleId;
    notify(&DataProvider::saleChanged);
}

void DataProvider::setMemberSaleCancelled()
{
    if (m_memberSale) {
        // The cancelled sale stays, with its id and items; only its number is cleared.
        m_memberSale->no = 0;
    }
    notify(&DataProvider::saleChanged);
}

QCoro::Task<MyResult> DataProvider::reqCreateMemberSale(MemberSale sale)
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await MemberSale::requestCreate(sale);
    if (!self) {
        co_return result;
    }
    if (result.status) {
        Parsed<std::optional<MemberSale>> created = dataToMemberSale(result);
        if (!created) {
            co_return MyResult::error(created.error().message());
        }
        // A successful answer may hold no sale, and then the pointer becomes null. Code that uses
        // m_memberSale has to check it first, as commitCart does.
        m_memberSale = *created ? std::make_shared<MemberSale>(std::move(**created)) : nullptr;
    }
    notify(&DataProvider::saleChanged);
    co_return result;
}

void DataProvider::addMemberSaleItem(const Product &product, const SaleItemIds &ids)
{
    // The editor only refers to the provider and lives for this one call. One rule may touch
    // several rows, each with its own signals, while commitCart tells of the whole change once,
    // after the last row.
    CartEditor lines(*this);
    cartRules::addItem(lines, product, ids);
    commitCart();
}

void DataProvider::addMemberSaleItemQty(const Product &product,
                                        const std::optional<QString> &setId, double qty)
{
    CartEditor lines(*this);
    cartRules::setItemQty(lines, product, setId, qty);
    commitCart();
}

void DataProvider::removeMemberSaleItem(const Product &product,
                                        const std::optional<QString> &setId)
{
    CartEditor lines(*this);
    cartRules::removeItem(lines, product, setId);
    commitCart();
}

void DataProvider::removeAllMemberSaleItem(const Product &product,
                                           const std::optional<QString> &setId)
{
    CartEditor lines(*this);
    cartRules::removeAllItems(lines, product, setId);
    commitCart();
}

void DataProvider::removeSet(const QString &setId)
{
    CartEditor lines(*this);
    cartRules::removeSet(lines, setId);
    commitCart();
}

void DataProvider::takeLostRound()
{
    if (!m_lostRound) {
        return;
    }
    CartEditor lines(*this);
    // takeSent reads the lines out of m_lostRound, so the reset has to come after it. The reset
    // also makes a second call do nothing, so that the same quantities are not taken off twice.
    cartRules::takeSent(lines, m_lostRound->lines);
    m_lostRound.reset();
    commitCart();
}

void DataProvider::changeToTake(const QString &productId)
{
    for (Product &product : m_menu.products) {
        if (product.id == productId) {
            product.toTake = !product.toTake;
            break;
        }
    }
    // Comes after the flip, so that setPackages works on the product's new toTake value.
    m_menu.setPackages(m_saleItems);
    notify(&DataProvider::menuChanged);
}

double DataProvider::getPackagePrice(const QString &packageId) const
{
    for (const ProductPackage &package : m_menu.packages) {
        if (package.id == packageId) {
            return package.price;
        }
    }
    // An unknown package also costs 0, so the result cannot tell it from a free one.
    return 0;
}

void DataProvider::notifyCartAdd()
{
    ++m_cartAddCount;
    notify(&DataProvider::cartAdded);
}

void DataProvider::dropCartLines()
{
    // An empty cart gives -1, and then no row signals go out, as there is no range to name.
    // cartChanged is left to the caller: initSale emits it, clear does not.
    const int last = static_cast<int>(m_saleItems.size()) - 1;
    if (last >= 0) {
        Q_EMIT cartLinesAboutToBeRemoved(0, last);
    }
    // A new list: whoever kept the old one keeps the old lines.
    m_saleItems = QList<MemberSaleItem>();
    // The lost round belongs to the dropped lines; if it stayed, takeLostRound would take its
    // quantities off the next cart.
    m_lostRound.reset();
    if (last >= 0) {
        Q_EMIT cartLinesRemoved(0, last);
    }
}

void DataProvider::commitCart()
{
    // The sale gets the new lines on every commit, even inside a batch; only the signal is put
    // off. The copy is cheap, as QList shares its data until one side writes.
    if (m_memberSale) {
        m_memberSale->items = m_saleItems;
    }
    m_menu.setPackages(m_saleItems);
    if (m_cartBatches > 0) {
        m_cartUntold = true;
        return;
    }
    notify(&DataProvider::cartChanged);
}

DataProvider::CartBatch::CartBatch(DataProvider &provider) : m_provider(&provider)
{
    // Batches may nest, so they are counted rather than flagged.
    ++provider.m_cartBatches;
}

DataProvider::CartBatch::~CartBatch()
{
    // The order of the tests matters, because the middle one also counts this batch off. With two
    // open, the inner one goes from 2 to 1 and stays silent; the outer one reaches 0 and tells, if
    // any commit came meanwhile.
    if (!m_provider || --m_provider->m_cartBatches > 0 || !m_provider->m_cartUntold) {
        return;
    }
    // Cleared before the signal, so a receiver that opens a batch of its own does not inherit the
    // mark and announce the cart again.
    m_provider->m_cartUntold = false;
    m_provider->notify(&DataProvider::cartChanged);
}

void DataProvider::setMasters(QList<std::shared_ptr<Master>> masters)
{
    m_masters = std::move(masters);
    notify(&DataProvider::mastersChanged);
}

QCoro::Task<MyResult> DataProvider::reqMasters()
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await Master::requestMasters();
    // A failed request keeps the masters already held and emits nothing.
    if (!self || !result.status) {
        co_return result;
    }
    Parsed<QList<Master>> read = dataToMasters(result);
    if (!read) {
        co_return MyResult::error(read.error().message());
    }
    QList<std::shared_ptr<Master>> held;
    for (Master &master : std::move(read).value()) {
        held.append(std::make_shared<Master>(std::move(master)));
    }
    setMasters(std::move(held));
    co_return result;
}

std::shared_ptr<Master> DataProvider::defaultMaster()
{
    if (m_masters.isEmpty()) {
        // The result is never null, but with no masters it is a loose object outside m_masters, so
        // changes made to it are not kept.
        return std::make_shared<Master>();
    }
    const auto marked = std::find_if(m_masters.cbegin(), m_masters.cend(),
                                     [](const auto &master) { return master->isDefault; });
    if (marked != m_masters.cend()) {
        return *marked;
    }
    // With none marked, the first master becomes the default for good, without a signal. Later
    // calls then find it by its mark.
    m_masters.first()->isDefault = true;
    return m_masters.first();
}

bool DataProvider::isMyMaster()
{
    if (!m_member.hasMaster || m_masters.isEmpty()) {
        return false;
    }
    // Called for its effect, not its result: it makes sure that one of the masters is marked as
    // default.
    defaultMaster();
    return true;
}

void DataProvider::setMasterIsDefault(const QString &masterId)
{
    for (const std::shared_ptr<Master> &master : std::as_const(m_masters)) {
        // Marking one clears the others in the same pass. An unknown id leaves none marked, and
        // the next defaultMaster call then picks the first.
        master->isDefault = master->id == masterId;
    }
    notify(&DataProvider::mastersChanged);
}

Master *DataProvider::findMaster(const QString &masterId) const
{
    const auto found = std::find_if(m_masters.cbegin(), m_masters.cend(),
                                    [&](const auto &master) { return master->id == masterId; });
    // The pointer is borrowed from the list and may dangle once the master is removed, so use it
    // at once and do not keep it across a co_await. An unknown id gives null, which the callers
    // take as nothing to change.
    return found == m_masters.cend() ? nullptr : found->get();
}

void DataProvider::addMasterBranch(const QString &masterId, std::shared_ptr<Branch> branch)
{
    if (Master *master = findMaster(masterId)) {
        // A branch whose id is already there is not added again, nor is the existing one updated;
        // setMasterBranch does that.
        const bool known = std::any_of(master->branches.cbegin(), master->branches.cend(),
                                       [&](const auto &b) { return b->id == branch->id; });
        if (!known) {
            master->branches.append(std::move(branch));
        }
    }
    notify(&DataProvider::mastersChanged);
}

void DataProvider::setMasterBranch(const QString &masterId, const Branch &branch)
{
    if (Master *master = findMaster(masterId)) {
        // Only the name is taken over, into the existing object, so everyone sharing that branch
        // sees it.
        const auto found = std::find_if(master->branches.cbegin(), master->branches.cend(),
                                        [&](const auto &b) { return b->id == branch.id; });
        if (found != master->branches.cend()) {
            (*found)->name = branch.name;
        }
    }
    notify(&DataProvider::mastersChanged);
}

void DataProvider::deleteMasterBranch(const QString &masterId, const QString &branchId)
{
    if (Master *master = findMaster(masterId)) {
        master->branches.removeIf([&](const auto &branch) { return branch->id == branchId; });
    }
    notify(&DataProvider::mastersChanged);
}

void DataProvider::setMasterBranches(const QString &masterId,
                                     QList<std::shared_ptr<Branch>> branches)
{
    if (Master *master = findMaster(masterId)) {
        master->branches = std::move(branches);
    }
    notify(&DataProvider::mastersChanged);
}

QCoro::Task<MyResult> DataProvider::reqMasterBranches(QString masterId)
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await Branch::requestBranches(masterId);
    if (!self || !result.status) {
        co_return result;
    }
    const Parsed<QList<Branch>> read = dataToBranches(result);
    if (!read) {
        co_return MyResult::error(read.error().message());
    }
    QList<std::shared_ptr<Branch>> held;
    for (const Branch &branch : *read) {
        held.append(std::make_shared<Branch>(branch));
    }
    // The master is looked up again by id after the wait, so if it was deleted meanwhile the
    // fetched branches are simply dropped.
    setMasterBranches(masterId, std::move(held));
    co_return result;
}

void DataProvider::deleteMaster(const QString &masterId)
{
    m_masters.removeIf([&](const auto &master) { return master->id == masterId; });
    // Looks at what is left rather than at what was removed, so the signal also goes out when the
    // list was empty before. It comes ahead of mastersChanged.
    if (m_masters.isEmpty()) {
        Q_EMIT lastMasterDeleted();
    }
    notify(&DataProvider::mastersChanged);
}

void DataProvider::setMasterLogoUrl(const QString &masterId, const QString &url)
{
    if (Master *master = findMaster(masterId)) {
        master->logoUrl = url;
    }
    notify(&DataProvider::mastersChanged);
}

QCoro::Task<MyResult> DataProvider::reqProducts(QString masterId, std::optional<QString> branchId)
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await Master::requestProducts(masterId, branchId);
    if (!self) {
        co_return result;
    }
    QStringList ids;
    if (result.status) {
        Parsed<QList<Product>> products = dataToProducts(result);
        if (!products) {
            co_return MyResult::error(products.error().message());
        }
        ids = replaceProducts(std::move(products).value());
    }
    // After a failed request ids is empty and the old products stay, but the signal still tells
    // that the request has ended.
    Q_EMIT productsChanged(ids);
    notify();
    co_return result;
}

QStringList DataProvider::replaceProducts(QList<Product> products)
{
    QStringList ids;
    QSet<QString> listed;
    for (const std::shared_ptr<Product> &product : std::as_const(m_products)) {
        // The ids of the old products are collected before the list is cleared, so that rows which
        // vanish are named too. With A and B before and B and C now, the result is A, B, C.
        ids.append(product->id);
        listed.insert(product->id);
    }
    m_products.clear();
    m_products.reserve(products.size());
    for (Product &product : products) {
        if (!listed.contains(product.id)) {
            ids.append(product.id);
            listed.insert(product.id);
        }
        // The move empties the product, so its id has to be read before this.
        m_products.append(std::make_shared<Product>(std::move(product)));
    }
    return ids;
}

void DataProvider::setProduct(const Product &product)
{
    // Writes into the shared object, so its other holders see the new values. A product not in the
    // list is not added, and productsChanged then carries no ids.
    const auto found = std::find_if(m_products.begin(), m_products.end(),
                                    [&](const std::shared_ptr<Product> &p) { return p->id == product.id; });
    QStringList ids;
    if (found != m_products.end()) {
        **found = product;
        ids.append(product.id);
    }
    Q_EMIT productsChanged(ids);
    notify();
}

void DataProvider::setPublicMasters(QList<MasterPublic> masters)
{
    m_publicMasters = std::move(masters);
    notify(&DataProvider::publicMastersChanged, &DataProvider::homeChanged);
}

QCoro::Task<MyResult> DataProvider::reqAppBanners()
{
    const QPointer<DataProvider> self(this);
    const MyResult result = co_await AppBanner::request();
    if (!self) {
        co_return result;
    }
    // When the request fails the old banners stay, and homeChanged is emitted all the same.
    if (result.status) {
        Parsed<QList<AppBanner>> banners = dataToAppBanners(result);
        if (!banners) {
            co_return MyResult::error(banners.error().message());
        }
        m_appBanners = std::move(banners).value();
    }
    notify(&DataProvider::homeChanged);
    co_return result;
}

void DataProvider::setBannerIndex(double index)
{
    m_bannerIndex = index;
    notify(&DataProvider::homeChanged);
}

void DataProvider::setHelps(QList<Help> helps)
{
    m_helps = std::move(helps);
    notify(&DataProvider::helpsChanged);
}

void DataProvider::setNotifications(QList<CustomNotification> notifications)
{
    // The groups must be built before the list is moved away below. Ages are measured once, at
    // this moment, so a notification changes group only when the list is set again.
    m_notificationGroups = groupNotificationsByAge(notifications, Clock::now());
    m_notifications = std::move(notifications);
    notify(&DataProvider::notificationsChanged);
}

void DataProvider::clear()
{
    m_menu = Menu();
    // An empty sale rather than null, as in initSale. Whoever still holds the previous one keeps
    // it as it was.
    m_memberSale = std::make_shared<MemberSale>();
    m_member = Member();
    // Lists of the lines must not outlive them; nobody else is told.
    dropCartLines();
    m_appBanners = QList<AppBanner>();
    m_helps = QList<Help>();
    m_masters = QList<std::shared_ptr<Master>>();
    m_products = QList<std::shared_ptr<Product>>();
    m_publicMasters = QList<MasterPublic>();
    m_notifications = QList<CustomNotification>();
    m_notificationGroups = QList<CustomNotificationGroup>();
    m_bannerIndex = 0;
    setCurrentTableNo(QString());
}
