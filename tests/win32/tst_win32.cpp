// The host's Windows-only pieces, cross-compiled and run under Wine. A plain program: the
// first argument names the group to run, and it ends with "N passed, N failed".
//
//   tst_win32 text                              conversions and splitting
//   tst_win32 arguments plain "with blank" ...  this process's own command line
//   tst_win32 console                           console preparation with redirected output
//   tst_win32 theme                             title bar from "AppsUseLightTheme" (needs a display)
//   tst_win32 timezone                          the C run-time's zone after the host's start

#include "localTime.h"
#include "win32.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

int passed = 0;
int failed = 0;

std::string quoted(const std::string &text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        char hex[8];
        std::snprintf(hex, sizeof hex, c < 0x20 || c >= 0x7f ? "\\x%02x" : "%c", c);
        out += hex;
    }
    return out + "\"";
}

std::string shown(const std::vector<std::string> &list)
{
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) {
        out += (i ? ", " : "") + quoted(list[i]);
    }
    return out + "]";
}

std::string shown(const std::optional<bool> &value)
{
    return value ? (*value ? "true" : "false") : "nothing";
}

std::string shown(long value)
{
    return std::to_string(value);
}

template <typename T>
void check(const char *name, const T &actual, const T &expected)
{
    if (actual == expected) {
        ++passed;
        std::printf("PASS   %s\n", name);
    } else {
        ++failed;
        std::printf("FAIL!  %s\n   Actual:   %s\n   Expected: %s\n", name, shown(actual).c_str(),
                    shown(expected).c_str());
    }
}

void check(const char *name, const std::string &actual, const std::string &expected)
{
    check(name, std::vector<std::string>{actual}, std::vector<std::string>{expected});
}

const std::string cyrillicUtf8 = "\xd0\x9a\xd0\xb5\xd0\xbb\xd0\xbc";  // "Келм"

void text()
{
    struct Case {
        const char *name;
        const wchar_t *wide;
        std::string utf8;
    };
    const wchar_t highAlone[] = {L'a', 0xD800, L'b', 0};
    const wchar_t lowAlone[] = {0xDC00, L'a', 0};
    const wchar_t highAtEnd[] = {L'a', 0xD83D, 0};
    const wchar_t pair[] = {0xD83D, 0xDE00, 0};
    const Case cases[] = {
        {"wideToUtf8: absent", nullptr, ""},
        {"wideToUtf8: empty", L"", ""},
        {"wideToUtf8: ASCII", L"plain", "plain"},
        {"wideToUtf8: Cyrillic", L"\x041a\x0435\x043b\x043c", cyrillicUtf8},
        {"wideToUtf8: unpaired high surrogate", highAlone, ""},
        {"wideToUtf8: unpaired low surrogate", lowAlone, ""},
        {"wideToUtf8: high surrogate at the end", highAtEnd, ""},
        {"wideToUtf8: surrogate pair", pair, "\xf0\x9f\x98\x80"},
    };
    for (const Case &c : cases) {
        check(c.name, win32::wideToUtf8(c.wide), c.utf8);
    }

    struct Split {
        const char *name;
        std::wstring commandLine;
        std::vector<std::string> arguments;
    };
    const Split splits[] = {
        {"split: program name only", L"Kelm.exe", {}},
        {"split: quoted program name", L"\"C:\\Program Files\\Kelm\\Kelm.exe\"", {}},
        {"split: plain and quoted with blank", L"Kelm.exe plain \"with blank\"",
         {"plain", "with blank"}},
        {"split: Cyrillic", L"Kelm.exe \x041a\x0435\x043b\x043c", {cyrillicUtf8}},
        {"split: options stay", L"Kelm.exe -style x", {"-style", "x"}},
        {"split: invalid argument empty in place", std::wstring(L"Kelm.exe a ") + wchar_t(0xD800) + L" b",
         {"a", "", "b"}},
    };
    for (const Split &s : splits) {
        check(s.name, win32::splitCommandLineUtf8(s.commandLine.c_str()), s.arguments);
    }
}

// ctest starts this group as: tst_win32 arguments plain "with blank" Келм
void arguments()
{
    check("process command line", win32::commandLineArgumentsUtf8(),
          {"arguments", "plain", "with blank", cyrillicUtf8});
}

// ctest reads our output through a pipe: preparing the console must leave it there.
void console()
{
    check("standard output redirected", std::optional<bool>(win32::isRedirected(STD_OUTPUT_HANDLE)),
          std::optional<bool>(true));
    win32::prepareConsole();
    std::printf("still on the pipe after prepareConsole\n");
    std::fflush(stdout);
}

const wchar_t personalizeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void setLightTheme(std::optional<DWORD> value)
{
    if (value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme", REG_DWORD, &*value,
                        sizeof(DWORD));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, personalizeKey, L"AppsUseLightTheme");
    }
}

void theme()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"Kelm", WS_OVERLAPPEDWINDOW, 15, 15, 1920, 1080,
                                  nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    check("window created", std::optional<bool>(window != nullptr), std::optional<bool>(true));
    struct Case {
        const char *name;
        std::optional<DWORD> value;
        std::optional<bool> dark;
    };
    const Case cases[] = {
        {"theme: AppsUseLightTheme 0 makes the title bar dark", 0, true},
        {"theme: AppsUseLightTheme 1 makes it light", 1, false},
        {"theme: AppsUseLightTheme absent leaves it alone", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        setLightTheme(c.value);
        check(c.name, win32::applySystemTheme(window), c.dark);
    }
    DestroyWindow(window);
}

// ctest runs this group with the Unix zone at UTC+8, which Wine makes the Windows zone. A till
// has no TZ of its own, so its C run-time takes the offset from Windows.
void timeZone()
{
    _putenv("TZ=");  // Wine also copies the Unix TZ into the environment
    _tzset();
    const long windowsZone = _timezone;
    check("timezone: the C run-time follows Windows at UTC+8", windowsZone, -8L * 3600);
    prepareLocalTime();
    _tzset();
    check("timezone: the host's start keeps the offset", static_cast<long>(_timezone), windowsZone);
}

}  // namespace

int main(int argc, char **argv)
{
    const std::string group = argc > 1 ? argv[1] : "";
    const std::vector<std::pair<std::string, std::function<void()>>> groups = {
        {"text", text}, {"arguments", arguments}, {"console", console}, {"theme", theme},
        {"timezone", timeZone}};
    bool found = false;
    for (const auto &[name, run] : groups) {
        if (name == group) {
            run();
            found = true;
        }
    }
    if (!found) {
        std::fprintf(stderr, "usage: tst_win32 text|arguments|console|theme|timezone [arguments]\n");
        return 2;
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
