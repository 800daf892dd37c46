#pragma once
// Where one material went: the document lines that moved one of its variants in one branch
// over a date range, each framed in its kind's colour (purchase, sale, loss). The kind chips
// bring that kind's lines to the top; the date, branch and variant buttons load again.

#include "components/lists/cardDelegate.h"
#include "components/screen.h"
#include "components/lists/keyedListModel.h"
#include "inventory/models/iInvoiceItemDetail.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"

#include <QCoroTask>
#include <QDateTime>
#include <QWidget>

#include <optional>

class ChooseBranchButton;
class FilterChip;
class InventoryProvider;
class MyIconButton;
class MyText;

struct MovementRow {
    QString id;
    InvoiceType type = InvoiceType::none;
    QString title;
    QString subTitle;
    QString trailing;
    bool operator==(const MovementRow &) const = default;
};

class MovementRowsModel : public KeyedListModel<MovementRow> {
    Q_OBJECT
public:
    enum Role { SubTitleRole = Qt::UserRole + 1, TrailingRole, TypeRole };
    using KeyedListModel::KeyedListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const MovementRow &row) const override { return row.id; }
    QVariant value(const MovementRow &row, int role) const override;
};

class InvoiceItemDetailDialog : public QWidget {
    Q_OBJECT
public:
    // `variant`: the variant to follow first (else the material's first, or none).
    InvoiceItemDetailDialog(IMaterial material, std::optional<Imaterialitem> variant, InventoryProvider &inventory,
                            QWidget *parent = nullptr);

    // The kind's frame colour: purchase the text colour, sale orange, loss red.
    static QColor borderColor(InvoiceType type);

    const Imaterialitem &chosenVariant() const { return m_variant; }
    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }
    const QList<IInvoiceItemDetail> &lines() const { return m_lines; }
    MovementRowsModel *rowsModel() const { return m_model; }
    FilterChip *kindChip(InvoiceType type) const;
    MyIconButton *dateButton() const { return m_dateButton; }
    ChooseBranchButton *branchButton() const { return m_branchButton; }
    MyIconButton *variantButton() const { return m_variantButton; }

    // Loads the lines of the chosen variant (under the overlay when asked).
    QCoro::Task<void> fetchInvoiceItemDetails(bool showLoading);
    // The kind's lines first; no request.
    void sortBy(InvoiceType type);
    QCoro::Task<void> chooseRange();
    QCoro::Task<void> chooseVariant();

private:
    void showRows();

    IMaterial m_material;
    InventoryProvider &m_inventory;
    IMaster m_master;
    std::optional<IBranch> m_branch;
    Imaterialitem m_variant;
    QDateTime m_start;
    QDateTime m_end;
    QList<IInvoiceItemDetail> m_lines;

    MovementRowsModel *m_model;
    QList<FilterChip *> m_chips;
    MyIconButton *m_dateButton = nullptr;
    ChooseBranchButton *m_branchButton = nullptr;
    MyIconButton *m_variantButton = nullptr;
    screen::RequestSlot m_requests;
};

namespace materialMovements {

// Opens the dialog over the current screen; completes when it closes.
QCoro::Task<void> open(IMaterial material, std::optional<Imaterialitem> variant, InventoryProvider &inventory);

}  // namespace materialMovements
