#pragma once
// How the home tab, the business list and the owner's device screens open the screens they lead
// to: the ordering screen and the QR code reader, one function each (the reader answers what a
// test gives it, when one does).

#include "widgets/menu/menuWidget.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <chrono>
#include <functional>
#include <optional>

// Pushes the ordering screen as an ordinary page; completes with what it closed with.
QCoro::Task<QVariant> openMenuPage(MenuWidgetOptions options);
// The ordering screen of one branch for a pickup order, back button and kiosk header on.
QCoro::Task<QVariant> openPickupMenu(QString branchId);

// The QR code reader, in its scan-only form unless a pairing code may be typed: the code's
// raw text, or none when closed.
QCoro::Task<std::optional<QString>> openScanDevice(bool scanOnly = true);
using ScanDeviceOpener = std::function<QCoro::Task<std::optional<QString>>()>;
// Replaces what openScanDevice does (tests); an empty one brings the stand-in back.
void setScanDeviceOpener(ScanDeviceOpener opener);

// The pause between the reader closing and the page that follows it (the reader's page has
// gone by then); tests shorten it.
QCoro::Task<void> pauseAfterScan();
void setPauseAfterScan(std::chrono::milliseconds pause);
std::chrono::milliseconds pauseAfterScanLength();
