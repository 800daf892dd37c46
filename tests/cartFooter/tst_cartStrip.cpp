// The cart strip and pay bar under the ordering screen: which lines get a card, what a card's
// controls do to the cart, the in-place update on a cart change, and the pay bar's buttons.

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/numberKeys/numberDialog.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "footerWorld.h"
#include "localize/lang.h"
#include "main.h"
#include "support/accessibleLookup.h"
#include "support/paintCount.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/menu/cartFlyAnimation.h"
#include "widgets/menu/cartFooter.h"
#include "widgets/menu/cartPayBar.h"
#include "widgets/menu/kioskIdleTimer.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/modal/cartModal.h"
#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/products/productMini.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

#include <QAbstractButton>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using footerTest::FooterSetup;
using footerTest::FooterWorld;

namespace {

// Name and quantity of each card in strip order, so one comparison covers which cards there are,
// their order and their figures.
QStringList cardNames(const CartFooter *footer)
{
    QStringList names;
    for (const ProductMini *card : footer->cards()) {
        names.append(card->product().name + u' ' + card->quantityText());
    }
    return names;
}

// A set of `root` units of p2 with one option line of `option` units.
void addBuuzSet(FooterWorld &world, double root, double option)
{
    // The root line goes in first; the options then point to it through the parent id and belong
    // to the same set id.
    world.provider->addMemberSaleItemQty(world.product(u"p2"_s), u"S1"_s, root);
    Product cheese;
    cheese.id = u"cheese"_s;
    cheese.name = u"Бяслаг"_s;
    cheese.price = 500;
    cheese.discountedPrice = 500;
    // Units are added one at a time and merge into a single line: two of them give one cheese line
    // with quantity 2.
    for (int unit = 0; unit < option; ++unit) {
        world.provider->addMemberSaleItem(cheese, {.parentId = u"p2"_s, .setId = u"S1"_s});
    }
}

// Gives the first line of the product, or -1 when there is none, which cannot be mistaken for a
// quantity.
double lineQty(const DataProvider *provider, const QString &productId)
{
    for (const MemberSaleItem &line : provider->saleItems()) {
        if (line.productId == productId) {
            return line.qty;
        }
    }
    return -1;
}

}  // namespace

// Every test builds its own world and checks the menu pointer before using it, because openMenu()
// gives null when the menu did not load.
class TestCartStrip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void footerFollowsTheCart()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        CartFooter *footer = menu->footer();
        // An empty cart hides the footer, and the menu gets the full height.
        QVERIFY(footer->isHidden());
        QCOMPARE(menu->footerInset(), 0);

        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        QVERIFY(footer->isVisible());
        // 76 for the pay bar's row and 195 for the tall strip, the heights
        // toggleSwitchesTheStripForm() checks.
        QCOMPARE(menu->footerInset(), 271);  // 1080 × 1920 kiosk
        QCOMPARE(cardNames(footer), QStringList{u"Цуйван 1"_s});
        QCOMPARE(footer->payBar()->totalText(), u"1,500₮"_s);
        QCOMPARE(footer->payBar()->payTitle().toUpper(), Lang::get(u"pay1"_s).toUpper());
        ProductMini *first = footer->cards().first();

        // A new line appends a card, a changed one keeps its card: nothing is rebuilt.
        world.provider->addMemberSaleItem(world.product(u"p3"_s));
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        // Adding p1 again raises its line from 1 to 2 where it stands; it does not move behind p3.
        QCOMPARE(cardNames(footer), (QStringList{u"Цуйван 2"_s, u"Салат 1"_s}));
        QCOMPARE(footer->cards().first(), first);
        // 2 × 1,500 for p1 and 1,500 for p3.
        QCOMPARE(footer->payBar()->totalText(), u"4,500₮"_s);
        QCOMPARE(menu->footer(), footer);
        // The cart strip's last card is where flights land.
        QCOMPARE(CartFlyAnimation::target(), static_cast<QWidget *>(footer->cards().last()));

        world.provider->initSale();
        QVERIFY(footer->isHidden());
        QCOMPARE(menu->footerInset(), 0);
    }

    // A changed line sets its new figures on its own card, which alone is repainted; a menu
    // change that leaves what the cards show repaints none.
    void aChangedLineRedrawsItsCardOnly()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        // A set of a product without a picture: no picture arrives later to repaint it.
        Product cheese;
        cheese.id = u"cheese"_s;
        cheese.name = u"Бяслаг"_s;
        cheese.price = 500;
        cheese.discountedPrice = 500;
        // The set costs 1,500 for p3 and 500 for one unit of cheese, 2,000 in all.
        world.provider->addMemberSaleItemQty(world.product(u"p3"_s), u"S2"_s, 1);
        world.provider->addMemberSaleItem(cheese, {.parentId = u"p3"_s, .setId = u"S2"_s});
        const CartFooter *footer = menu->footer();
        QCOMPARE(footer->cards().size(), 2);
        ProductMini *plain = footer->cards().first();
        ProductMini *set = footer->cards().last();
        QCOMPARE(set->priceText(), u"2,000₮"_s);
        // Painting happens in the event loop. Without this wait the first paints would be counted
        // as if the cart change had caused them.
        QTest::qWait(50);  // the first paints
        auto *plainPaints = new kelmtest::PaintCount(plain);
        auto *setPaints = new kelmtest::PaintCount(set);

        // A second unit on the existing option line: 1,500 + 2 × 500 = 2,500. The card stays the
        // same object and just shows the new price.
        world.provider->addMemberSaleItem(cheese, {.parentId = u"p3"_s, .setId = u"S2"_s});
        QCOMPARE(footer->cards(), (QList<ProductMini *>{plain, set}));
        QCOMPARE(set->priceText(), u"2,500₮"_s);
        QTRY_VERIFY_WITH_TIMEOUT(setPaints->count > 0, kelmtest::peerTimeout);
        // By now the set's card has been repainted, so a repaint of the plain card asked for by
        // the same change would normally show as well.
        QCOMPARE(plainPaints->count, 0);
        // The card keeps its painting between changes: what it shows now is its new line, as
        // a card made for that line draws it.
        ProductMini fresh(set->line(), set->product(), set->options(), *world.provider);
        // Both cards need the same size, or the images would differ whatever they show.
        fresh.resize(set->size());
        QCOMPARE(set->grab().toImage(), fresh.grab().toImage());

        setPaints->count = 0;
        // The provider announces this change too, but it alters no line in the cart.
        world.provider->setMenuCategoryItemSelected(u"c2"_s);
        // That nothing is painted cannot be waited for, so this gives a needless repaint time to
        // arrive.
        QTest::qWait(50);
        QCOMPARE(plainPaints->count, 0);
        QCOMPARE(setPaints->count, 0);
        QCOMPARE(footer->cards(), (QList<ProductMini *>{plain, set}));
    }

    // The strip's cards and the selector they open work on the provider the screen was handed,
    // with none made the window's.
    void cardsWorkOnTheHandedProvider()
    {
        FooterWorld world;
        // Answers the branch request for the cart page opened at the end.
        world.office.on("GET", u"branch"_s,
                        kelmtest::FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, false)));
        // From here on, code that looked for the window's current provider would find none, so the
        // screen, its cards and the pages they open have to use the one they were given.
        DataProvider::setCurrent(nullptr);
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        addBuuzSet(world, 1, 2);
        QCOMPARE(cardNames(menu->footer()), (QStringList{u"Цуйван 1"_s, u"Бууз 1"_s}));

        QVERIFY(kelmtest::tap(menu->footer()->cards().first()->removeButton()));
        QCOMPARE(lineQty(world.provider, u"p1"_s), -1.0);
        QCOMPARE(cardNames(menu->footer()), QStringList{u"Бууз 1"_s});

        QVERIFY(kelmtest::tap(menu->footer()->cards().first()->editButton()));
        ProductOptionSelector *selector = nullptr;
        // The assignment inside the condition runs at every retry, so selector holds the page as
        // soon as it is on top, and null until then.
        QTRY_VERIFY_WITH_TIMEOUT((selector = qobject_cast<ProductOptionSelector *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        QCOMPARE(selector->selection()->editingSetId(), std::optional<QString>(u"S1"_s));
        // Brings the ordering screen back to the top before its pay button is tapped.
        world.navigator->close(selector);

        QVERIFY(kelmtest::tap(menu->footer()->payBar()->payButton()));
        CartPage *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = qobject_cast<CartPage *>(world.navigator->top())), kelmtest::peerTimeout);
        // The cart now holds the set with its cheese line, and the option gets no tile of its own.
        QCOMPARE(page->tiles().size(), 1);
    }

    // A set confirmed in the option selector flies to its own new card, once the selector has
    // closed over the ordering screen.
    void aSetLandsOnItsCard()
    {
        FooterWorld world;
        setCartAnimationEnabled(true);
        // The setting outlives this test, and a failed check returns early; the guard switches the
        // animation off again on every way out.
        const auto animationOff = qScopeGuard([] { setCartAnimationEnabled(false); });
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        // With a line already in the cart the strip is up before the flight, and the set's card is
        // the second one.
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        QRectF tile;
        for (const ProductGrid::ShownTile &shown : menu->grid()->shownTiles()) {
            // Takes the rectangle of p2 when it comes by and otherwise keeps what was found. The
            // rectangle stays empty if p2 is not shown.
            tile = shown.productId == u"p2"_s ? shown.rect : tile;
        }
        QVERIFY(!tile.isEmpty());
        // Tiles are rectangles drawn in the grid, not widgets, so the tap goes to the viewport at
        // the tile's centre.
        QVERIFY(kelmtest::tap(menu->grid()->viewport(), tile.center().toPoint()));
        QAccessibleInterface *confirm = nullptr;
        // The selector opens later and has to load its options first, so the button is looked up
        // again until it is there.
        QTRY_VERIFY_WITH_TIMEOUT((confirm = kelmtest::findAccessible(world.navigator->top(), QAccessible::Button,
                                                        Lang::get(u"add_to_cart"_s))), kelmtest::peerTimeout);
        kelmtest::pressAccessible(confirm);

        QTRY_COMPARE_WITH_TIMEOUT(menu->footer()->cards().size(), 2, kelmtest::peerTimeout);
        // A QPointer, because it turns null if the flight is deleted while the test waits.
        QPointer<CartFlight> flight = world.window->findChild<CartFlight *>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(flight);
        const ProductMini *card = menu->footer()->cards().last();
        const QPointF centre = QPointF(card->mapToGlobal(QPoint(0, 0)))
                               + QPointF(card->width() / 2.0, card->height() / 2.0);
        // The wait ends when the flight aims at the card's centre or when it is gone. The check
        // after it tells the two apart: only a flight still alive counts as aimed.
        QTRY_VERIFY_WITH_TIMEOUT(!flight || flight->targetPoint() == centre, kelmtest::peerTimeout);
        QVERIFY(flight);
    }

    void onlyRootLinesGetCards()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        addBuuzSet(world, 1, 2);
        // A product the menu no longer has: its card comes from the line's own fields.
        Product gone;
        // No product of the menu has this id. The two prices differ, 900 and 700, so a card that
        // mixed them up would be noticed.
        gone.id = u"gone"_s;
        gone.name = u"Хуучин"_s;
        gone.imageUrl = u"https://img.example/gone.png"_s;
        gone.price = 900;
        gone.discountedPrice = 700;
        world.provider->addMemberSaleItem(gone);
        const CartFooter *footer = menu->footer();
        QCOMPARE(cardNames(footer), (QStringList{u"Цуйван 1"_s, u"Бууз 1"_s, u"Хуучин 1"_s}));
        const Product made = footer->cards().last()->product();
        QCOMPARE(made.id, u"gone"_s);
        QCOMPARE(made.imageUrl, std::optional<QString>(u"https://img.example/gone.png"_s));
        QCOMPARE(made.price, 900.0);
        QCOMPARE(made.discountedPrice, 700.0);
        // The set's card: pencil, cross, and in the tall form the whole set's price.
        const ProductMini *set = footer->cards().at(1);
        // Only the set can be edited: the plain line's card has no pencil.
        QVERIFY(set->isConfigured());
        QVERIFY(set->editButton());
        QVERIFY(set->removeButton());
        QVERIFY(!footer->cards().first()->editButton());
        QCOMPARE(set->priceText(), u"2,500₮"_s);  // 1500 + 2 × 500
    }

    void quantityDialog_data()
    {
        // A "-" empties the field and confirms it with Return, so nothing valid is entered.
        QTest::addColumn<QString>("typed");  // "" closes the dialog with its close button
        QTest::addColumn<double>("root");
        QTest::addColumn<double>("option");
        QTest::addColumn<int>("adds");
        // The set goes from 1 to 3, so its options go from 2 to 6 to keep two per set. Both lines
        // change, yet the cart is announced as added to once.
        QTest::newRow("3 scales the options") << u"3"_s << 3.0 << 6.0 << 1;
        QTest::newRow("cancel changes nothing") << QString() << 1.0 << 2.0 << 0;
        QTest::newRow("nothing typed changes nothing") << u"-"_s << 1.0 << 2.0 << 0;
    }

    void quantityDialog()
    {
        QFETCH(QString, typed);
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        addBuuzSet(world, 1, 2);
        // Made after the set is in the cart, so the units added for it are not counted.
        QSignalSpy adds(world.provider, &DataProvider::cartAdded);
        ProductMini *card = menu->footer()->cards().first();
        QVERIFY(kelmtest::tap(card->quantityButton()));
        NumberDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = qobject_cast<NumberDialog *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        QCOMPARE(dialog->value(), u"1"_s);
        // The dialog opens with the current quantity, 1. Without clearing it, a typed 3 would
        // follow that 1.
        QTest::keyClick(dialog, Qt::Key_Backspace);
        if (typed.isEmpty()) {
            world.navigator->close(dialog, u"cancel"_s);
        } else {
            if (typed != u"-"_s) {
                QVERIFY(kelmtest::tap(dialog->keys()->button(typed)));
            }
            QTest::keyClick(dialog, Qt::Key_Return);
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != dialog, kelmtest::peerTimeout);
        // Lets the code that waited for the dialog finish. In the rows that change nothing there
        // is no new quantity to wait for.
        QCoreApplication::processEvents();
        QTEST(lineQty(world.provider, u"p2"_s), "root");
        QTEST(lineQty(world.provider, u"cheese"_s), "option");
        QTEST(int(adds.size()), "adds");
        // The card has to show the quantity of the line, whether it changed or not.
        QCOMPARE(menu->footer()->cards().first()->quantityText(),
                 QString::number(lineQty(world.provider, u"p2"_s)));
    }

    // The cross drops the line at once; a plain line takes the product's sets with it.
    void removeWithoutAsking()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        world.provider->addMemberSaleItem(world.product(u"p2"_s));
        addBuuzSet(world, 1, 2);
        world.provider->addMemberSaleItem(world.product(u"p3"_s));
        QCOMPARE(menu->footer()->cards().size(), 4);
        // The second card is the plain p2 line. Removing it takes the set S1 of the same product
        // along, so four cards become two.
        QVERIFY(kelmtest::tap(menu->footer()->cards().at(1)->removeButton()));
        QVERIFY(!world.question());
        QCOMPARE(cardNames(menu->footer()), (QStringList{u"Цуйван 1"_s, u"Салат 1"_s}));
        // The set's option line goes too; left behind, it would have no root and no card to remove
        // it by.
        QCOMPARE(lineQty(world.provider, u"cheese"_s), -1.0);
    }

    void editOpensTheSelectorOnTheSet()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        addBuuzSet(world, 1, 2);
        QVERIFY(kelmtest::tap(menu->footer()->cards().first()->editButton()));
        ProductOptionSelector *selector = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((selector = world.window->findChild<ProductOptionSelector *>()),
                                 kelmtest::peerTimeout);
        // The set id tells the selector which line it edits, since the product id alone does not
        // single out a set.
        QCOMPARE(selector->selection()->editingSetId(), std::optional<QString>(u"S1"_s));
    }

    void clear_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("lines");
        QTest::newRow("no keeps everything") << u"no"_s << 2;
        QTest::newRow("yes starts a new sale") << u"yes"_s << 0;
    }

    void clear()
    {
        QFETCH(QString, answer);
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        world.provider->addMemberSaleItem(world.product(u"p3"_s));
        // Keeps the old sale alive, so the comparison of pointers below shows reliably whether a
        // new one was made: "no" keeps the same object, "yes" replaces it.
        const auto sale = world.provider->memberSale();
        QVERIFY(kelmtest::tap(menu->footer()->payBar()->clearButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
        QVERIFY(world.answer(answer));
        QTRY_VERIFY_WITH_TIMEOUT(!world.question(), kelmtest::peerTimeout);
        QFETCH(int, lines);
        // The new sale may start only after the question has closed, so the number of lines is
        // polled.
        QTRY_COMPARE_WITH_TIMEOUT(int(world.provider->saleItems().size()), lines, kelmtest::peerTimeout);
        QCOMPARE(world.provider->memberSale() == sale, answer == u"no"_s);
        QCOMPARE(menu->footer()->isVisible(), answer == u"no"_s);
    }

    void signedOutOffersSignIn()
    {
        FooterWorld world({.signedIn = false});
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        const CartFooter *footer = menu->footer();
        QVERIFY(footer->loginButton()->isVisible());
        QVERIFY(!footer->payBar()->isVisible());
        QVERIFY(!footer->toggleButton());
        // Only the row with the sign-in button takes up room, 76; the strip adds nothing.
        QCOMPARE(menu->footerInset(), 76);
        QVERIFY(kelmtest::tap(footer->loginButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top()->objectName(), u"Login"_s, kelmtest::peerTimeout);
    }

    void toggleSwitchesTheStripForm()
    {
        FooterWorld world;
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        CartFooter *footer = menu->footer();
        QVERIFY(footer->cards().first()->options().portrait);
        QVERIFY(footer->toggleButton());
        QVERIFY(kelmtest::tap(footer->toggleButton()));
        // The card is fetched again after the toggle instead of being kept in a variable, so the
        // test does not depend on cards outliving the change of form.
        QVERIFY(!footer->cards().first()->options().portrait);
        QCOMPARE(footer->strip()->height(), 72);
        // The flat strip needs 72 instead of 195, so the inset drops from 271 to 148.
        QCOMPARE(menu->footerInset(), 76 + 72);
        QVERIFY(kelmtest::tap(footer->toggleButton()));
        QCOMPARE(footer->strip()->height(), 195);
    }

    void tableOrderSaysToOrder()
    {
        FooterWorld world({.orderType = OrderType::vip});
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        // Both sides are put in capitals, so the check is about the wording and not about how the
        // bar writes it.
        QCOMPARE(menu->footer()->payBar()->payTitle().toUpper(), Lang::get(u"to_order"_s).toUpper());
    }

    void pay_data()
    {
        QTest::addColumn<QString>("closedWith");
        // Closing the cart page without a result returns to the menu; "back" closes the ordering
        // screen as well.
        QTest::newRow("closed") << QString();
        QTest::newRow("a table's order sent") << u"back"_s;
    }

    // The count holds while the cart page is up and starts afresh after it.
    void pay()
    {
        QFETCH(QString, closedWith);
        FooterWorld world;
        world.office.on("GET", u"branch"_s,
                        kelmtest::FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, false)));
        MenuWidget *menu = world.openMenu();
        QVERIFY(menu);
        world.provider->addMemberSaleItem(world.product(u"p1"_s));
        KioskIdleTimer *idle = menu->idleTimer();
        // Waits until the count has really begun to fall. The held value is then below the full
        // one, and a fresh start can be told from a mere resumption.
        QTRY_VERIFY_WITH_TIMEOUT(idle->isRunning() && idle->countdownMs() < KioskIdleTimer::fullCountdownMs,
                                 kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(menu->footer()->payBar()->payButton()));
        CartPage *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = qobject_cast<CartPage *>(world.navigator->top())), kelmtest::peerTimeout);
        QVERIFY(idle->isPaused());
        const int held = idle->countdownMs();
        // Five ticks of the 20 ms set up for this world: a count that was not paused would have
        // fallen by now.
        kelmtest::letTimerTicksPass(20ms, 5);
        QCOMPARE(idle->countdownMs(), held);
        QPointer<MenuWidget> guard(menu);
        // An empty text stands for a close without a result, so an invalid QVariant is passed, not
        // one holding an empty string.
        world.navigator->close(page, closedWith.isEmpty() ? QVariant() : QVariant(closedWith));
        if (closedWith.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!idle->isPaused(), kelmtest::peerTimeout);
            // The count starts again from the full value. The 2,000 ms of slack cover ticks that
            // passed between the restart and this check.
            QVERIFY(idle->countdownMs() >= KioskIdleTimer::fullCountdownMs - 2000);
            QVERIFY(!world.closed()->done);
        } else {
            // The record is filled by the callback openMenu() registered, once the ordering screen
            // itself has closed.
            QTRY_VERIFY_WITH_TIMEOUT(world.closed()->done, kelmtest::peerTimeout);
            QCOMPARE(world.closed()->value, QVariant(u"refreshData"_s));
        }
    }
};

KELM_TEST(TestCartStrip)
#include "tst_cartStrip.moc"
