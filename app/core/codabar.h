#pragma once
// Codabar bar codes: digits and - $ : / . + between a start and a stop character (A–D), which
// frame the data but are never printed under the bars.

#include "core/parsed.h"

#include <QString>

// The symbol as modules, '1' a bar and '0' a space: start, the data, stop, with one narrow
// space between characters. A wide element is `wideModules` narrow ones.
Parsed<QString> codabarModules(const QString &data, QChar start = u'A', QChar stop = u'B', int wideModules = 3);
