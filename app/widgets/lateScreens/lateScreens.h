#pragma once
// How the home tab and the business list open the screens they lead to: the ordering screen
// and the camera scanner, one function each. The scanner is a stand-in until its screen comes:
// it asks for the scanned text in a text sheet (or answers what a test gives it).

#include "widgets/menu/menuWidget.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// Pushes the ordering screen as an ordinary page; completes with what it closed with.
QCoro::Task<QVariant> openMenuPage(MenuWidgetOptions options);
// The ordering screen of one branch for a pickup order, back button and kiosk header on.
QCoro::Task<QVariant> openPickupMenu(QString branchId);

// The camera scanner in its scan-only form: the code's raw text, or none when closed.
QCoro::Task<std::optional<QString>> openScanDevice();
using ScanDeviceOpener = std::function<QCoro::Task<std::optional<QString>>()>;
// Replaces what openScanDevice does (tests); an empty one brings the stand-in back.
void setScanDeviceOpener(ScanDeviceOpener opener);
