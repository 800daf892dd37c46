// The ordering screen as a kiosk and a pushed page: what it loads, what it shows, and what a
// tap on a group, a category or a search row does.

#include "components/pin/pinCodeFields.h"
#include "components/pin/pinDialog.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "main.h"
#include "models/device.h"
#include "models/master.h"
#include "my_app.h"
#include "orderingWorld.h"
#include "providers/dataProvider.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/menu/groups/floatingGroups.h"
#include "widgets/menu/menuSearch.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"
#include "widgets/menuSettings/lookScreens.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using orderingTest::OrderingWorld;
using orderingTest::WorldSetup;

namespace {

// Each row is placed for a check further down: p1 and p2 fill the first category of g1 and p3 the
// second, while p4 is alone in g3 and names c9, a category g3 does not have. The trailing true on
// p2 gives it options, so choosing it opens the option selector instead of adding it to the cart.
QJsonArray screenProducts()
{
    return {orderingTest::menuProduct(u"p1"_s, u"Цуйван"_s, u"g1"_s, u"c1"_s),
            orderingTest::menuProduct(u"p2"_s, u"Бууз"_s, u"g1"_s, u"c1"_s, true),
            orderingTest::menuProduct(u"p3"_s, u"Салат"_s, u"g1"_s, u"c2"_s),
            orderingTest::menuProduct(u"p4"_s, u"Кола"_s, u"g3"_s, u"c9"_s)};
}

// Reads the selected flag in the provider's menu, not the look of a tile, so it works for the
// band, the side tabs and the speed dial alike. It returns the first flagged group, or an empty
// string when none is flagged.
QString selectedGroup()
{
    for (const ProductGroup &group : DataProvider::current()->menu().groups) {
        if (group.selected) {
            return group.id;
        }
    }
    return {};
}

// Goes through the group band, so it needs a layout that has one; the stack and fab models outside
// a kiosk leave groupBand() null. An unknown id gives nullptr, which the caller has to check or
// hand to a tap that is itself checked.
GroupTapTarget *groupTile(MenuWidget *menu, const QString &id)
{
    for (GroupTapTarget *tile : menu->groupBand()->tiles()) {
        if (tile->group().id == id) {
            return tile;
        }
    }
    return nullptr;
}

// QTest::keyClicks knows ASCII only, and the menu's names are Mongolian.
void typeInto(QWidget *field, const QString &text)
{
    // One press and release per QChar, with the letter carried as the event's text and no real key
    // code. sendEvent delivers straight to the field before it returns, so the caller can compare
    // the suggestions on the next line without waiting. A character outside the 16-bit range would
    // arrive as two halves; Cyrillic letters fit in one.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
    }
}

// Sums quantities over the sale items rather than counting rows, so two units of one product count
// as 2.
int cartUnits()
{
    return DataProvider::current()->menu().totalQty(DataProvider::current()->saleItems());
}

}  // namespace

// Each test builds its own OrderingWorld, so carts, selections and office answers start fresh, and
// the helpers above read the provider of the world then alive. Results that depend on the fake
// office or on a page change are polled up to peerTimeout. Results that must be there as soon as a
// call returns use a plain QCOMPARE, and turning those into waits would loosen the check.
class TestMenuScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kioskLoadsItsMembersBranch()
    {
        // Three groups: g1 with two categories, g2 behind the member's PIN, and g3 without
        // categories.
        OrderingWorld world({.menu = orderingTest::menuJson(3, screenProducts())});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QCOMPARE(menu->branchId(), u"b-1"_s);
        const auto menus = world.fixture.office.requests("GET", u"branch/menu"_s);
        // Exactly one request: a second load of the same menu at start-up would fail here.
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first().query, "branchId=b-1&role=0");
        // The device is fetched separately from the menu, so its request may come after
        // kioskMenu() has returned and has to be waited for.
        QTRY_COMPARE_WITH_TIMEOUT(world.fixture.office.requests("GET", u"device/detail"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // The query is compared as raw text, so the leading ampersand is part of what is expected.
        QCOMPARE(world.fixture.office.requests("GET", u"device/detail"_s).first().query, "&id=d-1");
        // A recorded request only shows that the question was sent; device() stays empty until the
        // answer has been read.
        QTRY_VERIFY_WITH_TIMEOUT(menu->device().has_value(), kelmtest::peerTimeout);

        QCOMPARE(menu->groupBand()->tiles().size(), 3);
        QCOMPARE(selectedGroup(), u"g1"_s);
        QCOMPARE(menu->categoryBar()->chips().size(), 2);
        QCOMPARE(menu->grid()->tileCount(), 2);  // the first category's
        // A group without categories: no bar, and all its products.
        QVERIFY(kelmtest::tap(groupTile(menu, u"g3"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(selectedGroup(), u"g3"_s, kelmtest::peerTimeout);
        QVERIFY(menu->categoryBar()->isHidden());
        // The one tile is p4. Its category c9 matches nothing in g3, so the products here are
        // taken by group alone.
        QCOMPARE(menu->grid()->tileCount(), 1);
        QCOMPARE(menu->grid()->product(0).id, u"p4"_s);
        QVERIFY(kelmtest::tap(groupTile(menu, u"g1"_s)));
        QVERIFY(kelmtest::tap(menu->categoryBar()->chips().at(1)));
        QTRY_COMPARE_WITH_TIMEOUT(menu->grid()->tileCount(), 1, kelmtest::peerTimeout);
        // The count cannot prove the switch, because g3 also showed one tile. The product can: p3
        // is the only one in the second category, where g3 showed p4.
        QCOMPARE(menu->grid()->product(0).id, u"p3"_s);
    }

    // A cart change refreshes the counts and keeps the grid's tiles.
    void cartChangeKeepsTheGrid()
    {
        OrderingWorld world({.menu = orderingTest::menuJson(3, screenProducts())});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        // The address is kept as the tile's identity and is never read through. A grid rebuilt by
        // the cart change would hold its first tile elsewhere.
        const ProductTile *before = &menu->grid()->tile(0);
        DataProvider::current()->addMemberSaleItem(menu->grid()->product(0));
        QCOMPARE(&menu->grid()->tile(0), before);
        // Compared without waiting: the counts on the group tile and the category chip have to be
        // refreshed before addMemberSaleItem returns.
        QCOMPARE(groupTile(menu, u"g1"_s)->count(), 1);
        QCOMPARE(menu->categoryBar()->chips().first()->count(), 1);
    }

    void noGroupsNoBand()
    {
        OrderingWorld world({.menu = orderingTest::menuJson(0, {})});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QVERIFY(menu->groupBand()->isHidden());
        QVERIFY(menu->categoryBar()->isHidden());
        // With both bars hidden the header must take no height at all, or an empty strip would
        // stay above the products.
        QCOMPARE(menu->headerHeight(), 0.0);
    }

    void elevenGroupsAllReachable()
    {
        OrderingWorld world({.menu = orderingTest::menuJson(11, {})});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QCOMPARE(menu->groupBand()->tiles().size(), 11);
        // A copy, so that forcing the grid model below changes the calculation and not the menu on
        // show. The kiosk draws the grid whatever the style says, so the expected height must be
        // worked out for the grid too.
        MenuStyles style = DataProvider::current()->menu().style;
        style.groupModel = MenuGroupModel::grid;
        // menuHeight may give a fraction of a pixel while a widget's height is whole, hence the
        // rounding up. The width is the window's, as the band spans all of it.
        QCOMPARE(menu->groupBand()->height(),
                 qCeil(menuHeight(style, 10, world.fixture.window->width())));
    }

    // The kiosk's page is the root, with no page below to go back to, so it stays and offers a
    // retry. A pushed page can close and hand control back.
    void failedLoad_data()
    {
        QTest::addColumn<bool>("kiosk");
        QTest::newRow("kiosk root page stays") << true;
        QTest::newRow("pushed page closes") << false;
    }

    void failedLoad()
    {
        QFETCH(bool, kiosk);
        OrderingWorld world({.mode = kiosk ? AppMode::kiosk : AppMode::user});
        // Set before the page is made, so that its very first load meets the error.
        world.fixture.office.on("GET", u"branch/menu"_s, FakeResponse::error(u"Салбар хаалттай"_s));
        // Shared between the test and the push, so the record of the pop can still be read after
        // the page itself is gone.
        auto popped = std::make_shared<OrderingWorld::Popped>();
        MenuWidget *menu = kiosk ? world.kioskMenu() : world.push(u"b-7"_s, popped);
        QVERIFY(menu);
        // Turns null when the page is deleted, which lets the pushed case prove the deletion
        // without touching a dead object.
        QPointer<MenuWidget> guard(menu);
        // Something that is neither the menu nor the shell on top means that the information
        // dialog has opened. Closing earlier would take away the page instead of the dialog.
        QTRY_VERIFY_WITH_TIMEOUT(Navigator::root()->top() != menu && Navigator::root()->top() != world.fixture.shell(),
                                 kelmtest::peerTimeout);
        world.closeTop();  // the information dialog
        if (kiosk) {
            QTRY_COMPARE_WITH_TIMEOUT(menu->failureText(), u"Салбар хаалттай"_s, kelmtest::peerTimeout);
            // Visible once the shell has left its splash for the pages.
            QTRY_VERIFY_WITH_TIMEOUT(menu->retryButton()->isVisible(), kelmtest::peerTimeout);
            // The good answer replaces the error before the tap, since the retry sends its request
            // from there. It has two groups, so the two tiles below can only come from the second
            // load.
            world.fixture.office.on("GET", u"branch/menu"_s,
                                    FakeResponse::envelope(orderingTest::menuJson(2, {})));
            QVERIFY(kelmtest::tap(menu->retryButton()));
            QTRY_COMPARE_WITH_TIMEOUT(menu->failureText(), QString(), kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(menu->groupBand()->tiles().size(), 2, kelmtest::peerTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(popped->done, kelmtest::peerTimeout);
            // The page closes without a result, so whoever pushed it can tell a failed load from a
            // choice.
            QVERIFY(!popped->value.isValid());
            // Deletion may come later than the pop, so it is waited for on its own.
            QTRY_VERIFY_WITH_TIMEOUT(!guard, kelmtest::peerTimeout);
            QCOMPARE(world.fixture.office.requests("GET", u"branch/menu"_s).last().query,
                     "branchId=b-7&role=0");
        }
    }

    // The first load shows that it loads in place of the body; a pull at the top of the body
    // reloads in place, and the menu stays shown meanwhile; a pull on a list scrolled down
    // only scrolls it.
    void loadStateAndPull()
    {
        // Forty products in one category make the grid taller than its viewport, which the last
        // part of the test needs for scrolling.
        QJsonArray many;
        for (int i = 0; i < 40; ++i) {
            many.append(orderingTest::menuProduct(u"p%1"_s.arg(i), u"Бууз %1"_s.arg(i), u"g1"_s, u"c1"_s));
        }
        const QJsonObject full = orderingTest::menuJson(1, many);
        OrderingWorld world({.menu = full});
        QVERIFY(QTest::qWaitFor([&] { return world.fixture.showing() == MyApp::Showing::pages; }, 15000));
        kelmtest::FakeBackOffice &office = world.fixture.office;
        // Counts every menu request so far, the kiosk page's own included, so the checks below are
        // relative to a starting count. With before at 1, the push makes it 2, the first pull 3
        // and the second 4, where it stays.
        const auto loads = [&office] { return office.requests("GET", u"branch/menu"_s).size(); };
        // The kiosk's own page, made as the pages show, has loaded its menu.
        QTRY_COMPARE_WITH_TIMEOUT(loads(), 1, kelmtest::peerTimeout);
        // Lets the start-up traffic finish before the answer is changed, so that no earlier
        // request is left hanging or counted late.
        QVERIFY(office.settle());
        // An office that does not answer holds the page in its loading phase long enough to look
        // at it.
        office.on("GET", u"branch/menu"_s, FakeResponse::noAnswer());
        const qsizetype before = loads();
        auto *menu = new MenuWidget({.branchId = u"b-7"_s, .showBackButton = true},
                                    *world.fixture.provider, world.fixture.app->deviceHub());
        detached(Navigator::root()->push(menu), Navigator::root());
        QTRY_COMPARE_WITH_TIMEOUT(loads(), before + 1, kelmtest::peerTimeout);
        QCOMPARE(menu->state()->phase(), ScreenState::Phase::loading);
        // The pull has to be usable while the body shows only the loading state, as the next drag
        // starts from there.
        QVERIFY(menu->pull()->isVisible());

        // A mouse's press, drag and release, through the window as a person makes them.
        const auto pull = [](QWidget *on, int from) { return kelmtest::drag(on, QPoint(100, from), QPoint(0, 300)); };
        office.on("GET", u"branch/menu"_s, FakeResponse::envelope(full));
        // The first request is still unanswered, and the pull sends another all the same. It is
        // made on the state widget, because the grid is not shown yet.
        QVERIFY(pull(menu->state(), 20));
        QTRY_COMPARE_WITH_TIMEOUT(menu->state()->phase(), ScreenState::Phase::content, kelmtest::peerTimeout);
        QCOMPARE(loads(), before + 2);
        QTRY_COMPARE_WITH_TIMEOUT(menu->grid()->tileCount(), 40, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!menu->pull()->isRefreshing(), kelmtest::peerTimeout);

        // Attached only once the content is showing, so it records nothing but the second pull. An
        // empty spy means that the menu never gave way to the loading state during the reload.
        QSignalSpy phases(menu->state(), &ScreenState::phaseChanged);
        QVERIFY(pull(menu->grid()->viewport(), 10));
        QTRY_VERIFY_WITH_TIMEOUT(!menu->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(loads(), before + 3);
        QVERIFY(phases.isEmpty());

        QScrollBar *bar = menu->grid()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        // At the bottom of the list the same downward drag belongs to scrolling, so neither a
        // refresh nor a request may follow.
        bar->setValue(bar->maximum());
        QVERIFY(pull(menu->grid()->viewport(), 10));
        QVERIFY(!menu->pull()->isRefreshing());
        QCOMPARE(loads(), before + 3);
    }

    // g2 is the group that asks for the PIN, and g1 is the one selected at the start. A member
    // without a PIN gets g2 with no dialog; a refused or cancelled PIN leaves g1 selected.
    void pinGroup_data()
    {
        QTest::addColumn<bool>("memberHasPin");
        QTest::addColumn<QString>("answer");  // "accept", "refuse", "cancel"
        QTest::addColumn<QString>("selected");
        QTest::newRow("member without PIN") << false << QString() << u"g2"_s;
        QTest::newRow("accepted") << true << u"accept"_s << u"g2"_s;
        QTest::newRow("refused, then dismissed") << true << u"refuse"_s << u"g1"_s;
        QTest::newRow("cancelled") << true << u"cancel"_s << u"g1"_s;
    }

    void pinGroup()
    {
        QFETCH(bool, memberHasPin);
        QFETCH(QString, answer);
        QFETCH(QString, selected);
        OrderingWorld world({.menu = orderingTest::menuJson(3, screenProducts()),
                             .memberHasPin = memberHasPin});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        // The cancel row also gets an office that would accept, so there g1 can only stay because
        // the dialog was closed.
        world.setPinAccepted(answer != u"refuse"_s);
        QVERIFY(kelmtest::tap(groupTile(menu, u"g2"_s)));
        if (memberHasPin) {
            PinDialog *pin = nullptr;
            // The assignment sits inside the polled condition, so the wait ends with the pointer
            // to the dialog already in hand.
            QTRY_VERIFY_WITH_TIMEOUT((pin = qobject_cast<PinDialog *>(Navigator::root()->top())),
                                     kelmtest::peerTimeout);
            if (answer == u"cancel"_s) {
                world.closeTop();
            } else {
                // Digits are ASCII, so keyClicks will do here. No confirming key follows: the
                // fourth digit sends the PIN.
                QTest::keyClicks(pin->fields()->input(), u"1234"_s);
                if (answer == u"refuse"_s) {
                    // A refusal keeps the dialog open with its error text, so the test has to
                    // close it itself.
                    QTRY_VERIFY_WITH_TIMEOUT(!pin->errorText().isEmpty(), kelmtest::peerTimeout);
                    world.closeTop();
                }
            }
            QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<PinDialog *>(Navigator::root()->top()), kelmtest::peerTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(selectedGroup(), selected, kelmtest::peerTimeout);
        // In the rows that expect g1 the wait above passes at once, since g1 was selected all
        // along. Settling first and comparing again catches a selection that arrives late.
        kelmtest::settle();
        QCOMPARE(selectedGroup(), selected);
    }

    // Outside a kiosk the stack model offers its groups as side tabs, the fab model in the
    // speed dial; a kiosk keeps the grid whatever the style says.
    void floatingGroups_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<int>("groupModel");
        QTest::newRow("user, stack") << AppMode::user << enumIndex(MenuGroupModel::stack);
        QTest::newRow("user, fab") << AppMode::user << enumIndex(MenuGroupModel::fab);
        QTest::newRow("kiosk, fab") << AppMode::kiosk << enumIndex(MenuGroupModel::fab);
    }

    void floatingGroups()
    {
        QFETCH(AppMode, mode);
        QFETCH(int, groupModel);
        // The group model travels inside the menu's JSON as a number, which is why the column is
        // an int made by enumIndex.
        OrderingWorld world({.mode = mode, .menu = orderingTest::menuJson(3, {}, groupModel)});
        auto popped = std::make_shared<OrderingWorld::Popped>();
        MenuWidget *menu = mode == AppMode::kiosk ? world.kioskMenu() : world.push(u"b-1"_s, popped);
        QVERIFY(menu);
        if (mode == AppMode::kiosk) {
            // In a kiosk the floating widgets must not exist at all, not merely be hidden.
            QVERIFY(!menu->groupTabs() && !menu->speedDial());
            QCOMPARE(menu->groupBand()->tiles().size(), 3);
            return;
        }
        QVERIFY(!menu->groupBand());
        const QList<ProductGroup> &groups = DataProvider::current()->menu().groups;
        const qsizetype last = groups.size() - 1;
        // The tap has to move the selection away from the first group, so there must be more than
        // one. With three groups last is 2, which is g3 and not the PIN-guarded g2.
        QVERIFY(last > 0);
        if (groupModel == enumIndex(MenuGroupModel::stack)) {
            QTRY_COMPARE_WITH_TIMEOUT(menu->groupTabs()->tabs().size(), groups.size(), kelmtest::peerTimeout);
            QVERIFY(kelmtest::tap(menu->groupTabs()->tabs().at(last)));
        } else {
            GroupSpeedDial *dial = menu->speedDial();
            QTRY_VERIFY_WITH_TIMEOUT(dial->button()->isVisible(), kelmtest::peerTimeout);
            QVERIFY(kelmtest::tap(dial->button()));
            // The dial opens and closes within the tap itself, so both states are checked without
            // waiting. The entries need a wait before they can be tapped.
            QVERIFY(dial->isOpen());
            QCOMPARE(dial->entries().size(), groups.size());
            QTRY_VERIFY_WITH_TIMEOUT(dial->entries().at(last)->isVisible(), kelmtest::peerTimeout);
            QVERIFY(kelmtest::tap(dial->entries().at(last)));
            QVERIFY(!dial->isOpen());
        }
        QTRY_COMPARE_WITH_TIMEOUT(selectedGroup(), groups.at(last).id, kelmtest::peerTimeout);
    }

    // The owner's long press on a group opens that group's card templates on the business held;
    // the press selects nothing.
    void ownerLongPressOpensGroupTemplates()
    {
        OrderingWorld world({.mode = AppMode::user, .menu = orderingTest::menuJson(3, screenProducts())});
        // After the start-up, which reads the member again.
        QVERIFY(QTest::qWaitFor([&world] { return world.fixture.showing() == MyApp::Showing::pages; },
                                kelmtest::peerTimeout));
        DataProvider *provider = world.fixture.provider;
        // The member is copied, changed and set again, so the provider takes the new ownership
        // through its setter. The flag says that the member holds a business, and setMasters
        // supplies the one held.
        Member owner = provider->member();
        owner.hasMaster = true;
        provider->setMember(owner);
        auto master = std::make_shared<Master>();
        master->id = u"m-1"_s;
        provider->setMasters({master});
        MenuWidget *menu = world.push(u"b-1"_s, std::make_shared<OrderingWorld::Popped>());
        QVERIFY(menu);
        GroupTapTarget *tile = groupTile(menu, u"g3"_s);
        QVERIFY(tile);
        const QString before = selectedGroup();
        ProductSketches *sketches = nullptr;
        // The condition both ends the press and keeps the page it opened, so the group can be read
        // from it afterwards.
        QVERIFY(kelmtest::longPress(
            tile, [&] { return (sketches = qobject_cast<ProductSketches *>(Navigator::root()->top())) != nullptr; }));
        QCOMPARE(sketches->group().id, u"g3"_s);
        QCOMPARE(selectedGroup(), before);
    }

    void modeSwitchAsksThePin()
    {
        // Two roles give the member something to switch between, so the mode button is expected in
        // the app bar.
        OrderingWorld world({.roles = 2});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        auto *modes = menu->appBar()->findChild<QAbstractButton *>(u"btn-menu-mode"_s);
        QVERIFY(modes);
        QVERIFY(kelmtest::tap(modes));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PinDialog *>(Navigator::root()->top()), kelmtest::peerTimeout);
        world.closeTop();
        // Without the PIN the roles stay out of reach.
        kelmtest::settle();
        QVERIFY(Navigator::root()->top() == world.fixture.shell());
    }

    void fullScreenAction()
    {
        OrderingWorld world;
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QVERIFY(menu->appBar()->findChild<QWidget *>(u"btn-menu-maximize"_s));
    }

    // units is what ends up in the cart and selector tells whether the option selector opens. Both
    // at zero means no match or nothing typed. Бууз is p2, which has options, so it adds no unit
    // until they are chosen.
    void search_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("units");
        QTest::addColumn<bool>("selector");
        QTest::newRow("plain product") << u"цуй"_s << 1 << false;
        QTest::newRow("by code") << u"c-p3"_s << 1 << false;
        QTest::newRow("with options") << u"бууз"_s << 0 << true;
        QTest::newRow("empty") << u"   "_s << 0 << false;
        QTest::newRow("no match") << u"пицца"_s << 0 << false;
    }

    void search()
    {
        QFETCH(QString, typed);
        QFETCH(int, units);
        QFETCH(bool, selector);
        OrderingWorld world({.menu = orderingTest::menuJson(3, screenProducts()), .useSearch = true});
        // The option selector asks for the sub-products of p2; an empty list is enough for it to
        // open.
        world.fixture.office.on("GET", u"product/subproducts"_s, FakeResponse::envelope(QJsonArray()));
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->search()->isVisible(), kelmtest::peerTimeout);
        MyTextField *field = menu->search()->field();
        field->setFocus();
        typeInto(field, typed);
        // Blanks alone count as nothing typed and bring no row at all, whereas a text without a
        // match brings one row that says so.
        if (typed.trimmed().isEmpty()) {
            QVERIFY(menu->search()->suggestionTexts().isEmpty());
        } else if (units + int(selector) == 0) {
            QCOMPARE(menu->search()->suggestionTexts(), QStringList{u"Бүтээгдэхүүн олдсонгүй!"_s});
        } else {
            QCOMPARE(menu->search()->suggestionTexts().size(), 1);
        }
        // Return acts on the suggestion shown. Where there is none it must neither open a page nor
        // touch the cart.
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(bool(qobject_cast<ProductOptionSelector *>(Navigator::root()->top())),
                     selector, kelmtest::peerTimeout);
        QCOMPARE(cartUnits(), units);
    }

    void suggestionOrders()
    {
        QJsonArray products;
        for (int i = 1; i <= 7; ++i) {
            products.append(orderingTest::menuProduct(u"s%1"_s.arg(i), u"Хуушуур %1"_s.arg(i),
                                                      u"g1"_s, u"c1"_s));
        }
        OrderingWorld world({.menu = orderingTest::menuJson(2, products), .useSearch = true});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->search()->isVisible(), kelmtest::peerTimeout);
        // Capitals against a name stored mostly in small letters: the match has to ignore case for
        // Cyrillic as well. All seven products match, and the list is cut at suggestionCount.
        typeInto(menu->search()->field(), u"ХУУШ"_s);
        QCOMPARE(menu->search()->suggestionTexts().size(), MenuSearch::suggestionCount);
        // The index counts from zero, so 2 is the third row. Getting s3 shows that the suggestions
        // keep the menu's order.
        menu->search()->chooseSuggestion(2);
        QCOMPARE(DataProvider::current()->saleItems().size(), 1);
        QCOMPARE(DataProvider::current()->saleItems().first().productId, u"s3"_s);
    }

    // Staggered tiles fill their row on every window: the span's share of a 120-wide row,
    // rounded to whole tiles, with 8 between tiles and at both edges.
    void tilesFillTheRow_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<double>("tileWidth");
        QTest::newRow("kiosk 1080x1920") << QSize(1080, 1920) << 5 << (1072 / 5.0 - 8);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 9 << (1912 / 9.0 - 8);
        QTest::newRow("1366x768") << QSize(1366, 768) << 6 << (1358 / 6.0 - 8);
        QTest::newRow("1280x800") << QSize(1280, 800) << 6 << (1272 / 6.0 - 8);
        QTest::newRow("1000x700") << QSize(1000, 700) << 5 << (992 / 5.0 - 8);
    }

    void tilesFillTheRow()
    {
        QFETCH(QSize, window);
        QFETCH(int, perRow);
        QFETCH(double, tileWidth);
        QJsonArray products;
        // Ten products are one more than the widest row here holds, so the first row is full in
        // every case and a second one begins.
        for (int i = 1; i <= 10; ++i) {
            products.append(orderingTest::menuProduct(u"r%1"_s.arg(i), u"Бууз %1"_s.arg(i), u"g1"_s, u"c1"_s));
        }
        OrderingWorld world({.menu = orderingTest::menuJson(3, products)});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        world.fixture.window->resize(window);
        ProductGrid *grid = menu->grid();
        // The viewport must have taken the new width before a tile is measured, or the sizes would
        // belong to the old window.
        QTRY_VERIFY_WITH_TIMEOUT(grid->tileCount() == 10 && grid->viewport()->width() == window.width(),
                                 kelmtest::peerTimeout);
        // Tile widths are fractional, so both sides are compared in hundredths of a pixel: 206.4
        // becomes 20640.
        QTRY_COMPARE_WITH_TIMEOUT(qRound(grid->tileRect(0).width() * 100), qRound(tileWidth * 100),
                                  kelmtest::peerTimeout);
        int inFirstRow = 0;
        // Tiles share a row as long as their tops are equal; the bound on the count stops the loop
        // should they all fit in one row.
        while (inFirstRow < grid->tileCount() && grid->tileRect(inFirstRow).top() == grid->tileRect(0).top()) {
            ++inFirstRow;
        }
        QCOMPARE(inFirstRow, perRow);
        // The last tile of the row ends at the right edge's spacing.
        QCOMPARE(qRound(grid->tileRect(perRow - 1).right()), window.width() - 8);
    }

    // Beside the side column the categories float over the products: they leave as the list
    // scrolls down and come back at once when it scrolls up, wherever it is.
    void sideLayoutCategoriesFloat()
    {
        QJsonArray products;
        for (int i = 1; i <= 80; ++i) {
            products.append(orderingTest::menuProduct(u"f%1"_s.arg(i), u"Бууз %1"_s.arg(i), u"g1"_s, u"c1"_s));
        }
        OrderingWorld world({.menu = orderingTest::menuJson(3, products)});
        world.fixture.window->resize(1080, 1920);
        // Set before the page is made, which then puts its groups in a side column.
        Device::saveVertical(true);
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QTRY_VERIFY_WITH_TIMEOUT(menu->groupColumn() && menu->grid()->tileCount() == 80, kelmtest::peerTimeout);
        ProductGrid *grid = menu->grid();
        CategoryBar *bar = menu->categoryBar();
        QTRY_VERIFY_WITH_TIMEOUT(bar->isVisible(), kelmtest::peerTimeout);
        const int height = bar->height();
        const int top = grid->viewport()->y();
        QCOMPARE(bar->y(), top);
        // The first row starts under the bar, not behind it.
        QVERIFY(grid->tileRect(0).top() >= height);

        QScrollBar *scroll = grid->verticalScrollBar();
        // The list must reach well past 300, or setValue would be cut short and the positions
        // below would mean nothing. The message carries the geometry for when it does not.
        QVERIFY2(scroll->maximum() > 400, qPrintable(u"max %1 grid %2x%3 last %4"_s.arg(scroll->maximum()).arg(grid->width()).arg(grid->height()).arg(grid->tileRect(79).bottom())));
        scroll->setValue(300);
        // Scrolling down by 300 moves the bar up by its own height and no further, so it rests
        // just above the viewport.
        QCOMPARE(bar->y(), top - height);
        // The bar is moved out of sight and not hidden, so its visible region is checked instead
        // of isVisible().
        QVERIFY(bar->visibleRegion().isEmpty());
        scroll->setValue(280);
        // The bar follows an upward scroll pixel by pixel: from 300 to 280 it comes down 20.
        QCOMPARE(bar->y(), top - height + 20);
        scroll->setValue(200);
        // Another 80 up makes 100 in all, enough for the whole bar, which stops at the top of the
        // viewport although the list is still at 200.
        QCOMPARE(bar->y(), top);
        Device::saveVertical(false);
    }

    void pickupTakesAway()
    {
        OrderingWorld world({.menu = orderingTest::menuJson(3, screenProducts())});
        MenuWidget *menu = world.kioskMenu();
        QVERIFY(menu);
        QVERIFY(!menu->grid()->product(0).toTake);
        Utils::setSelectedOrderType(OrderType::pickup);
        // Leaving the category and coming back fills the grid anew, and the products then take on
        // the order type set above.
        QVERIFY(kelmtest::tap(menu->categoryBar()->chips().at(1)));
        QVERIFY(kelmtest::tap(menu->categoryBar()->chips().at(0)));
        QTRY_COMPARE_WITH_TIMEOUT(menu->grid()->tileCount(), 2, kelmtest::peerTimeout);
        for (int i = 0; i < menu->grid()->tileCount(); ++i) {
            QVERIFY(menu->grid()->product(i).toTake);
        }
    }

    // Pickup and vip are kept as selected, while delivery and no selection both become restaurant.
    void kioskOrderType_data()
    {
        QTest::addColumn<OrderType>("selected");
        QTest::addColumn<OrderType>("building");
        QTest::newRow("pickup") << OrderType::pickup << OrderType::pickup;
        QTest::newRow("vip") << OrderType::vip << OrderType::vip;
        QTest::newRow("delivery") << OrderType::delivery << OrderType::restaurant;
        QTest::newRow("none") << OrderType::none << OrderType::restaurant;
    }

    void kioskOrderType()
    {
        QFETCH(OrderType, selected);
        QFETCH(OrderType, building);
        OrderingWorld world;
        QVERIFY(world.kioskMenu());
        // Set after the kiosk's own page exists, so that only the page built on the next line can
        // act on it.
        Utils::setSelectedOrderType(selected);
        // Building the page is enough to settle the order type, so it is deleted at once without
        // being pushed or shown.
        delete new MenuWidget({}, *world.fixture.provider, world.fixture.app->deviceHub());
        QCOMPARE(Utils::orderType(), building);
    }
};

KELM_TEST(TestMenuScreen)
#include "tst_menuScreen.moc"
