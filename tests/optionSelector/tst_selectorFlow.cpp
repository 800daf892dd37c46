// Choosing through the dialog: nested selectors, confirming into the cart, warnings above the
// dialog, and a new sale closing every open selector.

#include "selectorWorld.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"

#include "components/dialogs/myAlertDialog.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/menu/products/subProduct/optionCard.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace selectorTest;
using namespace std::chrono_literals;
using kelmtest::findAccessible;
using kelmtest::pressAccessible;

namespace {

// Presses the button of the top route that reads `name`.
bool pressButton(const SelectorWorld &world, const QString &name)
{
    // The search covers the top route only, so a button of the same name in a dialog lying below
    // is not found. Call it after the dialog meant has reached the top.
    QAccessibleInterface *button =
        findAccessible(world.navigator->top(), QAccessible::Button, name);
    if (!button) {
        // The caller's QVERIFY would report no more than "false", so the names that were on offer
        // are printed here.
        qWarning().noquote() << "no button" << name << "among"
                             << kelmtest::accessibleNames(world.navigator->top(), QAccessible::Button);
        return false;
    }
    // The press has no outcome to report: true means that the button was found, not that it did
    // something. failedLoadShowsWhy() leans on this when it presses a button whose confirming is
    // off.
    pressAccessible(button);
    return true;
}

// N is the card that opens a nested dialog. In that dialog x is handed back when "choose" is
// pressed with no tap before it, so the tests using this offer need no tap on x.
void offerBurgerWithFries(SelectorWorld &world)
{
    world.offer(u"burger"_s, {{.name = u"A"_s, .min = 1}, {.name = u"N"_s, .hasOptions = true}});
    world.offer(u"N"_s, {{.name = u"x"_s, .min = 1}, {.name = u"y"_s}});
}

}  // namespace

// Every test builds its own SelectorWorld, so offers, cart and routes do not carry over. Dialogs
// open and close asynchronously, hence the QTRY macros around each wait for a route or a finished
// opening; a plain comparison there would look too early.
class TestSelectorFlow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A single card with options of its own opens a nested dialog; its "choose" hands the
    // choices back without touching the cart; "add_to_cart" writes the set and closes.
    void nestedChoiceThenConfirm()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        offerBurgerWithFries(world);
        // Depths are compared with this starting value, not with fixed numbers: one more is the
        // root selector, two more is a nested one above it.
        const int depth = world.navigator->depth();
        const auto opened = world.open(world.product(u"burger"_s));
        // Kept to tell the two dialogs apart, as world.selector() gives the nested one once that
        // lies on top.
        ProductOptionSelector *root = world.selector();

        QVERIFY(kelmtest::tap(world.card(u"N"_s)));
        // The order of the three conditions matters: the null check guards the calls after it, and
        // the pointer comparison keeps the already loaded root from passing as the nested dialog.
        QTRY_VERIFY_WITH_TIMEOUT(world.selector() && world.selector() != root
                    && !world.selector()->selection()->isLoading(), kelmtest::peerTimeout);
        QVERIFY(world.selector()->selection()->isNested());
        QVERIFY(pressButton(world, Lang::get(u"choose"_s)));

        // The same pointer must come back, so the root dialog survived the nested one and was not
        // built anew. The card is then waited for separately, since it may be updated after the
        // route has gone.
        QTRY_COMPARE_WITH_TIMEOUT(world.selector(), root, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(world.card(u"N"_s)->isSelected(), kelmtest::peerTimeout);
        QCOMPARE(world.card(u"N"_s)->nestedLabel(), std::optional<QString>(u"x"_s));
        QCOMPARE(world.cartLines(), QString());
        QCOMPARE(world.navigator->depth(), depth + 1);

        QVERIFY(pressButton(world, Lang::get(u"add_to_cart"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(opened->done, kelmtest::peerTimeout);
        // A root selection gives its caller no result; its choices are found in the cart.
        QVERIFY(!opened->result);
        // There is a line for N and one for its x but none for A, so the tap on N left N as the
        // burger's only choice.
        QCOMPARE(world.cartLines(), u"burger x1, N<burger x1, x<row x1"_s);
        QCOMPARE(world.navigator->depth(), depth);
    }

    // The close buttons and the barrier leave the cart as it was.
    void closingWritesNothing_data()
    {
        // Ways 0 and 1 are also the indexes of the two close buttons in the list gathered below; 2
        // stands for the barrier and must stay outside that list.
        QTest::addColumn<int>("way");
        QTest::newRow("header close") << 0;
        QTest::newRow("footer close") << 1;
        QTest::newRow("barrier") << 2;
    }

    void closingWritesNothing()
    {
        QFETCH(int, way);
        SelectorWorld world;
        QVERIFY(world.ready());
        offerBurgerWithFries(world);
        const int depth = world.navigator->depth();
        const auto opened = world.open(world.product(u"burger"_s));

        // Both buttons carry the same name, so a lookup by name could not tell them apart. They
        // are collected in findChildren() order, and the row names header and footer rest on that
        // order.
        const QList<QAccessibleInterface *> closes = [&] {
            QList<QAccessibleInterface *> found;
            for (QWidget *child : world.selector()->findChildren<QWidget *>()) {
                QAccessibleInterface *face = QAccessible::queryAccessibleInterface(child);
                // A child may have no accessible interface, so the pointer is tested before its
                // role is read.
                if (face && face->role() == QAccessible::Button
                    && face->text(QAccessible::Name) == Lang::get(u"close"_s)) {
                    found.append(face);
                }
            }
            return found;
        }();
        // Checked before at() is used, which needs an index inside the list.
        QCOMPARE(closes.size(), 2);
        if (way < 2) {
            pressAccessible(closes.at(way));
        } else {
            // The tap goes to the selector's parent, two pixels from its top left corner, so that
            // it lands beside the dialog and not on it.
            QVERIFY(kelmtest::tap(world.selector()->parentWidget(), QPoint(2, 2)));
        }

        QTRY_VERIFY_WITH_TIMEOUT(opened->done, kelmtest::peerTimeout);
        QCOMPARE(world.navigator->depth(), depth);
        QCOMPARE(world.cartLines(), QString());
    }

    // A warning lies above the selector; closing it leaves the selector open.
    void warningAboveStaysBelow()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        // No card is tapped after opening, so confirming meets a choice that is still short and
        // brings a warning instead of cart lines.
        world.offer(u"burger"_s, {{.name = u"A"_s, .isMultiple = true, .min = 2, .max = 2, .maxQty = 1},
                                  {.name = u"B"_s, .isMultiple = true}});
        const int depth = world.navigator->depth();
        world.open(world.product(u"burger"_s));
        ProductOptionSelector *selector = world.selector();

        QVERIFY(pressButton(world, Lang::get(u"add_to_cart"_s)));
        // qobject_cast gives null for a route of another type, so this waits until the alert
        // itself is on top.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(world.navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(qobject_cast<MyAlertDialog *>(world.navigator->top())->spokenName(),
                 Lang::get(u"warning"_s));
        QVERIFY(pressButton(world, u"Болсон"_s));

        // Comparing with the pointer taken earlier proves that the selector was kept; one rebuilt
        // after the warning would fail here.
        QTRY_COMPARE_WITH_TIMEOUT(world.selector(), selector, kelmtest::peerTimeout);
        QCOMPARE(world.navigator->depth(), depth + 1);
        QCOMPARE(world.cartLines(), QString());
    }

    // The kiosk's idle time-out starts a new sale under a root and a nested selector.
    void newSaleClosesBoth()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        offerBurgerWithFries(world);
        const int depth = world.navigator->depth();
        const auto opened = world.open(world.product(u"burger"_s));
        QVERIFY(kelmtest::tap(world.card(u"N"_s)));
        // The sale must not restart before both dialogs are up, or the test would cover the
        // closing of one selector only.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->depth(), depth + 2, kelmtest::peerTimeout);

        // The new sale is started directly, so the test does not wait for a time-out.
        world.provider->initSale();

        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->depth(), depth, kelmtest::peerTimeout);
        // The routes being gone is not enough: the coroutine that opened the root must also
        // resume, or its caller would hang.
        QTRY_VERIFY_WITH_TIMEOUT(opened->done, kelmtest::peerTimeout);
        QCOMPARE(world.cartLines(), QString());
    }

    // Options that cannot be had: the message shows and confirming is off.
    void failedLoadShowsWhy()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        // Set before the dialog opens, so its first load already fails.
        world.office.on("GET", u"product/subproducts"_s,
                        kelmtest::FakeResponse::error(u"Сонголт олдсонгүй"_s));
        world.open(world.product(u"burger"_s));

        QVERIFY(findAccessible(world.selector(), QAccessible::StaticText, u"Сонголт олдсонгүй"_s));
        QVERIFY(!world.selector()->isConfirmActive());
        QVERIFY(pressButton(world, Lang::get(u"add_to_cart"_s)));
        // Nothing is expected to happen, so there is no condition to wait for. A few timer ticks
        // give a wrongly accepted confirm the time to close the dialog or write lines before the
        // checks.
        kelmtest::letTimerTicksPass(10ms, 5);
        QVERIFY(world.selector());
        QCOMPARE(world.cartLines(), QString());
    }

    // A set whose options cannot be had stays in the cart as it is; the dialog closes and
    // says why.
    void failedEditLeavesTheSet()
    {
        SelectorWorld world;
        QVERIFY(world.ready());
        offerBurgerWithFries(world);
        const int depth = world.navigator->depth();
        world.open(world.product(u"burger"_s));
        QVERIFY(pressButton(world, Lang::get(u"add_to_cart"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->depth(), depth, kelmtest::peerTimeout);
        const QString cart = world.cartLines();
        // The cart holds just this one set, so its first line carries the id wanted.
        const QString setId = world.provider->saleItems().constFirst().setId.value_or(QString());
        // Replaced only after the set was confirmed: the first opening needs its options, and the
        // one for editing must fail.
        world.office.on("GET", u"product/subproducts"_s,
                        kelmtest::FakeResponse::error(u"Түр саатал"_s));

        const auto opened = world.start(world.product(u"burger"_s), {.editingSetId = setId});

        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MyAlertDialog *>(world.navigator->top()), kelmtest::peerTimeout);
        QCOMPARE(qobject_cast<MyAlertDialog *>(world.navigator->top())->spokenName(), u"Түр саатал"_s);
        // One level above the start is the alert alone, so the selector has already gone when the
        // message shows.
        QCOMPARE(world.navigator->depth(), depth + 1);
        QVERIFY(pressButton(world, u"Болсон"_s));
        QTRY_VERIFY_WITH_TIMEOUT(opened->done, kelmtest::peerTimeout);
        QCOMPARE(world.cartLines(), cart);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
KELM_TEST(TestSelectorFlow)
#include "tst_selectorFlow.moc"
