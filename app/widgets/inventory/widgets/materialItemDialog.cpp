/*
 * Edits the name, colour and size of one variant and answers with the finished variant, or with
 * nothing when dismissed. open() shows the dialog and waits; the button runs save(), which checks
 * the input, calls the service where the mode asks for it, and passes the result to finish(). That
 * closes the dialog with the variant as its answer, which open() unpacks for the caller. The mode
 * is settled once, at construction, from the variant and its material.
 */
#include "widgets/inventory/widgets/materialItemDialog.h"

#include "components/buttons/button.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/widgets/myText.h"
#include "core/colorContrast.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "inventory/models/parentItem.h"
#include "widgets/inventory/shared/textFormField.h"
#include "widgets/inventory/widgets/materialLoading.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QString variantTitleOf(MaterialItemDialog::Mode mode)
{
    switch (mode) {
    case MaterialItemDialog::Mode::addToMaster: return u"Материалд нэмэх"_s;
    case MaterialItemDialog::Mode::addToMaterial: return u"Шинээр үүсгэх"_s;
    case MaterialItemDialog::Mode::edit: return u"Засварлах"_s;
    case MaterialItemDialog::Mode::justReturn: return u"Материалын дэлгэрэнгүй"_s;
    }
    return QString();
}

// The default covers both addToMaster and justReturn, which share one text.
QString variantButtonOf(MaterialItemDialog::Mode mode)
{
    switch (mode) {
    case MaterialItemDialog::Mode::addToMaterial: return u"Үүсгэх"_s;
    case MaterialItemDialog::Mode::edit: return u"Засах"_s;
    default: return u"Нэмэх"_s;
    }
}

}  // namespace

// The order of the tests matters. A saved variant of an untaken material gives addToMaster before
// edit is considered. No variant, with a saved material that is not shared, gives addToMaterial.
// Of the rest, a variant with an id is edited, and one without, such as a new variant of an
// unsaved material, is justReturn.
MaterialItemDialog::Mode MaterialItemDialog::modeOf(const std::optional<Imaterialitem> &item, const IMaterial &material)
{
    const bool itemHasId = item && !item->id().isEmpty();
    if (!material.isTaken() && itemHasId) {
        return Mode::addToMaster;
    }
    if (!item && !material.shared() && material.hasId()) {
        return Mode::addToMaterial;
    }
    return itemHasId ? Mode::edit : Mode::justReturn;
}

// The mode is worked out from the members, because the parameters have been moved from by then.
// This needs m_item and m_material to be declared before m_mode, as members are initialised in
// order of declaration.
MaterialItemDialog::MaterialItemDialog(std::optional<Imaterialitem> item, IMaterial material, QWidget *parent)
    : QWidget(parent), m_item(std::move(item)), m_material(std::move(material)), m_mode(modeOf(m_item, m_material))
{
    m_title = new MyText(variantTitleOf(m_mode), {.fontWeight = QFont::Bold, .fontSize = 18});
    // Without a variant an empty one stands in, so the fields below need no separate case.
    const Imaterialitem shown = m_item.value_or(Imaterialitem());
    m_nameField = formFields::textFormField(u"Нэр"_s, shown.name.value_or(QString()),
                                                 [this](const QString &text) { m_name = text; });
    m_colorField = formFields::textFormField(u"Өнгө"_s, shown.color.value_or(QString()),
                                                  [this](const QString &text) { m_color = text; });
    // Keeps the whole reading, not just a number: save() needs to tell a refused size, which has
    // its own message, from a missing one.
    m_sizeField = formFields::textFormField(u"Хэмжээ"_s, numberText(shown.size), [this](const QString &text) {
        m_size = typedNumber::read(text, typedNumber::Rule::measure(u"Хэмжээ"_s));
    }, true);
    m_button = new Button([this] { detached(save(), this); }, {.title = variantButtonOf(m_mode),
                                                              .backgroundColor = Theme::colors().onSecondary,
                                                              .fontColor = readableOn(Theme::colors().onSecondary,
                                                                                      Qt::white, kitColors::brand),
                                                              .mainAxisAlignment = MainAxisAlignment::center,
                                                              .mainAxisSize = MainAxisSize::max});
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(m_title);
    column->addWidget(m_nameField);
    column->addWidget(m_colorField);
    column->addWidget(m_sizeField);
    column->addWidget(m_button);
    setMinimumWidth(320);
    setMaximumWidth(480);
    setAccessibleName(variantTitleOf(m_mode));
}

void MaterialItemDialog::mousePressEvent(QMouseEvent *event)
{
    // A tap beside the fields puts the keyboard away.
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
    QWidget::mousePressEvent(event);
}

// The dialog draws its own background: a rounded card in the theme's colour, with the corners
// outside the curve left unpainted.
void MaterialItemDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().onBackground);
    painter.drawRoundedRect(QRectF(rect()), 16, 16);
}

// Closes the dialog only on success. Bad input or an empty result from the service leaves it open
// with the typed text still in the fields.
QCoro::Task<void> MaterialItemDialog::save()
{
    const QPointer<MaterialItemDialog> self(this);
    // The fields' callbacks are what fill m_name, m_color and m_size, so this comes before the
    // checks that read them.
    formFields::saveForm(this);
    // A size that is no number ("nan"), negative or past the range says so; a missing or zero
    // size, as a missing name, asks for both.
    const bool sizeGiven = m_size.value && *m_size.value > 0;
    // With a name and size 0, nothing is refused but sizeGiven is false, so both are asked for.
    // With a name and "nan", the refusal's own text is shown. With no name, the request for both
    // wins even if the size was refused.
    if (m_name.isEmpty() || m_size.isRefused() || !sizeGiven) {
        InfoDialogOptions look;
        look.title = u"Талбарын утга алдаатай байна!"_s;
        // Built before the await: GCC 12 mishandles a conditional inside a co_await expression.
        const QString said = !m_name.isEmpty() && m_size.isRefused() ? m_size.refusal
                                                                      : u"Нэр болон хэмжээг заавал оруулна уу!"_s;
        co_await showInfoDialog(said, look);
        co_return;
    }
    // Starts empty and holds just the typed values; the cases below add the ids their request
    // needs.
    Imaterialitem typed;
    typed.name = m_name;
    typed.color = m_color;
    typed.size = m_size.value;
    switch (m_mode) {
    case Mode::addToMaster:
        co_return;  // a saved variant of a material the business has not taken: nothing to send
    case Mode::justReturn:
        // The variant has no id, so it goes back to the caller without a request.
        finish(typed);
        co_return;
    case Mode::addToMaterial: {
        // The new variant names its material by id, while the link to the business's copy travels
        // separately.
        typed.materialId = m_material.oid;
        const QString link = m_material.masterMaterialId.value_or(QString());
        const auto request = [link, typed] { return Imaterialitem::addMaterialItem(link, typed); };
        const std::optional<Imaterialitem> made = co_await materialSheet::variantResult(request);
        if (self && made) {
            finish(*made);
        }
        co_return;
    }
    case Mode::edit: {
        // Edit mode is chosen only for a variant that exists and has an id, so m_item can be
        // dereferenced.
        typed.oid = m_item->oid;
        // Kept across the request and put back on the answer, so an edit never changes whether the
        // variant counts as linked.
        const std::optional<QString> link = m_item->masterMaterialItemId;
        const auto request = [typed] { return Imaterialitem::editMaterialItem(typed); };
        std::optional<Imaterialitem> edited = co_await materialSheet::variantResult(request);
        if (self && edited) {
            edited->masterMaterialItemId = link;
            finish(*edited);
        }
        co_return;
    }
    }
}

// Wraps the variant in a QVariant, the form in which open() receives it. Without a root navigator
// nothing happens.
void MaterialItemDialog::finish(const Imaterialitem &item)
{
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this, QVariant::fromValue(item));
    }
}

QCoro::Task<std::optional<Imaterialitem>> MaterialItemDialog::open(std::optional<Imaterialitem> item, IMaterial material)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant answer = co_await navigator->pushDialog(new MaterialItemDialog(std::move(item), std::move(material)));
    // A dialog closed without finish() brings no variant, so the conversion test fails and the
    // caller gets nullopt, the same as when there is no navigator.
    if (!answer.canConvert<Imaterialitem>()) {
        co_return std::nullopt;
    }
    co_return answer.value<Imaterialitem>();
}
