/*
 * Works out the settings page's layout from the arguments alone, keeping no state, so equal inputs
 * give equal layouts that can be compared.
 */
#include "widgets/settings/settingsRows.h"

// Rows are appended in display order, so moving a block moves its rows on the page. Signed out on
// a kiosk, for example, the result is login, changeLanguage, animation, terminalSettings,
// menuOrientation, unlink, footer, with all four actions.
SettingsLayout settingsLayout(bool signedIn, AppMode mode, bool hasMaster)
{
    const bool kiosk = mode == AppMode::kiosk;
    const bool user = mode == AppMode::user;
    SettingsLayout layout;
    QList<SettingsRow> &rows = layout.rows;
    if (signedIn) {
        rows << SettingsRow::member;
    } else {
        rows << SettingsRow::login;
    }
    if (signedIn) {
        rows << SettingsRow::orderHistory;
    }
    if (signedIn && user) {
        rows << SettingsRow::wallet << SettingsRow::vatConnect;
    }
    rows << SettingsRow::changeLanguage;
    if (kiosk) {
        // A kiosk always shows the light theme: it offers no dark mode.
        rows << SettingsRow::animation << SettingsRow::terminalSettings << SettingsRow::menuOrientation
             << SettingsRow::unlink;
    } else {
        rows << SettingsRow::darkMode << SettingsRow::terms << SettingsRow::support << SettingsRow::contact;
    }
    // Offered only to a signed-in member in user mode who has no business yet.
    if (signedIn && !hasMaster && user) {
        rows << SettingsRow::createRestaurant;
    }
    if (signedIn) {
        rows << SettingsRow::logout;
    }
    rows << SettingsRow::footer;

    if (!user) {
        layout.actions << SettingsAction::anyDesk;
    }
    layout.actions << SettingsAction::downloadReport << SettingsAction::settlement << SettingsAction::switchMode;
    return layout;
}

bool languageLongPressOpensPrinterTest(AppMode mode)
{
    return mode != AppMode::user;
}
