/*
 * Checks the conversion between colour texts and QColor in both directions. fromHex has three
 * outcomes: a colour, no colour without an error for an empty text, and no colour with an error
 * for an unreadable one. toHex writes six digits and drops the alpha, so a round trip gives back
 * an opaque colour.
 */
#include "core/hexColor.h"
#include "support/testRegistry.h"

#include <QTest>

class TestHexColor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromHex_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hasColor");
        QTest::addColumn<uint>("argb");
        QTest::addColumn<bool>("failed");
        QTest::newRow("empty") << "" << false << 0u << false;
        QTest::newRow("# and six digits") << "#00394d" << true << 0xff00394du << false;
        QTest::newRow("six digits, capitals") << "00394D" << true << 0xff00394du << false;
        // With eight digits the first pair is the alpha: 80, then red f4, green 84 and blue 1a.
        QTest::newRow("eight digits, alpha 80") << "80f4841a" << true << 0x80f4841au << false;
        QTest::newRow("# and eight digits") << "#80f4841a" << true << 0x80f4841au << false;
        // Three digits are not doubled as in CSS. They are read as the number 0xabc, and the alpha
        // stays 0.
        QTest::newRow("# and three digits") << "#abc" << true << 0x00000abcu << false;
        QTest::newRow("not hexadecimal") << "#zzzzzz" << false << 0u << true;
        QTest::newRow("only #") << "#" << false << 0u << true;
        QTest::newRow("sign") << "-1" << false << 0u << true;
        QTest::newRow("blank inside") << "#00 94d" << false << 0u << true;
    }
    void fromHex()
    {
        QFETCH(QString, text);
        QFETCH(bool, hasColor);
        QFETCH(uint, argb);
        QFETCH(bool, failed);
        QString error;
        const std::optional<QColor> color = HexColor::fromHex(text, &error);
        QCOMPARE(color.has_value(), hasColor);
        QCOMPARE(!error.isEmpty(), failed);
        if (color) {
            QCOMPARE(color->rgba(), QRgb(argb));
        }
    }

    void toHex_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque white") << QColor(Qt::white) << "#ffffff";
        QTest::newRow("brand colour") << QColor::fromRgba(0xff00394d) << "#00394d";
        QTest::newRow("half transparent") << QColor::fromRgba(0x80f4841a) << "#f4841a";
    }
    void toHex()
    {
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QCOMPARE(HexColor::toHex(color), text);
        // Read back, the colour is the same but opaque.
        QCOMPARE(HexColor::fromHex(text)->rgba(), color.rgba() | 0xff000000u);
    }
};

KELM_TEST(TestHexColor)
#include "tst_hexColor.moc"
