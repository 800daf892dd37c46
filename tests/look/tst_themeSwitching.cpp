/*
 * Checks that colours follow the light and dark theme, in single widgets, in the application's
 * palette and in the contrast between neighbouring colours. A ThemeChanger holds the chosen mode,
 * the Theme singleton follows it, and the widgets take their colours from there. Each test starts
 * from light, with nothing forced and the singleton tied to this class's changer, and unties it
 * afterwards. Most checks read pixels from a grabbed image, so they see the colours as blended on
 * screen.
 */
#include "components/appBars/pageAppBar.h"
#include "components/bottomBars/veltraneBottomBar/veltraneBottomBar.h"
#include "components/icons/icons.h"
#include "components/primaryFill.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextArea.h"
#include "components/widgets/logo_widget.h"
#include "components/widgets/radioIcon.h"
#include "components/widgets/svgIcon.h"
#include "core/colorContrast.h"
#include "core/preferences.h"
#include "core/theme.h"
#include "providers/themeChanger.h"
#include "support/testRegistry.h"
#include "widgets/inventory/shared/toast.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A widget of the kit and the spot of it whose colour follows the theme.
struct Sample {
    // Returns a new widget without a parent; the caller takes ownership.
    std::function<QWidget *()> make;
    // A function and not a fixed point, because several spots are measured from the right edge and
    // are known only after the widget has its final size.
    std::function<QPoint(QWidget *)> spot;
};

// Plays two parts: the outline and text colour of the light theme, and the window background of
// the dark one.
const QColor teal(0x00, 0x39, 0x4D);
// The fill that bars and fields take in the dark theme, where the light one uses white.
const QColor deepTeal(0x00, 0x42, 0x5A);

QColor colourAt(QWidget *widget, QPoint spot)
{
    // The spot is in widget coordinates and is used directly as an image pixel, which holds at a
    // device pixel ratio of 1.
    return widget->grab().toImage().pixelColor(spot);
}

}  // namespace

Q_DECLARE_METATYPE(Sample)
Q_DECLARE_METATYPE(ThemeMode)

class TestThemeSwitching : public QObject {
    Q_OBJECT

private:
    ThemeChanger changer;

private Q_SLOTS:
    void init()
    {
        // The changer is a member and keeps its mode from the test before, so it is set back to
        // light first, and only then does the theme follow it.
        changer.setThemeMode(ThemeMode::light);
        Theme::instance().setForceLight(false);
        Theme::instance().follow(&changer);
        Theme::instance().setAppliesToApplication(true);
    }

    void cleanup()
    {
        // The singleton outlives this class, so it must let go of the changer before the changer
        // is destroyed.
        Theme::instance().follow(nullptr);
        Theme::instance().setForceLight(false);
    }

    void coloursFollowTheToggle_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        QTest::newRow("page bar fill")
            << Sample{[] { return new PageAppBar({.title = QStringLiteral("Тайлан")}); },
                      [](QWidget *w) { return QPoint(w->width() - 4, 4); }}
            << QColor(Qt::white) << deepTeal;
        // The spot is halfway across and 3 pixels down, between the two icons, so it shows the
        // pill and not a glyph.
        QTest::newRow("bottom bar pill")
            << Sample{[] {
                          return new VeltraneBottomBar(
                              {.icons = {Icons::home, Icons::settings}, .itemSpacing = 12});
                      },
                      [](QWidget *w) { return QPoint(w->width() / 2, 3); }}
            << QColor(Qt::white) << deepTeal;
        QTest::newRow("asset SVG in the outline colour")
            << Sample{[] { return new RadioIcon(true); },
                      [](QWidget *) { return QPoint(12, 12); }}
            << teal << QColor(Qt::white);
        QTest::newRow("choice box arrow in the outline colour")
            << Sample{[] {
                          auto *box = new QComboBox;
                          box->addItem(QStringLiteral("Pos80"));
                          return box;
                      },
                      [](QWidget *w) { return QPoint(w->width() - 15, w->height() / 2); }}
            << teal << QColor(Qt::white);
        // Taken near the right edge, clear of the hint text that starts on the left.
        QTest::newRow("note field fill")
            << Sample{[] { return new MyTextArea(QStringLiteral("Тэмдэглэл бичих"), 3, {}); },
                      [](QWidget *w) { return QPoint(w->width() - 12, w->height() / 2); }}
            << QColor(Qt::white) << deepTeal;
        // The counterpart to the other rows: this colour must not move when the theme does.
        QTest::newRow("logo placeholder stays light grey")
            << Sample{[] { return new LogoWidget({}); },
                      [](QWidget *) { return QPoint(6, 20); }}
            << QColor(0xE6, 0xE6, 0xE6) << QColor(0xE6, 0xE6, 0xE6);
    }

    // A widget that is already on screen takes the other palette when the theme is toggled.
    void coloursFollowTheToggle()
    {
        QFETCH(Sample, sample);
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        std::unique_ptr<QWidget> widget(sample.make());
        // At least 240 wide, so that spots counted from the right edge land on plain fill and not
        // on a title or hint.
        widget->resize(widget->sizeHint().expandedTo(QSize(240, 24)));
        widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
        const QPoint spot = sample.spot(widget.get());
        QCOMPARE(colourAt(widget.get(), spot), light);
        // No wait is needed after the toggle, since grab() paints the widget anew. The second
        // toggle shows that the way back works as well.
        changer.toggleTheme();
        QCOMPARE(colourAt(widget.get(), spot), dark);
        changer.toggleTheme();
        QCOMPARE(colourAt(widget.get(), spot), light);
    }

    // A scroll bar is how a kiosk user finds what lies below: its handle stands out from the
    // screen behind it by 3:1 in both themes.
    void scrollBarHandleStandsOut_data()
    {
        QTest::addColumn<ThemeMode>("chosen");
        QTest::newRow("light") << ThemeMode::light;
        QTest::newRow("dark") << ThemeMode::dark;
    }

    void scrollBarHandleStandsOut()
    {
        QFETCH(ThemeMode, chosen);
        changer.setThemeMode(chosen);
        QWidget screen;  // the window's background, behind the transparent scroll area
        screen.setAutoFillBackground(true);
        auto *area = new QScrollArea(&screen);
        auto *content = new QWidget;
        // 1600 pixels of content in a 400 pixel area force a vertical bar, while a width of 200
        // leaves room for it, so no horizontal one appears.
        content->setFixedSize(200, 1600);
        area->setWidget(content);
        area->setGeometry(0, 0, 240, 400);
        screen.resize(240, 400);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QScrollBar *bar = area->verticalScrollBar();
        QVERIFY(bar->isVisible());
        const QImage shot = screen.grab().toImage();
        const QPoint barAt = bar->mapTo(&screen, QPoint(bar->width() / 2, 0));
        // Nothing has been scrolled, so the handle sits at the top and covers about a quarter of
        // the bar (400 of 1600). A point 12 pixels down is on the handle, and one 12 pixels above
        // the lower end is on the bare groove.
        const QColor handle = shot.pixelColor(barAt + QPoint(0, 12));
        const QColor groove = shot.pixelColor(barAt + QPoint(0, bar->height() - 12));
        QVERIFY2(contrastRatio(handle, groove) >= 3.0,
                 qPrintable(handle.name() + QStringLiteral(" on ") + groove.name()));
    }

    void toastReads_data()
    {
        QTest::addColumn<ThemeMode>("chosen");
        QTest::newRow("light") << ThemeMode::light;
        QTest::newRow("dark") << ThemeMode::dark;
    }

    // The inventory's warning strip shows the page through it (80 %) and its text reads on the
    // strip as it shows there.
    void toastReads()
    {
        QFETCH(ThemeMode, chosen);
        changer.setThemeMode(chosen);
        QWidget page;
        page.setAutoFillBackground(true);
        page.resize(600, 400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        toast::showToast(QStringLiteral("Материалын тоо болон хэмжээг шалгана уу."), &page);
        auto *strip = page.findChild<SnackBar *>();
        QVERIFY(strip);
        // 80 % of 255 is 204.
        QCOMPARE(strip->background().alpha(), 204);
        const QImage shot = page.grab().toImage();
        // Read from the page's image, 6 pixels inside the strip's left edge, so it is the strip's
        // colour already mixed with the page. background() alone is translucent and would give the
        // wrong contrast.
        const QColor shown = shot.pixelColor(strip->geometry().topLeft() + QPoint(6, strip->height() / 2));
        QVERIFY2(contrastRatio(strip->ink(), shown) >= 4.5,
                 qPrintable(strip->ink().name() + QStringLiteral(" on ") + shown.name()));
    }

    // Reuses the light and dark rows; a change to toastReads_data changes this test too.
    void primaryButtonStandsOut_data() { toastReads_data(); }

    // A primary button (the table QR sheet's download, the bulk download, a selection's cancel)
    // shows its shape on the theme's surface and its title on its fill: the dark theme's surface
    // is the teal the light theme fills it with.
    void primaryButtonStandsOut()
    {
        QFETCH(ThemeMode, chosen);
        changer.setThemeMode(chosen);
        // Fetched after the mode is set, because the fill and its ink depend on the current theme.
        const PrimaryFill primary = primaryFill();
        const QColor surface = Theme::colors().background;
        // The shape needs 3:1 against the surface, and the title, being text, needs 4.5:1 against
        // the fill.
        QVERIFY2(contrastRatio(primary.fill, surface) >= 3.0,
                 qPrintable(primary.fill.name() + QStringLiteral(" on ") + surface.name()));
        QVERIFY2(contrastRatio(primary.ink, primary.fill) >= 4.5,
                 qPrintable(primary.ink.name() + QStringLiteral(" on ") + primary.fill.name()));
    }

    void applicationPalette_data()
    {
        QTest::addColumn<ThemeMode>("chosen");
        QTest::addColumn<bool>("kiosk");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("text");
        QTest::newRow("light") << ThemeMode::light << false << QColor(0xF7, 0xF8, 0xFA) << teal;
        QTest::newRow("dark") << ThemeMode::dark << false << teal << QColor(Qt::white);
        QTest::newRow("kiosk is light even when dark is chosen")
            << ThemeMode::dark << true << QColor(0xF7, 0xF8, 0xFA) << teal;
    }

    void applicationPalette()
    {
        QFETCH(ThemeMode, chosen);
        QFETCH(bool, kiosk);
        QFETCH(QColor, window);
        QFETCH(QColor, text);
        // Forced before the mode is chosen, so in the kiosk row the later switch to dark must not
        // get through.
        Theme::instance().setForceLight(kiosk);
        changer.setThemeMode(chosen);
        QCOMPARE(QApplication::palette().color(QPalette::Window), window);
        QCOMPARE(QApplication::palette().color(QPalette::WindowText), text);
        // The style sheet is built from the same colours as the palette. name() gives lower-case
        // hex, so the search ignores case.
        QVERIFY(qApp->styleSheet().contains(text.name(), Qt::CaseInsensitive));
    }

    void kioskModeComesAndGoes()
    {
        // Connected after init() has run, so its changes are not counted and the count starts from
        // the light theme.
        QSignalSpy changes(&Theme::instance(), &Theme::changed);
        changer.setThemeMode(ThemeMode::dark);
        QVERIFY(Theme::instance().isDark());
        Theme::instance().setForceLight(true);
        QVERIFY(!Theme::instance().isDark());
        changer.toggleTheme();  // dark -> light: no visible change while forced light
        changer.toggleTheme();  // back to dark
        QVERIFY(!Theme::instance().isDark());
        Theme::instance().setForceLight(false);
        QVERIFY(Theme::instance().isDark());
        // Passing on the two hidden toggles as well would make it five. The signal stands for a
        // change in what is shown, not in what is chosen.
        QCOMPARE(changes.count(), 3);  // dark, forced light, dark again
    }
};

KELM_TEST(TestThemeSwitching)
#include "tst_themeSwitching.moc"
