// The footer's sizes on the screens and in the modes it meets.

#include "support/testRegistry.h"
#include "widgets/menu/cartFooter.h"

#include <QTest>

// Checks the heights and scales that CartFooterMetrics derives from the app mode, the screen size,
// the sign-in state and the chosen strip. sizes_data() gives a row per situation, inputs first and
// the expected numbers after them; sizes() builds the metrics from the inputs and compares the
// results, without creating a widget. The footer height is the products strip plus the pay part
// when signed in, and the pay part alone when signed out. The metatype declaration lets an
// optional flag be a test column.
Q_DECLARE_METATYPE(std::optional<bool>)

class TestFooterSizes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizes_data()
    {
        QTest::addColumn<int>("mode");  // AppMode
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<std::optional<bool>>("vertical");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("cardWidth");
        QTest::addColumn<double>("cardScale");
        QTest::addColumn<double>("productsHeight");
        QTest::addColumn<double>("payHeight");
        QTest::addColumn<double>("footerHeight");
        // Empty: nothing was chosen, so the strip follows the screen, tall in portrait (195 at
        // 1080 × 1920) and short in landscape (72 at 1920 × 1080). The rows need a typed variable,
        // because a bare std::nullopt has another type than the column.
        const std::optional<bool> follow;
        QTest::newRow("kiosk portrait 1080") << int(AppMode::kiosk) << QSize(1080, 1920) << true << follow
                                             << 1.5 << 120.0 << 1.5 << 195.0 << 76.0 << 271.0;
        // The card's width follows the scale, 80 × 2.5 = 200, while the card's own scale is 2.0
        // here, not 2.5. The footer is 325 + 100 = 425.
        QTest::newRow("kiosk portrait above 1200")
            << int(AppMode::kiosk) << QSize(1440, 2560) << true << follow
            << 2.5 << 200.0 << 2.0 << 325.0 << 100.0 << 425.0;
        QTest::newRow("kiosk portrait, short strip chosen")
            << int(AppMode::kiosk) << QSize(1080, 1920) << true << std::optional<bool>(false)
            << 1.5 << 120.0 << 1.5 << 72.0 << 76.0 << 148.0;
        // Wide: the inset counts the strip too, so it never covers products.
        QTest::newRow("kiosk landscape 1920") << int(AppMode::kiosk) << QSize(1920, 1080) << true << follow
                                              << 1.5 << 120.0 << 1.5 << 72.0 << 156.0 << 228.0;
        QTest::newRow("kiosk landscape, tall strip chosen")
            << int(AppMode::kiosk) << QSize(1920, 1080) << true << std::optional<bool>(true)
            << 1.5 << 120.0 << 1.5 << 195.0 << 156.0 << 351.0;
        // Signed out, productsHeight() still answers 195, but the footer counts only the pay part,
        // 76.
        QTest::newRow("kiosk signed out") << int(AppMode::kiosk) << QSize(1080, 1920) << false << follow
                                          << 1.5 << 120.0 << 1.5 << 195.0 << 76.0 << 76.0;
        QTest::newRow("waiter landscape 1280") << int(AppMode::waiter) << QSize(1280, 800) << true << follow
                                               << 1.0 << 80.0 << 1.2 << 56.0 << 144.0 << 200.0;
        QTest::newRow("waiter portrait 900") << int(AppMode::waiter) << QSize(900, 1400) << true << follow
                                             << 1.0 << 80.0 << 1.2 << 130.0 << 64.0 << 194.0;
        QTest::newRow("waiter signed out") << int(AppMode::waiter) << QSize(1280, 800) << false << follow
                                           << 1.0 << 80.0 << 1.2 << 56.0 << 144.0 << 144.0;
        // The user's strip is always the short one, whatever was chosen.
        QTest::newRow("user portrait") << int(AppMode::user) << QSize(800, 1280) << true
                                       << std::optional<bool>(true)
                                       << 1.0 << 80.0 << 1.2 << 56.0 << 64.0 << 120.0;
    }

    void sizes()
    {
        QFETCH(int, mode);
        QFETCH(QSize, screen);
        QFETCH(bool, signedIn);
        QFETCH(std::optional<bool>, vertical);
        // The safe width is the full screen width: the rows describe screens without side insets.
        const CartFooterMetrics metrics{.mode = static_cast<AppMode>(mode),
                                        .screenWidth = double(screen.width()),
                                        .screenHeight = double(screen.height()),
                                        .safeWidth = double(screen.width()),
                                        .signedIn = signedIn,
                                        .footerVertical = vertical};
        // QTEST looks the expected value up by column name, and the first mismatch ends the row.
        QTEST(metrics.scale(), "scale");
        QTEST(metrics.cardWidth(), "cardWidth");
        QTEST(metrics.cardScale(), "cardScale");
        QTEST(metrics.productsHeight(), "productsHeight");
        QTEST(metrics.payHeight(), "payHeight");
        QTEST(metrics.footerHeight(), "footerHeight");
    }
};

KELM_TEST(TestFooterSizes)
#include "tst_footerSizes.moc"
