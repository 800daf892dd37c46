/*
 * Turns the process's UTF-16 command line into UTF-8 arguments: the system splits it, the first
 * entry is dropped, and each other one is converted on its own, so a malformed argument leaves an
 * empty string at its place.
 */
#include "win32.h"

#include <windows.h>
#include <shellapi.h>

namespace win32 {

std::string wideToUtf8(const wchar_t *text)
{
    if (!text) {
        return {};
    }
    // A lone surrogate fails the conversion instead of turning into U+FFFD.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, -1, nullptr, 0,
                                         nullptr, nullptr);
    // 0 is a failed conversion and 1 an empty text's terminating null; "abc" gives 4, so the
    // string takes 3.
    if (size <= 1) {
        return {};
    }
    std::string utf8(static_cast<size_t>(size - 1), '\0');
    const int length = static_cast<int>(wcslen(text));
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, utf8.data(), size - 1,
                            nullptr, nullptr) == 0) {
        return {};
    }
    return utf8;
}

std::vector<std::string> splitCommandLineUtf8(const wchar_t *commandLine)
{
    int count = 0;
    wchar_t **split = CommandLineToArgvW(commandLine, &count);
    if (!split) {
        return {};
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        arguments.push_back(wideToUtf8(split[i]));
    }
    LocalFree(split);
    return arguments;
}

std::vector<std::string> commandLineArgumentsUtf8()
{
    return splitCommandLineUtf8(GetCommandLineW());
}

}  // namespace win32
