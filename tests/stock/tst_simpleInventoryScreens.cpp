// The simple stock's screens on the stateful stock of the fake back office: what the rights
// show on the home, overlapping branch changes, a refused purchase, the quantity picker, and
// the stock take's finish with line updates on their way, failed or answered for another count.

#include "components/dialogs/loadingDialog.h"
#include "components/lists/stockLists.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/accessibleLookup.h"
#include "support/fakeSimpleStock.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/simpleInventory/countLines.h"
#include "widgets/simpleInventory/simpleInventoryCountScreen.h"
#include "widgets/simpleInventory/simpleInventoryHistoryScreen.h"
#include "widgets/simpleInventory/simpleInventoryHome.h"
#include "widgets/simpleInventory/simpleInventoryQtyPickerModal.h"
#include "widgets/simpleInventory/stockDocuments.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::FakeSimpleStock;
using kelmtest::findAccessible;
using kelmtest::peerTimeout;

namespace {

// These ids tie the two sides together: seed() gives them to the fake stock, and branchOf() puts
// them on the branches handed to the screens. If the two differed, the screens would ask about a
// branch the stock was never given.
const QString center = u"b-1"_s;
const QString airport = u"b-2"_s;

// Writes the seven rights as false before turning the granted ones on, so a right that is not
// named is sent as false rather than left out. A misspelt name would add a key of its own and
// leave the real right false.
QJsonObject rightsJson(std::initializer_list<const char *> granted)
{
    QJsonObject rights{{"branchMemberId", "bm-me"}, {"memberName", "Би"}};
    for (const char *right : {"isEnabled", "canPurchase", "canLoss", "canMovement", "canCount", "canViewHistory",
                              "canManagePermissions"}) {
        rights.insert(QString::fromLatin1(right), false);
    }
    // Has to follow the loop above: inserting an existing key replaces its value, so in the other
    // order each grant would be overwritten with false.
    for (const char *right : granted) {
        rights.insert(QString::fromLatin1(right), true);
    }
    return rights;
}

// Makes a new object on each call, so two branches with the same id are different pointers.
// Compare ids, as overlappingBranchChangesApplyTheLatest() does.
std::shared_ptr<Branch> branchOf(const QString &id, const QString &name)
{
    auto branch = std::make_shared<Branch>();
    branch->id = id;
    branch->name = name;
    return branch;
}

// The centre is the first branch whatever the number, and the airport is added for two or more.
// With business(2), branches.at(1) is therefore the airport; with business(1) that index would be
// out of range.
std::shared_ptr<Master> business(int branches)
{
    auto master = std::make_shared<Master>();
    master->id = u"m-1"_s;
    master->hasSimpleInventory = true;
    master->branches = {branchOf(center, u"Төв"_s)};
    if (branches > 1) {
        master->branches.append(branchOf(airport, u"Нисэх"_s));
    }
    return master;
}

// False covers both a control that does not exist and one that is hidden, since the lookup skips
// invisible interfaces. The name must match exactly, capitals included.
bool shown(QWidget *root, QAccessible::Role role, const QString &name)
{
    return findAccessible(root, role, name) != nullptr;
}

// For text that is looked up by its widget rather than by role. The whole text has to be equal, so
// a part of a longer message does not count.
bool textShown(QWidget *root, const QString &text)
{
    // The search goes through the whole tree and also returns hidden widgets, hence the
    // isVisible() test below, which is false as well when a parent is hidden.
    const QList<MyText *> texts = root->findChildren<MyText *>();
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&](const MyText *shownText) { return shownText->isVisible() && shownText->text() == text; });
}

}  // namespace

// Drives the screens through their accessible buttons against a fake back office that keeps its
// own stock. Before each test init() opens a new window; a screen test then calls seed(), opens
// its screen and compares what the screen shows with the requests received and the balances held.
// Rights and fake answers can be changed midway to put the client and the back office at odds.
class TestSimpleInventoryScreens : public QObject {
    Q_OBJECT

    std::unique_ptr<kelmtest::ScreenFixture> world;
    // Null until seed() runs. The tests of picker lines and typed counts never call it, as they
    // open no screen.
    std::unique_ptr<FakeSimpleStock> stock;

    QWidget *window() const { return world->window.get(); }

    // Two branches with two products each; the signed-in member's rights as given in both.
    void seed(const QJsonObject &rights)
    {
        stock = std::make_unique<FakeSimpleStock>();
        stock->setProducts({{u"p-1"_s, u"Americano"_s, {}}, {u"p-2"_s, u"Latte"_s, {}}});
        for (const QString &branch : {center, airport}) {
            stock->addBranch(branch, branch == center ? u"Төв"_s : u"Нисэх"_s);
            stock->addMember(branch, rights, true);
        }
        // The first product's balance differs between the branches, 5 against 40, so a single
        // number tells whose balances a screen is showing.
        stock->setBalance(center, u"p-1"_s, 5);
        stock->setBalance(center, u"p-2"_s, 2);
        stock->setBalance(airport, u"p-1"_s, 40);
        // From here the fake office answers from this stock. An answer set later with office.on()
        // takes over its route until install() is called again, which failedLineBlocksFinish()
        // uses to recover.
        stock->install(world->office);
    }

    // Returns null when the content does not come in time, so callers wrap it in QVERIFY. The QTRY
    // macros cannot be used here: on failure they return without a value.
    SimpleInventoryHome *openHome(int branches)
    {
        auto *home = new SimpleInventoryHome(business(branches));
        detached(world->navigator->push(home), world->navigator);
        const bool loaded = QTest::qWaitFor([&] { return home->state()->phase() == ScreenState::Phase::content; },
                                            peerTimeout);
        return loaded ? home : nullptr;
    }

    // Two of the first product bought through the picker.
    void buyTwoOfTheFirst()
    {
        // Needs the home on top with its purchases button showing. The "+" found is the first one
        // in depth-first order, which belongs to the first product, so two presses make a quantity
        // of 2.
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, Lang::get(u"purchases"_s)));
        // A failure here leaves this helper alone and the calling test runs on. A caller that must
        // stop has to ask QTest::currentTestFailed().
        QTRY_VERIFY_WITH_TIMEOUT(shown(window(), QAccessible::Button, u"+"_s), peerTimeout);
        QAccessibleInterface *plus = findAccessible(window(), QAccessible::Button, u"+"_s);
        kelmtest::pressAccessible(plus);
        kelmtest::pressAccessible(plus);
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, Lang::get(u"save"_s).toUpper()));
    }

    // Opens the count without going through the home, so the products and their balances are
    // passed by hand and repeat the 5 and 2 of seed(). It returns at once; pressStart() does the
    // waiting.
    SimpleInventoryCountScreen *openCount()
    {
        auto *screen = new SimpleInventoryCountScreen(*branchOf(center, u"Төв"_s),
                                                      {{u"p-1"_s, u"Americano"_s, {}, 5}, {u"p-2"_s, u"Latte"_s, {}, 2}});
        detached(world->navigator->push(screen), world->navigator);
        return screen;
    }

    // Chooses both products and presses "start" once it is active.
    void pressStart(SimpleInventoryCountScreen *screen)
    {
        QTRY_VERIFY_WITH_TIMEOUT(shown(window(), QAccessible::Button, u"Latte"_s), peerTimeout);
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, u"Americano"_s));
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, u"Latte"_s));
        // The presses reach the screen's choice before "start" can be used, so wait for both
        // products to be counted as chosen.
        QTRY_COMPARE_WITH_TIMEOUT(screen->chosen().size(), 2, peerTimeout);
        QAccessibleInterface *start = findAccessible(window(), QAccessible::Button, Lang::get(u"start"_s).toUpper());
        // On failure this prints the buttons that are shown, which tells a disabled or renamed
        // button from a screen that never opened.
        QVERIFY2(start, qPrintable(kelmtest::accessibleNames(window(), QAccessible::Button).join(u", "_s)));
        kelmtest::pressAccessible(start);
    }

    // Does not wait for anything. If the button is missing, pressAccessible() warns and does
    // nothing, and the failure shows up in the caller's next check.
    void pressFinish()
    {
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, Lang::get(u"finish"_s).toUpper()));
    }

    // The rights given here are the client's copy and are separate from those in the stock. A test
    // that wants both sides to agree has to set both. The caller also waits for the content
    // itself.
    SimpleInventoryHistoryScreen *openHistory(const SimpleInventoryMyPermission &rights)
    {
        auto *history = new SimpleInventoryHistoryScreen(*branchOf(center, u"Төв"_s), rights);
        detached(world->navigator->push(history), world->navigator);
        return history;
    }

    // A tap where the first card of the shown tab has its delete icon (at the title's end).
    void tapFirstDelete(SimpleInventoryHistoryScreen *history)
    {
        QListView *shownList = nullptr;
        // The screen can hold more than one list, hidden ones included, so the visible one is
        // picked out.
        for (QListView *list : history->findChildren<QListView *>()) {
            if (list->isVisible()) {
                shownList = list;
            }
        }
        QVERIFY(shownList);
        const QRect card = shownList->visualRect(shownList->model()->index(0, 0));
        // Measured from the card's top right corner: 30 pixels in and 28 down, so a card with its
        // right edge at 999 and its top at 0 is tapped at (969, 28). A change to the card's layout
        // moves the icon away from this point. The list needs at least one row, or there is no
        // card to measure.
        const QPoint trash(card.right() - 8 - 22, card.top() + 4 + 24);
        // visualRect() gives viewport coordinates, so the tap goes to the viewport and not to the
        // list around it.
        QVERIFY(kelmtest::tap(shownList->viewport(), trash));
    }

    // The dialog's answer button, named as it shows it (in capitals) or as its key reads.
    QAccessibleInterface *answer(const QString &key) const
    {
        // Null when neither spelling is found, which historyDeletesByRight() reads as "no dialog
        // is open".
        QAccessibleInterface *button = findAccessible(window(), QAccessible::Button, Lang::get(key).toUpper());
        return button ? button : findAccessible(window(), QAccessible::Button, Lang::get(key));
    }

    // Empty when the top of the navigator is something other than a loading dialog, so it can be
    // polled before the overlay appears.
    QString overlayText() const
    {
        const auto *overlay = qobject_cast<LoadingDialog *>(world->navigator->top());
        return overlay ? overlay->text() : QString();
    }

private Q_SLOTS:
    // Qt Test calls this before each test and each data row. When a check fails here, the test
    // itself is not run.
    void init()
    {
        world = std::make_unique<kelmtest::ScreenFixture>();
        QVERIFY(world->ready());
        QVERIFY(world->openWindow(QSize(1080, 1280)));
    }

    void cleanup()
    {
        // The world goes first, so its window and office are gone before the stock that was
        // installed into that office.
        world.reset();
        stock.reset();
    }

    // The values of a row are matched to the columns by position: rights, branches, then the four
    // expected results in the order they are declared here.
    void rightsShowControls_data()
    {
        QTest::addColumn<QJsonObject>("rights");
        QTest::addColumn<int>("branches");
        QTest::addColumn<bool>("noPermission");
        QTest::addColumn<bool>("history");
        QTest::addColumn<bool>("rightsScreen");
        QTest::addColumn<bool>("movement");
        // "isEnabled" is missing, so the message shows and the granted purchase does not, yet the
        // history stays reachable through its own right.
        QTest::newRow("off, history on") << rightsJson({"canViewHistory", "canPurchase"}) << 2 << true << true
                                         << false << false;
        // "canMovement" is granted, but with one branch there is nowhere to move stock to, so no
        // button is expected.
        QTest::newRow("one branch: no movement")
            << rightsJson({"isEnabled", "canMovement", "canManagePermissions"}) << 1 << false << false << true
            << false;
        QTest::newRow("two branches: movement, no rights screen")
            << rightsJson({"isEnabled", "canMovement", "canViewHistory"}) << 2 << false << true << false << true;
    }

    void rightsShowControls()
    {
        QFETCH(QJsonObject, rights);
        QFETCH(int, branches);
        QFETCH(bool, noPermission);
        QFETCH(bool, history);
        QFETCH(bool, rightsScreen);
        QFETCH(bool, movement);
        seed(rights);
        // openHome() has waited for the content, so a control missing below is really withheld and
        // not just still loading.
        QVERIFY(openHome(branches));
        QCOMPARE(textShown(window(), Lang::get(u"no_permission"_s)), noPermission);
        QCOMPARE(shown(window(), QAccessible::Button, Lang::get(u"history"_s)), history);
        QCOMPARE(shown(window(), QAccessible::Button, Lang::get(u"permissions"_s)), rightsScreen);
        QCOMPARE(shown(window(), QAccessible::Button, Lang::get(u"movement"_s)), movement);
        // Without "isEnabled" no action shows, whatever else is granted.
        QCOMPARE(shown(window(), QAccessible::Button, Lang::get(u"purchases"_s)), false);
    }

    // The older branch's answers come last and are dropped: the newer branch's rights and
    // balances stay.
    void overlappingBranchChangesApplyTheLatest()
    {
        seed(rightsJson({"isEnabled", "canPurchase"}));
        // Each branch grants a right the other lacks, so canLoss and canPurchase show whose answer
        // was applied last.
        stock->setMyRights(airport, rightsJson({"isEnabled", "canLoss"}));
        SimpleInventoryHome *home = openHome(2);
        QVERIFY(home);
        // Holds the next balance read, which is the centre's. The airport's read that follows is
        // answered normally and so overtakes it.
        world->office.hold("GET", u"simpleInventory/balance"_s);
        home->chooseBranch(home->branch());  // the centre again, held
        QTRY_COMPARE_WITH_TIMEOUT(world->office.heldCount(), 1, peerTimeout);
        home->chooseBranch(business(2)->branches.at(1));
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(home->rights().canLoss);
        QVERIFY(world->office.release());
        // Settling first gives the late answer its chance to do harm; checked any earlier, the
        // values below could pass before it arrived.
        QVERIFY(world->office.settle());
        // One read when the home opened, one for the centre again and one for the airport.
        QCOMPARE(world->office.requests("GET", u"simpleInventory/balance"_s).size(), 3);
        QVERIFY(home->rights().canLoss);
        QVERIFY(!home->rights().canPurchase);
        // The first product has 40 at the airport and 5 at the centre, so 5 here would mean the
        // late answer had won.
        QCOMPARE(home->balances()->record(0).balance, 40.0);
        QCOMPARE(home->branch()->id, airport);
    }

    // The client still offers the purchase, but the back office refuses it: the refusal shows
    // and no balance changes.
    void refusedPurchaseChangesNothing()
    {
        seed(rightsJson({"isEnabled", "canPurchase"}));
        // The home has to load while the purchase is still allowed. The right is taken away
        // afterwards, so the button stays although the back office now says no.
        QVERIFY(openHome(2));
        // The purchases can still be read (to find one whose answer was lost), not made.
        stock->setMyRights(center, rightsJson({"isEnabled", "canViewHistory"}));
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, Lang::get(u"purchases"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(shown(window(), QAccessible::Button, u"+"_s), peerTimeout);
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, u"+"_s));
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, Lang::get(u"save"_s).toUpper()));
        QTRY_COMPARE_WITH_TIMEOUT(overlayText(), QString::fromUtf8(FakeSimpleStock::refusal), peerTimeout);
        // One request shows that the refusal came from the back office, and that the client did
        // not try again by itself.
        QCOMPARE(world->office.requests("POST", u"simpleInventory/purchase"_s).size(), 1);
        QCOMPARE(stock->balance(center, u"p-1"_s), 5.0);
        QCOMPARE(stock->documents(FakeSimpleStock::Kind::purchase, center).size(), 0);
    }

    // A purchase through the picker reaches the stock and the home shows the new balance.
    void purchaseThroughThePicker()
    {
        seed(rightsJson({"isEnabled", "canPurchase"}));
        SimpleInventoryHome *home = openHome(2);
        QVERIFY(home);
        buyTwoOfTheFirst();
        // The centre starts with 5 and the picker adds 2. The stock is awaited first, then the
        // home, which shows the 7 once it has the new balance.
        QTRY_COMPARE_WITH_TIMEOUT(stock->balance(center, u"p-1"_s), 7.0, peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(home->balances()->record(0).balance, 7.0, peerTimeout);
        QCOMPARE(world->office.requests("POST", u"simpleInventory/purchase"_s).size(), 1);
    }

    // A purchase whose answer never came: the balances are read again at once, under the
    // message; the same purchase made again is found among the branch's purchases, not made
    // twice.
    void unansweredPurchaseIsMadeOnce()
    {
        seed(rightsJson({"isEnabled", "canPurchase"}));
        SimpleInventoryHome *home = openHome(2);
        QVERIFY(home);
        // Counted before the purchase, so that reads + 1 below stands for the one extra balance
        // read expected under the message.
        const qsizetype reads = world->office.requests("GET", u"simpleInventory/balance"_s).size();
        // The helper's checks return from the helper alone, so its success is passed on through
        // currentTestFailed().
        const auto buy = [this] {
            buyTwoOfTheFirst();
            return !QTest::currentTestFailed();
        };
        QVERIFY(kelmtest::saveUnanswered(world->office, "POST", u"simpleInventory/purchase"_s, buy,
                                         u"simpleInventory/balance"_s, reads + 1, u"simpleInventory/purchases"_s));
        world->office.release();
        QVERIFY(kelmtest::closeOverlay());
        // The held purchase has now been applied late: the stock has 7 while the home still shows
        // the 5 it read before.
        QCOMPARE(stock->balance(center, u"p-1"_s), 7.0);
        // Its balances read under the message (before the back office applied it) are shown.
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QCOMPARE(home->balances()->record(0).balance, 5.0);
        // The same product and quantity as before, so the earlier purchase can be recognised. A
        // second one would bring the balance to 9.
        buyTwoOfTheFirst();
        QTRY_COMPARE_WITH_TIMEOUT(home->balances()->record(0).balance, 7.0, peerTimeout);
        // Wait until nothing is under way, so that a second POST sent late would still be counted
        // below.
        QVERIFY(world->office.settle());
        QCOMPARE(world->office.requests("POST", u"simpleInventory/purchase"_s).size(), 1);
        QCOMPARE(stock->documents(FakeSimpleStock::Kind::purchase, center).size(), 1);
        QCOMPARE(stock->balance(center, u"p-1"_s), 7.0);
    }

    // A count started with its answer lost: started again, the count the back office made is
    // found among the branch's counts and entered, not started twice.
    void unansweredCountIsStartedOnce()
    {
        seed(rightsJson({"isEnabled", "canCount"}));
        SimpleInventoryCountScreen *screen = openCount();
        {
            // The start outlasts the time-out; the counts read just before it do not need to.
            const kelmtest::ShortReceiveTimeout quick(world->office, "GET", u"simpleInventory/counts"_s);
            // Held so that the start gets no answer within the shortened time-out. That time-out
            // ends with this block, before the count is started again.
            world->office.hold("POST", u"simpleInventory/count"_s);
            pressStart(screen);
            QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        }
        world->office.release();
        QVERIFY(kelmtest::closeOverlay());
        QVERIFY(!screen->count());
        QCOMPARE(screen->chosen().size(), 2);  // the choice is kept
        // Pressed directly and not through pressStart(), which would press the two products again
        // although they are still chosen.
        kelmtest::pressAccessible(findAccessible(window(), QAccessible::Button, Lang::get(u"start"_s).toUpper()));
        QTRY_VERIFY_WITH_TIMEOUT(screen->count().has_value(), peerTimeout);
        QVERIFY(world->office.settle());
        QCOMPARE(world->office.requests("POST", u"simpleInventory/count"_s).size(), 1);
        const QJsonArray counts = stock->documents(FakeSimpleStock::Kind::count, center);
        QCOMPARE(counts.size(), 1);
        // The count entered is the very one the lost request made, not merely a count with the
        // same products.
        QCOMPARE(screen->count()->id, counts.first()[u"id"_s].toString());
    }

    // Delete asks first and goes only on "yes"; a tab the rights do not cover offers nothing.
    void historyDeletesByRight()
    {
        seed(rightsJson({"isEnabled", "canPurchase", "canViewHistory"}));
        stock->addDocument(FakeSimpleStock::Kind::purchase, center, {{u"p-1"_s, 4, 1500}}, QDateTime::currentDateTime());
        stock->addDocument(FakeSimpleStock::Kind::loss, center, {{u"p-2"_s, 1, 0}}, QDateTime::currentDateTime());
        SimpleInventoryMyPermission rights;
        // Matches the rights given to the stock above. The loss right is missing on both sides, so
        // the losses can be read but not deleted.
        rights.isEnabled = rights.canPurchase = rights.canViewHistory = true;
        SimpleInventoryHistoryScreen *history = openHistory(rights);
        QTRY_COMPARE_WITH_TIMEOUT(history->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QCOMPARE(history->documents(SimpleInventoryHistoryScreen::purchases)->rowCount(), 1);
        QCOMPARE(history->documents(SimpleInventoryHistoryScreen::losses)->rowCount(), 1);

        history->selectTab(SimpleInventoryHistoryScreen::losses);
        tapFirstDelete(history);
        // No dialog is expected, so there is nothing to wait for; settling gives one the time to
        // appear before its absence is checked.
        QVERIFY(world->office.settle());
        QVERIFY(!answer(u"yes"_s));

        history->selectTab(SimpleInventoryHistoryScreen::purchases);
        tapFirstDelete(history);
        QTRY_VERIFY_WITH_TIMEOUT(answer(u"no"_s), peerTimeout);
        kelmtest::pressAccessible(answer(u"no"_s));
        QVERIFY(world->office.settle());
        // The dialog appeared and was answered "no", so the purchase has to be there still for the
        // next tap.
        QCOMPARE(world->office.requests("DELETE", u"simpleInventory/purchase"_s).size(), 0);

        tapFirstDelete(history);
        QTRY_VERIFY_WITH_TIMEOUT(answer(u"yes"_s), peerTimeout);
        kelmtest::pressAccessible(answer(u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(history->documents(SimpleInventoryHistoryScreen::purchases)->rowCount(), 0,
                                  peerTimeout);
        QCOMPARE(world->office.requests("DELETE", u"simpleInventory/purchase"_s).size(), 1);
        QCOMPARE(world->office.requests("DELETE", u"simpleInventory/loss"_s).size(), 0);
        QCOMPARE(stock->balance(center, u"p-1"_s), 5.0);
    }

    // Follows two lines through the picker without a window. p-2 goes from 2.5 to 3.5 and keeps
    // its price of 800. p-1 goes from 1 to 0 and leaves the list; taking another does nothing, and
    // adding it again puts it last with a quantity of 1 and a price of 0, as its old 1500 left
    // with the line.
    void pickerLinesLeaveAndComeBack()
    {
        QtyPickerLines lines({{u"p-1"_s, 1, 1500}, {u"p-2"_s, 2.5, 800}});
        lines.plus(u"p-2"_s);
        QCOMPARE(lines.qty(u"p-2"_s), 3.5);
        lines.minus(u"p-1"_s);
        QCOMPARE(lines.lines(), (QList<SimpleInventoryCreateItem>{{u"p-2"_s, 3.5, 800}}));
        lines.minus(u"p-1"_s);  // nothing left to take
        lines.plus(u"p-1"_s);
        QCOMPARE(lines.lines(), (QList<SimpleInventoryCreateItem>{{u"p-2"_s, 3.5, 800}, {u"p-1"_s, 1, 0}}));
    }

    void readCount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("count");  // -1: not read
        QTest::newRow("whole") << u"12"_s << 12.0;
        QTest::newRow("blanks and a fraction") << u"  2.5 "_s << 2.5;
        QTest::newRow("a count is never negative") << u"-2.5"_s << -1.0;
        QTest::newRow("exponent") << u"1e3"_s << -1.0;
        // A number copied as the list shows it has to be read whole: 1234, not 1 and not refused.
        QTest::newRow("thousands separator, as the list shows it") << u"1,234"_s << 1234.0;
        QTest::newRow("not a number") << u"nan"_s << -1.0;
        QTest::newRow("empty") << QString() << -1.0;
    }

    void readCount()
    {
        QFETCH(QString, typed);
        QFETCH(double, count);
        const std::optional<double> read = SimpleInventoryCountScreen::readCount(typed);
        QCOMPARE(read.value_or(-1), count);
    }

    // Finish waits for a line update still on its way, then finishes with its count.
    void finishAwaitsASlowLineUpdate()
    {
        seed(rightsJson({"isEnabled", "canCount"}));
        SimpleInventoryCountScreen *screen = openCount();
        pressStart(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->count().has_value(), peerTimeout);
        const QString line = screen->count()->items.at(0).id;
        world->office.hold("PUT", u"simpleInventory/count/item"_s);
        // Started without waiting for it: the answer is held, so waiting here would keep the test
        // from ever reaching pressFinish().
        detached(screen->applyTyped(line, u"7"_s), screen);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.heldCount(), 1, peerTimeout);
        pressFinish();
        QVERIFY(world->office.settle());
        // The finish was pressed and everything free to run has run, so no finalize request means
        // it is waiting for the held update.
        QCOMPARE(world->office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 0);
        QVERIFY(world->office.release());
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 1,
                                  peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(stock->balance(center, u"p-1"_s), 7.0, peerTimeout);
        // The second line was never typed, and finishing leaves its balance at 2.
        QCOMPARE(stock->balance(center, u"p-2"_s), 2.0);
    }

    // Two updates answered together while finish waits: it resumes once, after both, and
    // finishes once with both counts.
    void finishAwaitsTwoUpdatesAnsweredTogether()
    {
        seed(rightsJson({"isEnabled", "canCount"}));
        SimpleInventoryCountScreen *screen = openCount();
        pressStart(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->count().has_value(), peerTimeout);
        const QString first = screen->count()->items.at(0).id;
        const QString second = screen->count()->items.at(1).id;
        // Both updates are held, so that neither is answered before the finish has begun to wait.
        world->office.hold("PUT", u"simpleInventory/count/item"_s, 2);
        detached(screen->applyTyped(first, u"7"_s), screen);
        detached(screen->applyTyped(second, u"9"_s), screen);
        QTRY_COMPARE_WITH_TIMEOUT(world->office.heldCount(), 2, peerTimeout);
        pressFinish();
        QVERIFY(world->office.settle());
        // Nothing is awaited between the two releases, so the answers come close together. A
        // finish that resumed on the first one could miss the 9 or be sent twice.
        QVERIFY(world->office.release());
        QVERIFY(world->office.release());
        QTRY_COMPARE_WITH_TIMEOUT(world->office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 1,
                                  peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(stock->balance(center, u"p-1"_s), 7.0, peerTimeout);
        QCOMPARE(stock->balance(center, u"p-2"_s), 9.0);
        // The first finalize has already been seen; settling lets a second one arrive, if there is
        // one, before the count is checked again.
        QVERIFY(world->office.settle());
        QCOMPARE(world->office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 1);
    }

    // The count's lines as rows: an entered number and a failure redraw their own row alone,
    // and the row says the count, the difference and the failure.
    void enteredCountRedrawsItsRowAlone()
    {
        seed(rightsJson({"isEnabled", "canCount"}));
        SimpleInventoryCountScreen *screen = openCount();
        pressStart(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->count().has_value(), peerTimeout);
        auto *lines = screen->findChild<CountLinesModel *>();
        QVERIFY(lines);
        // Watches the model for the rest of the test and reports a broken model rule, such as a
        // wrong index or signal, as a test failure.
        QAbstractItemModelTester tester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_VERIFY_WITH_TIMEOUT(shown(window(), QAccessible::ListItem, lines->index(1).data(Qt::AccessibleTextRole).toString()),
                                 peerTimeout);
        QCOMPARE(lines->rowCount(), 2);
        // Both spies are made after the rows are shown, so the signals of the first filling are
        // not counted.
        QSignalSpy changed(lines, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(lines, &QAbstractItemModel::modelReset);
        const QString second = screen->count()->items.at(1).id;
        const double held = screen->count()->items.at(1).systemQty;
        // Waits for the update to be answered. The second product holds 2, so 5 is typed and the
        // row's hint is the difference, "+3".
        QCoro::waitFor(screen->applyTyped(second, u"%1"_s.arg(held + 3)));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(lines->index(1).data(CountLinesModel::HintRole).toString(), u"+3"_s);
        QCOMPARE(lines->index(1).data(CountLinesModel::CountedRole).toString(), ExtendedDouble::toMoney(held + 3));
        QVERIFY(!lines->index(1).data(CountLinesModel::FailedRole).toBool());

        // From now on the connection breaks for line updates, while the other routes still answer
        // from the stock.
        world->office.on("PUT", u"simpleInventory/count/item"_s, FakeResponse::hangUp());
        changed.clear();
        const QString first = screen->count()->items.at(0).id;
        QCoro::waitFor(screen->applyTyped(first, u"4"_s));
        // applyTyped() has come back with the dialog still open, so the test closes it.
        world->navigator->pop();  // the failure's information dialog
        // Once for the number, once for the failure, both on the first row.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(1).at(0).toModelIndex().row(), 0);
        QVERIFY(lines->index(0).data(CountLinesModel::FailedRole).toBool());
        QVERIFY(!lines->index(0).data(CountLinesModel::HintRole).toString().isEmpty());
        // A reset would redraw all rows at once and make the single-row signals above meaningless.
        QCOMPARE(reset.size(), 0);
        QCOMPARE(world->office.requests("PUT", u"simpleInventory/count/item"_s).size(), 2);
    }

    // A failed update marks its line and blocks the finish until the line is sent again.
    void failedLineBlocksFinish()
    {
        seed(rightsJson({"isEnabled", "canCount"}));
        SimpleInventoryCountScreen *screen = openCount();
        pressStart(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->count().has_value(), peerTimeout);
        const QString line = screen->count()->items.at(0).id;
        world->office.on("PUT", u"simpleInventory/count/item"_s, FakeResponse::hangUp());
        QCoro::waitFor(screen->applyTyped(line, u"3"_s));
        // The failed line is remembered by its id, and this list is what has to be empty again
        // before the finish.
        QCOMPARE(screen->failedLines(), QStringList{line});
        world->navigator->pop();  // the failure's information dialog
        pressFinish();
        QTRY_VERIFY_WITH_TIMEOUT(!overlayText().isEmpty(), peerTimeout);
        // The message came instead of a request: the finish was stopped in the client.
        QCOMPARE(world->office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 0);
        world->navigator->pop();  // the overlay's message
        // Puts the stock's own answer back in place of the broken connection. Its balances and the
        // running count are kept, so the line can be sent again.
        stock->install(world->office);
        QCoro::waitFor(screen->applyTyped(line, u"3"_s));
        QVERIFY(screen->failedLines().isEmpty());
        pressFinish();
        // The 3 that failed at first reached the stock on the second sending, and finishing made
        // it the balance in place of 5.
        QTRY_COMPARE_WITH_TIMEOUT(stock->balance(center, u"p-1"_s), 3.0, peerTimeout);
        QCOMPARE(world->office.requests("PUT", u"simpleInventory/count/finalize"_s).size(), 1);
    }

    // The new count's id is not in the list: the screen stays in product choice and says so,
    // and no other count is entered.
    void unknownCountIdStaysInChoice()
    {
        seed(rightsJson({"isEnabled", "canCount"}));
        // An older count of the same branch, there to be mistaken for the new one. The screen has
        // to leave it alone.
        stock->addCount(center, {u"p-2"_s}, QDateTime::currentDateTime());
        // Answers the create with an id that the branch's list of counts does not contain, since
        // the stock itself never sees this request.
        world->office.on("POST", u"simpleInventory/count"_s, FakeResponse::envelope(u"c-unknown"_s));
        SimpleInventoryCountScreen *screen = openCount();
        pressStart(screen);
        QTRY_VERIFY_WITH_TIMEOUT(textShown(window(), Lang::get(u"count_not_found"_s)), peerTimeout);
        QVERIFY(!screen->count());
        // Read just before the create (to tell the new count by) and after it.
        QCOMPARE(world->office.requests("GET", u"simpleInventory/counts"_s).size(), 2);
    }
};

// The moc include after this is needed because a Q_OBJECT class is declared in a .cpp file;
// without it the class does not link.
KELM_TEST(TestSimpleInventoryScreens)
#include "tst_simpleInventoryScreens.moc"
