#pragma once
// The network receipt printer for the printer test screen: a fake printer on loopback whose
// slips are saved as PNG in "printed/" beside the settings file, so they can be looked at.

#include "support/fakeLabelPrinter.h"

#include <QString>

class ReceiptPrinterPeer {
public:
    // Listens and says where, for the screen's address and port fields.
    bool start(const QString &settingsPath);

private:
    kelmtest::FakeLabelPrinter m_printer;
};
