#include "win32.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace win32 {

namespace {

// Points a C stream at the console; when that fails, at what standard output already is.
void reopenOnConsole(FILE *stream, int descriptor)
{
    if (!freopen("CONOUT$", "w", stream)) {
        _dup2(_fileno(stdout), descriptor);
    }
}

}  // namespace

bool isRedirected(unsigned long standardHandle)
{
    HANDLE handle = GetStdHandle(standardHandle);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    const DWORD type = GetFileType(handle);
    return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

void openDebugConsole()
{
    if (!AllocConsole()) {
        return;
    }
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    std::ios::sync_with_stdio(true);
}

void prepareConsole()
{
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        // A GUI program's C streams go nowhere even with a console attached; output that the
        // caller sent to a file or pipe stays there.
        if (!isRedirected(STD_OUTPUT_HANDLE)) {
            reopenOnConsole(stdout, 1);
        }
        if (!isRedirected(STD_ERROR_HANDLE)) {
            reopenOnConsole(stderr, 2);
        }
        std::ios::sync_with_stdio(true);
    } else if (IsDebuggerPresent()) {
        openDebugConsole();
    }
}

}  // namespace win32
