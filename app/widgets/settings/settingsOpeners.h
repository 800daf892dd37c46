#pragma once
// How other folders open the settings page and the terms.

#include <QString>

class DataProvider;
class DeviceHub;
class QWidget;
class ThemeChanger;

// The settings page, for the caller to push; `showBack` with the way back to `branchId`'s
// ordering screen. `hub` is none on a device without roles.
QWidget *makeSettingsPage(bool showBack, QString branchId, DataProvider &provider, DeviceHub *hub,
                          ThemeChanger &theme);
// The terms and conditions, for the caller to push; `showApprove`: with the approve button.
QWidget *makePrivacyPage(bool showBack, bool showApprove);
