#pragma once
// A service screen for trying a thermal receipt printer from this PC: paper, copies and the
// no-VAT form of a sample receipt, printed to a network printer given by address and port or
// to one of the printers the thermal-printer component finds (the PC's printer queues).

#include "services/thermalPrinter.h"

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;

class AndroidPrinter : public QWidget {
    Q_OBJECT
public:
    explicit AndroidPrinter(QWidget *parent = nullptr);
    ~AndroidPrinter() override;

    // (Re)starts discovery; each list it publishes then replaces the shown printers once.
    QCoro::Task<> startScan();
    void stopScan();

private:
    QString m_ipAddress = QStringLiteral("192.168.0.100");
    QString m_port = QStringLiteral("9100");
    bool m_isNoVat = false;
    QString m_paperSize = QStringLiteral("Pos80");
    int m_printCount = 1;
    QList<PrinterEntry> m_printers;
    QMetaObject::Connection m_subscription;
    QVBoxLayout *m_printerRows = nullptr;

    QWidget *buildNetwork();
    QWidget *buildChoices();
    QWidget *buildPrinterList();
    void showPrinters(const QList<PrinterEntry> &printers);
    QWidget *printerRow(const PrinterEntry &printer);
    QCoro::Task<> togglePrinter(PrinterEntry printer);
    QCoro::Task<> printListed(PrinterEntry printer);
    // Connects first, then lays out and sends the sample; the print runs to its end even when
    // the screen closes, but only a shown screen reports.
    QCoro::Task<> printNetwork();
};
