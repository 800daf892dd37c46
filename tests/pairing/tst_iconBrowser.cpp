// The icon font and its browser: the name table, the glyphs the font really draws, the search
// and the name shown for a tapped glyph.

#include "components/dialogs/myAlertDialog.h"
#include "components/textfields/myTextField.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "providers/themeChanger.h"
#include "shell/pageFactory.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/iconBrowser/iconBrowserWidget.h"

#include <QFontDatabase>
#include <QListView>
#include <QPainterPath>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The code points run from 0xE800 to 0xEEDF with both ends counted: 0x6DF + 1 = 1760.
constexpr int glyphCount = 1760;

QString iconFontFile()
{
    return u":/assets/fonts/KelmIcons.ttf"_s;
}

}  // namespace

// The tests go from the font to the screen: the name table against the code points, the glyphs in
// the font file, then the page's search, its columns and its dialog. The later ones rely on the
// table having no gaps and on the grid's rows matching searched().
class TestIconBrowser : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // addApplicationFont returns -1 when it cannot load the font. It is registered once,
        // before the other tests, so the pages can draw with it.
        QVERIFY(QFontDatabase::addApplicationFont(iconFontFile()) >= 0);
    }

    void tableFollowsTheCodePoints()
    {
        const QList<MyIconItem> &items = iconBrowserItems();
        QCOMPARE(items.size(), glyphCount);
        const QRegularExpression name(u"^[a-z0-9_]+_(bold|outline)$"_s);
        for (int i = 0; i < items.size(); ++i) {
            // An item's place in the list is its code point less 0xE800, so a missing or swapped
            // entry would shift every name after it.
            QCOMPARE(items.at(i).codePoint, char32_t(0xE800 + i));
            QVERIFY2(name.match(items.at(i).name).hasMatch(), qPrintable(items.at(i).name));
        }
        QCOMPARE(items.last().codePoint, char32_t(0xEEDF));
        // 59692 - 59392 = 300, so the phone is item 300, and the close sign is item 395 in the
        // same way. The constants used by the widgets must agree with the table.
        QCOMPARE(items.at(59692 - 0xE800).name, u"phone_bold"_s);
        QCOMPARE(items.at(59787 - 0xE800).name, u"close_bold"_s);
        QCOMPARE(Icons::kelmPhone, char32_t(59692));
        QCOMPARE(Icons::kelmClose, char32_t(59787));
    }

    void fontDrawsEveryGlyph()
    {
        // QRawFont reads the file itself, so no fallback font can step in for a missing glyph and
        // hide the gap.
        const QRawFont font(iconFontFile(), 24);
        QVERIFY(font.isValid());
        QCOMPARE(font.familyName(), Icons::kelmFamily());
        for (char32_t codePoint = 0xE800; codePoint <= 0xEEDF; ++codePoint) {
            QVERIFY2(font.supportsCharacter(uint(codePoint)), qPrintable(QString::number(codePoint, 16)));
        }
        // A glyph with a drawing, not an empty box.
        const QList<quint32> phone = font.glyphIndexesForString(QString::fromUcs4(&Icons::kelmPhone, 1));
        QVERIFY(!font.pathForGlyph(phone.first()).isEmpty());
    }

    // Every name ends in either _bold or _outline, and each ending takes half of the table: 1760 /
    // 2 = 880. An empty search matches every name.
    void searchIgnoresCase_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("count");
        QTest::newRow("nothing typed") << QString() << glyphCount;
        QTest::newRow("OUTLINE in capitals") << u"OUTLINE"_s << glyphCount / 2;
        QTest::newRow("_bold") << u"_bold"_s << glyphCount / 2;
        QTest::newRow("no name has it") << u"zzqx"_s << 0;
    }
    void searchIgnoresCase()
    {
        QFETCH(QString, search);
        QFETCH(int, count);
        IconBrowserWidget page;
        page.resize(600, 800);
        page.searchField()->setText(search);
        const QList<MyIconItem> shown = page.searched();
        QCOMPARE(shown.size(), count);
        // The model behind the grid must have as many rows as searched() has items, as a tapped
        // row is looked up by its index there.
        QCOMPARE(page.grid()->model()->rowCount(), count);
        for (int i = 1; i < shown.size(); ++i) {
            // Filtering keeps the table's order, so the code points rise and none comes twice.
            QVERIFY(shown.at(i - 1).codePoint < shown.at(i).codePoint);
        }
        for (const MyIconItem &item : shown) {
            QVERIFY(item.name.contains(search, Qt::CaseInsensitive));
        }
    }

    // The counts fit cells at least 56 wide: 560 / 56 = 10, and 1000 / 56 = 17.86 gives 17 whole
    // ones. A page narrower than a cell still gets one column.
    void columnsFollowTheWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("narrower than a cell") << 40 << 1;
        QTest::newRow("560") << 560 << 10;
        QTest::newRow("1000") << 1000 << 17;
    }
    void columnsFollowTheWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        IconBrowserWidget page;
        page.resize(width, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QListView *grid = page.grid();
        // The cell size is worked out from the page's width, so no position can be trusted before
        // it is set.
        QTRY_VERIFY_WITH_TIMEOUT(grid->gridSize().width() > 0, kelmtest::peerTimeout);
        const int top = grid->visualRect(grid->model()->index(0, 0)).top();
        int inFirstRow = 0;
        // Counts the cells level with the first one. With 1760 glyphs there is always a second row
        // to end the loop.
        while (grid->visualRect(grid->model()->index(inFirstRow, 0)).top() == top) {
            ++inFirstRow;
        }
        QCOMPARE(inFirstRow, columns);
    }

    void tapNamesTheGlyphUnderTheSearch()
    {
        kelmtest::ScreenFixture screens;
        QVERIFY(screens.openWindow(QSize(1024, 768)));
        QWidget &window = *screens.window;
        auto *page = new IconBrowserWidget;
        detached(Navigator::root()->push(page), &window);
        QTRY_VERIFY_WITH_TIMEOUT(page->isVisible(), kelmtest::peerTimeout);
        page->searchField()->setText(u"phone"_s);
        QListView *grid = page->grid();
        // Not the first row, so a dialog that named the first glyph whatever was tapped would
        // fail.
        const int row = 2;
        QVERIFY(grid->model()->rowCount() > row);
        // Read from the filtered list before the tap; in the full table the same row holds another
        // glyph.
        const QString expected = page->searched().at(row).name;
        QVERIFY(expected.contains(u"phone"_s));
        QVERIFY(kelmtest::tapCard(grid, grid->model()->index(row, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(window.findChild<MyAlertDialog *>(), kelmtest::peerTimeout);
        QCOMPARE(window.findChild<MyAlertDialog *>()->spokenName(), expected);
    }

    void settingsFooterOpensItOnALongPress()
    {
        kelmtest::ScreenFixture screens;
        QVERIFY(screens.openWindow(QSize(1024, 768)));
        QWidget &window = *screens.window;
        ThemeChanger::setCurrent(new ThemeChanger(&window));
        // Depths are measured from here: the settings page makes one more, and the icon browser on
        // top of it two.
        const int below = Navigator::root()->depth();
        detached(Navigator::root()->push(createPage(PageKind::settings)), &window);
        QAccessibleInterface *footer = nullptr;
        // The footer is found by its accessible role and name, so it has to be announced as a
        // button.
        QTRY_VERIFY_WITH_TIMEOUT((footer = kelmtest::findAccessible(&window, QAccessible::Button, u"Kelm"_s)),
                                 kelmtest::peerTimeout);
        auto *button = static_cast<QWidget *>(footer->object());
        QVERIFY(kelmtest::tap(button));
        // A plain tap opens nothing; only the long press below adds a page.
        QCOMPARE(Navigator::root()->depth(), below + 1);
        QVERIFY(kelmtest::longPress(button, [] { return qobject_cast<IconBrowserWidget *>(Navigator::root()->top()) != nullptr; }));
        QCOMPARE(Navigator::root()->depth(), below + 2);
        ThemeChanger::setCurrent(nullptr);
    }
};

KELM_TEST(TestIconBrowser)
#include "tst_iconBrowser.moc"
