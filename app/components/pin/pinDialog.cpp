/*
 * Runs the entry of a secret code from key to answer. Keypad taps and keyboard typing both end up
 * in one line edit, whose cells call completed when the fourth character arrives. That locks the
 * entry and starts the check, and verified either answers the dialog or unlocks it, shows an error
 * and empties the input for another try.
 */
#include "components/pin/pinDialog.h"

#include "components/numberKeys/numberKeysCommon.h"
#include "components/pin/pinCodeFields.h"
#include "components/screen.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/member.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Lays the card's colour at half strength over the keys while a check runs, and takes their
// taps. (An opacity effect would nest with the keys' own shadow effects, which Qt cannot paint.)
class PinKeysVeil : public QWidget {
public:
    explicit PinKeysVeil(QWidget *keys) : QWidget(keys)
    {
        keys->installEventFilter(this);
        setGeometry(keys->rect());
        hide();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // The veil is a child of the keys but in no layout, so it has to follow their size
            // itself.
            setGeometry(static_cast<QWidget *>(watched)->rect());
        }
        // Never consumes the event, so the keys still handle their own resize.
        return false;
    }

    void paintEvent(QPaintEvent *) override
    {
        QColor veil = Theme::colors().background;
        veil.setAlphaF(0.5);
        QPainter(this).fillRect(rect(), veil);
    }
};

}  // namespace

// The input is created without a parent; the cells adopt it and delete it with themselves.
PinDialog::PinDialog(QWidget *parent) : KeypadCard(340, parent), m_input(new QLineEdit)
{
    addTitle(u"enter_secret_code"_s);
    m_fields = new PinCodeFields(m_input,
                                 {.length = pinLength,
                                  .borderRadius = 8,
                                  .onCompleted = [this](const QString &entry) { completed(entry); }},
                                 this);
    column()->addWidget(m_fields, 0, Qt::AlignHCenter);
    m_error = new MyText(QString(), {.textAlign = Qt::AlignHCenter}, this);
    m_error->setColor(errorColor());
    m_error->hide();
    screen::translated(m_error, [this] {
        // Only the refusal has a translation key to read again; another error keeps the text it
        // came with.
        if (m_refused) {
            m_error->setText(Lang::get(u"wrong_secret_code"_s));
        }
    });
    column()->addWidget(m_error);
    m_progress = new CircularProgress(20, 2, std::nullopt, this);
    m_progress->hide();
    column()->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_keys = new NumberKeysCommon(numberKeys::standardKeys(),
                                  [this](const QString &key) { addKey(key); }, [this] { erase(); },
                                  {.keySize = 78, .spacing = 8}, this);
    m_veil = new PinKeysVeil(m_keys);
    column()->addWidget(m_keys, 0, Qt::AlignHCenter);
    // The route gives the focus to the hidden input, so a keyboard types into it at once.
    setFocusProxy(m_input);
}

QString PinDialog::pin() const
{
    return m_input->text();
}

// Asks for visibility relative to the dialog, so the text is also given while the dialog itself is
// not on screen.
QString PinDialog::errorText() const
{
    return m_error->isVisibleTo(this) ? m_error->text() : QString();
}

// Read-only stops typing but not setText, hence the check of m_verifying. The fourth key leaves
// the error to completed, which setText reaches before it returns.
void PinDialog::addKey(const QString &key)
{
    if (m_verifying) {
        return;
    }
    const QString text = m_input->text() + key;
    if (text.size() < pinLength) {
        setError(QString());
    }
    m_input->setText(text);
    m_input->setFocus();
}

// On an empty entry the error stays, as nothing was changed.
void PinDialog::erase()
{
    if (m_verifying) {
        return;
    }
    if (!m_input->text().isEmpty()) {
        m_input->setText(m_input->text().chopped(1));
        setError(QString());
    }
    m_input->setFocus();
}

void PinDialog::completed(const QString &entry)
{
    if (entry.size() != pinLength || m_verifying) {
        return;
    }
    setVerifying(true);
    setError(QString());
    // `detached` drops the answer when the dialog has gone in the meantime.
    detached(Member::requestBranchMemberPinVerify(entry), this,
             [this](const MyResult &result) { verified(result); });
}

void PinDialog::verified(const MyResult &result)
{
    if (result.status) {
        // The entry stays locked after acceptance, so no key can start a second check.
        answer(true);
        return;
    }
    setVerifying(false);
    // A refusal is an answer read from the back office; anything else never reached a verdict.
    const bool refused = result.statusCode == 200;
    setError(refused ? Lang::get(u"wrong_secret_code"_s) : result.messageWS());
    // Has to follow setError, which resets the flag.
    m_refused = refused;
    // Emptying the input does not touch the error, so the message stays above the empty entry's
    // keys until a key is tapped or a new check starts.
    m_input->clear();
}

void PinDialog::setError(const QString &message)
{
    m_refused = false;
    m_error->setText(message);
    m_error->setVisible(!message.isEmpty());
}

// Locks both ways in: read-only for the keyboard, the veil and m_verifying for the keypad.
void PinDialog::setVerifying(bool verifying)
{
    m_verifying = verifying;
    m_input->setReadOnly(verifying);
    m_progress->setVisible(verifying);
    m_veil->setVisible(verifying);
    // Keeps the veil above the key widgets, which share its parent.
    m_veil->raise();
}
