// The list rows: their width arithmetic, taps while loading, the subtitle's gap, and the row
// that asks before it is deleted.

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/tiles/tileLeading.h"
#include "components/widgets/myText.h"
#include "components/widgets/mySwitch.h"
#include "sheetsTestSupport.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Exercises the list rows through real widgets: the metrics they compute, the mouse events they
// react to and the pixels they paint. Each test first makes a root window of 800 by 600 and keeps
// it until its end, since rows given no width of their own are measured against the window. The
// simpler tests use a DefaultTile alone, while the last two wrap it in a SlidableDeleteTile and
// push it on the window's navigator, so that dragging, the dialog and scrolling work as on a real
// page.
Q_DECLARE_METATYPE(LeadingType)

class TestTiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The title gets what the other parts leave: rowWidth - 24 - arrowWidth - trailing slot, less
    // 36 more when there is a leading widget. With no leading and no arrow that is 358 - 24 - 16 -
    // 24 = 294.
    void widths_data()
    {
        QTest::addColumn<LeadingType>("leading");
        QTest::addColumn<bool>("solidBorder");
        QTest::addColumn<bool>("arrow");
        QTest::addColumn<qreal>("rowWidth");
        QTest::addColumn<qreal>("arrowWidth");
        QTest::addColumn<qreal>("titleWidth");
        QTest::addColumn<QRectF>("box");
        // Width 390 and a 24-wide trailing slot throughout.
        QTest::newRow("no leading, no arrow") << LeadingType::none << false << false << 358.0 << 16.0
                                              << 294.0 << QRectF();
        // The solid border costs the row 2, and the title loses the same 2: 356 - 24 - 16 - 24 =
        // 292.
        QTest::newRow("solid border") << LeadingType::none << true << false << 356.0 << 16.0 << 292.0
                                      << QRectF();
        // The arrow widens its slot from 16 to 42, and these 26 come out of the title: 294 - 26 =
        // 268.
        QTest::newRow("arrow") << LeadingType::none << false << true << 358.0 << 42.0 << 268.0
                               << QRectF();
        // This box is 40 wide at x 8, while the two below are 30 wide at x 18. All three take the
        // same 36 from the title, 294 - 36 = 258, so the box size does not move the title's width.
        QTest::newRow("filled network image") << LeadingType::networkImageFilled << false << false
                                              << 358.0 << 16.0 << 258.0 << QRectF(8, 0, 40, 40);
        QTest::newRow("icon") << LeadingType::icon << false << false << 358.0 << 16.0 << 258.0
                              << QRectF(18, 13, 30, 30);
        QTest::newRow("typed network image") << LeadingType::networkImageTyped << false << false
                                             << 358.0 << 16.0 << 258.0 << QRectF(18, 0, 30, 30);
    }

    void widths()
    {
        QFETCH(LeadingType, leading);
        QFETCH(bool, solidBorder);
        QFETCH(bool, arrow);
        QFETCH(qreal, rowWidth);
        QFETCH(qreal, arrowWidth);
        QFETCH(qreal, titleWidth);
        QFETCH(QRectF, box);
        auto root = sheetstest::rootWindow(QSize(800, 600));
        DefaultTile tile({.leadingType = leading,
                          .icon = Icons::store,
                          .title = u"Хангай"_s,
                          .trailingWidth = 24,
                          .showTrailingIcon = arrow,
                          .width = 390,
                          .borderStyle = solidBorder ? BorderStyle::solid : BorderStyle::none});
        QCOMPARE(tile.metrics().rowWidth, rowWidth);
        QCOMPARE(tile.metrics().trailingArrowWidth, arrowWidth);
        QCOMPARE(tile.metrics().titleWidth, titleWidth);
        QCOMPARE(tile.titleBlock()->maximumWidth(), qRound(titleWidth));
        // A default QRectF is null, which marks the rows without a leading widget. The return
        // keeps the checks below from going through a null leading().
        if (box.isNull()) {
            QCOMPARE(tile.leading(), nullptr);
            return;
        }
        QCOMPARE(tile.leading()->box(), box);
        // The leading widget holds the box with its margin above and below.
        QCOMPARE(tile.leading()->height(), qRound(box.height() + 2 * box.top()));
    }

    void trailingWidgetShowsWhole_data()
    {
        QTest::addColumn<qreal>("given");
        QTest::addColumn<int>("slot");
        // A given width of 0 stands for none, and the expected slot is then read from a throwaway
        // switch instead of a fixed number, so it follows the style in use.
        QTest::newRow("no width given: the switch's own") << 0.0 << MySwitch(false).sizeHint().width();
        QTest::newRow("a width given") << 80.0 << 80;
    }

    // A switch handed to a row without a width is as wide as it asks to be, and a finger
    // turns it; the title gives up that room.
    void trailingWidgetShowsWhole()
    {
        QFETCH(qreal, given);
        QFETCH(int, slot);
        auto root = sheetstest::rootWindow(QSize(800, 600));
        bool on = false;
        auto *toggle = new MySwitch(false, [&on](bool value) { on = value; });
        DefaultTile tile({.title = u"Идэвхтэй"_s, .trailing = toggle, .trailingWidth = given, .width = 390});
        // The same sum as in widths(), with the switch's slot in place of the 24: for a given
        // width of 80 the title is left 358 - 24 - 16 - 80 = 238.
        QCOMPARE(tile.metrics().titleWidth, 358.0 - 24 - 16 - slot);
        tile.resize(390, 80);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        // The slot is the switch's parent and takes the given width, while the switch inside keeps
        // its own size hint and is not stretched to 80.
        QCOMPARE(toggle->parentWidget()->width(), slot);
        QCOMPARE(toggle->width(), toggle->sizeHint().width());
        QVERIFY(kelmtest::tap(toggle));
        QVERIFY(on);
    }

    void tapsReachTheOwner_data()
    {
        QTest::addColumn<LeadingType>("leading");
        QTest::addColumn<int>("taps");
        QTest::addColumn<int>("longPresses");
        QTest::newRow("icon") << LeadingType::icon << 1 << 1;
        QTest::newRow("loading") << LeadingType::loading << 0 << 0;
    }

    // Both gestures go to the same tile, one after the other, and the counters are read only at
    // the end. The counters are declared before the tile, so they outlive the callbacks that refer
    // to them.
    void tapsReachTheOwner()
    {
        QFETCH(LeadingType, leading);
        QFETCH(int, taps);
        QFETCH(int, longPresses);
        auto root = sheetstest::rootWindow(QSize(800, 600));
        int tapped = 0;
        int longPressed = 0;
        DefaultTile tile({.leadingType = leading,
                          .icon = Icons::store,
                          .title = u"Хангай"_s,
                          .onTap = [&tapped] { ++tapped; },
                          .onLongPress = [&longPressed] { ++longPressed; }});
        tile.resize(400, 80);
        tile.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        sheetstest::tap(&tile);
        // The button is held down from here until the release below, so the long press has to fire
        // while it is still pressed.
        QTest::mousePress(&tile, Qt::LeftButton, {}, tile.rowRect().center());
        if (longPresses > 0) {
            // A expected long press can be polled for, but its absence can only be shown by
            // letting the full time pass.
            QTRY_COMPARE_WITH_TIMEOUT(longPressed, longPresses, kelmtest::peerTimeout);
        } else {
            QTest::qWait(650);  // longer than a long press
        }
        QTest::mouseRelease(&tile, Qt::LeftButton, {}, tile.rowRect().center());
        // Compared after the release, so the icon row's count of 1 also proves that letting go
        // after a long press does not count as a second tap.
        QCOMPARE(tapped, taps);
        QCOMPARE(longPressed, longPresses);
    }

    void emptySubtitleTakesNoRoom()
    {
        auto root = sheetstest::rootWindow(QSize(800, 600));
        DefaultTile plain({.title = u"Хангай"_s, .width = 390});
        DefaultTile empty({.title = u"Хангай"_s, .subTitle = u""_s, .width = 390});
        DefaultTile withText({.title = u"Хангай"_s, .subTitle = u"Төв салбар"_s, .width = 390});
        QCOMPARE(empty.sizeHint().height(), plain.sizeHint().height());
        // Shows that a subtitle with text does add height; otherwise the equality above would also
        // hold for a row that ignored subtitles altogether.
        QVERIFY(withText.sizeHint().height() > plain.sizeHint().height());
        QVERIFY(empty.subTitleText()->isHidden());
        QCOMPARE(withText.subTitleText()->text(), u"Төв салбар"_s);
    }

    // A row measured for the whole window, with its divider, fits a page with side insets: the
    // divider is shorter there, not what makes the page scroll sideways.
    void dividerFitsANarrowerPage()
    {
        auto root = sheetstest::rootWindow(QSize(800, 600));
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(24, 0, 24, 0);
        auto *tile = new DefaultTile({.title = u"Дугаар"_s, .showDivider = true});
        column->addWidget(tile);
        // Confirms the premise: the row's measured width exceeds the 800 - 48 = 752 left between
        // the insets. The next check then shows that this width is not passed on as the minimum.
        QVERIFY(tile->metrics().rowWidth > 800 - 2 * 24);
        QVERIFY2(tile->minimumSizeHint().width() <= 800 - 2 * 24,
                 qPrintable(QString::number(tile->minimumSizeHint().width())));
        page.resize(800 - 8, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // QRect::right() is the last column inside the rectangle, hence the extra 1: on a page 792
        // wide the tile ends at 792 - 24 - 1 = 767.
        QCOMPARE(tile->geometry().right(), page.width() - 24 - 1);
    }

    // A row measured for the window is measured again when the window grows (a restaurant PC
    // that goes full screen): its title takes the new room from its left edge on.
    void rowFollowsTheWindowWidth()
    {
        auto root = sheetstest::rootWindow(QSize(800, 600));
        QWidget page;
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto *tile = new DefaultTile({.title = u"Борлуулалт"_s, .showTrailingIcon = true, .showDivider = true});
        column->addWidget(tile);
        column->addStretch();
        page.resize(800, 200);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Both values are taken after the first layout, as the starting point for the comparisons
        // after the window has grown.
        const int left = tile->titleBlock()->x();
        const qreal narrowRow = tile->metrics().rowWidth;
        // The page is a window of its own, so both are resized: the root window is what the row is
        // measured for, and the page gives it the room to widen.
        root->window->resize(1400, 600);
        page.resize(1400, 200);
        // From 800 to 1400 the window gains 600, and the row must gain exactly that. The new
        // measure and the layout may come through later events, so both are polled for.
        QTRY_COMPARE_WITH_TIMEOUT(tile->metrics().rowWidth, narrowRow + 600, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(tile->titleBlock()->width() >= qRound(tile->metrics().titleWidth) - 1,
                                 kelmtest::peerTimeout);
        QCOMPARE(tile->titleBlock()->x(), left);
    }

    void fillFollowsTheCorners_data()
    {
        QTest::addColumn<qreal>("radius");
        QTest::newRow("square") << 0.0;
        QTest::newRow("rounded") << 8.0;
    }

    // The row's fill covers it, and its corners are cut only where they are rounded.
    void fillFollowsTheCorners()
    {
        QFETCH(qreal, radius);
        auto root = sheetstest::rootWindow(QSize(800, 600));
        const QColor fill(0x20, 0x80, 0x40);
        DefaultTile tile({.title = u"Хангай"_s,
                          .borderRadius = {radius, radius, radius, radius},
                          .backgroundColor = fill});
        tile.resize(300, 64);
        // grab() renders the tile into a pixmap, so it need not be shown first.
        const QImage shot = tile.grab().toImage();
        QCOMPARE(QColor(shot.pixel(150, 32)), fill);
        // Pixel (1, 1) lies outside a corner of radius 8: its centre is about 9.2 from the arc's
        // centre at (8, 8). It therefore has the fill colour only in the square case.
        QCOMPARE(QColor(shot.pixel(1, 1)) == fill, radius == 0);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("yes") << u"yes"_s << true;
        QTest::newRow("no") << u"no"_s << false;
        QTest::newRow("dismissed") << QString() << false;
    }

    // Follows one deletion from the drag to the answer. The callback may run only after a yes,
    // while the row closes and stays on the page whatever the answer.
    void deleteAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, deleted);
        auto window = sheetstest::rootWindow(QSize(800, 600));
        QVERIFY(window->exposed);
        int deletes = 0;
        auto *row = new SlidableDeleteTile(new DefaultTile({.title = u"Латте"_s, .onTap = [] {}}),
                                           [&deletes] { ++deletes; });
        auto *page = new QWidget;
        row->setParent(page);
        // Set after setParent(), which moves a widget to (0, 0) of its new parent. No layout
        // manages the row here, so this geometry stays as given.
        row->setGeometry(0, 100, 500, 80);
        kittest::watch(window->navigator->push(page));
        QTRY_VERIFY_WITH_TIMEOUT(row->isVisible(), kelmtest::peerTimeout);

        // Dragged towards its start, the row shows the action on a fifth of its width.
        QWidget *top = window->window.get();
        const QPoint start = row->mapTo(top, QPoint(400, 40));
        // The drag of 120 goes past the action's full width, a fifth of the row's 500, so the row
        // stays open with the action at 100.
        sheetstest::drag(top, start, start - QPoint(120, 0));
        QVERIFY(row->isOpen());
        QCOMPARE(row->deleteAction()->width(), 100);
        QCOMPARE(row->deleteAction()->text(), Lang::get(u"delete"_s));

        QTest::mouseClick(row->deleteAction(), Qt::LeftButton);
        // The cast gives null when something other than the dialog is on top, and the check after
        // it stops the test before the pointer is used.
        auto *dialog = qobject_cast<MyAlertDialog *>(window->navigator->top());
        QVERIFY(dialog);
        const QList<DialogButton *> buttons = dialog->findChildren<DialogButton *>();
        QCOMPARE(buttons.size(), 2);
        // The buttons are told apart by their order among the dialog's children: 0 refuses and 1
        // confirms. The third case presses neither and taps the barrier around the dialog.
        if (answer == u"yes"_s) {
            QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        } else if (answer == u"no"_s) {
            QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        } else {
            window->tapBarrier();
        }
        QTRY_COMPARE_WITH_TIMEOUT(window->navigator->top(), page, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!row->isOpen(), kelmtest::peerTimeout);
        QCOMPARE(deletes, deleted ? 1 : 0);
        // Holds after a yes as well: the row only reports the deletion, and taking it off the page
        // is left to the callback's owner.
        QVERIFY(row->tile()->isVisible());
    }

    // A row left open closes when its list scrolls, so the action never drifts under another row.
    void openRowClosesWhenItsListScrolls()
    {
        auto window = sheetstest::rootWindow(QSize(800, 600));
        QVERIFY(window->exposed);
        auto *list = new QScrollArea;
        auto *rows = new QWidget;
        auto *column = new QVBoxLayout(rows);
        QList<SlidableDeleteTile *> tiles;
        // Twelve rows of at least 80 make 960, more than the window's height of 600, so the list
        // has something to scroll.
        for (int i = 0; i < 12; ++i) {
            tiles.append(new SlidableDeleteTile(new DefaultTile({.title = u"Латте %1"_s.arg(i), .onTap = [] {}}),
                                                [] {}));
            tiles.last()->setMinimumHeight(80);
            column->addWidget(tiles.last());
        }
        list->setWidget(rows);
        // Lets the rows fill the list's width, while their minimum heights still keep the content
        // taller than the view.
        list->setWidgetResizable(true);
        kittest::watch(window->navigator->push(list));
        QTRY_VERIFY_WITH_TIMEOUT(tiles.first()->isVisible(), kelmtest::peerTimeout);

        QWidget *top = window->window.get();
        const QPoint start = tiles.first()->mapTo(top, QPoint(tiles.first()->width() - 60, 40));
        sheetstest::drag(top, start, start - QPoint(120, 0));
        QVERIFY(tiles.first()->isOpen());
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->value() + 40);
        // Checked straight after the scroll without waiting, so the row has to close at once in
        // response to the scroll bar's change, not at the end of an animation.
        QVERIFY(!tiles.first()->isOpen());
        QVERIFY(!tiles.first()->deleteAction()->isVisible());
    }
};

KELM_TEST(TestTiles)
#include "tst_tiles.moc"
