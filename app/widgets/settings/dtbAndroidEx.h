#pragma once
// The developer screen of the card terminal bridge: one button per terminal operation, the
// answers that are terminal records as a list (an approved one can be voided), and the last
// answer as raw text.

#include "services/terminalBridge/androidTerminalBridge.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

#include <functional>

class MyText;
class QVBoxLayout;

class DTBAndroidEx : public QWidget {
    Q_OBJECT
public:
    explicit DTBAndroidEx(QWidget *parent = nullptr);

    QString responseText() const { return m_response; }
    const QList<QJsonObject> &transactions() const { return m_transactions; }

private:
    // What a failed operation shows: for a null answer and for the terminal's own error.
    struct FailureTexts {
        QString null;
        QString platformError;
        bool logsDecoded = false;  // VOID and TBLP INIT write the decoded answer first
    };

    QWidget *buildButtons();
    QWidget *buildPane(const QString &title, QWidget *content);
    void showTransactions();
    QWidget *transactionRow(const QJsonObject &entry);
    QCoro::Task<> runOperation(QCoro::Task<TerminalAnswer> call, FailureTexts texts);
    // `token` null: an amount alone. "Sale" runs `sale` only with an amount other than "0" (and a
    // token when asked for); the dialog stays open.
    void openAmountDialog(const QString &title, QString DTBAndroidEx::*amount, QString DTBAndroidEx::*token,
                          std::function<void()> sale);
    void tblpInit();
    void voidTransaction(const QString &traceNo);

    AndroidTerminalBridge m_bridge;
    QString m_platform = QStringLiteral("Unknown platform version");
    QString m_response = QStringLiteral("Unknown");
    QString m_saleAmount;
    QString m_mpmAmount;
    QString m_cpmAmount;
    QString m_cpmToken;
    QList<QJsonObject> m_transactions;
    MyText *m_responseText = nullptr;
    QVBoxLayout *m_transactionRows = nullptr;
};
