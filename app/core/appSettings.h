#pragma once
// The settings holder: the process-wide values of the core that the entry point and the root
// view set up and the screens read, each written by its owner alone (named below).

#include <QString>

#include <functional>

// The version users see and the device registers with.
QString appVersionText();

// Whether the kiosk's ordering screen plays its fly-to-cart animation: read from the
// preference at start, toggled by the settings page.
bool cartAnimationEnabled();
void setCartAnimationEnabled(bool enabled);

// What the language sheet calls after it stored a new language; the root view sets it at start
// to its reload, which changes every visible text at once. None until then.
std::function<void()> languageChangeCallback();
void setLanguageChangeCallback(std::function<void()> callback);

// The index of the page the root shell shows; sign-in, log-out and the business screens set it.
int selectedPageIndex();
void setSelectedPageIndex(int index);
