/*
 * Loads the application's fonts and checks which font really draws a given text. The checks go
 * through QRawFont and the laid-out glyphs, because a QFont only holds a request that the system
 * may answer with another family or weight. initTestCase runs before the tests and registers the
 * fonts that they rely on. The helpers read the weight from the font file itself and collect the
 * families used for a text.
 */
#include "core/fonts.h"
#include "support/testRegistry.h"

#include <QApplication>
#include <QFile>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <set>

namespace {

// The weight class the font file itself declares (OS/2 usWeightClass).
int fileWeight(const QRawFont &font)
{
    // The field is a big-endian 16-bit number at offset 4. The bytes 0x02 0x58 give 2 * 256 + 88 =
    // 600.
    const QByteArray os2 = font.fontTable("OS/2");
    // A missing or short table gives -1, which equals none of the tested weights.
    if (os2.size() < 6) {
        return -1;
    }
    // The casts to quint8 matter where char is signed: the low byte of 400 is 0x90 and would
    // otherwise become negative and spoil the sum.
    return (quint8(os2.at(4)) << 8) | quint8(os2.at(5));
}

// The families that actually draw `text` in `font`; a glyph missing everywhere fails.
QStringList drawingFamilies(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Glyph runs exist only for text that was laid out in a line, and lines can be created only
    // between beginLayout and endLayout.
    layout.createLine();
    layout.endLayout();
    // The set drops repeated families and sorts them, so the result does not depend on the order
    // of the runs; the expected list is sorted to match.
    std::set<QString> families;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        for (quint32 glyph : run.glyphIndexes()) {
            // Glyph 0 is what a font draws for a character it lacks. The marker stands in no
            // expected list, so it fails the comparison and shows up in its message.
            if (glyph == 0) {
                families.insert(QStringLiteral("(missing glyph)"));
            }
        }
        families.insert(run.rawFont().familyName());
    }
    return QStringList(families.cbegin(), families.cend());
}

}  // namespace

class TestFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    void applicationFontIsNunito()
    {
        const QFont font = QApplication::font();
        // The order is the order of fallback: what Nunito lacks is looked for in the SC font
        // before JP and KR. That is why the Japanese and Korean rows further down expect SC as
        // well.
        QCOMPARE(font.families(),
                 QStringList({QStringLiteral("Nunito"), QStringLiteral("Noto Sans CJK SC"),
                              QStringLiteral("Noto Sans CJK JP"),
                              QStringLiteral("Noto Sans CJK KR")}));
        // Body text: 14 logical pixels times the text scale.
        QCOMPARE(font.pixelSize(), 15);
    }

    void nunitoHasTheLetters_data()
    {
        QTest::addColumn<QString>("letters");
        QTest::newRow("Mongolian") << QStringLiteral("ӨөҮү");
        QTest::newRow("tugrik sign") << QStringLiteral("₮");
        QTest::newRow("Kazakh") << QStringLiteral("ӘәҒғҚқҢңҰұҺһІі");
        QTest::newRow("Russian") << QStringLiteral("ЁёЖжЩщЪъЭэЮюЯя");
        QTest::newRow("Western European") << QStringLiteral("éèêàçñüœ€");
    }

    void nunitoHasTheLetters()
    {
        QFETCH(QString, letters);
        // Each weight comes from a file of its own, so a letter could be missing from just one of
        // them.
        const QFont::Weight weights[] = {QFont::Light, QFont::Normal, QFont::Medium,
                                         QFont::DemiBold, QFont::Bold};
        for (QFont::Weight weight : weights) {
            const QRawFont raw = QRawFont::fromFont(appFont(14, weight));
            // Checked before the letters, since a substitute font from the system might have them
            // all and hide that Nunito was not found.
            QCOMPARE(raw.familyName(), QStringLiteral("Nunito"));
            // Converted to whole code points, so that a character outside the basic plane would
            // not be tested as two halves.
            for (char32_t letter : letters.toUcs4()) {
                QVERIFY2(raw.supportsCharacter(letter),
                         qPrintable(QStringLiteral("U+%1 at weight %2")
                                        .arg(uint(letter), 4, 16, QLatin1Char('0'))
                                        .arg(int(weight))));
            }
        }
    }

    void eachWeightHasItsOwnFile_data()
    {
        QTest::addColumn<int>("weight");
        QTest::newRow("light") << int(QFont::Light);
        QTest::newRow("regular") << int(QFont::Normal);
        QTest::newRow("medium") << int(QFont::Medium);
        QTest::newRow("semibold") << int(QFont::DemiBold);
        QTest::newRow("bold") << int(QFont::Bold);
    }

    void eachWeightHasItsOwnFile()
    {
        QFETCH(int, weight);
        const QRawFont raw = QRawFont::fromFont(appFont(16, QFont::Weight(weight)));
        QCOMPARE(raw.familyName(), QStringLiteral("Nunito"));
        // Qt 6 uses the same scale as the font file, so DemiBold is compared directly as 600. A
        // nearby weight chosen in place of a missing file would show here.
        QCOMPARE(fileWeight(raw), weight);
    }

    void iconFontDrawsEveryListedIcon()
    {
        const QRawFont raw = QRawFont::fromFont(QFont(iconFontFamily()));
        QCOMPARE(raw.familyName(), iconFontFamily());

        QFile list(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.codepoints"));
        QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
        // A line is a name, one space and the code point in four or five hexadecimal digits. Any
        // other line, an empty one included, fails the test.
        const QRegularExpression line(QStringLiteral("^([0-9a-z_]+) ([0-9a-f]{4,5})$"));
        int icons = 0;
        while (!list.atEnd()) {
            const QString text = QString::fromUtf8(list.readLine()).trimmed();
            const QRegularExpressionMatch match = line.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            QVERIFY2(raw.supportsCharacter(char32_t(match.captured(2).toUInt(nullptr, 16))),
                     qPrintable(text));
            ++icons;
        }
        // With an empty list the loop would check nothing and the test would still pass.
        QVERIFY(icons > 0);
    }

    // The shipped icon font loads by itself (the system may have its own copy), and a broken
    // file is reported and skipped without stopping the others.
    void registerFontsSkipsBrokenFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QStringLiteral(":/assets/fonts/MaterialIcons-Regular.ttf"),
                            dir.filePath(QStringLiteral("MaterialIcons-Regular.ttf"))));
        QFile broken(dir.filePath(QStringLiteral("broken.ttf")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a font");
        broken.close();

        // The expectation must stand before the call that warns; if the warning does not come, the
        // test fails.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Font not loaded: .*broken\\.ttf$")));
        QCOMPARE(registerFonts(dir.path()), QStringList{iconFontFamily()});
    }

    // Texts in Chinese, Japanese and Korean (product names, the language list) are drawn by
    // the CJK fallback, with no missing glyph; mixed text keeps Nunito for its Cyrillic.
    void cjkTextFallsBackToNoto_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("families");
        const QString cjk = QStringLiteral("Noto Sans CJK SC");
        QTest::newRow("Chinese") << QStringLiteral("中文菜单") << QStringList{cjk};
        QTest::newRow("Japanese") << QStringLiteral("日本語のメニュー") << QStringList{cjk};
        QTest::newRow("Korean") << QStringLiteral("한국어메뉴") << QStringList{cjk};
        QTest::newRow("Mongolian with a Chinese name")
            << QStringLiteral("Цэс 中文") << QStringList{cjk, QStringLiteral("Nunito")};
    }

    void cjkTextFallsBackToNoto()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, families);
        families.sort();
        QCOMPARE(drawingFamilies(text, QApplication::font()), families);
    }
};

KELM_TEST(TestFonts)
#include "tst_fonts.moc"
