#pragma once
// The discount's create and edit screens: one editor (the loyalty editor's pattern) on a
// working record. The target tabs choose between a product and a group or category; rows edit
// the name, branches, dates, weekdays, daily hours, the target, the percent and the switch.
// The create screen starts a new record; the edit screen changes the list's own record in place.

#include "core/enums.h"
#include "models/branch.h"
#include "models/discount.h"
#include "models/product.h"
#include "models/productGroup.h"
#include "widgets/loyalty/loyaltyEditor.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <memory>
#include <optional>

class Button;
class DataProvider;
class MySwitch;
class QRegularExpressionValidator;
class QVariantAnimation;

class DiscountEditor : public LoyaltyEditor {
    Q_OBJECT
public:
    const std::shared_ptr<Discount> &discount() const { return m_discount; }
    DiscountTargetType targetType() const { return m_target; }
    Button *targetTab(DiscountTargetType type) const;
    MySwitch *activeSwitch() const { return m_active; }

    // A tab was tapped (also the current one): the other target's fields are emptied.
    void onTargetTypeChanged(DiscountTargetType type);

    // The steps the rows run, for the owner's taps and for tests.
    QCoro::Task<void> editName();
    QCoro::Task<void> editPercent();
    QCoro::Task<void> editBranches();
    QCoro::Task<void> monthDialog(int which);  // 1: the start date, 2: the end date
    QCoro::Task<void> editWeekdays();
    QCoro::Task<void> timeDialog();
    QCoro::Task<void> editProduct();
    QCoro::Task<void> editGroup();
    QCoro::Task<void> editCategory();

protected:
    DiscountEditor(Mode mode, std::shared_ptr<Discount> discount, DataProvider &provider,
                   QWidget *parent = nullptr);

    QString check() const override;
    // An end date before the start date is refused, on both screens.
    QString checkValues() const override;
    QCoro::Task<MyResult> send() override;
    void redraw() override;

private:
    QWidget *buildTargetTabs();
    void highlightTabs(bool animate);
    QString productName() const;

    DataProvider &m_provider;
    std::shared_ptr<Discount> m_discount;
    DiscountTargetType m_target = DiscountTargetType::product;
    QList<std::shared_ptr<Branch>> m_branches;
    QList<std::shared_ptr<Product>> m_products;
    std::optional<ProductGroup> m_chosenGroup;  // create only: the group chosen on this screen
    Button *m_productTab = nullptr;
    Button *m_groupTab = nullptr;
    QVariantAnimation *m_tabsMove = nullptr;
    MySwitch *m_active = nullptr;
    DefaultTile *m_activeRow = nullptr;
    QRegularExpressionValidator *m_percentLimit = nullptr;
    QHash<QString, Row> m_rows;
};

class DiscountCreate : public DiscountEditor {
    Q_OBJECT
public:
    DiscountCreate(const QString &masterId, DataProvider &provider, QWidget *parent = nullptr);
};

class DiscountDetail : public DiscountEditor {
    Q_OBJECT
public:
    DiscountDetail(std::shared_ptr<Discount> discount, DataProvider &provider, QWidget *parent = nullptr);
};
