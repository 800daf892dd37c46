/*
 * Collects Lang keys by matching a pattern over raw source text, without parsing C++. The
 * directory scan runs the same matcher on each file and merges the results, so calls inside
 * comments count too.
 */
#include "keyScanner.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

QSet<QString> literalTranslationKeys(const QString &source)
{
    // The word boundary keeps MyLang::get out. A literal holding a backslash matches no
    // alternative, so its key is not reported.
    static const QRegularExpression call(QStringLiteral(
        "\\bLang::(?:getDynamic|getString|get)\\(\\s*"
        "(?:u\"([^\"\\\\]*)\"_s|QStringLiteral\\(\\s*\"([^\"\\\\]*)\"\\s*\\)|\"([^\"\\\\]*)\")"));
    QSet<QString> keys;
    for (auto it = call.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Each alternative has its own group, so exactly one of the three holds the key of a
        // match.
        for (int group = 1; group <= 3; ++group) {
            if (match.hasCaptured(group)) {
                keys.insert(match.captured(group));
            }
        }
    }
    return keys;
}

QHash<QString, QString> literalTranslationKeysUnder(const QString &directory, QStringList *unreadable)
{
    QHash<QString, QString> keys;
    QDirIterator files(directory, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            unreadable->append(path);
            continue;
        }
        for (const QString &key : literalTranslationKeys(QString::fromUtf8(file.readAll()))) {
            if (!keys.contains(key)) {
                keys.insert(key, path);
            }
        }
    }
    return keys;
}
