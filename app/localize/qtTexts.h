#pragma once
// Qt's own dialogs and menus (the file and print dialogs, a field's context menu, the standard
// buttons) in the interface language. Two translators answer for Qt: over Qt's own translation
// of its texts (qtbase_<language>.qm in Qt's translations folder, where Qt ships one) ours, which
// reads the translation files under the keys "qt/<context>/<Qt's English text>" and so also
// serves the languages Qt has no translation for. A text neither knows stays Qt's English.

#include <QString>

// Installs the translators of the current interface language now and again at each change of
// it. Once is enough; later calls do nothing.
void followLanguageInQtTexts();

// The translation-file key of one of Qt's texts.
QString qtTextKey(const char *context, const char *sourceText);
