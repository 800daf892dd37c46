/*
 * Shows one stock document and, while it is being created, lets its lines be edited and saved. A
 * stored invoice is drawn from its own data; a new one first loads groups and materials in init().
 * The lines live in m_lines as shared ParentItemModel objects: materialsDialog() adds lines for
 * new materials, variantPick() gives a line its size and colour and adds further variants below
 * it, and save() turns the lines into the items of m_invoice. redraw() brings the bar, the buttons
 * and the note in line with the state after a change.
 */
#include "widgets/inventory/screens/invoicePage.h"

#include "components/widgets/stackPage.h"
#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/textfields/myTextArea.h"
#include "core/detached.h"
#include "core/theme.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/shared/toast.h"
#include "widgets/inventory/widgets/chooseBranchButton.h"
#include "widgets/inventory/widgets/materialItemsModal.h"
#include "widgets/inventory/widgets/stockLines.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Makes a missing colour equal to an empty one and ignores case: Red and red share a key.
QString colourKey(const std::optional<QString> &colour)
{
    return colour.value_or(QString()).toLower();
}

bool sameVariantLine(const ParentItemModel &a, const ParentItemModel &b)
{
    return a.materialId == b.materialId && a.size == b.size && a.color == b.color;
}

std::optional<IBranch> branchWithId(const QList<IBranch> &branches, const std::optional<QString> &id)
{
    for (const IBranch &branch : branches) {
        if (id && branch.oid == id) {
            return branch;
        }
    }
    return std::nullopt;
}

}  // namespace

InvoicePage::InvoicePage(InvoiceType type, IMaster master, QList<IMaterial> materials, std::optional<IInvoice> invoice,
                         InventoryProvider &inventory, QWidget *parent)
    : QWidget(parent), m_type(type), m_master(std::move(master)), m_materials(std::move(materials)),
      m_inventory(inventory), m_stored(invoice.has_value())
{
    m_lines = new StockLinesModel(this);
    m_branchButton = new ChooseBranchButton(m_inventory.branches(), m_inventory.branch(), m_inventory,
                                            [this](IBranch branch) -> QCoro::Task<void> {
                                                m_branch = branch;
                                                redraw();
                                                co_return;
                                            });
    m_addButton = new MyIconButton({.icon = Icons::plus, .onTap = [this] { detached(materialsDialog(), this); }});
    screen::translated(this, [this] { m_addButton->setAccessibleName(Lang::get(u"add_material"_s)); });
    m_bar = new PageAppBar({.actions = {m_branchButton, m_addButton}});

    // Gives the look of one line. Only a line with a size shows its quantity, and its price only
    // on a purchase. The tap handler holds the line by shared_ptr, so the object outlives a
    // removal from the list while the pick is open.
    const auto options = [this](const StockLine &line) {
        ParentItemOptions look;
        look.isReadOnly = !isCreate();
        look.showQty = line.line->size.has_value();
        look.showPrice = m_type == InvoiceType::purchase && line.line->size.has_value();
        if (isCreate()) {
            look.onDelete = [this](ParentItemModel &item) { deleteLine(item); };
            std::shared_ptr<ParentItemModel> held = line.line;
            look.onTap = [this, held] { detached(variantPick(held), this); };
        }
        return look;
    };
    m_linesView = new StockLinesView(m_lines, options);
    m_note = stockLines::noteField([this](const QString &text) { m_invoice.note = text; });
    QScrollArea *scroll = stockLines::linesPage(m_linesView, m_note, 8, 80);

    m_save = new NextButton([this] { detached(save(), this); }, u"Хадгалах"_s);
    stackPage(this, m_bar, scroll, m_save);

    // A stored invoice needs no requests here: branch, note and lines come from it, and the return
    // keeps init() from running. Its branch is found by id in the provider's list; when it is not
    // there the subtitle stays empty.
    if (invoice) {
        m_invoice = *invoice;
        m_branch = branchWithId(m_inventory.branches(), m_invoice.branchId);
        m_note->setText(m_invoice.note.value_or(QString()));
        showLines(m_invoice.items.value_or(QList<IInvoiceItem>()));
        m_loaded = true;
        redraw();
        return;
    }
    m_invoice.masterId = m_master.oid;
    m_invoice.type = m_type;
    m_branch = m_inventory.branch();
    redraw();
    detached(init(), this);
}

InvoicePage::~InvoicePage() = default;

// The two loads run one after the other. A refused or unreadable answer is passed over: the groups
// stay as they were, and the materials stay those given to the constructor.
QCoro::Task<void> InvoicePage::init()
{
    const QPointer<InvoicePage> self(this);
    const QString masterId = m_master.oid;
    const MyResult groups = co_await IGroup::getGroups(masterId);
    if (!self) {
        co_return;
    }
    if (groups.status) {
        if (Parsed<QList<IGroup>> read = IGroup::fromListJson(groups.data)) {
            m_groups = std::move(read).value();
        }
    }
    const MyResult materials = co_await IMaterial::getMaterials(masterId);
    if (!self) {
        co_return;
    }
    if (materials.status) {
        if (Parsed<QList<IMaterial>> read = IMaterial::fromListJson(materials.data)) {
            m_materials = std::move(read).value();
        }
    }
    m_branch = m_inventory.branch();
    m_loaded = true;
    redraw();
}

// Works everything out from the current state, so it can be called after any change. The save
// button needs at least one line.
void InvoicePage::redraw()
{
    const QString word = invoiceTypeWord(m_type);
    m_bar->setTitle(word + (isCreate() ? u" бүртгэх"_s : u" харах"_s));
    m_bar->setSubTitle(m_branch ? m_branch->name.value_or(QString()) : QString());
    m_branchButton->setVisible(isCreate());
    m_addButton->setVisible(isCreate());
    m_note->setEnabled(isCreate());
    m_save->setVisible(isCreate() && m_lines->rowCount() > 0);
}

void InvoicePage::showLines(const QList<IInvoiceItem> &items)
{
    QList<StockLine> lines;
    for (const IInvoiceItem &item : items) {
        lines << StockLine{m_lines->nextKey(), std::make_shared<ParentItemModel>(item)};
    }
    m_lines->assign(lines);
}

// A material with any line is left out, whatever the line's size or colour; more variants of it
// are added by tapping its line, through variantPick().
QList<IMaterial> InvoicePage::availableMaterials() const
{
    QList<IMaterial> available;
    const QList<std::shared_ptr<ParentItemModel>> lines = m_lines->lines();
    for (const IMaterial &material : m_materials) {
        const bool used = std::any_of(lines.cbegin(), lines.cend(), [&material](const auto &line) {
            return line->materialId == material.oid;
        });
        if (!used) {
            available << material;
        }
    }
    return available;
}

QCoro::Task<void> InvoicePage::materialsDialog()
{
    const QPointer<InvoicePage> self(this);
    MaterialsPageOptions options;
    options.groups = m_groups;
    options.materials = availableMaterials();
    options.isInvoice = true;
    const IMaster master = m_master;
    const std::optional<MaterialPick> picked = co_await MaterialsPage::pick(master, options);
    if (!self || !picked || !isCreate()) {
        co_return;
    }
    QList<StockLine> added;
    for (const IProductMaterial &pick : picked->lines) {
        const QList<std::shared_ptr<ParentItemModel>> lines = m_lines->lines();
        const auto sameMaterial = [&pick](const std::shared_ptr<ParentItemModel> &line) {
            return line->materialId == pick.materialId;
        };
        // New lines join m_lines only after the loop, so both lists have to be searched. With B
        // already on the page, the picks A, A, B add one line for A.
        if (std::any_of(lines.cbegin(), lines.cend(), sameMaterial)
            || std::any_of(added.cbegin(), added.cend(), [&pick](const StockLine &l) { return l.line->materialId == pick.materialId; })) {
            continue;
        }
        auto line = std::make_shared<ParentItemModel>();
        line->oid = pick.oid;
        line->materialId = pick.materialId;
        line->measure = pick.measure;
        line->name = pick.name;
        line->size = pick.size;
        line->qty = pick.qty;
        line->color = pick.color;
        added << StockLine{m_lines->nextKey(), line};
    }
    m_lines->append(added);
    redraw();
}

// The first pick fills the given line when it has no size yet; the others become new lines, which
// are returned and not inserted. For a material not counted in units, the picks red, blue and RED
// on such a line give red to the line itself, one new line for blue and none for RED, whose key is
// taken by then. This needs the given line to be among the lines passed in, as the same object.
QList<ParentItemModel> InvoicePage::linesForVariants(ParentItemModel &line, const IMaterial &material,
                                                     const QList<Imaterialitem> &picked,
                                                     const QList<std::shared_ptr<ParentItemModel>> &lines)
{
    QList<Imaterialitem> rest = picked;
    if (!line.size && !rest.isEmpty()) {
        line.size = rest.first().size;
        line.color = rest.first().color;
        rest.removeFirst();
    }
    const bool isUnit = material.measure == IMeasureType::unit;
    QList<ParentItemModel> made;
    for (const Imaterialitem &variant : rest) {
        if (!isUnit) {
            // A colour already on a line of this material is not taken twice (other materials
            // may share a colour name).
            const auto sameColour = [&](const ParentItemModel &other) {
                return other.materialId == material.oid && colourKey(other.color) == colourKey(variant.color);
            };
            const bool taken = std::any_of(lines.cbegin(), lines.cend(), [&](const auto &l) { return sameColour(*l); })
                               || std::any_of(made.cbegin(), made.cend(), sameColour);
            if (taken) {
                continue;
            }
        }
        ParentItemModel next;
        next.materialId = material.oid;
        next.name = material.name;
        next.measure = material.measure;
        next.color = variant.color;
        // A unit keeps the size of its variant; other materials start a new line at 1.0, which
        // variantPick() counts on when it looks for taken colours.
        next.size = isUnit ? variant.size : std::optional(1.0);
        made << next;
    }
    return made;
}

QCoro::Task<void> InvoicePage::variantPick(std::shared_ptr<ParentItemModel> line)
{
    const QPointer<InvoicePage> self(this);
    if (!isCreate()) {
        co_return;
    }
    IMaterial material;
    material.oid = line->materialId;
    for (const IMaterial &known : m_materials) {
        if (known.oid == line->materialId) {
            material = known;
        }
    }
    const bool isUnit = material.measure == IMeasureType::unit;
    const QList<std::shared_ptr<ParentItemModel>> lines = m_lines->lines();
    QList<Imaterialitem> candidates;
    // A variant is offered only when no line has it. A missing colour equals an empty one here,
    // but case counts. For a material not counted in units, a line of size 1.0 takes its colour
    // whatever the variant's size: a red line of 1.0 hides a red variant of 2.5.
    for (const Imaterialitem &variant : material.variants()) {
        const bool hasLine = std::any_of(lines.cbegin(), lines.cend(), [&](const std::shared_ptr<ParentItemModel> &l) {
            return l->materialId == material.oid && l->color.value_or(QString()) == variant.color.value_or(QString())
                   && (l->size == variant.size || (!isUnit && l->size == 1.0));
        });
        if (!hasLine) {
            candidates << variant;
        }
    }
    if (candidates.isEmpty()) {
        co_return;
    }
    IMaterial offered = material;
    offered.items = candidates;
    QList<Imaterialitem> selected;
    const std::optional<QString> title;
    const std::optional<QList<Imaterialitem>> picked =
        co_await materialItems::showMaterialItemsModal(offered, title, true, &selected);
    if (!self || !picked || picked->isEmpty() || !isCreate()) {
        co_return;
    }
    // The rows may have changed while the sheet was open, so the line is looked for again, by
    // object identity and not by its values. If it was deleted meanwhile, the picks are dropped.
    const int row = m_lines->rowOf([&] {
        for (const StockLine &record : m_lines->records()) {
            if (record.line == line) {
                return record.key;
            }
        }
        return QString();
    }());
    if (row < 0) {
        co_return;
    }
    const bool hadSize = line->size.has_value();
    const QList<ParentItemModel> made = linesForVariants(*line, material, *picked, m_lines->lines());
    // linesForVariants() writes through the shared pointer, which leaves the record itself
    // unchanged. Raising look gives the model a record that differs from the one it holds, now
    // that the line has a size and its quantity is to be shown.
    if (!hadSize && line->size) {
        StockLine again = m_lines->record(row);
        ++again.look;
        m_lines->update({again});
    }
    QList<StockLine> added;
    for (const ParentItemModel &next : made) {
        added << StockLine{m_lines->nextKey(), std::make_shared<ParentItemModel>(next)};
    }
    m_lines->insert(row + 1, added);
    redraw();
}

// Removes every line with the same material, size and colour, not only the one tapped. The values
// are copied first, because the reference may point into a line that the loop removes. The rows go
// from the bottom up, so a removal does not shift those still to be visited.
void InvoicePage::deleteLine(const ParentItemModel &line)
{
    const ParentItemModel gone = line;
    for (int row = m_lines->rowCount() - 1; row >= 0; --row) {
        if (sameVariantLine(*m_lines->record(row).line, gone)) {
            m_lines->remove(row);
        }
    }
    redraw();
}

QCoro::Task<void> InvoicePage::save()
{
    const QPointer<InvoicePage> self(this);
    // What a line shows is what is saved: nothing goes while its open field shows a refusal.
    if (!m_linesView->numbersTaken()) {
        co_return;
    }
    // Focus is dropped before the lines are read, so a field that writes its value on losing it
    // has done so.
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
    const QList<std::shared_ptr<ParentItemModel>> lines = m_lines->lines();
    const bool incomplete = std::any_of(lines.cbegin(), lines.cend(), [](const auto &l) { return !l->qty || !l->size; });
    if (incomplete) {
        toast::showToast(u"Материалын тоо болон хэмжээг шалгана уу."_s, this);
        co_return;
    }
    QList<IInvoiceItem> items;
    for (const std::shared_ptr<ParentItemModel> &line : lines) {
        items << IInvoiceItem{*line};
    }
    m_invoice.items = items;
    // The request works on copies, so it needs nothing from the page, which may be closed while it
    // runs. Without a branch an empty id is sent.
    const IInvoice invoice = m_invoice;
    const QString masterId = m_master.oid;
    const QString branchId = m_branch ? m_branch->id() : QString();
    const auto request = [invoice, masterId, branchId] { return IInvoice::createInvoice(invoice, masterId, branchId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    m_saved = true;
    // The document is stored either way; an answer that does not read leaves what was sent.
    if (Parsed<IInvoice> stored = IInvoice::fromJson(result.data.toObject())) {
        m_invoice = std::move(stored).value();
    }
    // The lines are built anew from m_invoice, so the page shows what the service stored whenever
    // its answer could be read.
    showLines(m_invoice.items.value_or(QList<IInvoiceItem>()));
    redraw();
}
