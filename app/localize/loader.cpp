/*
 * Turns the JSON files in the program's resources into lookup tables, one for each supported
 * language. Each file is read whole, parsed, and flattened to key and text; a failure at either
 * step is logged and costs only that language its texts. The result is returned, not installed, so
 * the work can run on another thread and the caller chooses when lookups start to see it.
 */
#include "localize/loader.h"

#include "core/utils.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString assetPath(const QString &languageCode)
{
    return QStringLiteral(":/assets/i18n/%1.json").arg(languageCode);
}

QString textForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        // The shortest form that reads back as the same number: 5 gives "5" and 0.5 gives "0.5",
        // with no padding zeros.
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QStringLiteral("null");
}

TranslationTable readTable(const QString &languageCode)
{
    const std::optional<QByteArray> json = loadJsonFromAsset(languageCode);
    if (!json) {
        qWarning().noquote() << "Translations" << assetPath(languageCode) << "cannot be read";
        return {};
    }
    QString error;
    std::optional<TranslationTable> table = translationTableFromJson(*json, &error);
    if (!table) {
        qWarning().noquote() << "Translations" << assetPath(languageCode) << "are unusable:" << error;
        return {};
    }
    return *std::move(table);
}

}  // namespace

Translations initializeI18n()
{
    Translations translations;
    for (const QString &code : utils::languages) {
        // A failed language still gets an entry, with an empty table, so its lookups miss at the
        // key and not at the language.
        translations.insert(code, readTable(code));
    }
    return translations;
}

std::optional<QByteArray> loadJsonFromAsset(const QString &languageCode)
{
    QFile file(assetPath(languageCode));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

std::optional<TranslationTable> translationTableFromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Valid JSON with another root, such as an array, parses without an error, so the root is
    // tested separately and gets its own reason text.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        if (error) {
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("not a JSON object");
        }
        return std::nullopt;
    }
    TranslationTable table;
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        table.insert(it.key(), textForm(it.value()));
    }
    return table;
}
