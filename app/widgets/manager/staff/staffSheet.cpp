/*
 * Runs the common part of the staff forms: tiles write each change into the form's copy through
 * their callbacks, then checkRule() asks isActive() whether the save button is on. A save checks
 * the number fields, ends the open edit, takes the request from saveRequest() and waits for it
 * under the loading overlay. The form adds its tiles first and the save button last, since rows
 * are placed in call order.
 */
#include "widgets/manager/staff/staffSheet.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/modals/modalAppBar.h"
#include "components/screen.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/numberInput.h"
#include "core/numberField.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffList.h"

#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int staffSheetHeaderHeight = 64;

}  // namespace

StaffSheet::StaffSheet(const QString &titleKey, QPointer<StaffList> list, QWidget *parent)
    : ListSheet(new ModalAppBar(Lang::get(titleKey)), staffSheetHeaderHeight, parent), m_list(std::move(list))
{
    // The cast holds because the constructor above hands a ModalAppBar to ListSheet as the header;
    // change both together.
    m_appBar = static_cast<ModalAppBar *>(header());
    setSurface(&ColorScheme::onBackground);
    rows()->setSpacing(0);
    screen::translated(this, [this, titleKey] { m_appBar->setTitle(Lang::get(titleKey)); });
    connect(&m_key, &EditKey::changed, this, &StaffSheet::checkRule);
}

void StaffSheet::checkRule()
{
    // Tiles and key changes can call this before addSaveButton() has run, when there is no button
    // yet.
    if (m_save) {
        m_save->setActive(isActive());
    }
}

QCoro::Task<QVariant> StaffSheet::open(StaffSheet *sheet)
{
    return ListSheet::open(sheet, std::nullopt);
}

TextTile *StaffSheet::addTile(const QString &titleKey, const QString &value,
                              std::function<void(const QString &)> onChanged, const TextTileOptions &options)
{
    TextTile *tile = makeTile(titleKey, value, std::move(onChanged), options);
    rows()->addWidget(tile);
    return tile;
}

TextTile *StaffSheet::makeTile(const QString &titleKey, const QString &value,
                               std::function<void(const QString &)> onChanged, const TextTileOptions &options)
{
    // The callback is needed to build the tile but must also reach it, so it shares a holder that
    // is filled after construction. Until then, or once the tile is gone, the pointer is null and
    // only the form's copy is updated.
    auto made = std::make_shared<QPointer<TextTile>>();
    // The tile shows what was typed once its editing ends, and the rule follows every change,
    // so the last field typed needs no tap elsewhere to save.
    const auto changed = [this, made, onChanged = std::move(onChanged)](const QString &text) {
        // The form's copy is updated first, because checkRule() judges the form by it.
        onChanged(text);
        if (*made) {
            (*made)->setValue(text);
        }
        checkRule();
    };
    auto *tile = new TextTile(Lang::get(titleKey), m_key, value, changed, options);
    *made = tile;
    // Only fields with a number reader are remembered; save() goes through this list.
    if (numberReader(tile->field())) {
        m_numbers.append(tile->field());
    }
    return tile;
}

void StaffSheet::addSaveButton()
{
    m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper());
    m_save->setObjectName(u"save"_s);
    screen::translated(m_save, [this] { m_save->setTitle(Lang::get(u"save"_s).toUpper()); });
    rows()->addSpacing(16);
    rows()->addWidget(m_save);
    // Sets the button's first state; earlier calls had no button to set.
    checkRule();
}

const NumberFieldValidator *StaffSheet::numberInput(typedNumber::Rule rule, bool keepsZero)
{
    // The sheet is the reader's parent, so it lives as long as the fields that use it.
    auto *reader = new NumberFieldValidator(std::move(rule), keepsZero, this);
    sayRefusedKeys(reader, this, [this](const QString &message) { SnackBar::show(this, message); });
    return reader;
}

bool StaffSheet::isActive() const
{
    return true;
}

QCoro::Task<void> StaffSheet::save()
{
    // A switched-off tile (an intern's salary of a staff position) is not sent as typed.
    QList<MyTextField *> asked;
    for (MyTextField *field : std::as_const(m_numbers)) {
        if (field->isEnabled()) {
            asked.append(field);
        }
    }
    if (!numbersTaken(asked, [this](MyTextField *, const QString &message) { SnackBar::show(this, message); })) {
        co_return;
    }
    // Asked again here, so a call to save() does not depend on the button's state being up to
    // date.
    if (!isActive()) {
        co_return;
    }
    // The sheet can be dismissed while the request runs; after the wait, members may be used only
    // if this still points to it.
    const QPointer<StaffSheet> self(this);
    // Ends the open tile's editing before the request is built.
    m_key.set(EditKey::noTile);
    const Request request = saveRequest();
    if (!request) {
        co_return;
    }
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    // An unclear result, where the record may have been saved, also reloads the list, but only a
    // confirmed one closes the sheet below. The list may be gone by now, hence the check.
    if (m_list && (result.status || result.mayHaveLanded)) {
        m_list->reload();
    }
    if (result.status) {
        answer(u"refresh"_s);
    }
}
