/*
 * Shows one material as an editable form over a list of its variants, and sends each change to the
 * service. The material's state picks the mode, and the mode picks the title, the button text and
 * what a tap does. Typed name and unit wait in m_name and m_unit until the primary action writes
 * them to the material, while variant changes go straight into its list. Each action is a
 * coroutine that copies what it needs, awaits the service or a dialog, and touches the sheet again
 * only if it still exists. Results then reach the caller through the handlers.
 */
#include "widgets/inventory/widgets/materialBottomModal.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/destructiveText.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/inventory/shared/askYesNo.h"
#include "widgets/inventory/shared/textFormField.h"
#include "widgets/inventory/widgets/addAndDeleteButton.h"
#include "widgets/inventory/widgets/customDropDownWidget.h"
#include "widgets/inventory/widgets/materialItemDialog.h"
#include "widgets/inventory/widgets/materialLoading.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int sheetVariantRowHeight = 56;

// The order here is the dropdown's order, and build() maps both ways through it: kilogram is shown
// as index 2, and picking index 2 stores kilogram. A unit left out of this list would show as
// nothing chosen.
const QList<IMeasureType> measureChoices{IMeasureType::gramm, IMeasureType::miloliter, IMeasureType::kilogram,
                                IMeasureType::liter, IMeasureType::unit};

}  // namespace

// The id is tested first, so a material without one is in create mode whatever else it says. With
// an id, a shared material is viewed once taken and offered for taking before that; one that is
// not shared is edited.
MaterialBottomModal::Mode MaterialBottomModal::modeOf(const IMaterial &material)
{
    if (!material.hasId()) {
        return Mode::create;
    }
    if (material.shared()) {
        return material.isTaken() ? Mode::view : Mode::addToMaster;
    }
    return Mode::edit;
}

QString MaterialBottomModal::titleOf(Mode mode)
{
    return mode == Mode::edit ? u"Засах"_s : u"Материалын бүртгэл"_s;
}

QString MaterialBottomModal::primaryOf(Mode mode)
{
    switch (mode) {
    case Mode::addToMaster: return u"Идвэхжүүлэх"_s;
    case Mode::edit: return u"Засах"_s;
    case Mode::create: return u"Үүсгэх"_s;
    case Mode::view: return u"Болсон"_s;
    }
    return QString();
}

// The header is made here, ahead of the base class, because ListSheet needs its height at
// construction. The material is passed on as a copy, not moved: the same argument list also reads
// *material, and the order of evaluating arguments is not fixed. It must not be null.
MaterialBottomModal::MaterialBottomModal(QString masterId, std::shared_ptr<IMaterial> material,
                                         MaterialSheetHandlers handlers, QWidget *parent)
    : MaterialBottomModal(std::move(masterId), material, std::move(handlers),
                          new ModalAppBar(titleOf(modeOf(*material))), parent)
{
}

MaterialBottomModal::MaterialBottomModal(QString masterId, std::shared_ptr<IMaterial> material,
                                         MaterialSheetHandlers handlers, ModalAppBar *header, QWidget *parent)
    : ListSheet(header, header->sizeHint().height(), parent), m_masterId(std::move(masterId)),
      m_material(std::move(material)), m_handlers(std::move(handlers)), m_appBar(header)
{
    setSurface(&ColorScheme::onBackground);
    // addVariant(), deleteVariant() and replaceVariant() dereference the optional list without
    // asking, so it has to exist from the start.
    if (!m_material->items) {
        m_material->items = QList<Imaterialitem>();
    }
    // Drafts kept apart from the material: typing changes these alone, and build() fills the
    // fields from them.
    m_name = m_material->name.value_or(QString());
    m_unit = m_material->measure;
    build();
}

// Makes the whole body anew for the current mode. It runs at construction and again after a save
// that leaves the sheet open, since taking a shared material into use can change the title, the
// buttons and what the rows do.
void MaterialBottomModal::build()
{
    const Mode mode = modeOf(*m_material);
    const bool shared = m_material->shared();
    m_appBar->setTitle(titleOf(mode));
    // The primary action that leads back here starts at a button inside the old body, so the body
    // is deleted later, from the event loop. Hiding it keeps it from showing beside the new one
    // until then.
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = new QWidget;
    auto *column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(16);

    m_nameField = formFields::textFormField(u"Нэр"_s, m_name, {});
    m_nameField->field()->setReadOnly(shared);
    // textEdited fires for the user's typing only, not when the text is set by code.
    connect(m_nameField->field(), &QLineEdit::textEdited, this, [this](const QString &text) { m_name = text; });
    column->addWidget(m_nameField);

    QStringList names;
    for (const IMeasureType unit : measureChoices) {
        names << enumText(unit);
    }
    // No unit and a unit missing from the choices both come out as -1, because indexOf() gives -1
    // when it finds nothing.
    const int current = m_unit ? int(measureChoices.indexOf(*m_unit)) : -1;
    const QColor text = Theme::colors().outline;
    m_unitField = new CustomDropdownField(!shared, u"Хэмжих нэгж"_s, current, names,
                                          [this](int index) { m_unit = measureChoices.value(index); }, {text, text});
    column->addWidget(m_unitField);

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new MyText(u"Материалууд"_s, {.fontWeight = QFont::Bold}), 1);
    // The earlier button goes with the old body, so the pointer is cleared first. For a shared
    // material it stays null, and addVariantButton() returns null.
    m_addVariant = nullptr;
    if (!shared) {
        m_addVariant = new MyIconButton({.icon = Icons::plus,
                                         .padding = QMargins(10, 10, 10, 10),
                                         .onTap = [this] { detached(addVariant(), this); }});
        screen::translated(m_addVariant, [button = m_addVariant] {
            button->setAccessibleName(Lang::get(u"add_sub_material"_s));
        });
        titleRow->addWidget(m_addVariant);
    }
    column->addLayout(titleRow);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(u"color: %1;"_s.arg(Theme::colors().outlineVariant.name()));
    column->addWidget(line);

    m_variants = new IconRowsView(sheetVariantRowHeight, true);
    m_variants->setAccessibleName(u"Материалууд"_s);
    connect(m_variants->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card, int part) { detached(tapVariant(card.row(), part), this); });
    column->addWidget(m_variants);
    showVariants();

    m_buttons = new AddAndDeleteButton([this] { detached(handlePrimaryAction(), this); },
                                       [this] { detached(askDelete(), this); }, primaryOf(mode), QMargins(0, 8, 0, 8));
    // A material not saved yet has nothing to delete.
    m_buttons->deleteButton()->setVisible(mode != Mode::create);
    column->addWidget(m_buttons);
    rows()->addWidget(m_body);
    ListSheet::refit(m_body);
}

// Turns the variants into rows whose model index equals the variant's place in the list;
// tapVariant() relies on that to find the variant again.
void MaterialBottomModal::showVariants()
{
    const bool shared = m_material->shared();
    QList<IconRow> rows;
    const QList<Imaterialitem> &variants = m_material->variants();
    for (qsizetype i = 0; i < variants.size(); ++i) {
        const Imaterialitem &item = variants.at(i);
        // The place in the list serves as the row's key, because variants not sent yet have an
        // empty id and would share one key. Three variants get "0", "1" and "2"; with the first
        // removed, the other two become "0" and "1".
        IconRow row{.id = QString::number(i), .title = item.name.value_or(QString())};
        if (shared) {
            row.trailing = item.isTaken() ? Icons::tickSquare : Icons::emptySquare;
            row.trailingColor = kitColors::accent;
        } else {
            row.trailing = Icons::trash;
            row.trailingColor = destructiveText();
            row.trailingName = u"Устгах"_s;
        }
        rows << row;
    }
    m_variants->rowsModel()->assign(rows);
    ListSheet::refit(m_variants);
}

// Every change to the variant list ends here. While the material has no id the handler is not
// called: its variants go out with the material itself when handlePrimaryAction() creates it.
void MaterialBottomModal::variantsChanged()
{
    showVariants();
    // The list reads its materials afresh when a create may have landed: from then on it holds
    // its own copy of this one, which hears of the variants here.
    if (m_material->hasId() && m_handlers.onUpdate) {
        m_handlers.onUpdate(m_material);
    }
}

// The row was picked before an await, so it is checked against the list as it is now. A row out of
// range replaces nothing, but the list is still shown and reported again.
void MaterialBottomModal::replaceVariant(int row, const Imaterialitem &item)
{
    if (row >= 0 && row < m_material->variants().size()) {
        (*m_material->items)[row] = item;
    }
    variantsChanged();
}

// Sorts a tap by material and by part of the row. On the business's own material the trailing part
// deletes and the rest opens the variant; on a shared one only the rest of the row acts.
QCoro::Task<void> MaterialBottomModal::tapVariant(int row, int part)
{
    if (!m_material->shared() && part == IconRowCard::trailingPart) {
        co_await deleteVariant(row);
        co_return;
    }
    if (m_material->shared() && part == IconRowCard::trailingPart) {
        co_return;  // the mark only shows whether the variant is taken
    }
    // The variants of a shared material can be taken only after the material itself, as the
    // request needs the material's own link.
    if (modeOf(*m_material) == Mode::addToMaster) {
        co_return;
    }
    co_await handleMaterialItemTap(row);
}

// An own material's variant opens in the dialog. On a shared, taken material the tap works as a
// switch: an untaken variant is added to the business, and a second tap sends its link for
// deletion and clears it.
QCoro::Task<void> MaterialBottomModal::handleMaterialItemTap(int row)
{
    const QPointer<MaterialBottomModal> self(this);
    if (row < 0 || row >= m_material->variants().size()) {
        co_return;
    }
    // Copied, since the list can change during the awaits below and a reference into it might
    // dangle.
    const Imaterialitem item = m_material->variants().at(row);
    if (!m_material->shared()) {
        const std::optional<Imaterialitem> edited = co_await MaterialItemDialog::open(item, *m_material);
        if (self && edited) {
            replaceVariant(row, *edited);
        }
        co_return;
    }
    // Needs the variant's id and the material's link, both of which make up the request.
    if (!item.id().isEmpty() && !item.isTaken() && m_material->isTaken()) {
        const QString link = m_material->masterMaterialId.value_or(QString());
        const auto request = [link, item] { return Imaterialitem::addMaterialItemToMaster(link, item); };
        const std::optional<Imaterialitem> taken = co_await materialSheet::variantResult(request);
        if (self && taken) {
            replaceVariant(row, *taken);
        }
        co_return;
    }
    const QString id = item.id();
    const QString link = item.masterMaterialItemId.value_or(QString());
    const auto request = [id, link] { return Imaterialitem::deleteMaterialItem(id, link); };
    const std::optional<MyResult> left = co_await materialSheet::loadingResult(request);
    if (self && left) {
        // The variant stays in the shared material's list, so only its link is cleared; name and
        // id remain for taking it again.
        Imaterialitem untaken = item;
        untaken.masterMaterialItemId.reset();
        replaceVariant(row, untaken);
    }
}

// A saved variant leaves the list only after the service has answered; with an empty result the
// list stays as it was.
QCoro::Task<void> MaterialBottomModal::deleteVariant(int row)
{
    const QPointer<MaterialBottomModal> self(this);
    if (row < 0 || row >= m_material->variants().size()) {
        co_return;
    }
    const Imaterialitem item = m_material->variants().at(row);
    // A variant not sent yet only leaves the sheet.
    if (!item.id().isEmpty()) {
        const QString id = item.id();
        const QString link = item.masterMaterialItemId.value_or(QString());
        const auto request = [id, link] { return Imaterialitem::deleteMaterialItem(id, link); };
        const std::optional<MyResult> deleted = co_await materialSheet::loadingResult(request);
        if (!self || !deleted) {
            co_return;
        }
    }
    QList<Imaterialitem> &variants = *m_material->items;
    // Found again by value instead of by row, since rows may have shifted during the request. If
    // no equal variant is left, indexOf() gives -1 and nothing is removed.
    const qsizetype at = variants.indexOf(item);
    if (at >= 0) {
        variants.removeAt(at);
    }
    variantsChanged();
}

// For a saved material the dialog has the service create the variant before returning it; for an
// unsaved one it only hands back what was typed. Either way the result is appended here, and a
// cancelled dialog adds nothing.
QCoro::Task<void> MaterialBottomModal::addVariant()
{
    const QPointer<MaterialBottomModal> self(this);
    const std::optional<Imaterialitem> made = co_await MaterialItemDialog::open(std::nullopt, *m_material);
    if (self && made) {
        m_material->items->append(*made);
        variantsChanged();
    }
}

QCoro::Task<void> MaterialBottomModal::handlePrimaryAction()
{
    const QPointer<MaterialBottomModal> self(this);
    // The drafts must go in before `sent` is copied from the material, or the request would carry
    // the old name and unit.
    m_material->name = m_name;
    m_material->measure = m_unit;
    // Fixed before the request, because a created material comes back with an id and modeOf()
    // would then no longer say create.
    const Mode mode = modeOf(*m_material);
    if (mode == Mode::view) {
        answer(QVariant());
        co_return;
    }
    const IMaterial sent = *m_material;
    const QString masterId = m_masterId;
    materialSheet::Request request;
    if (mode == Mode::edit) {
        request = [sent] { return IMaterial::editMaterial(sent); };
    } else {
        // Variants are sent along only for a new material; taking a shared one into use passes
        // false.
        const bool withVariants = mode == Mode::create;
        request = [masterId, sent, withVariants] { return IMaterial::addMaterial(masterId, sent, withVariants); };
    }
    std::optional<IMaterial> answered = co_await materialSheet::materialResult(request);
    if (!self || !answered) {
        co_return;
    }
    if (mode == Mode::edit) {
        // The sheet's variants stand, whatever the answer carries.
        answered->masterMaterialId = sent.masterMaterialId;
        answered->items = sent.items;
    }
    // From here the sheet works on a new object. The pointer the caller passed in still leads to
    // the old one, so the handlers below must deliver this one.
    m_material = std::make_shared<IMaterial>(*answered);
    // The answer may come without a list, and the variant methods still need one.
    if (!m_material->items) {
        m_material->items = QList<Imaterialitem>();
    }
    m_name = m_material->name.value_or(QString());
    m_unit = m_material->measure;
    if (mode == Mode::edit) {
        if (m_handlers.onUpdate) {
            m_handlers.onUpdate(m_material);
        }
    } else if (m_handlers.onCreate) {
        m_handlers.onCreate(m_material);
    }
    // The handler runs the caller's code, which may have closed and destroyed the sheet.
    if (!self) {
        co_return;
    }
    if (mode == Mode::create) {
        answer(QVariant());
        co_return;
    }
    // Create has closed by now, so only an edit or a newly taken material is shown again, in
    // whatever mode it has now.
    build();
}

// The question returns nothing about the outcome, so the action notes it in a shared flag. The
// flag stays false when the user declines, when there is no handler or when the deletion fails,
// and then the sheet stays open.
QCoro::Task<void> MaterialBottomModal::askDelete()
{
    const QPointer<MaterialBottomModal> self(this);
    const std::shared_ptr<IMaterial> material = m_material;
    const auto onDelete = m_handlers.onDelete;
    const auto deleted = std::make_shared<bool>(false);
    // A lambda coroutine reads its captures from the lambda object, not from its own frame. Held
    // as a local, that object lives until the await below is over.
    const std::function<QCoro::Task<void>()> action = [onDelete, material, deleted]() -> QCoro::Task<void> {
        if (onDelete) {
            const bool done = co_await onDelete(material);
            *deleted = done;
        }
    };
    const QString question = u"Та устгахдаа итгэлтэй байна уу?"_s;
    co_await inventoryAsk::askYesNo(action, question);
    if (self && *deleted) {
        answer(QVariant());
    }
}

// The material is shared with the caller, not copied, so variants added or removed before a save
// show up in the caller's object too.
QCoro::Task<void> MaterialBottomModal::createCustomBottomSheet(QString masterId, std::shared_ptr<IMaterial> material,
                                                               MaterialSheetHandlers handlers)
{
    auto *sheet = new MaterialBottomModal(std::move(masterId), std::move(material), std::move(handlers));
    co_await ListSheet::open(sheet, std::nullopt);
}
