#pragma once
// A thermal printer on the network (raw TCP, usually port 9100), driven step by step: connect,
// send tickets, disconnect. Every step ends in a result code; none throws.

#include "core/printerSocket.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <chrono>

struct PrinterResult {
    enum Code {
        success = 1,
        timeout = 2,          // every failed connection attempt
        notConnected = 3,
        ticketEmpty = 4,
        printInProgress = 5,
        scanInProgress = 6,
    };
    int code = success;

    bool ok() const { return code == success; }
    // "Success", "Error. Printer connection timeout", …; "Unknown error" for other codes.
    QString message() const;
};

class NetworkPrinter {
public:
    NetworkPrinter(QString host, int port, std::chrono::milliseconds connectTimeout = std::chrono::seconds(5));

    // An address that cannot be reached, refuses, never answers within the time-out, or a port
    // outside 1–65535: code 2.
    QCoro::Task<PrinterResult> connect();
    // Every byte handed to the printer; a write that stalls past the time-out drops the
    // connection (code 3).
    QCoro::Task<PrinterResult> printTicket(QByteArray bytes,
                                           std::chrono::milliseconds writeTimeout = std::chrono::seconds(30));
    QCoro::Task<PrinterResult> disconnect();

private:
    QString m_host;
    int m_port;
    std::chrono::milliseconds m_connectTimeout;
    PrinterSocket m_socket;
    bool m_printing = false;
};
