#include "win32.h"

#include <windows.h>
#include <dwmapi.h>

namespace win32 {

namespace {
// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD immersiveDarkModeAttribute = 20;
}  // namespace

std::optional<bool> appsUseLightTheme()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                     L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value != 0;
}

std::optional<bool> applySystemTheme(void *hwnd)
{
    const std::optional<bool> light = appsUseLightTheme();
    if (!light) {
        return std::nullopt;
    }
    const BOOL dark = *light ? FALSE : TRUE;
    // Older Windows refuses the attribute; the title bar then keeps its default.
    DwmSetWindowAttribute(static_cast<HWND>(hwnd), immersiveDarkModeAttribute, &dark, sizeof(dark));
    return dark == TRUE;
}

}  // namespace win32
