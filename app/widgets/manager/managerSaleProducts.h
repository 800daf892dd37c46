#pragma once
// One day's sold quantities of a branch, product by product under their categories, with a
// filter by category: the manager home's "sales_product" tile. A line without a category
// stands under "-".

#include "models/reportBranchSaleProduct.h"
#include "widgets/manager/daySummary.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

class ChipKeysModel;
class MyIconButton;
class QHBoxLayout;

namespace saleProducts {

QString categoryKey(const ReportBranchSaleProduct &product);
// Distinct category keys, in the order first seen.
QStringList allCategories(const QList<ReportBranchSaleProduct> &products);
// All lines when nothing is chosen, else the lines of the chosen categories, in answer order.
QList<ReportBranchSaleProduct> filtered(const QList<ReportBranchSaleProduct> &products, const QStringList &chosen);
// The chosen keys that occur among the lines, in their order.
QStringList trimmed(const QStringList &chosen, const QList<ReportBranchSaleProduct> &products);
double totalQty(const QList<ReportBranchSaleProduct> &products);
// A header per category (its key and summed quantity), then its lines as one card.
QList<ReportRow> rows(const QList<ReportBranchSaleProduct> &products);
// "12.5 ш": up to two decimals.
QString qtyText(double qty);

}  // namespace saleProducts

// The category sheet over a copy of `chosen`: the copy on "choose", nothing when dismissed.
QCoro::Task<std::optional<QStringList>> saleCategoryFilterSheet(QStringList categories, QStringList chosen);

class ManagerSaleProducts : public DaySummary {
    Q_OBJECT
public:
    explicit ManagerSaleProducts(QString branchId, QWidget *parent = nullptr);

    const QList<ReportBranchSaleProduct> &products() const { return m_products; }
    const QStringList &selectedCategories() const { return m_selected; }
    void setSelectedCategories(QStringList selected);
    MyIconButton *filterButton() const { return m_filterButton; }
    // The chosen categories' chips; deleting one drops it from the filter.
    QWidget *chips() const { return m_chips; }
    ChipKeysModel *chipKeys() const { return m_chipKeys; }

private:
    QString showAnswer(const MyResult &result);
    void showProducts();
    void showChips();
    void retranslate();
    QCoro::Task<void> openFilterSheet();

    QList<ReportBranchSaleProduct> m_products;
    QStringList m_selected;
    MyIconButton *m_filterButton = nullptr;
    QWidget *m_chips = nullptr;
    QHBoxLayout *m_chipRow = nullptr;
    ChipKeysModel *m_chipKeys = nullptr;
    QList<QWidget *> m_chipWidgets;  // in the model's order
};
