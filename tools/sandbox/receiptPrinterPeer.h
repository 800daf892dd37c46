#pragma once
// The receipt printer for the printer test screen: a fake printer on loopback whose slips are
// saved as PNG in "printed/" beside the settings file, so they can be looked at. It is reached
// over the network and, when CUPS is installed and it is asked for, as the PC's printer queue
// "Receipt_Printer" of a private print server.

#include "support/fakeLabelPrinter.h"
#include "support/localPrintServer.h"

#include <QString>

class ReceiptPrinterPeer {
public:
    // Listens and says where, for the screen's address and port fields; with `printServer` the
    // print server's queue prints on it too.
    bool start(const QString &settingsPath, bool printServer = true);

private:
    kelmtest::FakeLabelPrinter m_printer;
    kelmtest::LocalPrintServer m_queues;
};
