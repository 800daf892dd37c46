/*
 * Edits a kiosk's card-terminal values in a dialog that sends each one by itself. Typing reaches
 * entryChanged; a full entry starts saveEntry, which writes the value to the local kiosk and the
 * device hub, sends it, and puts the previous value back if the request fails. The switch sends
 * the payment method on a path of its own. Success on either path enables the save button, which
 * only closes the dialog with true. The dialog may be gone when an answer comes, so both
 * coroutines check a QPointer before they touch a member again.
 */
#include "components/dialogs/databankDialog.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/textfields/fieldIcon.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/inputMasks.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/deviceHub.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal databankRadius = 16;

MyText *databankLabel(const QString &text)
{
    return new MyText(text, {.fontWeight = QFont::Bold});
}

}  // namespace

DatabankContent::DatabankContent(DeviceHub &hub, QWidget *parent)
    : QWidget(parent), m_hub(hub), m_kiosk(hub.currentDeviceMember().kiosk)
{
    m_paymentMethod.id = QString::fromUtf16(cardPaymentMethodId);
    m_paymentMethod.kioskId = m_kiosk.id;

    m_terminal = makeEntry(u"12345678"_s, utils::inputTerminalId(), {u"terminalId"_s, 8});
    m_terminal->setText(m_kiosk.terminalId);
    m_terminal->setObjectName(u"terminalId"_s);
    // With a full length of 4, "COM3" is sent as soon as its last character is in.
    m_comport = makeEntry(u"COM*"_s, utils::inputComPort(), {u"devport"_s, 4});
    m_comport->setText(m_kiosk.devport.value_or(QString()));
    m_comport->setObjectName(u"devport"_s);

    m_switch = new MySwitch(false, [this](bool) { detached(addPaymentMethod(), this); });
    m_switch->setAccessibleName(u"ХААН БАНК ТӨЛБӨРИЙН ТӨРӨЛ АСААХ"_s);
    auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                  .icon = Icons::card,
                                  .title = u"ХААН БАНК ТӨЛБӨРИЙН ТӨРӨЛ АСААХ"_s,
                                  .trailing = m_switch,
                                  .trailingWidth = 60});

    // No value is passed on closing, so showDatabankDialog reads this answer as false.
    m_back = new NextButton([this] { Navigator::root()->close(this); }, Lang::get(u"back"_s),
                            {.backgroundColor = kitColors::statusBar,
                             .fontColor = kitColors::brand,
                             .leadingIcon = std::nullopt,
                             .trailingIcon = std::nullopt});
    // Starts inactive: a request has to succeed before the dialog can be left with true.
    m_save = new NextButton([this] { Navigator::root()->close(this, true); }, Lang::get(u"save"_s),
                            {.isActive = false, .leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    screen::translated(this, [this] {
        m_back->setTitle(Lang::get(u"back"_s).toUpper());
        m_save->setTitle(Lang::get(u"save"_s).toUpper());
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->setSpacing(8);
    layout->addWidget(new MyText(u"ДАТАБАНК ТОХИРГОО"_s,
                                 {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter}));
    layout->addWidget(databankLabel(Lang::get(u"terminal_id"_s)));
    layout->addWidget(m_terminal);
    layout->addWidget(databankLabel(Lang::get(u"com_port"_s)));
    layout->addWidget(m_comport);
    layout->addWidget(tile);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addWidget(m_back);
    buttons->addWidget(m_save);
    layout->addLayout(buttons);
}

MyTextField *DatabankContent::makeEntry(const QString &hint, const QValidator *mask, const Entry &entry)
{
    // The full length also picks the keyboard: 8 means the terminal id and its number keys.
    // Changing that length, or adding another entry of 8, changes the keyboard as well. The
    // callback holds its own copy of the entry, because the reference passed in ends with this
    // call while the field lives on.
    auto *field = new MyTextField(hint, {.inputFormatter = mask,
                                         .keyboardType = entry.fullLength == 8 ? KeyboardKind::number
                                                                               : KeyboardKind::text,
                                         .onChanged = [this, entry](const QString &text) {
                                             entryChanged(entry, text);
                                         }});
    // Clearing an entry never touches the kiosk: only a complete value is saved.
    field->setClearButton([this, field] {
        auto *clear = new MyIconButton({.icon = Icons::clear,
                                        .name = Lang::get(u"clear"_s),
                                        .iconColor = FieldIcon::faded(),
                                        .iconSize = 20,
                                        .padding = QMargins(14, 14, 14, 14),
                                        .onTap = [this, field] {
                                            setSaveActive(false);
                                            field->clear();
                                            field->setFocus();
                                        }});
        return clear;
    });
    return field;
}

void DatabankContent::entryChanged(const Entry &entry, const QString &text)
{
    // The length must match exactly: seven characters of a terminal id only switch "save" off, and
    // the eighth sends the value.
    if (text.size() == entry.fullLength) {
        detached(saveEntry(entry, text), this);
    } else {
        setSaveActive(false);
    }
}

// Both arguments are taken by value, since the coroutine suspends and the caller's text may be
// gone when it resumes.
QCoro::Task<void> DatabankContent::saveEntry(Entry entry, QString text)
{
    const QPointer<DatabankContent> self(this);
    // Must be read before the write below; afterwards it would return the new text, and a failed
    // request would have nothing to go back to.
    const QString previous = readKiosk(entry);
    writeKiosk(entry, text);
    // Copied after the write, so the request carries the new value. The lambda holds this copy and
    // the field name instead of the dialog, and so does not depend on the dialog staying open.
    const Kiosk kiosk = m_kiosk;
    const QString field = entry.field;
    const std::function<QCoro::Task<MyResult>()> update = [kiosk, field] { return kiosk.requestUpdate(field); };
    const MyResult result = co_await showLoadingWithRequest(update);
    if (!self) {
        co_return;
    }
    if (result.status) {
        setSaveActive(true);
    } else {
        // The server still holds the previous value: so must every reader here.
        writeKiosk(entry, previous);
    }
}

QCoro::Task<void> DatabankContent::addPaymentMethod()
{
    const QPointer<DatabankContent> self(this);
    // The request runs on a copy in the coroutine's own frame, which outlasts the dialog's member
    // if the dialog closes meanwhile.
    const PaymentMethod method = m_paymentMethod;
    const MyResult result = co_await method.requestAdd();
    if (!self) {
        co_return;
    }
    if (result.status) {
        m_switch->setValue(true);
        setSaveActive(true);
        co_return;
    }
    // A refused method is not on: the switch must not say it is.
    m_switch->setValue(false);
    // No member is used after this wait, so the pointer needs no second check.
    co_await showInfoDialog(result.messageWS());
}

void DatabankContent::setSaveActive(bool active)
{
    m_isSave = active;
    m_save->setActive(active);
}

void DatabankContent::writeKiosk(const Entry &entry, const QString &value)
{
    // Every field name other than "terminalId" is taken as the COM port, here and in readKiosk. A
    // third entry needs its own branch in both.
    if (entry.field == u"terminalId") {
        m_kiosk.terminalId = value;
    } else {
        m_kiosk.devport = value;
    }
    // The hub gets the whole kiosk, so its readers see the new value while the request is still
    // running.
    m_hub.setCurrentDeviceKiosk(m_kiosk);
}

QString DatabankContent::readKiosk(const Entry &entry) const
{
    // A kiosk without a COM port reads as empty text, which is also what its entry shows at the
    // start.
    return entry.field == u"terminalId" ? m_kiosk.terminalId : m_kiosk.devport.value_or(QString());
}

QSize DatabankContent::sizeHint() const
{
    // With a safe width of 600, user mode gives 600 / 1.2 - 32 = 468; the other modes give 600 -
    // 32 = 568 in portrait and 300 - 32 = 268 in landscape. The 32 equals the two side margins of
    // 16 that showDatabankDialog asks for, so change them together.
    const double safe = utils::getSafeWidth(nullptr);
    double width = safe;
    if (Utils::appMode() == AppMode::user) {
        width = safe / 1.2;
    } else if (!utils::isPortrait(nullptr)) {
        width = safe / 2;
    }
    return {int(width) - 32, QWidget::sizeHint().height()};
}

void DatabankContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), databankRadius, databankRadius);
    painter.fillPath(surface, Theme::colors().onBackground);  // where the entries' own fill shows
}

QCoro::Task<bool> showDatabankDialog(DeviceHub &hub)
{
    Navigator *navigator = Navigator::root();
    // Checked before the content is built: without a navigator nothing would take the widget over.
    if (!navigator) {
        co_return false;
    }
    // Options built before the await: GCC 12 destroys a braced argument's members twice there.
    const DialogOptions options{.margins = QMargins(16, 24, 16, 24)};
    // An answer without a value converts to false, so being dismissed counts the same as "back".
    const QVariant answer = co_await navigator->pushDialog(new DatabankContent(hub), options);
    co_return answer.toBool();
}
