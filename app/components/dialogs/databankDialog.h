#pragma once
// The card-terminal settings of the kiosk of the current role: the terminal id, its COM port
// and the card payment method. Each entry is saved by itself once it holds its full length;
// "save" only closes the dialog.

#include "models/kiosk.h"
#include "models/paymentMethod.h"

#include <QCoroTask>
#include <QWidget>

class DeviceHub;
class MySwitch;
class QValidator;
class MyTextField;
class NextButton;

// The card payment type that the switch turns on for the kiosk.
inline constexpr char16_t cardPaymentMethodId[] = u"A0515DA1-427A-4337-BB00-D8EAA7A7A768";

class DatabankContent : public QWidget {
    Q_OBJECT
public:
    explicit DatabankContent(DeviceHub &hub, QWidget *parent = nullptr);

    MyTextField *terminalField() const { return m_terminal; }
    MyTextField *comportField() const { return m_comport; }
    MySwitch *paymentSwitch() const { return m_switch; }
    NextButton *saveButton() const { return m_save; }
    NextButton *backButton() const { return m_back; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Which kiosk value an entry edits.
    struct Entry {
        QString field;  // the server's field name: "terminalId" or "devport"
        int fullLength;
    };

    MyTextField *makeEntry(const QString &hint, const QValidator *mask, const Entry &entry);
    void entryChanged(const Entry &entry, const QString &text);
    QCoro::Task<void> saveEntry(Entry entry, QString text);
    QCoro::Task<void> addPaymentMethod();
    void setSaveActive(bool active);
    void writeKiosk(const Entry &entry, const QString &value);
    QString readKiosk(const Entry &entry) const;

    DeviceHub &m_hub;
    Kiosk m_kiosk;  // the copy this dialog edits; written back to the device hub on each change
    PaymentMethod m_paymentMethod;
    bool m_isSave = false;
    MyTextField *m_terminal = nullptr;
    MyTextField *m_comport = nullptr;
    MySwitch *m_switch = nullptr;
    NextButton *m_back = nullptr;
    NextButton *m_save = nullptr;
};

// Completes with true when the user pressed "save", false when left by "back" or dismissed.
QCoro::Task<bool> showDatabankDialog(DeviceHub &hub);
