#pragma once
// The entry of a new stock document (a purchase, a sale or a loss) and the view of a stored
// one. Lines come from the catalogue's pick dialog and from a material's variants; a document
// is saved once and read-only from then on.

#include "core/enums.h"
#include "core/myResult.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iInvoice.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class ChooseBranchButton;
class InventoryProvider;
class MyIconButton;
class MyTextArea;
class NextButton;
class PageAppBar;
class StockLinesModel;
class StockLinesView;
struct ParentItemModel;

class InvoicePage : public QWidget {
    Q_OBJECT
public:
    // `invoice` none: a new document of `type` in the module's current branch.
    InvoicePage(InvoiceType type, IMaster master, QList<IMaterial> materials, std::optional<IInvoice> invoice,
                InventoryProvider &inventory, QWidget *parent = nullptr);
    ~InvoicePage() override;

    bool isCreate() const { return !m_stored && !m_saved; }
    const IInvoice &invoice() const { return m_invoice; }
    const std::optional<IBranch> &branch() const { return m_branch; }

    PageAppBar *bar() const { return m_bar; }
    StockLinesModel *linesModel() const { return m_lines; }
    StockLinesView *linesView() const { return m_linesView; }
    MyTextArea *noteField() const { return m_note; }
    NextButton *saveButton() const { return m_save; }

    // The catalogue's pick dialog; its new materials become lines.
    QCoro::Task<void> materialsDialog();
    // The variants of a line's material that have no line yet; the picked ones become lines.
    QCoro::Task<void> variantPick(std::shared_ptr<ParentItemModel> line);
    QCoro::Task<void> save();
    bool isLoaded() const { return m_loaded; }

    // Lines that the picked variants make for `line` (the first may take the line's own place
    // when it has no size): what variantPick does after the sheet, for a material's variants.
    static QList<ParentItemModel> linesForVariants(ParentItemModel &line, const IMaterial &material,
                                                   const QList<Imaterialitem> &picked,
                                                   const QList<std::shared_ptr<ParentItemModel>> &lines);

private:
    QCoro::Task<void> init();
    void deleteLine(const ParentItemModel &line);
    void redraw();
    QList<IMaterial> availableMaterials() const;
    void showLines(const QList<IInvoiceItem> &items);

    InvoiceType m_type;
    IMaster m_master;
    QList<IMaterial> m_materials;
    QList<IGroup> m_groups;
    IInvoice m_invoice;
    InventoryProvider &m_inventory;
    std::optional<IBranch> m_branch;
    bool m_stored;
    bool m_saved = false;
    bool m_loaded = false;

    PageAppBar *m_bar = nullptr;
    ChooseBranchButton *m_branchButton = nullptr;
    MyIconButton *m_addButton = nullptr;
    StockLinesModel *m_lines = nullptr;
    StockLinesView *m_linesView = nullptr;
    MyTextArea *m_note = nullptr;
    NextButton *m_save = nullptr;
};
