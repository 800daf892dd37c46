#pragma once
// The program's arguments as the application receives them: without the program name, each
// decoded strictly from UTF-8, an argument that is not valid UTF-8 as "" at its place.

#include <QStringList>

#include <string>
#include <vector>

QStringList decodeArguments(const std::vector<std::string> &utf8);

// Copies argv without the program name. Call it before QApplication exists: that takes its own
// options (-style, -platform...) out of argv.
std::vector<std::string> copyArguments(int argc, const char *const *argv);
