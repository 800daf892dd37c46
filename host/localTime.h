#pragma once
// The C library's local time, prepared before anything converts a time. Plain C++: the Windows
// check (tests/win32) builds it without Qt.

// On Linux, names the system zone in TZ when nothing else does: without it glibc reads
// /etc/localtime again for every local time it converts. Elsewhere TZ is left alone: Windows'
// C run-time would read that text as UTC and shift every local time by the zone's offset.
void prepareLocalTime();
