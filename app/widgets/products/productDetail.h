#pragma once
// The product editor: every field of one product of the business, edited in place on the
// product it is given (the loaded catalogue's own object) and saved whole. A new product (no
// id) is created by the first save, and the page then goes on editing the stored one.

#include "core/typedNumber.h"

#include <QCoroTask>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class DataProvider;
class DefaultTile;
class DefaultTileGrouped;
class MyIconButton;
class MySwitch;
class MyTextField;
class NextButton;
class PageAppBar;
class SlidingSegments;
class TileTrailingText;
struct MyResult;
struct Product;

// Pushes the editor; completes with "refresh" when it is left by its back button or the
// product was deleted.
QCoro::Task<QVariant> openProductDetail(QString masterId, std::shared_ptr<Product> product, DataProvider &provider);

// The request the save button sends: a create for a product without an id, else the whole
// record with `field=`. An answer whose product cannot be read fails with the reason.
QCoro::Task<MyResult> saveProductRequest(Product product);

class ProductDetail : public QWidget {
    Q_OBJECT
public:
    ProductDetail(QString masterId, std::shared_ptr<Product> product, DataProvider &provider,
                  QWidget *parent = nullptr);

    const std::shared_ptr<Product> &product() const { return m_product; }
    bool isNew() const;

    PageAppBar *bar() const { return m_bar; }
    MyIconButton *moreButton() const { return m_more; }
    SlidingSegments *typeControl() const { return m_type; }
    MyTextField *nameField() const { return m_name; }
    MyTextField *priceField() const { return m_price; }
    MyTextField *caloriesField() const { return m_calories; }
    MyTextField *packageQtyField() const { return m_packageQty; }
    MyTextField *packageInQtyField() const { return m_packageInQty; }
    DefaultTile *groupTile() const { return m_group; }
    DefaultTile *categoryTile() const { return m_category; }
    DefaultTile *typeTile() const { return m_typeTile; }
    DefaultTile *containerTile() const { return m_container; }
    DefaultTileGrouped *moreCard() const { return m_moreCard; }
    QWidget *showOnMenuRow() const { return m_showOnMenuRow; }
    QWidget *foodPart() const { return m_food; }
    QWidget *containerPart() const { return m_containerPart; }
    QWidget *otherPart() const { return m_other; }
    NextButton *saveButton() const { return m_save; }

Q_SIGNALS:
    // The page is to close with this answer ("refresh").
    void closeWith(const QString &answer);

private:
    QWidget *buildMainCard();
    QWidget *buildMoreCard();
    QWidget *buildFoodPart();
    QWidget *buildOtherPart();
    QWidget *switchRow(const QString &title, bool value, std::function<void(bool)> onChanged,
                       MySwitch **made = nullptr, DefaultTile **tile = nullptr);
    MyTextField *textField(const QString &labelKey, const QString &hint, int keyboard,
                           std::function<void(const QString &)> onChanged);
    MyTextField *numberField(const QString &labelKey, const typedNumber::Rule &rule, std::function<void(double)> onValue);
    void fillFields();
    void showProduct();
    void retranslate();

    QCoro::Task<void> chooseGroup();
    QCoro::Task<void> chooseCategory();
    QCoro::Task<void> chooseType();
    QCoro::Task<void> chooseContainer();
    QCoro::Task<void> chooseIngreds();
    QCoro::Task<void> openMore();
    QCoro::Task<void> save();

    QString m_masterId;
    DataProvider &m_provider;
    std::shared_ptr<Product> m_product;
    PageAppBar *m_bar = nullptr;
    MyIconButton *m_more = nullptr;
    SlidingSegments *m_type = nullptr;
    MyTextField *m_name = nullptr;
    MyTextField *m_price = nullptr;
    MyTextField *m_subTitle = nullptr;
    MyTextField *m_note = nullptr;
    MyTextField *m_portion = nullptr;
    MyTextField *m_calories = nullptr;
    MyTextField *m_packageQty = nullptr;
    MyTextField *m_packageInQty = nullptr;
    DefaultTile *m_group = nullptr;
    DefaultTile *m_category = nullptr;
    DefaultTile *m_typeTile = nullptr;
    DefaultTile *m_container = nullptr;
    DefaultTile *m_ingreds = nullptr;
    DefaultTile *m_noPickupTile = nullptr;
    DefaultTileGrouped *m_moreCard = nullptr;
    QWidget *m_showOnMenuRow = nullptr;
    QWidget *m_food = nullptr;
    QWidget *m_containerPart = nullptr;
    QWidget *m_other = nullptr;
    QWidget *m_ingredIcons = nullptr;
    MySwitch *m_showOnMenu = nullptr;
    MySwitch *m_bestSeller = nullptr;
    MySwitch *m_noPickup = nullptr;
    MySwitch *m_isPackage = nullptr;
    MySwitch *m_isService = nullptr;
    NextButton *m_save = nullptr;
};
