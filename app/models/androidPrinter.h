#pragma once
// A service screen for trying a thermal receipt printer from this PC: paper, copies and the
// no-VAT form of a sample receipt, printed to a network printer given by address and port.

#include <QCoroTask>
#include <QWidget>

class AndroidPrinter : public QWidget {
    Q_OBJECT
public:
    explicit AndroidPrinter(QWidget *parent = nullptr);

private:
    QString m_ipAddress = QStringLiteral("192.168.0.100");
    QString m_port = QStringLiteral("9100");
    bool m_isNoVat = false;
    QString m_paperSize = QStringLiteral("Pos80");
    int m_printCount = 1;

    QWidget *buildNetwork();
    QWidget *buildChoices();
    // Connects first, then lays out and sends the sample; the print runs to its end even when
    // the screen closes, but only a shown screen reports.
    QCoro::Task<> printNetwork();
};
