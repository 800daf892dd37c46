/*
 * Keeps a few process-wide values in one static object, built on first use, which the getters and
 * setters reach through the same accessor. Nothing here stores or announces a change: a reader
 * sees a new value when it asks again.
 */
#include "core/appSettings.h"

namespace {

struct AppSettings {
    bool cartAnimation = false;
    std::function<void()> languageChange;
    int pageIndex = 0;
};

AppSettings &appSettings()
{
    static AppSettings settings;
    return settings;
}

}  // namespace

QString appVersionText()
{
    return QStringLiteral("1.4.8");
}

bool cartAnimationEnabled()
{
    return appSettings().cartAnimation;
}

void setCartAnimationEnabled(bool enabled)
{
    appSettings().cartAnimation = enabled;
}

std::function<void()> languageChangeCallback()
{
    return appSettings().languageChange;
}

void setLanguageChangeCallback(std::function<void()> callback)
{
    appSettings().languageChange = std::move(callback);
}

int selectedPageIndex()
{
    return appSettings().pageIndex;
}

void setSelectedPageIndex(int index)
{
    appSettings().pageIndex = index;
}
