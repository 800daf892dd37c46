/*
 * Builds the sheet that changes a password and sends the change. Typing in the new password or its
 * repetition runs the password rules again, which repaints the four rule rows and switches the
 * update button. Pressing the button either hands both passwords to the caller's action or,
 * without one, sends the request itself, tells the success and closes the sheet. Fields and rules
 * are found by position, so the order in which they are built matters.
 */
#include "widgets/profile/modals/profilePasswordModal.h"

#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/successText.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/member.h"
#include "widgets/profile/modals/passwordRules.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr int passwordHeaderHeight = 64;
// The order is shared with `held` in `validatePasswords`: a rule moved here must be moved there
// too, or the ticks appear beside the wrong texts.
const std::array<QString, 4> ruleKeys = {u"Minimum_8_characters"_s, u"Contains_at_least_one_uppercase_letter"_s,
                                         u"Contains_at_least_one_number"_s,
                                         u"Contains_at_least_one_special_character_(!@#%^&*)"_s};

// One rule: a tick and green text while it holds, a cross in the error colour otherwise.
class RuleRow : public QWidget {
public:
    explicit RuleRow(const QString &text)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(4, 2, 4, 2);
        // The icons get a function rather than a fixed colour, so they read `m_holds` at the time
        // they ask. The text has no such function and is coloured by `setHolds`.
        const auto colour = [this] { return m_holds ? successText() : destructiveText(); };
        m_tick = new FieldIcon(Icons::tickCircle, 20, QSize(28, 24), colour);
        m_tick->setObjectName(u"held"_s);
        m_cross = new FieldIcon(Icons::clear, 20, QSize(28, 24), colour);
        m_text = new MyText(text, {.fontSize = 14, .lineHeight = 20});
        row->addWidget(m_tick);
        row->addWidget(m_cross);
        row->addWidget(m_text, 1);
        setHolds(false);
    }

    void setHolds(bool holds)
    {
        // Set before the icons are shown or hidden, because their colour function reads this
        // field.
        m_holds = holds;
        m_tick->setVisible(holds);
        m_cross->setVisible(!holds);
        m_text->setColor(holds ? successText() : destructiveText());
    }
    bool holds() const { return m_holds; }

private:
    FieldIcon *m_tick;
    FieldIcon *m_cross;
    MyText *m_text;
    bool m_holds = false;
};

class PasswordSheet : public ListSheet {
public:
    explicit PasswordSheet(PasswordSaveAction onSave)
        : ListSheet(new ModalAppBar(Lang::get(u"password"_s)), passwordHeaderHeight), m_onSave(std::move(onSave))
    {
        setObjectName(u"profilePasswordModal"_s);
        setSurface(&ColorScheme::onBackground);
        // This order fixes the indexes used below: 0 is the old password, 1 the new one, 2 the
        // repetition.
        for (const QString &key : {u"old_password"_s, u"new_password"_s, u"password_again"_s}) {
            auto *field = new PasswordField({.hint = Lang::get(key),
                                             .onToggle = [this](bool obscured) { setObscured(obscured); },
                                             .topRadius = 8});
            field->field()->setObjectName(key);
            if (!m_fields.isEmpty()) {
                rows()->addSpacing(8);
            }
            rows()->addWidget(field);
            m_fields << field;
        }
        // The old password isn't watched, as it has no part in the rules; an empty one doesn't
        // keep the button inactive.
        for (int index : {1, 2}) {
            connect(m_fields.at(index)->field(), &QLineEdit::textChanged, this, [this] { validatePasswords(); });
        }
        rows()->addSpacing(8);
        for (const QString &key : ruleKeys) {
            auto *rule = new RuleRow(Lang::get(key));
            rule->setObjectName(key);
            rows()->addWidget(rule);
            m_rules << rule;
        }
        rows()->addSpacing(16);
        // The button starts inactive because no check has run yet; the first change in field 1 or
        // 2 runs one.
        m_update = new NextButton([this] { detached(update(), this); }, Lang::get(u"update"_s).toUpper(),
                                  {.isActive = false});
        rows()->addWidget(m_update);
        MyTextField *old = m_fields.first()->field();
        // Queued so that the focus is set from the event loop, after this constructor has
        // returned. With the field as context object, the call is dropped if the field is
        // destroyed first.
        QMetaObject::invokeMethod(old, [old] { old->setFocus(); }, Qt::QueuedConnection);
    }

private:
    void setObscured(bool obscured)
    {
        for (PasswordField *field : std::as_const(m_fields)) {
            field->setObscured(obscured);
        }
    }

    void validatePasswords()
    {
        const QString password = m_fields.at(1)->field()->text();
        const PasswordChecks checks = passwordChecks(password);
        // Same order as `ruleKeys`. "Abcdefg1" gives true, true, true, false: three ticks, a cross
        // on the last row, and an inactive button even if the repetition matches.
        const std::array<bool, 4> held = {checks.length, checks.capital, checks.digit, checks.special};
        for (int index = 0; index < 4; ++index) {
            m_rules.at(index)->setHolds(held.at(index));
        }
        m_update->setActive(passwordUpdateAllowed(password, m_fields.at(2)->field()->text()));
    }

    QCoro::Task<void> update()
    {
        const QPointer<PasswordSheet> self(this);
        // Both texts are copied before the first await, so the fields aren't read after the sheet
        // may have gone.
        const QString oldPassword = m_fields.at(0)->field()->text();
        const QString password = m_fields.at(1)->field()->text();
        if (m_onSave) {
            // The caller closes the sheet after its own request.
            const PasswordSaveAction onSave = m_onSave;
            // The awaited action is the copy in this coroutine's frame, which outlasts `m_onSave`
            // if the caller closes the sheet meanwhile.
            co_await onSave(oldPassword, password);
            co_return;
        }
        const auto request = [oldPassword, password] { return Member::requestUpdatePassword(oldPassword, password); };
        const MyResult changed = co_await showLoadingWithRequest(request);
        // After a failed change the sheet stays open with the typed passwords in place, ready for
        // another try.
        if (!changed.status) {
            co_return;
        }
        const QString note = Lang::get(u"password_reset_success"_s);
        const InfoDialogOptions options;
        co_await showInfoDialog(note, options);
        // The sheet may have been closed during the request or the dialog, hence the test. It
        // answers only once the dialog is done, so the note appears while the sheet is still
        // there.
        if (self) {
            self->answer(QVariant());
        }
    }

    PasswordSaveAction m_onSave;
    QList<PasswordField *> m_fields;
    QList<RuleRow *> m_rules;
    NextButton *m_update = nullptr;
};

}  // namespace

QCoro::Task<void> profilePasswordModal(PasswordSaveAction onSave)
{
    co_await ListSheet::open(new PasswordSheet(std::move(onSave)), std::nullopt);
}
