#pragma once
// The app-wide state that screens share: the signed-in member, the branch menu and the sale
// being built with its cart. Every change notifies the listeners through `changed`, so every
// screen that shows the data rebuilds.

#include "models/member.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "models/product.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class DataProvider : public QObject {
    Q_OBJECT
public:
    explicit DataProvider(QObject *parent = nullptr);

    // The holder of the window, for the records' static operations (Member::set and the
    // like); null before the entry point sets it and once it is gone.
    static DataProvider *current();
    static void setCurrent(DataProvider *provider);

    const Member &member() const { return member_; }
    void setMember(const Member &member);
    // Back to the empty member.
    void removeMember();

    // The branch menu with its selection and container counts. The selection getters of Menu
    // change the selection, so screens reach it through the non-const form.
    const Menu &menu() const { return menu_; }
    Menu &menu() { return menu_; }
    // Empties the menu (without telling anyone), loads the branch's menu for the current app
    // mode and order kind, selects the remembered group (else the first) and counts the
    // containers. An unreadable menu fails the call and leaves the empty menu, untold.
    QCoro::Task<MyResult> reqMenu(QString branchId);
    void setMenuGroupItemSelected(const QString &groupId);
    void setMenuCategoryItemSelected(const QString &categoryId);

    // The current sale: the cart being built, or the sale being paid once the server created
    // it. Null when a create answered without a sale. Its items are the cart after every cart
    // change.
    const std::shared_ptr<MemberSale> &memberSale() const { return memberSale_; }
    // The cart lines, in the order they were added.
    const QList<MemberSaleItem> &saleItems() const { return saleItems_; }
    // Moves on with every new sale; an option selector opened for an older sale closes.
    int saleGeneration() const { return saleGeneration_; }
    // Moves on with every add the user made (the fly-to-cart animation, the kiosk's idle reset).
    int cartAddCount() const { return cartAddCount_; }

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
    // Flips the take-away flag of the menu's product; lines already in the cart keep theirs.
    void changeToTake(const QString &productId);
    // The price of the menu's container; 0 when the menu has none with that id.
    double getPackagePrice(const QString &packageId) const;
    void notifyCartAdd();

Q_SIGNALS:
    void changed();

private:
    Member member_;
    Menu menu_;
    std::shared_ptr<MemberSale> memberSale_ = std::make_shared<MemberSale>();
    QList<MemberSaleItem> saleItems_;
    int saleGeneration_ = 0;
    int cartAddCount_ = 0;

    void commitCart();
    // Whether the signed-in member owns a business, for the menu's PIN groups.
    bool memberOwnsBusiness() const;
};
