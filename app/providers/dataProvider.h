#pragma once
// The app-wide state that screens share: the signed-in member, the branch menu and the sale
// being built with its cart, the owner's businesses and product catalogue, the public business
// list, banners, help topics and notifications. Every change notifies the listeners through
// `changed` (only `clear` does not), right after a signal that names what changed, so a screen
// redraws only the part it shows. The cart lines also say which rows changed, as they change
// (about-to/done pairs around inserts and removes, and a changed line), so a list of them
// redraws only those rows.

#include "core/currentInstance.h"
#include "models/banner.h"
#include "models/customNotification.h"
#include "models/help.h"
#include "models/master.h"
#include "models/masterPublic.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "models/product.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// The holder of the window is reached through current() (core/currentInstance.h), for the
// records' static operations (Member::set and the like).
class DataProvider : public QObject, public CurrentInstance<DataProvider> {
    Q_OBJECT
public:
    explicit DataProvider(QObject *parent = nullptr);

    const Member &member() const { return m_member; }
    void setMember(const Member &member);
    // Back to the empty member.
    void removeMember();
    // Stores the member with its new picture address (Member::set), then tells the listeners.
    QCoro::Task<void> setMemberImageUrl(QString url);

    // The branch menu with its selection and container counts. The selection getters of Menu
    // change the selection, so screens reach it through the non-const form.
    const Menu &menu() const { return m_menu; }
    Menu &menu() { return m_menu; }
    // Empties the menu (without telling anyone), loads the branch's menu for the current app
    // mode and order kind, selects the remembered group (else the first) and counts the
    // containers. An unreadable menu fails the call and leaves the empty menu, untold.
    QCoro::Task<MyResult> reqMenu(QString branchId);
    void setMenuGroupItemSelected(const QString &groupId);
    void setMenuCategoryItemSelected(const QString &categoryId);

    // The current sale: the cart being built, or the sale being paid once the server created
    // it. Null when a create answered without a sale. Its items are the cart after every cart
    // change.
    const std::shared_ptr<MemberSale> &memberSale() const { return m_memberSale; }
    // The cart lines, in the order they were added.
    const QList<MemberSaleItem> &saleItems() const { return m_saleItems; }
    // Moves on with every new sale; an option selector opened for an older sale closes.
    int saleGeneration() const { return m_saleGeneration; }
    // Moves on with every add the user made (the fly-to-cart animation, the kiosk's idle reset).
    int cartAddCount() const { return m_cartAddCount; }

    // A new empty sale and cart; the container counts are left as they are.
    void initSale();
    void setMemberSale(MemberSale sale);
    void setMemberSaleId(const QString &saleId);
    // A cancelled payment: the sale keeps its lines and loses its number.
    void setMemberSaleCancelled();
    // Creates the sale on the server; on success the server's sale becomes the current one.
    QCoro::Task<MyResult> reqCreateMemberSale(MemberSale sale);

    // The cart operations (providers/cartRules.h), each followed by the commit: the sale's
    // items become the cart, the containers are counted again and the listeners are told.
    void addMemberSaleItem(const Product &product, const SaleItemIds &ids = {});
    void addMemberSaleItemQty(const Product &product, const std::optional<QString> &setId,
                              double qty);
    void removeMemberSaleItem(const Product &product,
                              const std::optional<QString> &setId = std::nullopt);
    void removeAllMemberSaleItem(const Product &product,
                                 const std::optional<QString> &setId = std::nullopt);
    void removeSet(const QString &setId);
    // A round of the cart whose answer was lost and is not settled yet: its route and scope as
    // the request path marks them, and the cart lines it sent. Forgotten with the cart.
    struct LostRound {
        QString route;
        QString scope;
        QList<MemberSaleItem> lines;
    };
    const std::optional<LostRound> &lostRound() const { return m_lostRound; }
    void setLostRound(std::optional<LostRound> round) { m_lostRound = std::move(round); }
    // The lost round reached the bill after all: its lines leave the cart (cartRules::takeSent).
    void takeLostRound();
    // Cart operations made while a batch lives (a set with its options) are told once, as one
    // change, when the outermost batch ends; nothing is told when nothing changed.
    class CartBatch {
    public:
        explicit CartBatch(DataProvider &provider);
        ~CartBatch();
        CartBatch(const CartBatch &) = delete;
        CartBatch &operator=(const CartBatch &) = delete;

    private:
        QPointer<DataProvider> m_provider;
    };
    // Flips the take-away flag of the menu's product; lines already in the cart keep theirs.
    void changeToTake(const QString &productId);
    // The price of the menu's container; 0 when the menu has none with that id.
    double getPackagePrice(const QString &packageId) const;
    void notifyCartAdd();

    // The owner's businesses, shared with the screens that change them. An operation given
    // the id of a business changes the first business with that id, and nothing (though it
    // still notifies) when there is none.
    const QList<std::shared_ptr<Master>> &masters() const { return m_masters; }
    void setMasters(QList<std::shared_ptr<Master>> masters);
    // The member's businesses as the back office lists them; a failed request keeps them, an
    // unreadable answer fails the call, untold.
    QCoro::Task<MyResult> reqMasters();
    // The default business, marking the first one default when none is; with no businesses a
    // new empty one, which is not kept.
    std::shared_ptr<Master> defaultMaster();
    // The member owns a business and its businesses are loaded (then marks the default one).
    bool isMyMaster();
    void setMasterIsDefault(const QString &masterId);
    // Appended unless the business has a branch with its id already.
    void addMasterBranch(const QString &masterId, std::shared_ptr<Branch> branch);
    // Renames the first branch with the given branch's id; nothing else is taken from it.
    void setMasterBranch(const QString &masterId, const Branch &branch);
    void deleteMasterBranch(const QString &masterId, const QString &branchId);
    void setMasterBranches(const QString &masterId, QList<std::shared_ptr<Branch>> branches);
    // The business's branches as the back office lists them; a failed request keeps them, an
    // unreadable answer fails the call, untold.
    QCoro::Task<MyResult> reqMasterBranches(QString masterId);
    // Removes every business with the id; `lastMasterDeleted` follows when none is left.
    void deleteMaster(const QString &masterId);
    void setMasterLogoUrl(const QString &masterId, const QString &url);

    // The owner's product catalogue of one business (and branch, when given). A failed
    // request keeps the catalogue; an unreadable answer fails the call, untold. The products
    // are shared: the pickers, the list and the editor edit these objects in place.
    const QList<std::shared_ptr<Product>> &products() const { return m_products; }
    QCoro::Task<MyResult> reqProducts(QString masterId, std::optional<QString> branchId = {});
    // Sets the first product with the same id to the given one, in place; nothing when there
    // is none.
    void setProduct(const Product &product);

    const QList<MasterPublic> &publicMasters() const { return m_publicMasters; }
    void setPublicMasters(QList<MasterPublic> masters);

    // The home tab's banners; a failed request keeps them, an unreadable answer fails the
    // call, untold.
    const QList<AppBanner> &appBanners() const { return m_appBanners; }
    QCoro::Task<MyResult> reqAppBanners();
    double bannerIndex() const { return m_bannerIndex; }
    void setBannerIndex(double index);

    const QList<Help> &helps() const { return m_helps; }
    void setHelps(QList<Help> helps);

    // The notifications as loaded, and grouped by their age at the clock's now.
    const QList<CustomNotification> &notifications() const { return m_notifications; }
    const QList<CustomNotificationGroup> &notificationGroups() const { return m_notificationGroups; }
    void setNotifications(QList<CustomNotification> notifications);

    // Log-out: the menu, sale, cart, member and every list start again empty, the banner index
    // at 0 and the table number of the sale in progress empty. Nobody is told but the lists of
    // the cart lines (their rows go): the app mode changes right before and rebuilds the
    // screens. The sale generation and the remembered menu group stay.
    void clear();

Q_SIGNALS:
    // After any change below.
    void changed();
    // The cart lines first to last are about to come, or came (appended), or are about to go, or
    // went; a line's quantity changed (lines change nothing else in place). Told as each row
    // changes, inside a CartBatch too; `cartChanged` follows once (not on `clear`).
    void cartLinesAboutToBeInserted(int first, int last);
    void cartLinesInserted(int first, int last);
    void cartLinesAboutToBeRemoved(int first, int last);
    void cartLinesRemoved(int first, int last);
    void cartLineChanged(int row);
    void memberChanged();
    // A new menu, its selection or a product's take-away flag.
    void menuChanged();
    // The sale record (a new sale, its id, its number, the server's sale).
    void saleChanged();
    // The cart lines, and with them the menu's container counts.
    void cartChanged();
    // The user added to the cart (cartAddCount moved on).
    void cartAdded();
    // The owner's businesses or their branches.
    void mastersChanged();
    // The owner's product catalogue: the ids of the products added, changed or gone.
    void productsChanged(const QStringList &ids);
    // The home tab: banners, the banner shown and the public business list.
    void homeChanged();
    // The public business list (with homeChanged).
    void publicMastersChanged();
    void helpsChanged();
    void notificationsChanged();
    // The last of the owner's businesses was deleted: the shell goes back home.
    void lastMasterDeleted();

private:
    Member m_member;
    Menu m_menu;
    std::shared_ptr<MemberSale> m_memberSale = std::make_shared<MemberSale>();
    QList<MemberSaleItem> m_saleItems;
    std::optional<LostRound> m_lostRound;
    int m_saleGeneration = 0;
    int m_cartAddCount = 0;
    int m_cartBatches = 0;
    bool m_cartUntold = false;
    QList<std::shared_ptr<Master>> m_masters;
    QList<std::shared_ptr<Product>> m_products;
    QList<MasterPublic> m_publicMasters;
    QList<AppBanner> m_appBanners;
    double m_bannerIndex = 0;
    QList<Help> m_helps;
    QList<CustomNotification> m_notifications;
    QList<CustomNotificationGroup> m_notificationGroups;

    class CartEditor;
    // Empties the cart lines, telling their rows.
    void dropCartLines();
    // Makes the given products the catalogue; gives the ids of the old and new products.
    QStringList replaceProducts(QList<Product> products);
    void commitCart();
    // Emits the named signals, then `changed` once.
    template <typename... Signal>
    void notify(Signal... signal)
    {
        (Q_EMIT(this->*signal)(), ...);
        Q_EMIT changed();
    }
    // The first business with the id; null when there is none.
    Master *findMaster(const QString &masterId) const;
};
