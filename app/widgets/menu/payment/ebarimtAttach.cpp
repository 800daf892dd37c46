/*
 * Links a customer's e-barimt account to a receipt's QR data through two dialogs shown one after
 * the other. The keypad looks up a profile as soon as enough characters are entered and answers
 * with its login name and email. The second dialog shows these and, once the customer agrees,
 * sends the login name with the QR data for approval and answers "yes". Closing either dialog
 * without that answer ends the flow with no message. Both requests run under the loading overlay,
 * and the dialogs may be gone by the time they return.
 */
#include "widgets/menu/payment/ebarimtAttach.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "components/primaryFill.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/json.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/member.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace {

// Shared by both lookup modes. Reaching this length starts the lookup by itself; there is no
// confirm key.
constexpr int lookupLength = 8;
constexpr int ebarimtDialogWidth = 300;

}  // namespace

EbarimtLookupKeypad::EbarimtLookupKeypad(QWidget *parent) : KeypadCard(ebarimtDialogWidth, parent)
{
    auto *segments = new QWidget;
    auto *row = new QHBoxLayout(segments);
    row->setContentsMargins(0, 0, 0, 0);
    const QStringList titles{Lang::get(u"by_phone"_s), Lang::get(u"by_login_number"_s)};
    for (int mode = 0; mode < 2; ++mode) {
        auto *segment = new Button([this, mode] { setLookupMode(mode); },
                                   {.title = titles[mode], .fontSize = 13,
                                    .mainAxisAlignment = MainAxisAlignment::center,
                                    .mainAxisSize = MainAxisSize::max});
        segment->setCheckable(true);
        m_modes.append(segment);
        row->addWidget(segment, 1);
    }
    column()->addWidget(segments);
    m_shown = new MyText(m_lookupText, {.fontWeight = QFont::Bold, .fontSize = 30, .letterSpacing = 4,
                                        .textAlign = Qt::AlignHCenter, .lineHeight = 40});
    column()->addWidget(m_shown);
    m_keys = new NumberKeysCommon(numberKeys::standardKeys(), [this](const QString &key) { press(key); },
                                  [this] { press(numberKeys::eraseKey); },
                                  {.keySize = 90});
    column()->addWidget(m_keys, 0, Qt::AlignHCenter);
    // Comes last because it writes to m_shown and the segments, which must exist by then.
    redraw();
}

// Drops what was typed, since part of a phone number means nothing as a login number. Tapping the
// mode already chosen clears the entry too.
void EbarimtLookupKeypad::setLookupMode(int mode)
{
    m_lookupMode = mode;
    m_lookupText = emptyText;
    redraw();
}

void EbarimtLookupKeypad::press(const QString &key)
{
    if (key == u"."_s) {
        return;
    }
    if (key == numberKeys::eraseKey) {
        erase();
        return;
    }
    // The placeholder has to go before the first key is added, or its characters would count
    // towards lookupLength.
    if (m_lookupText == emptyText) {
        m_lookupText.clear();
    }
    if (m_lookupText.size() < lookupLength) {
        m_lookupText += key;
        redraw();
    }
    // With seven characters entered, the next key makes eight and starts the lookup. A further key
    // adds nothing but runs the lookup again with the same text, which serves as a retry after a
    // failed one.
    if (m_lookupText.size() == lookupLength) {
        detached(lookUp(), this);
    }
}

void EbarimtLookupKeypad::erase()
{
    if (m_lookupText.isEmpty() || m_lookupText == emptyText) {
        return;
    }
    m_lookupText.chop(1);
    // Erasing the only character brings the placeholder back, so the display is not left blank.
    if (m_lookupText.isEmpty()) {
        m_lookupText = emptyText;
    }
    redraw();
}

void EbarimtLookupKeypad::redraw()
{
    m_shown->setText(m_lookupText);
    m_shown->setAccessibleName(m_lookupText);
    for (int mode = 0; mode < m_modes.size(); ++mode) {
        m_modes[mode]->setChecked(mode == m_lookupMode);
    }
}

QCoro::Task<void> EbarimtLookupKeypad::lookUp()
{
    // Copied before the wait, so the request does not depend on later changes to the entry.
    const QString entered = m_lookupText;
    // Exactly one of the two arguments is filled: mode 1 sends the entry as the customer number,
    // mode 0 as the phone.
    const QString customerNo = m_lookupMode == 1 ? entered : QString();
    const QString phone = m_lookupMode == 1 ? QString() : entered;
    const QPointer<EbarimtLookupKeypad> self(this);
    const LoadingRequestOptions loading;
    const auto request = [customerNo, phone] { return Member::ebarimtGetProfile(customerNo, phone); };
    const MyResult result = co_await showLoadingWithRequest(request, loading);
    // The dialog may have been destroyed during the wait. After a failed request it stays open
    // with the entry kept.
    if (!self || !result.status) {
        co_return;
    }
    const QJsonObject profile = result.data.toObject();
    // Both keys are inserted even when the profile lacks them, so a successful lookup never gives
    // an empty map; attachEbarimtAccount takes an empty one to mean that nothing was found.
    QVariantMap found;
    found.insert(u"loginName"_s, profile.value(u"loginName"_s).toString());
    found.insert(u"email"_s, profile.value(u"email"_s).toString());
    answer(found);
}

EbarimtValidation::EbarimtValidation(const QString &loginName, const QString &email, const QString &qrData,
                                     QWidget *parent)
    : KeypadCard(ebarimtDialogWidth, parent), m_loginName(loginName), m_qrData(qrData)
{
    auto *header = new QHBoxLayout;
    header->addWidget(new MyText(Lang::get(u"validate"_s), {.fontWeight = QFont::Bold}), 1);
    header->addWidget(new MyIconButton({.icon = Icons::close, .name = Lang::get(u"close"_s),
                                        .padding = QMargins(10, 10, 10, 10),  // 44: a finger's width
                                        .onTap = [this] { answer(); }}));
    column()->addLayout(header);
    column()->addWidget(new MyText(loginName, {.fontWeight = QFont::Medium}));
    column()->addWidget(new MyText(email));
    const PrimaryFill primary = primaryFill();
    m_agree = new Button([this] { detached(agree(), this); },
                         {.title = Lang::get(u"agree"_s), .backgroundColor = primary.fill,
                          .fontColor = primary.ink, .mainAxisAlignment = MainAxisAlignment::center,
                          .mainAxisSize = MainAxisSize::max});
    column()->addWidget(m_agree);
}

QCoro::Task<void> EbarimtValidation::agree()
{
    const Ebarimt ebarimt{m_loginName, m_qrData};
    const QPointer<EbarimtValidation> self(this);
    const LoadingRequestOptions loading;
    // Captures a copy of the data and not the dialog, so the request can outlive it.
    const auto request = [ebarimt] { return Member::ebarimtApproveQr(ebarimt); };
    const MyResult result = co_await showLoadingWithRequest(request, loading);
    if (!self || !result.status) {
        co_return;
    }
    // Reached only after the approval succeeded; a failure leaves the dialog open, so the button
    // can be pressed again.
    answer(u"yes"_s);
}

QCoro::Task<void> attachEbarimtAccount(QString qrData)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    const QVariant found = co_await navigator->pushDialog(new EbarimtLookupKeypad);
    const QVariantMap account = found.toMap();
    // The root navigator is checked again because it may have gone while the keypad was open. The
    // second dialog is created only after this check, so it is not left without an owner.
    if (account.isEmpty() || !Navigator::root()) {
        co_return;
    }
    auto *validation = new EbarimtValidation(account.value(u"loginName"_s).toString(),
                                             account.value(u"email"_s).toString(), qrData);
    const QVariant agreed = co_await Navigator::root()->pushDialog(validation);
    // The close button answers with no value, which ends here without the success message.
    if (agreed.toString() != u"yes"_s) {
        co_return;
    }
    InfoDialogOptions options;
    options.title = Lang::get(u"success"_s);
    co_await showInfoDialog(Lang::get(u"e-barimt-registered"_s), options);
}
