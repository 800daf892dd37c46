#pragma once
// Which rows and app-bar actions the settings page shows. They depend on three things only:
// whether someone is signed in, the app mode and whether the member has a business, so the
// page and its test read the same answer from one function.

#include "core/enums.h"

#include <QList>

// Top to bottom, as the page lists them.
KELM_ENUM(SettingsRow, member, login, orderHistory, wallet, vatConnect, changeLanguage, darkMode,
          animation, terminalSettings, menuOrientation, unlink, terms, support, contact,
          createRestaurant, logout, footer);
// Left to right in the app bar.
KELM_ENUM(SettingsAction, anyDesk, downloadReport, settlement, switchMode);

struct SettingsLayout {
    QList<SettingsRow> rows;
    QList<SettingsAction> actions;

    bool operator==(const SettingsLayout &) const = default;
};

SettingsLayout settingsLayout(bool signedIn, AppMode mode, bool hasMaster);

// What a long press on the language row does: opens the printer test, except for a customer.
bool languageLongPressOpensPrinterTest(AppMode mode);
