// The kit's quick paints against what QPainter draws the slow way: a rounded fill and a disc look
// as the antialiased path fills do, on whole pixels and off them, the thin scroll bar as the
// theme's style sheet draws one, and an icon stands where a text
// centred in its box would, cut to the box where it overflows.

#include "components/icons/icons.h"
#include "components/painting/roundedFill.h"
#include "components/widgets/thinScrollBar.h"
#include "core/theme.h"
#include "support/testRegistry.h"

#include <QImage>
#include <QPainter>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QTest>

namespace {

// Both images of a comparison take this size, and it holds the shapes in the tables below: the
// pill reaches x = 210, the tall bar y = 152. A row that goes beyond 220 x 160 would have the part
// outside cut from both images and go unchecked there.
constexpr QSize canvas(220, 160);

QImage blank()
{
    // A new QImage holds undefined pixels, so the fill has to come before any painting. The
    // backdrop is opaque with a different value in each channel, so a translucent colour blended
    // wrongly shows in the result.
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0x30, 0x60, 0x90));
    return image;
}

// The largest difference of any channel of any pixel.
int largestDifference(const QImage &a, const QImage &b)
{
    // Walks the bounds of a and reads b at the same places, so b must be at least as large. Images
    // without pixels give 0, which reads as equal.
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

}  // namespace

// Each test paints a reference with plain Qt and the same thing with the kit, then compares the
// two pixel by pixel. Qt Test calls the slot ending in _data first and runs its partner once per
// row, so the columns and the QFETCH names and types must match. Fills may differ by a rounding
// step or two; the scroll bar and the icons must match exactly.
class TestPainting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundedFillLooksAsThePathFill_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QPoint>("offset");
        const QColor tile(0xF1, 0xF2, 0xF4);
        QTest::newRow("tile") << QRectF(1, 1, 128, 144) << qreal(12) << tile << QPoint();
        QTest::newRow("translucent") << QRectF(4, 6, 90, 40) << qreal(8) << QColor(255, 0, 0, 51) << QPoint();
        // A 4 px width with radius 2 leaves no straight edge at the top or bottom. The translucent
        // colour also tells a pixel painted twice from one painted once, which an opaque colour
        // would hide.
        QTest::newRow("translucent and tall") << QRectF(200, 2, 4, 150) << qreal(2) << QColor(0, 0, 0, 143) << QPoint();
        QTest::newRow("pill") << QRectF(10, 20, 200, 56) << qreal(28) << tile << QPoint();
        // The path limits the radius on each axis by itself: 60 stays across, as half the width is
        // 100, but becomes 20 down, half of 40. The corners are therefore elliptical.
        QTest::newRow("radius over half a side") << QRectF(10, 20, 200, 40) << qreal(60) << tile << QPoint();
        QTest::newRow("no radius") << QRectF(3, 3, 50, 50) << qreal(0) << tile << QPoint();
        QTest::newRow("painter moved") << QRectF(0, 0, 100, 80) << qreal(10) << tile << QPoint(7, 9);
        // Edges at 0.5 and 100.5 cover their outer pixels by half, so the blended edge is compared
        // as well.
        QTest::newRow("off whole pixels") << QRectF(0.5, 0.5, 100, 80) << qreal(10) << tile << QPoint();
        QTest::newRow("fractional radius") << QRectF(2, 2, 100, 80) << qreal(6.5) << tile << QPoint();
        QTest::newRow("transparent") << QRectF(2, 2, 100, 80) << qreal(6) << QColor(Qt::transparent) << QPoint();
    }

    void roundedFillLooksAsThePathFill()
    {
        QFETCH(QRectF, rect);
        QFETCH(qreal, radius);
        QFETCH(QColor, color);
        QFETCH(QPoint, offset);
        QImage expected = blank();
        {
            // The inner block ends the painter before its image is compared.
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(offset);
            QPainterPath shape;
            shape.addRoundedRect(rect, radius, radius);
            painter.fillPath(shape, color);
        }
        QImage drawn = blank();
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(offset);
            fillRoundedRect(painter, rect, radius, color);
        }
        // Two steps of 255 leave room for rounding at blended edges, yet not for a missed pixel:
        // red at alpha 51 takes the backdrop's red from 48 to about 89, a difference of 41.
        QVERIFY2(largestDifference(expected, drawn) <= 2,
                 qPrintable(QString::number(largestDifference(expected, drawn))));
    }

    void discLooksAsTheEllipse_data()
    {
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QColor>("color");
        QTest::newRow("badge") << QRectF(100, 5, 20, 20) << QColor(0xFF, 0x6B, 0x00);
        // An odd side puts the centre in the middle of a pixel, 11 + 19.5 = 30.5, where the
        // badge's centre falls between pixels.
        QTest::newRow("odd and translucent") << QRectF(11, 13, 39, 39) << QColor(0, 0, 0, 140);
        QTest::newRow("off whole pixels") << QRectF(10.4, 12.4, 38.4, 38.4) << QColor(0, 0, 0, 140);
        QTest::newRow("not round") << QRectF(10, 10, 60, 30) << QColor(Qt::white);
    }

    void discLooksAsTheEllipse()
    {
        QFETCH(QRectF, rect);
        QFETCH(QColor, color);
        QImage expected = blank();
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            // The default pen would add an outline to the ellipse, and the reference must be the
            // fill alone.
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawEllipse(rect);
        }
        QImage drawn = blank();
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            fillEllipse(painter, rect, color);
        }
        QVERIFY2(largestDifference(expected, drawn) <= 2,
                 qPrintable(QString::number(largestDifference(expected, drawn))));
    }

    void thinScrollBarLooksAsTheStyledOne_data()
    {
        QTest::addColumn<QString>("screenSheet");
        QTest::addColumn<int>("value");
        QTest::newRow("on the screen") << QString() << 300;
        QTest::newRow("at the end") << QString() << 1000;
        // A declaration without a selector reaches the holder's children too, so the bar inside it
        // gets this background.
        QTest::newRow("a screen's own background") << QStringLiteral("background: white;") << 0;
    }

    void thinScrollBarLooksAsTheStyledOne()
    {
        QFETCH(QString, screenSheet);
        QFETCH(int, value);
        QWidget page;
        page.setStyleSheet(Theme::styleSheet(Theme::colors()));
        auto *row = new QHBoxLayout(&page);
        const QList<QScrollBar *> bars{new QScrollBar(Qt::Vertical), new ThinScrollBar(Qt::Vertical)};
        for (QScrollBar *bar : bars) {
            auto *holder = new QWidget;
            holder->setStyleSheet(screenSheet);
            auto *inside = new QHBoxLayout(holder);
            inside->addWidget(bar);
            // The range comes before the value, since setValue cuts to the current range: against
            // the default maximum of 99, a value of 300 would end up as 99.
            bar->setRange(0, 1000);
            bar->setPageStep(200);
            bar->setValue(value);
            bar->setFixedHeight(300);
            row->addWidget(holder);
        }
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage styled = bars.first()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage thin = bars.last()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // The sizes must agree first, as the pixel loop goes by the first image's bounds alone.
        QCOMPARE(thin.size(), styled.size());
        QCOMPARE(largestDifference(styled, thin), 0);
    }

    void iconStandsAsACentredText_data()
    {
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<qreal>("size");
        QTest::newRow("square") << QRectF(3, 5, 40, 40) << qreal(24);
        QTest::newRow("off whole pixels") << QRectF(2.5, 3.25, 33.3, 21.7) << qreal(18);
        // Text of size 45 overflows a box 21.7 high, and drawText without Qt::TextDontClip cuts it
        // to the box, so the icon must be cut at the same edges.
        QTest::newRow("larger than its box") << QRectF(2.5, 3.25, 33.3, 21.7) << qreal(45);
    }

    void iconStandsAsACentredText()
    {
        QFETCH(QRectF, box);
        QFETCH(qreal, size);
        for (const QChar icon : {Icons::close, Icons::plus, Icons::search}) {
            QImage expected = blank();
            {
                QPainter painter(&expected);
                painter.setFont(Icons::font(size));
                painter.setPen(Qt::white);
                painter.drawText(box, Qt::AlignCenter, QString(icon));
            }
            QImage drawn = blank();
            {
                QPainter painter(&drawn);
                Icons::paint(painter, box, icon, size, Qt::white);
            }
            // No tolerance here: a glyph placed a fraction of a pixel away would already change
            // its edges. The first icon that differs ends the row.
            QCOMPARE(largestDifference(expected, drawn), 0);
        }
    }
};

KELM_TEST(TestPainting)
#include "tst_painting.moc"
