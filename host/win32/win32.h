#pragma once
// The Windows-only pieces of the host, free of Qt so they can be built and run on their own.

#include <optional>
#include <string>
#include <vector>

namespace win32 {

// Started from a console: write to it. Started under a debugger without one: open one.
void prepareConsole();
// Gives a program started under a debugger without a console a console of its own.
void openDebugConsole();
// Whether a standard handle (STD_OUTPUT_HANDLE, STD_ERROR_HANDLE) already goes to a file or pipe.
bool isRedirected(unsigned long standardHandle);

// The process's arguments without the program name, as UTF-8.
std::vector<std::string> commandLineArgumentsUtf8();
// Splits a command line as the shell does and drops the program name; empty when it cannot.
std::vector<std::string> splitCommandLineUtf8(const wchar_t *commandLine);
// UTF-16 to UTF-8; "" for a null text and for one that is not valid UTF-16.
std::string wideToUtf8(const wchar_t *text);

// "AppsUseLightTheme" of the current user: nothing when missing or not a number.
std::optional<bool> appsUseLightTheme();
// Makes the title bar of `hwnd` dark or light as the system's app theme says; returns whether
// it was made dark, nothing when the system says nothing and the title bar keeps its default.
std::optional<bool> applySystemTheme(void *hwnd);

}  // namespace win32
