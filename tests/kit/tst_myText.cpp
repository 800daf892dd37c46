// The text element and the word markup: what a screen shows for a text.

#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/theme.h"
#include "kitTestSupport.h"
#include "support/testRegistry.h"

#include <QImage>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A run as "text|weight|i" ("i" when slanted) so that a whole list compares in one go.
QStringList described(const QList<MyTextSpan> &spans)
{
    // Weights appear as their numbers, so a bold "World " reads "World |700" and a slanted one
    // "World |700|i". Size, colour and line height are left out; inlineOptions checks those
    // separately.
    QStringList runs;
    for (const MyTextSpan &span : spans) {
        runs.append(span.text + u'|' + QString::number(int(span.fontWeight))
                    + (span.italic ? u"|i"_s : QString()));
    }
    return runs;
}

// Builds an expected entry in the same form as described(), so the two must be changed together.
QString run(const QString &text, QFont::Weight weight, bool italic = false)
{
    return text + u'|' + QString::number(int(weight)) + (italic ? u"|i"_s : QString());
}

// Tells whether at least one pixel is close to the colour. Each channel may differ by up to 39 and
// alpha must exceed 200: for pure red, (230, 20, 20) matches while (200, 0, 0) is off by 55 and
// does not. This skips the blended edges of letters.
bool shows(const QImage &image, const QColor &color)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) < 40 && qAbs(pixel.green() - color.green()) < 40
                && qAbs(pixel.blue() - color.blue()) < 40 && pixel.alpha() > 200) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// The text widgets here have no parent and are never shown. Each test gives them a size itself,
// and grab() paints them off screen where pixels or a repaint matter.
class TestMyText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window is already destroyed when the first test runs, so only what its construction
    // leaves behind can serve the tests.
    void initTestCase() { kittest::Window window; }

    // The rows fix the rules of the markup: the text is split at blanks, each run but the last
    // keeps the blank after it, and a marker counts only at the start of a word.
    void inlineMarkup_data()
    {
        const auto normal = QFont::Normal;
        const auto bold = QFont::Bold;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("runs");
        QTest::newRow("marked word in the middle")
            << "Hello #bold_World again"
            << QStringList{run(u"Hello "_s, normal), run(u"World "_s, bold), run(u"again"_s, normal)};
        // Underscores after the marker become blanks, which lets one marked word carry several.
        QTest::newRow("blanks inside a marked word")
            << "#bolditalic_Free_delivery now"
            << QStringList{run(u"Free delivery "_s, bold, true), run(u"now"_s, normal)};
        QTest::newRow("italic") << "#italic_soon" << QStringList{run(u"soon"_s, normal, true)};
        QTest::newRow("money in the normal weight")
            << "#money_1500" << QStringList{run(u"1,500"_s, normal)};
        QTest::newRow("bold money") << "#moneybold_2500.5" << QStringList{run(u"2,500.5"_s, bold)};
        QTest::newRow("bold italic money")
            << "#moneybolditalic_1000000" << QStringList{run(u"1,000,000"_s, bold, true)};
        QTest::newRow("italic money") << "#moneyitalic_12" << QStringList{run(u"12"_s, normal, true)};
        // An amount that cannot be read is shown as 0, not as the raw letters.
        QTest::newRow("unreadable amount") << "#money_abc" << QStringList{run(u"0"_s, normal)};
        QTest::newRow("marker not at the start")
            << "a#bold_b c" << QStringList{run(u"a#bold_b "_s, normal), run(u"c"_s, normal)};
        // Once a word starts with a marker, its later copies are removed from that word too.
        QTest::newRow("every copy of the marker goes")
            << "#bold_a#bold_b" << QStringList{run(u"ab"_s, bold)};
        // Only the last position goes without a blank. Recognising the last word by its text would
        // also strip the first "x".
        QTest::newRow("repeated last word")
            << "x y x" << QStringList{run(u"x "_s, normal), run(u"y "_s, normal), run(u"x"_s, normal)};
        // Splitting gives "a", an empty word and "b"; the empty word becomes a run of one blank,
        // so the spacing survives.
        QTest::newRow("two blanks keep an empty word")
            << "a  b" << QStringList{run(u"a "_s, normal), run(u" "_s, normal), run(u"b"_s, normal)};
    }

    void inlineMarkup()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, runs);
        QCOMPARE(described(ExtendedString::toInlineSpan(text)), runs);
    }

    void inlineOptions()
    {
        // The bold option replaces the weight of marked words and fontWeight that of the others,
        // so neither run falls back to the usual bold or normal.
        const QList<MyTextSpan> spans = ExtendedString::toInlineSpan(
            u"plain #bold_strong"_s,
            {.bold = QFont::Black, .fontSize = 20, .fontWeight = QFont::Light, .lineHeight = 30});
        QCOMPARE(described(spans),
                 QStringList({run(u"plain "_s, QFont::Light), run(u"strong"_s, QFont::Black)}));
        for (const MyTextSpan &span : spans) {
            QCOMPARE(span.fontSize, 20.0);
            QCOMPARE(span.lineHeight, 30.0);
            QVERIFY(!span.color);  // the theme's outline
        }
    }

    void cutWithEllipsis_data()
    {
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("lines");
        QTest::newRow("one line") << 1 << 1;
        QTest::newRow("two lines") << 2 << 2;
    }

    void cutWithEllipsis()
    {
        QFETCH(int, maxLines);
        QFETCH(int, lines);
        MyText text(u"Шинэ захиалга ирлээ, гал тогооны ажилтнууд бэлтгэлээ эхлүүлнэ үү"_s,
                    {.maxLines = maxLines});
        // The height comes from the widget's own heightForWidth, so exactly the permitted lines
        // have room.
        text.resize(120, text.heightForWidth(120));
        // shownText() separates the laid-out lines with line feeds, so the pieces are the visible
        // lines.
        const QStringList shown = text.shownText().split(u'\n');
        QCOMPARE(shown.size(), lines);
        QVERIFY2(shown.last().endsWith(QChar(0x2026)), qPrintable(shown.last()));
        // The default line height is 24, so two lines take 48 times textScale, rounded up once for
        // the whole block and not per line.
        QCOMPARE(text.heightForWidth(120), qCeil(lines * 24 * textScale));
    }

    void fittingTextIsWhole()
    {
        // The line feed in the text is a forced break and yields two lines although both words are
        // short.
        MyText text(u"Тийм\nҮгүй"_s);
        text.resize(text.sizeHint());
        QCOMPARE(text.shownText(), u"Тийм\nҮгүй"_s);
        QCOMPARE(text.sizeHint().height(), qCeil(2 * 24 * textScale));
    }

    void styleReplacesTheOptions()
    {
        const QString words = u"Болсон"_s;
        // The style sets no line height, yet the size must equal that of a plain text of size 30.
        // The 80 is thus dropped together with size 10 and blue: a style replaces these options
        // instead of being merged with them.
        MyText styled(words, {.fontSize = 10,
                              .color = QColor(Qt::blue),
                              .style = MyTextStyle{.color = QColor(Qt::red), .fontSize = 30},
                              .lineHeight = 80});
        const MyText large(words, {.fontSize = 30});
        QCOMPARE(styled.sizeHint(), large.sizeHint());
        styled.resize(styled.sizeHint());
        const QImage image = styled.grab().toImage();
        QVERIFY(shows(image, Qt::red));
        QVERIFY(!shows(image, Qt::blue));
    }

    void defaultColourIsTheOutline()
    {
        // A large, very heavy letter is used so that some pixels are fully covered, as shows()
        // requires.
        MyText text(u"Ш"_s, {.fontWeight = QFont::Black, .fontSize = 40, .lineHeight = 48});
        text.resize(text.sizeHint());
        QVERIFY(shows(text.grab().toImage(), Theme::colors().outline));
    }

    // What was laid out for one paint is drawn again only while nothing it depends on changed.
    void aChangeIsShownAtTheNextPaint()
    {
        MyText text(u"Шинэ захиалга ирлээ"_s, {.fontWeight = QFont::Black, .fontSize = 40,
                                              .color = QColor(Qt::red), .lineHeight = 48});
        text.resize(text.sizeHint());
        QVERIFY(shows(text.grab().toImage(), Qt::red));
        QCOMPARE(text.shownText(), u"Шинэ захиалга ирлээ"_s);

        // Nothing but the colour changes here, so the size stays and a drawing kept from the first
        // paint would still be red.
        text.setColor(QColor(Qt::blue));
        const QImage recoloured = text.grab().toImage();
        QVERIFY(shows(recoloured, Qt::blue));
        QVERIFY(!shows(recoloured, Qt::red));

        // Half the former width forces a wrap, and the height has to be asked for again at the new
        // width.
        const int narrow = text.width() / 2;
        text.resize(narrow, text.heightForWidth(narrow));
        text.grab();
        // A widget that was never laid out at another width serves as the reference. Its colour is
        // left out because it does not affect where lines break.
        MyText fresh(text.text(), {.fontWeight = QFont::Black, .fontSize = 40, .lineHeight = 48});
        fresh.resize(narrow, fresh.heightForWidth(narrow));
        // Without a real wrap the comparison below could pass on an unchanged single line.
        QVERIFY(text.shownText().contains(u'\n'));
        QCOMPARE(text.shownText(), fresh.shownText());

        text.setText(u"Бууз"_s);
        text.grab();
        QCOMPARE(text.shownText(), u"Бууз"_s);
    }

    void runsShareOneParagraph()
    {
        // The markup yields three runs, "Нийт ", "12,500 " and "төлнө". They must flow on one
        // line, and text() must return them joined, without the marker.
        MyText text(ExtendedString::toInlineSpan(u"Нийт #moneybold_12500 төлнө"_s));
        text.resize(text.sizeHint());
        QCOMPARE(text.shownText(), u"Нийт 12,500 төлнө"_s);
        QCOMPARE(text.text(), u"Нийт 12,500 төлнө"_s);
    }
};

KELM_TEST(TestMyText)
#include "tst_myText.moc"
