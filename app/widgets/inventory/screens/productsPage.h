#pragma once
// The recipe cards: the products the inventory service knows, each with its recipe and what it
// costs, and the main-app menu products it does not know yet (matched by code), registered in
// bulk. A recipe is edited in the materials catalogue's pick dialog; the recipes' prices are
// worked out again for a period on the service.

#include "components/screen.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iProduct.h"
#include "models/product.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class IconRowsView;
class InventoryCardsView;
class MyIconButton;
class MyText;
class MyTextField;
class NextButton;
class PageAppBar;
class ScreenState;
class TwoPages;
struct Master;

class ProductsPage : public QWidget {
    Q_OBJECT
public:
    // `master`: the inventory business; `main`: the main-app business (its id and name).
    ProductsPage(IMaster master, std::shared_ptr<Master> main, QWidget *parent = nullptr);
    ~ProductsPage() override;

    PageAppBar *bar() const { return m_bar; }
    MyIconButton *costAction() const { return m_cost; }
    ScreenState *state() const { return m_state; }
    TwoPages *pages() const { return m_pages; }
    MyTextField *searchField() const { return m_search; }
    InventoryCardsView *registeredView() const { return m_registered; }
    IconRowsView *unregisteredView() const { return m_unregistered; }
    NextButton *addButton() const { return m_add; }

    const QList<std::shared_ptr<IProduct>> &iProducts() const { return m_iProducts; }
    const QList<Product> &selection() const { return m_selection; }
    // The menu products whose code no inventory product has, in the menu's order.
    QList<Product> newProducts() const;
    // The bottom button's title: "Нэмэх (+N)" with a selection, else "Бүгдийг сонгох".
    QString addTitle() const;

    // Price × quantity over the recipe, a missing one counting 0.
    static double productCost(const IProduct &product);
    // The product's name with its cost: "Бууз(1,500₮)".
    static QString cardTitle(const IProduct &product);
    // "хэмжээ: 2.0, тоо: 3.0ш" for pieces, else "нийт: 0.2 кг"; `material` gives the unit.
    static QString lineSubTitle(const IProductMaterial &line, const IMaterial *material);

    // Every load, one after the other; each failure leaves its list as it was.
    QCoro::Task<void> fetchAll();

private:
    QCoro::Task<void> refreshUnderOverlay();
    QCoro::Task<void> fetchIProducts();
    // The inventory's products again; products registered meanwhile leave the selection.
    QCoro::Task<void> reloadIProducts();
    void showValues();
    void showCards();
    void showNewProducts();
    QList<std::shared_ptr<IProduct>> filteredIProducts() const;
    QList<Product> filteredProducts() const;
    const IMaterial *material(const std::optional<QString> &id) const;
    void tapNewProduct(const QString &id);
    QCoro::Task<void> pressAdd();
    QCoro::Task<void> materialsDialog(QString productId);
    QCoro::Task<void> deleteProduct(QString productId);
    QCoro::Task<void> adjustCosts();

    IMaster m_master;
    std::shared_ptr<Master> m_main;
    screen::RequestSlot m_requests;
    QList<std::shared_ptr<IProduct>> m_iProducts;
    QList<Product> m_products;
    QList<IGroup> m_groups;
    QList<IMaterial> m_materials;
    QList<Product> m_selection;

    PageAppBar *m_bar;
    MyIconButton *m_cost;
    MyIconButton *m_refresh;
    ScreenState *m_state;
    TwoPages *m_pages;
    MyTextField *m_search;
    InventoryCardsView *m_registered;
    IconRowsView *m_unregistered;
    NextButton *m_add;
};
