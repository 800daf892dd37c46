#pragma once
// Running the gallery: every entry at the four window sizes, in both themes (a kiosk only in
// the light one: the program never shows a kiosk dark) and in Mongolian and the language with
// the longest texts, each picture saved as
// <folder>/<entry>-<width>x<height>-<theme>-<language>.png with a contact sheet per entry
// (<entry>-contact.png), and with the check on, every finding printed as
//     <entry> <size> <theme> <language>: <rule>: <widget>: <what was measured>
// Several worker processes share the work, an entry in one theme and language at a time, each
// asking the parent for its next share when done (the longest of the last run first); the run
// fails when a finding is not allowed (layoutAllowList.h) or an entry does not open.

#include <QDir>
#include <QStringList>

struct LayoutRunOptions {
    QDir folder;
    bool check = true;
    int jobs = 2;
    QStringList entries;  // by name; empty: every entry
    bool showAllowed = false;  // lists the allowed findings too
};

// The parent: measures the languages, starts the workers, reports; the process's exit code.
int runLayout(const LayoutRunOptions &options);

// One worker (`--worker`): prints "next" and reads its next share from its input,
// "<entry>\t<theme>\t<language>", until it reads an empty line.
int runLayoutWorker(const LayoutRunOptions &options);
