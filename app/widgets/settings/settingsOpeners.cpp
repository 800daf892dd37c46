/*
 * Builds the settings page and the terms page behind plain QWidget pointers, so callers need
 * neither class; no parent is passed here.
 */
#include "widgets/settings/settingsOpeners.h"

#include "widgets/settings/privacy.h"
#include "widgets/settings/settings.h"

QWidget *makeSettingsPage(bool showBack, QString branchId, DataProvider &provider, DeviceHub *hub,
                          ThemeChanger &theme)
{
    return new Settings(showBack, std::move(branchId), provider, hub, theme);
}

QWidget *makePrivacyPage(bool showBack, bool showApprove)
{
    return new Privacy(showBack, showApprove);
}
