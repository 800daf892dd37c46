#pragma once
// The e-receipt choice: segments for the receipt kinds, a register-number entry with an
// on-screen keypad and an online lookup of the number, and for invoices one of the business's
// bank accounts. Confirming writes the choice into the order's process-wide values and closes
// the dialog or sheet that holds it with true.

#include "core/enums.h"
#include "models/bank.h"

#include <QCoroTask>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <optional>

class MyText;
class MyTextField;
class NextButton;
class NumberKeysCommon;
class QScrollArea;
class QVBoxLayout;
class SlidingSegments;

// Kept free around the dialog form.
inline constexpr QMargins ebarimtDialogMargins(16, 24, 16, 24);

struct EbarimtInputs {
    std::optional<QString> initialCustomerNo = std::nullopt;
    EbarimtType initialType = EbarimtType::person;
    bool hasInvoice = false;
    bool isDialog = true;
    bool hideForeign = false;
};

class EbarimtContent : public QWidget {
    Q_OBJECT
public:
    explicit EbarimtContent(const EbarimtInputs &inputs, QWidget *parent = nullptr);

    int segmentValue() const { return m_segmentValue; }
    bool isSave() const { return m_isSave; }
    // The found name, or the translation of "register" while none is found.
    QString name() const { return m_name; }
    // The entry that the keypad writes into now; null for kinds without a number.
    MyTextField *currentEntry() const;
    NumberKeysCommon *keys() const { return m_keys; }
    bool showsLetters() const { return m_letters; }
    SlidingSegments *segments() const { return m_segments; }
    // Confirming is allowed: a found number (or a kind without one), and an account for an
    // invoice.
    bool canConfirm() const;

protected:
    // The dialog form is its own card; the sheet form paints the sheet's surface.
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void chooseSegment(int value);
    void chooseInvoiceMode(int mode);
    void showKeys(bool letters);
    int keypadWidth(bool letters) const;
    void placeBlock();
    void onKey(const QString &key);
    void onErase();
    void lookupRule(MyTextField *entry, const QString &text, bool append, int fullLength);
    QCoro::Task<void> lookUp(MyTextField *entry, QString number, bool quiet);
    void onPersonTyped(MyTextField *entry, const QString &text);
    void clearEntry(MyTextField *entry);
    bool isPersonEntry(const MyTextField *entry) const;
    QCoro::Task<void> chooseAccount();
    QCoro::Task<void> confirm();
    void setFound(const QString &name, bool save);
    void refresh();
    MyTextField *makeEntry(bool person);

    EbarimtInputs m_inputs;
    int m_segmentValue = 1;
    EbarimtType m_type = EbarimtType::person;
    int m_invoiceMode = 0;
    QString m_name;
    bool m_isSave = true;
    bool m_letters = false;
    bool m_confirming = false;
    std::optional<BankAccount> m_account;
    QString m_accountText;

    SlidingSegments *m_segments = nullptr;
    SlidingSegments *m_invoiceModes = nullptr;
    MyText *m_nameLabel = nullptr;
    MyTextField *m_company = nullptr;
    MyTextField *m_person = nullptr;
    MyTextField *m_invoiceCompany = nullptr;
    MyTextField *m_invoicePerson = nullptr;
    QWidget *m_block = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_entryBox = nullptr;
    QWidget *m_accountBox = nullptr;
    QWidget *m_gap = nullptr;
    QVBoxLayout *m_keysSlot = nullptr;
    NumberKeysCommon *m_keys = nullptr;
    int m_keysWidth = 0;
    NextButton *m_done = nullptr;
};
