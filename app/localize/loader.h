#pragma once
// Reading the translation files that ship inside the program (":/assets/i18n/<code>.json").

#include "localize/lang.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The tables of every code of `utils::languages`. A file that is missing or not a JSON
// object gives an empty table (its lookups then show the fallback text) and one console line.
Translations initializeI18n();

// The contents of that language's file; nothing when it cannot be read.
std::optional<QByteArray> loadJsonFromAsset(const QString &languageCode);

// One file's table: every value under its key as its ordinary text form (5 → "5",
// false → "false", null → "null", nested values as compact JSON). Nothing, with the reason
// in `error`, when the text is not a JSON object.
std::optional<TranslationTable> translationTableFromJson(const QByteArray &json,
                                                        QString *error = nullptr);
