#include "core/fonts.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFontDatabase>
#include <QResource>

namespace {

const QString fontFolder = QStringLiteral(":/assets/fonts");
// Body text of the screens, before the text scale.
constexpr qreal bodyTextSize = 14;

// Nunito draws Latin and Cyrillic; Chinese, Japanese and Korean fall through to Noto Sans CJK
// (Debian fonts-noto-cjk), elsewhere to the platform's own fallback. Qt keeps the first
// fallback order it resolves for a script for the life of the process, so the order is fixed
// rather than per language: Simplified Chinese forms first for Han characters.
const QStringList appFontFamilies = {QStringLiteral("Nunito"), QStringLiteral("Noto Sans CJK SC"),
                                     QStringLiteral("Noto Sans CJK JP"),
                                     QStringLiteral("Noto Sans CJK KR")};

// A font compiled in without compression is handed to the font database where it lies: read
// through a file, the fonts were copied anew, megabytes at every start.
int addFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression) {
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), resource.size()));
    }
    return QFontDatabase::addApplicationFont(path);
}

}  // namespace

QStringList registerFonts(const QString &folder)
{
    QStringList families;
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files) {
        const int id = addFont(dir.filePath(file));
        if (id < 0) {
            qWarning().noquote() << "Font not loaded:" << dir.filePath(file);
            continue;
        }
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!families.contains(family)) {
                families.append(family);
            }
        }
    }
    return families;
}

void loadFonts()
{
    // Registering the same files twice would only duplicate them in the font database.
    static bool registered = false;
    if (!registered) {
        registerFonts(fontFolder);
        registered = true;
    }
    QFont font = QApplication::font();
    font.setFamilies(appFontFamilies);
    font.setPixelSize(qRound(bodyTextSize * textScale));
    QApplication::setFont(font);
}

QFont appFont(qreal logicalSize, QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setPixelSize(qRound(logicalSize * textScale));
    font.setWeight(weight);
    return font;
}

QString iconFontFamily()
{
    return QStringLiteral("Material Icons");
}
