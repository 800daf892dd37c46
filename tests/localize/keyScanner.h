#pragma once
// Finds the translation keys that code passes as literals to Lang::get, Lang::getDynamic and
// Lang::getString, so that a test can check every one of them against the translation files.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

// Keys in `source`, written as u"key"_s, QStringLiteral("key") or "key" right after the
// opening parenthesis (lang.h asks for the first form).
QSet<QString> literalTranslationKeys(const QString &source);

// Literal keys of every .cpp and .h under `directory`, each with the first file that uses it;
// files that cannot be read are listed in `unreadable`.
QHash<QString, QString> literalTranslationKeysUnder(const QString &directory, QStringList *unreadable);
