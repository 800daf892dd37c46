/*
 * Compares the icon table with the font's own catalogue file and with the font as loaded, then
 * renders one icon to check its size and colour. The fonts are loaded once up front, since both
 * tests draw on the icon font.
 */
#include "components/icons/icons.h"
#include "core/fonts.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"

#include <QFile>
#include <QHash>
#include <QRawFont>
#include <QSet>
#include <QTest>

class TestIcons : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    // Each name of the table stands for the glyph the font's catalogue gives that name, and the
    // shipped font draws it.
    void tableMatchesTheFont()
    {
        QFile catalogue(kelmtest::paths::source(QStringLiteral("assets/fonts/MaterialIcons-Regular.codepoints")));
        QVERIFY(catalogue.open(QIODevice::ReadOnly | QIODevice::Text));
        QHash<QString, char16_t> codes;
        while (!catalogue.atEnd()) {
            // A line holds a name and a hexadecimal code, so "abc e001" is stored as abc with
            // 0xE001. Lines that do not split into two parts are skipped.
            const QList<QByteArray> parts = catalogue.readLine().trimmed().split(' ');
            if (parts.size() == 2) {
                codes.insert(QString::fromLatin1(parts[0]), char16_t(parts[1].toUInt(nullptr, 16)));
            }
        }
        const QRawFont font = QRawFont::fromFont(Icons::font(24));
        QVERIFY(font.isValid());
        // Qt substitutes another font when the family is not found, so the name is checked before
        // the glyphs are.
        QCOMPARE(font.familyName(), iconFontFamily());
        QSet<QString> ids;
        for (const Icons::Entry &entry : Icons::all()) {
            const QString name = QString::fromLatin1(entry.name);
            QVERIFY2(codes.contains(name), entry.name);
            QCOMPARE(entry.glyph.unicode(), codes.value(name));
            QVERIFY2(font.supportsCharacter(entry.glyph), entry.name);
            // Ids must be unique, while two entries may share a glyph name.
            QVERIFY2(!ids.contains(QString::fromLatin1(entry.id)), entry.id);
            ids.insert(QString::fromLatin1(entry.id));
        }
    }

    void pixmapIsDrawnInTheColour()
    {
        const QColor orange(0xF4, 0x84, 0x1A);
        const QImage image = Icons::pixmap(Icons::home, 48, orange, 2.0).toImage();
        // 48 logical pixels at a ratio of 2.0 make 96 real ones.
        QCOMPARE(image.size(), QSize(96, 96));
        bool coloured = false;
        for (int y = 0; y < image.height() && !coloured; ++y) {
            for (int x = 0; x < image.width() && !coloured; ++x) {
                // Edge pixels are blended, so an exact match needs a pixel that the glyph covers
                // completely. One is enough, and both loops stop there.
                coloured = image.pixelColor(x, y) == orange;
            }
        }
        QVERIFY(coloured);
    }
};

KELM_TEST(TestIcons)
#include "tst_icons.moc"
