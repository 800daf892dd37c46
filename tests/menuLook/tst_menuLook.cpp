// The menu look pages against the owner store: sliders redraw at every step and send the whole
// record once, on release; template choices are confirmed and saved, a group's from a copy;
// and every page edits the one shared business record.

#include "business/businessData.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/hexColor.h"
#include "core/metrics.h"
#include "core/utils.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "models/master.h"
#include "providers/dataProvider.h"
#include "support/cardTap.h"
#include "support/fakeOwnerOffice.h"
#include "support/questionAnswers.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/unansweredSave.h"
#include "support/testRegistry.h"
#include "components/buttons/myBackButton.h"
#include "components/lists/cardDelegate.h"
#include "components/snackBar/snackBar.h"
#include "widgets/menuSettings/lookScreens.h"
#include "widgets/menuSettings/menuColors.h"
#include "widgets/menuSettings/menuSettings.h"
#include "widgets/menuSettings/sliderRow.h"
#include "widgets/menuSettings/templateGrid.h"
#include "widgets/restaurant/branch/modals/branchesModal.h"

#include <QSlider>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The owner store with business "m-1" and the window over it; the record the pages share.
class LookWorld : public kittest::Window {
public:
    // Each entry of changes replaces the key of the same name in the standard business JSON, or
    // adds it. The merge comes before both uses of the JSON, so the store and the record the pages
    // edit start from the same values.
    explicit LookWorld(const QJsonObject &changes = {})
        : kittest::Window(QSize(800, 1000), Prepare::world)
    {
        QJsonObject stored = businessTest::masterJson();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            stored.insert(it.key(), it.value());
        owners.setMasters(QJsonArray{stored});
        owners.install(office);
        Utils::setToken(u"owner-token"_s);
        // The fallback to a default Master keeps the pointer non-null if the JSON cannot be read.
        // Such a test then fails on its compares and not on a null record.
        const Parsed<Master> read = Master::fromJson(stored);
        master = std::make_shared<Master>(read ? *read : Master());
    }

    // Saves sent so far, in order, refused ones included. The count never goes down, so a test
    // compares it with the total it expects since the window was made.
    QList<kelmtest::RecordedRequest> puts() const { return office.requests("PUT", u"master"_s); }

    // The look's entry as the restaurant page opens it, with the restaurant's branches sheet.
    MenuSettings *hub()
    {
        // The page gets the shared pointer itself, not a copy, so what it edits is visible through
        // master. The sheet's callback captures this world, so the hub must not call it after the
        // world is gone.
        return new MenuSettings(master, [this](bool live) { return menuBranchesModal(master->id, live, *provider); });
    }

    // Pushes the page and waits until it is visible, then hands back the same pointer with its own
    // type, so callers reach the page's methods without a cast.
    template <typename Page>
    Page *open(Page *page)
    {
        kittest::watch(navigator->push(page));
        (void)QTest::qWaitFor([page] { return page->isVisible(); }, kelmtest::peerTimeout);
        // The wait's result is dropped, so a page that never shows is noticed by the checks that
        // follow in the test.
        return page;
    }

    // Answers the requests once installed on the window's office. A handler that a test sets with
    // office.on afterwards takes the place of its answer, and then the stored business stays as it
    // was.
    kelmtest::FakeOwnerOffice owners;
    // Held here and by the opened pages together. Tests read it to see what a page wrote before,
    // or without, a save.
    std::shared_ptr<Master> master;
};

// Drags the slider's thumb through the given positions and lets go.
void drag(QSlider *slider, const QList<int> &positions)
{
    // The slider has to be down first: QSlider reports a position set while it is down as a move
    // by the user, and setSliderDown(false) as the release on which the page saves. The positions
    // are slider steps, not record values.
    slider->setSliderDown(true);
    for (const int position : positions)
        slider->setSliderPosition(position);
    slider->setSliderDown(false);
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// test it is named after. Every test that needs a window builds its own LookWorld, so no record,
// store or request count carries over from one row to the next.
class TestMenuLook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One slider step is worth 2 units, so the step count is (maximum - minimum) / 2: 2 to 16
    // gives 7, 0 to 28 gives 14. A stored value lies at (stored - minimum) / 2, held within 0 and
    // the step count.
    void sliderMapping_data()
    {
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("position");
        // 0 is below the minimum of 2, so the thumb stands at the first position.
        QTest::newRow("padding 0 drawn at 2") << 2.0 << 16.0 << 0.0 << 7 << 0;
        // (10 - 2) / 2 = 4.
        QTest::newRow("padding 10") << 2.0 << 16.0 << 10.0 << 7 << 4;
        // 30 is past the maximum of 16, so the thumb stops at the last position, 7.
        QTest::newRow("padding above") << 2.0 << 16.0 << 30.0 << 7 << 7;
        QTest::newRow("product radius 16") << 0.0 << 16.0 << 16.0 << 8 << 8;
        QTest::newRow("group radius 28") << 0.0 << 28.0 << 28.0 << 14 << 14;
        QTest::newRow("group radius 6") << 0.0 << 28.0 << 6.0 << 14 << 3;
    }
    void sliderMapping()
    {
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, stored);
        QFETCH(int, ticks);
        QFETCH(int, position);
        QCOMPARE(lookSlider::ticks(minimum, maximum), ticks);
        QCOMPARE(lookSlider::position(stored, minimum, maximum), position);
        // The last position must give back the maximum exactly, for example 2 + 7 * 2 = 16;
        // otherwise the top of the range could not be chosen.
        QCOMPARE(lookSlider::valueAt(ticks, minimum), maximum);
    }

    // Opening the page must not turn a stored 0 into the slider's minimum of 2, neither in the
    // record nor through a save.
    void storedZeroIsShownNotChanged()
    {
        LookWorld world({{u"productPadding"_s, 0.0}});
        QVERIFY(world.exposed);
        auto *page = world.open(new MenuPaddingSettings(world.master));
        auto *slider = page->findChild<QSlider *>(u"productPadding"_s);
        QVERIFY(slider);
        QCOMPARE(slider->value(), 0);
        QCOMPARE(world.master->productPadding, 0.0);
        // The badge reads the record and shows 0, although the thumb's first position stands for
        // 2.
        QCOMPARE(page->findChildren<LookBadge *>().first()->text(), u"0"_s);
        // The preview's cards keep a hairline gap at 0.
        QCOMPARE(sketch::gap(SketchKind::product, page->productPreview()->metrics()), 0.7);
        // Gives a save started by the opening time to arrive; checked at once, the list could be
        // empty just because the request was still under way.
        QTest::qWait(50);
        QVERIFY(world.puts().isEmpty());
    }

    // Follows one drag from 4 to 10 by hand instead of through drag(), so the record, the preview
    // and the request list can be checked between the moves.
    void dragSendsOnceOnRelease()
    {
        LookWorld world({{u"productPadding"_s, 4.0}});
        QVERIFY(world.exposed);
        auto *page = world.open(new MenuPaddingSettings(world.master));
        auto *slider = page->findChild<QSlider *>(u"productPadding"_s);
        // (4 - 2) / 2 = 1.
        QCOMPARE(slider->value(), 1);
        slider->setSliderDown(true);
        slider->setSliderPosition(2);
        // Position 2 stands for 2 + 2 * 2 = 6. The record changes while the thumb is still held,
        // and the preview is drawn with the same value.
        QCOMPARE(world.master->productPadding, 6.0);
        QCOMPARE(page->productPreview()->metrics().padding, 6.0);
        slider->setSliderPosition(3);
        slider->setSliderPosition(4);
        QCOMPARE(page->productPreview()->metrics().padding, 10.0);
        // Three moves have been made by now. The pause would let a save sent by one of them show
        // up before the release.
        QTest::qWait(50);
        QVERIFY(world.puts().isEmpty());
        slider->setSliderDown(false);
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        // The first wait ends as soon as one save is there, so a second look after a pause is
        // needed to catch a duplicate.
        QTest::qWait(100);
        QCOMPARE(world.puts().size(), 1);
        const kelmtest::RecordedRequest put = world.puts().first();
        // The query names the one property that changed, while the body carries the whole record.
        QCOMPARE(put.queryValue(u"field"_s), u"productPadding"_s);
        const QJsonObject body = put.json().toObject();
        QCOMPARE(body[u"productPadding"_s].toDouble(), 10.0);
        QCOMPARE(body[u"name"_s].toString(), world.master->name);  // the whole record
        // The key must be sent even though its value is empty; toString() alone would give an
        // empty string for a missing key too.
        QVERIFY(body.contains(u"password"_s));
        QCOMPARE(body[u"password"_s].toString(), QString());  // the record holds no password
        // Read from the store and not from the page's record, so this shows that the save was
        // applied there.
        QCOMPARE(world.owners.master(u"m-1"_s)[u"productPadding"_s].toDouble(), 10.0);
    }

    // marked is the index of the tile expected to be selected, and -1 means that no tile is.
    // listText is a value the record can hold but none of the six tiles offers.
    void groupChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("marked");
        QTest::newRow("gridText") << int(MenuGroupModel::gridText) << 0;
        QTest::newRow("fab") << int(MenuGroupModel::fab) << 5;
        QTest::newRow("listText: none") << int(MenuGroupModel::listText) << -1;
    }
    void groupChoice()
    {
        QFETCH(int, stored);
        QFETCH(int, marked);
        LookWorld world({{u"groupModel"_s, stored}});
        QVERIFY(world.exposed);
        auto *page = world.open(new CategorySketches(world.master));
        const QList<SketchTile *> &tiles = page->grid()->tiles();
        QCOMPARE(tiles.size(), 6);
        // Every tile is compared, so a second marked tile fails as well. With marked at -1 no
        // index matches and all six must be unselected.
        for (SketchTile *tile : tiles)
            QCOMPARE(tile->metrics().isSelected, tile->metrics().index == marked);

        // "no" changes nothing; "yes" marks at once and saves.
        QVERIFY(kelmtest::tap(tiles.at(2)));
        // The question opens some time after the tap, so the test polls for it before reading or
        // answering it.
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QCOMPARE(kelmtest::topQuestion(*world.navigator)->spokenName(), world.master->name.toUpper());
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"no"_s));
        // Time for a save wrongly sent after "no" to arrive before the list is checked.
        QTest::qWait(50);
        QCOMPARE(int(world.master->groupModel), stored);
        QVERIFY(world.puts().isEmpty());

        // The same tile again: a refused question must leave it ready to ask once more.
        QVERIFY(kelmtest::tap(tiles.at(2)));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        // Tile 2 stands for grid, which none of the rows has stored, so the answer is a real
        // change in each of them.
        QCOMPARE(world.master->groupModel, MenuGroupModel::grid);
        QVERIFY(tiles.at(2)->metrics().isSelected);
        QCOMPARE(world.puts().first().queryValue(u"field"_s), u"groupModel"_s);
        QCOMPARE(world.puts().first().json().toObject()[u"groupModel"_s].toInt(), int(MenuGroupModel::grid));
    }

    // r1W3H1 and staggered can be stored but have no tile among the nine, so nothing is marked for
    // them.
    void productMarks_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("marked");
        QTest::newRow("r2W1H1") << int(MenuModel::r2W1H1) << 0;
        QTest::newRow("list") << int(MenuModel::list) << 1;
        QTest::newRow("dynamic") << int(MenuModel::dynamic) << 8;
        QTest::newRow("r1W3H1: none") << int(MenuModel::r1W3H1) << -1;
        QTest::newRow("staggered: none") << int(MenuModel::staggered) << -1;
    }
    void productMarks()
    {
        QFETCH(int, stored);
        QFETCH(int, marked);
        LookWorld world({{u"productModel"_s, stored}});
        QVERIFY(world.exposed);
        // A default ProductGroup has no id, which makes this the business-wide chooser.
        auto *page = world.open(new ProductSketches(world.master, ProductGroup()));
        const QList<SketchTile *> &tiles = page->grid()->tiles();
        QCOMPARE(tiles.size(), 9);
        for (SketchTile *tile : tiles)
            QCOMPARE(tile->metrics().isSelected, tile->metrics().index == marked);
        QCOMPARE(tiles.at(5)->metrics().crossAxisCount, 3);
        QCOMPARE(tiles.at(5)->metrics().itemCount, 42);
        // Two tiles share a row once 48 is taken off the screen width: 600 gives (600 - 48) / 2 =
        // 276.
        QCOMPARE(tiles.at(0)->metrics().width, (utils::screenMaxWidth() - 48) / 2);
    }

    // An empty group id means the template of the whole business. With an id the same page saves
    // under another field name.
    void productChoice_data()
    {
        QTest::addColumn<QString>("groupId");
        QTest::addColumn<QString>("field");
        QTest::newRow("business-wide") << QString() << u"productModel"_s;
        QTest::newRow("one group") << u"g-7"_s << u"productGroupModel"_s;
    }
    void productChoice()
    {
        QFETCH(QString, groupId);
        QFETCH(QString, field);
        // Starts from a template other than the one tapped, so both the change and, for a group,
        // its absence from the shared record can be seen.
        LookWorld world({{u"productModel"_s, int(MenuModel::r2W1H1)}});
        QVERIFY(world.exposed);
        ProductGroup group;
        group.id = groupId;
        group.name = groupId.isEmpty() ? QString() : u"Ундаа"_s;
        auto *page = world.open(new ProductSketches(world.master, group));
        SketchTile *card = page->grid()->tiles().at(3);  // r1W1H1
        QVERIFY(kelmtest::tap(card));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        // The question carries the group's name in upper case, or the general text when there is
        // no group.
        QCOMPARE(kelmtest::topQuestion(*world.navigator)->spokenName(),
                 group.name.isEmpty() ? Lang::get(u"are_you_change_product_models"_s) : u"УНДАА"_s);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.puts().first();
        QCOMPARE(put.queryValue(u"field"_s), field);
        const QJsonObject body = put.json().toObject();
        // Both cases send the template under productModel. What tells them apart is the field in
        // the query and the groupId in the body.
        QCOMPARE(body[u"productModel"_s].toInt(), int(MenuModel::r1W1H1));
        QCOMPARE(body[u"groupId"_s].toString(), groupId);
        // The tile was taken before the tap, so the mark has to appear on that same object; this
        // holds for a group too, although the shared record keeps its template.
        QVERIFY(card->metrics().isSelected);
        // A group's choice leaves the shared record with the business's template.
        QCOMPARE(world.master->productModel, groupId.isEmpty() ? MenuModel::r1W1H1 : MenuModel::r2W1H1);
        // A group id left on the shared record would go out with later saves of the whole record
        // and tie them to that group.
        QCOMPARE(world.master->groupId, QString());
    }

    // The last tile answers a tap with a notice instead of a choice, so the template stays and
    // nothing is sent.
    void dynamicIsComingSoon()
    {
        LookWorld world;
        QVERIFY(world.exposed);
        auto *page = world.open(new ProductSketches(world.master, ProductGroup()));
        SketchTile *dynamic = page->grid()->tiles().at(8);
        QVERIFY(kelmtest::tap(dynamic));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QCOMPARE(kelmtest::topQuestion(*world.navigator)->spokenName(), u"Coming soon ..."_s);
        QCOMPARE(world.master->productModel, MenuModel::r2W1H1);
        QVERIFY(world.puts().isEmpty());
    }

    // Starts with a radius of 24, above the product limit of 16, and checks both the limit and the
    // sharing of the record over two pages.
    void openingClampsAndSharedRecord()
    {
        LookWorld world({{u"productRadius"_s, 24.0}, {u"productPadding"_s, 4.0}});
        QVERIFY(world.exposed);
        // A change on one page is drawn by the next, with no request in between.
        auto *padding = world.open(new MenuPaddingSettings(world.master));
        // Position 5 stands for 2 + 5 * 2 = 12, the padding the chooser's tiles must be drawn with
        // below.
        drag(padding->findChild<QSlider *>(u"productPadding"_s), {3, 5});
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        world.navigator->close(padding);
        auto *chooser = world.open(new ProductSketches(world.master, ProductGroup()));
        // The limit is written into the shared record itself, not just applied to the drawing.
        QCOMPARE(world.master->productRadius, 16.0);
        QCOMPARE(chooser->grid()->tiles().first()->metrics().padding, 12.0);
        QCOMPARE(chooser->grid()->tiles().first()->metrics().radius, 16.0);
        QTest::qWait(50);
        // Still the drag's single save: bringing 24 down to 16 sends nothing by itself.
        QCOMPARE(world.puts().size(), 1);
    }
    // Each row changes the stored colour to 00394d. The page compares the texts, not the colours,
    // so the same colour in another spelling is asked about and saved in the lower-case six-digit
    // form.
    void colourChange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("answer");  // empty: nothing is asked
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("sent");
        QTest::newRow("same lower-case") << u"#00394d"_s << QString() << false << u"#00394d"_s << 0;
        QTest::newRow("upper-case asks") << u"#00394D"_s << u"yes"_s << false << u"#00394d"_s << 1;
        QTest::newRow("eight digits ask") << u"#ff00394d"_s << u"yes"_s << false << u"#00394d"_s << 1;
        QTest::newRow("no") << u"#ffffff"_s << u"no"_s << false << u"#ffffff"_s << 0;
        // A refused save puts back what was there before, here no colour at all, though the
        // request was sent and counts as 1.
        QTest::newRow("empty, failure reverts") << QString() << u"yes"_s << true << QString() << 1;
    }
    void colourChange()
    {
        QFETCH(QString, stored);
        QFETCH(QString, answer);
        QFETCH(bool, fails);
        QFETCH(QString, after);
        QFETCH(int, sent);
        LookWorld world({{u"defaultColor"_s, stored}});
        QVERIFY(world.exposed);
        // Puts the raw text on the record directly, so the page compares exactly this spelling,
        // whatever reading the JSON made of it.
        world.master->defaultColor = stored;
        if (fails)
            world.master->id = u"m-gone"_s;  // the store refuses an unknown business
        auto *page = world.open(new MenuColorSettings(world.master));
        // Calls the change directly, without the picker. Index 0 is the defaultColor row, and the
        // watch's done flag tells when the whole change, question and save included, has ended.
        const auto done = kittest::watch(page->change(0, QColor::fromRgba(0xFF00394D)));
        if (!answer.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
            QCOMPARE(kelmtest::topQuestion(*world.navigator)->spokenName(), Lang::get(u"change_primary_color"_s));
            QVERIFY(kelmtest::answerQuestion(*world.navigator, answer));
        }
        // The end of the change is awaited before anything is counted, so a row expecting 0 saves
        // is not checked too early.
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QCOMPARE(world.puts().size(), sent);
        if (sent) {
            QCOMPARE(world.puts().first().queryValue(u"field"_s), u"defaultColor"_s);
            QCOMPARE(world.puts().first().json().toObject()[u"defaultColor"_s].toString(), u"#00394d"_s);
        }
        QCOMPARE(world.master->defaultColor, after);
        // The row has a swatch only while the record holds a readable colour, so after the failed
        // save of an empty one there must be none.
        QCOMPARE(page->swatch(0).has_value(), !after.isEmpty());
    }

    // A colour picked on the wheel and saved shows on its row at once, where the owner sees it;
    // a refused save shows the colour kept.
    void savedColourShowsOnItsRow_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    void savedColourShowsOnItsRow()
    {
        QFETCH(bool, fails);
        LookWorld world({{u"backgroundColor"_s, u"#ffffff"_s}});
        QVERIFY(world.exposed);
        world.master->backgroundColor = u"#ffffff"_s;
        // Set after the store was installed, so this refusal answers the save and the page has to
        // go back to white.
        if (fails)
            world.office.on("PUT", u"master"_s, kelmtest::FakeResponse::error(u"Хадгалж чадсангүй"_s));
        auto *page = world.open(new MenuColorSettings(world.master));
        auto *swatch = page->findChild<QWidget *>(u"backgroundColorSwatch"_s);
        QVERIFY(swatch);
        // The pixels are read from the window, so the swatch must be in view and not covered; the
        // helper returns the reason if it is not.
        QVERIFY2(kelmtest::whyNotTappable(swatch).isEmpty(), qPrintable(kelmtest::whyNotTappable(swatch)));
        // What the window shows in the middle of the row's swatch.
        const auto shown = [&] {
            const QPoint middle = swatch->mapTo(world.window.get(), swatch->rect().center());
            // The grabbed image is in device pixels while widget positions are logical ones. At a
            // ratio of 2 the point (100, 50) is pixel (200, 100).
            const qreal ratio = world.window->devicePixelRatioF();
            return world.window->grab().toImage().pixelColor((QPointF(middle) * ratio).toPoint());
        };
        QCOMPARE(shown(), QColor(Qt::white));
        QVERIFY(kelmtest::tap(page->findChild<QWidget *>(u"backgroundColor"_s)));
        MenuColorPicker *picker = nullptr;
        // The cast is assigned inside the condition, so each retry looks at the top page again and
        // the pointer is set once the picker is there.
        QTRY_VERIFY_WITH_TIMEOUT((picker = qobject_cast<MenuColorPicker *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        // A tap on the wheel's right edge: a full red, as dark as the slider stands.
        ColorWheel *wheel = picker->wheel();
        // The wheel is taken as a circle of diameter min(width, height - 50) - 8 that starts 4
        // below the top. At 300 by 350 the centre is (150, 4 + 292 / 2) = (150, 150), and the tap
        // at (250, 150) lies 100 to its right, inside the radius of 146.
        QVERIFY(kelmtest::tap(wheel, QPoint(wheel->width() / 2 + wheel->width() / 3, 4 + (qMin(wheel->width(), wheel->height() - 50) - 8) / 2)));
        // Read now, because the back button below leaves the picker.
        const QColor picked = picker->selectedColor();
        // With white picked, the saved and the refused case would look the same at the end.
        QVERIFY(picked != QColor(Qt::white));
        QVERIFY(kelmtest::tap(picker->findChild<MyBackButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        // The expected colour goes through its hex text and back, as the saved one does. QColor's
        // equality also compares the colour model and the full component values, so the picked
        // colour itself might not be equal.
        const QColor stored = fails ? QColor(Qt::white) : *HexColor::fromHex(HexColor::toHex(picked));
        if (fails) {
            // The refusal is said in an overlay. It is closed before the pixels are read, so
            // nothing of it is left over the swatch.
            QVERIFY(kelmtest::overlaySays(u"Хадгалж чадсангүй"_s));
            QVERIFY(kelmtest::closeOverlay());
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.master->backgroundColor, HexColor::toHex(stored), kelmtest::peerTimeout);
        // The picker must be gone and the page on top again before the grab can show the row.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(page), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), stored, kelmtest::peerTimeout);
    }

    // A text that is no colour counts as no colour: the row, here index 2 for textColor, has no
    // swatch, and the picker opened from it starts at its default.
    void unreadableColourIsNone()
    {
        LookWorld world;
        QVERIFY(world.exposed);
        world.master->textColor = u"#zz"_s;
        auto *page = world.open(new MenuColorSettings(world.master));
        QVERIFY(!page->swatch(2));
        // Never pushed and without a parent, so the test deletes it itself.
        auto *picker = new MenuColorPicker(page->swatch(2));
        QCOMPARE(picker->selectedColor(), QColor::fromRgba(0xFF00394D));
        delete picker;
    }

    // Walks from the hub through its pages as the owner does. The hub creates them, so the test
    // finds each one on top of the navigator.
    void hubSharesOneRecord()
    {
        LookWorld world({{u"productPadding"_s, 4.0}});
        QVERIFY(world.exposed);
        auto *hub = world.open(world.hub());
        for (const QString &key : {u"product_sketches"_s, u"category_sketches"_s, u"color"_s,
                                   u"padding"_s, u"border_radius"_s, u"sort"_s})
            QVERIFY2(hub->row(key), qPrintable(key));
        QVERIFY(kelmtest::tapCard(hub->row(u"padding"_s)));
        MenuPaddingSettings *padding = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((padding = qobject_cast<MenuPaddingSettings *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        // Position 3 stands for 2 + 3 * 2 = 8.
        drag(padding->findChild<QSlider *>(u"productPadding"_s), {2, 3});
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        world.navigator->close(padding);
        // The hub must be back on top before another of its rows can be tapped.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), static_cast<QWidget *>(hub), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(hub->row(u"product_sketches"_s)));
        ProductSketches *chooser = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = qobject_cast<ProductSketches *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        // The chooser draws the 8 straight from the shared record; the store was not asked again.
        QCOMPARE(chooser->grid()->tiles().first()->metrics().padding, 8.0);
        world.navigator->close(chooser);
        QVERIFY(kelmtest::tapCard(hub->row(u"color"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MenuColorSettings *>(world.navigator->top()), kelmtest::peerTimeout);
        // Three pages were opened, but just the drag has sent anything.
        QCOMPARE(world.puts().size(), 1);
    }

    // A save the back office refuses keeps the dragged value and says why.
    void failedSliderSaveIsSaid()
    {
        LookWorld world({{u"productPadding"_s, 4.0}});
        QVERIFY(world.exposed);
        // This answer replaces the store's, so the store never applies the save and keeps 4.
        world.office.on("PUT", u"master"_s, kelmtest::FakeResponse::error(u"Хадгалж чадсангүй"_s));
        auto *page = world.open(new MenuPaddingSettings(world.master));
        drag(page->findChild<QSlider *>(u"productPadding"_s), {2, 3, 4});
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        SnackBar *snack = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((snack = world.window->findChild<SnackBar *>()), kelmtest::peerTimeout);
        QCOMPARE(snack->text(), u"Хадгалж чадсангүй"_s);
        // Position 4 stands for 2 + 4 * 2 = 10. Unlike a refused colour, the dragged value is not
        // put back, so record and preview now differ from the store.
        QCOMPARE(world.master->productPadding, 10.0);
        QCOMPARE(page->productPreview()->metrics().padding, 10.0);
        QCOMPARE(world.owners.master(u"m-1"_s)[u"productPadding"_s].toDouble(), 4.0);
    }

    // The hub's eye and its sort row list the business's branches; a branch opens its live
    // menu or its menu order, and the look record is not sent.
    void hubBranchFlows_data()
    {
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("opened");  // object name of the page pushed
        QTest::newRow("live look") << true << u"menuWidget"_s;
        QTest::newRow("menu order") << false << u"menuSortSettings"_s;
    }
    void hubBranchFlows()
    {
        QFETCH(bool, live);
        QFETCH(QString, opened);
        QJsonObject branch = kelmtest::branchJson(u"b-1"_s, true);
        // Ties the branch to the business the sheet is opened for.
        branch.insert(u"masterId"_s, u"m-1"_s);
        branch.insert(u"name"_s, u"Төв"_s);
        LookWorld world({{u"branches"_s, QJsonArray{branch}}});
        QVERIFY(world.exposed);
        if (live) {
            // An error is enough here: the test looks at which page opens and how often the menu
            // is asked for, not at the menu.
            world.office.on("GET", u"branch/menu"_s, kelmtest::FakeResponse::error(u"цэс алга"_s));
        }
        world.provider->setMasters({world.master});  // the business held, as the restaurant page holds it
        auto *hub = world.open(world.hub());
        if (live) {
            QVERIFY(kelmtest::tap(hub->findChild<QWidget *>(u"menuSettingsLive"_s)));
        } else {
            QVERIFY(kelmtest::tapCard(hub->row(u"sort"_s)));
        }
        CardListView *list = nullptr;
        // The sheet fills after it opens, so both the list and its single row are awaited; the
        // null check comes first because the list may not exist yet.
        QTRY_VERIFY_WITH_TIMEOUT((list = world.window->findChild<CardListView *>(u"branchesList"_s))
                                     && list->model()->rowCount() == 1,
                                 kelmtest::peerTimeout);
        QCOMPARE(list->model()->index(0, 0).data().toString(), u"Төв"_s);
        QVERIFY(kelmtest::tapCard(list, list->model()->index(0, 0)));
        // The named widget may be the page on top or lie inside it, so both are accepted.
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top()
                                     && (world.navigator->top()->objectName() == opened
                                         || world.navigator->top()->findChild<QWidget *>(opened)),
                                 kelmtest::peerTimeout);
        // Both load the branch's menu, once.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/menu"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch/menu"_s).first().queryValue(u"branchId"_s), u"b-1"_s);
        // The wait above ends at the first request; the pause lets a second load of the menu show
        // itself.
        QTest::qWait(50);
        QCOMPARE(world.office.requests("GET", u"branch/menu"_s).size(), 1);
        QVERIFY(world.puts().isEmpty());
    }

    // Leaves the picker without touching the wheel. The record has no colour, so even the picker's
    // start colour is a change that is asked about and saved.
    void wheelColourAfterYes()
    {
        LookWorld world({{u"defaultColor"_s, QString()}});  // no colour yet
        QVERIFY(world.exposed);
        auto *page = world.open(new MenuColorSettings(world.master));
        QVERIFY(kelmtest::tap(page->findChild<QWidget *>(u"defaultColor"_s)));
        MenuColorPicker *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = qobject_cast<MenuColorPicker *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        QCOMPARE(picker->selectedColor(), QColor::fromRgba(0xFF00394D));
        QVERIFY(kelmtest::tap(picker->findChild<MyBackButton *>()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.puts().size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.puts().first().queryValue(u"field"_s), u"defaultColor"_s);
        QCOMPARE(world.puts().first().json().toObject()[u"defaultColor"_s].toString(), u"#00394d"_s);
        // The request is recorded before its effect on the store needs to be visible, so the
        // stored value is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(world.owners.master(u"m-1"_s)[u"defaultColor"_s].toString(), u"#00394d"_s,
                                  kelmtest::peerTimeout);
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its generated moc code has to be included
// after it.
KELM_TEST(TestMenuLook)
#include "tst_menuLook.moc"
