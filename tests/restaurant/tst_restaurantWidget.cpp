// The restaurant page as an owner uses it: what it offers by the number of branches, the
// review state's chip and its cancel, sending for review and withdrawing (and what the page
// keeps when the answer carries no record), renaming, and deleting with the password.

#include "branchSteps.h"
#include "components/appBars/restaurantsAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "kit/kitTestSupport.h"
#include "localize/lang.h"
#include "ownerWorld.h"
#include "core/theme.h"
#include "providers/dataProvider.h"
#include "providers/themeChanger.h"
#include "support/cardTap.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menuSettings/lookScreens.h"
#include "widgets/menuSettings/menuSettings.h"
#include "widgets/products/products.h"
#include "widgets/products/productsHub.h"
#include "widgets/restaurant/restaurantWidget.h"

#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace Qt::StringLiterals;
using restauranttest::closeInfo;
using restauranttest::topSays;
using kelmtest::FakeResponse;
using restauranttest::OwnerWorld;
using restauranttest::closeInfo;
using restauranttest::storedBranch;
using restauranttest::topSays;

namespace {

// Ids and names count from 1, so branchesOf(2) gives "b-1" and "b-2", and branchesOf(0) skips the
// loop and gives an empty array: a business without branches.
QJsonArray branchesOf(int count)
{
    QJsonArray branches;
    for (int i = 1; i <= count; ++i) {
        branches.append(storedBranch(u"b-%1"_s.arg(i), u"Салбар %1"_s.arg(i)));
    }
    return branches;
}

// The stored business "m-1" with `key` set to `value`.
void storeMasterValue(OwnerWorld &world, const QString &key, const QJsonValue &value)
{
    // JSON arrays and objects are values, so the edit is made on copies and has to be put back
    // twice: the object into the array, then the array into the store. The store must already hold
    // a business, as the first one is taken unchecked. An existing key is overwritten.
    QJsonArray masters = world.owners.masters();
    QJsonObject master = masters.at(0).toObject();
    master.insert(key, value);
    masters.replace(0, master);
    world.owners.setMasters(masters);
}

// The page pushed, once its first load has come back.
RestaurantWidget *openPage(OwnerWorld &world)
{
    auto *page = new RestaurantWidget(*world.provider);
    kittest::watch(world.navigator->push(page));
    // Both halves of the condition are needed. Before the load starts the page is not refreshing
    // either, so the recorded request shows that the load began and the refresh area that it
    // ended.
    const bool loaded = QTest::qWaitFor(
        [&] { return !world.office.requests("GET", u"masters"_s).isEmpty() && !page->refreshArea()->isRefreshing(); },
        kelmtest::peerTimeout);
    // Null after a time-out; callers check the pointer before they use the page.
    return loaded ? page : nullptr;
}

// The page of the stored business in the review state `status`, with a status note.
RestaurantWidget *openWithStatus(OwnerWorld &world, int status)
{
    // Both values are stored before the page opens, because its first load is what brings them to
    // the screen.
    storeMasterValue(world, u"status"_s, status);
    storeMasterValue(world, u"statusNote"_s, u"Бичиг баримт дутуу"_s);
    return openPage(world);
}

// The entries the page shows, top to bottom, by key.
QStringList shownEntries(RestaurantWidget *page)
{
    QStringList keys;
    QList<QWidget *> entries;
    // findChildren follows the object tree, which need not be the order on the screen, hence the
    // sort by position below.
    for (QWidget *widget : page->findChildren<QWidget *>()) {
        // The status chip, its note, the cancel button and the branch count carry the same name
        // prefix. The type check narrows the search to tiles and next buttons, and isVisible drops
        // an entry that is hidden itself or sits in a hidden parent.
        if (widget->objectName().startsWith(u"restaurant-"_s)
            && (qobject_cast<DefaultTile *>(widget) || qobject_cast<NextButton *>(widget)) && widget->isVisible()) {
            entries << widget;
        }
    }
    // A widget's own y is relative to its parent, so entries from different containers are
    // compared only after mapping their top left corners to the page.
    std::sort(entries.begin(), entries.end(), [page](QWidget *a, QWidget *b) {
        return a->mapTo(page, QPoint()).y() < b->mapTo(page, QPoint()).y();
    });
    for (QWidget *entry : entries) {
        // The prefix is 11 characters long, so "restaurant-products" becomes "products", the form
        // in which the tests list the entries.
        keys << entry->objectName().mid(int(qstrlen("restaurant-")));
    }
    return keys;
}

}  // namespace

// Drives the restaurant page through its widgets and checks both sides of each step: what the page
// or the provider then holds, and what the back office was sent or stores. Every test builds its
// own OwnerWorld, so stored values, passwords and recorded requests do not carry over. Store
// values and canned answers are set before openPage, which returns after the first load. Later
// results arrive through the event loop, so they are waited for with the QTRY macros, and a dialog
// or sheet must be on top before it is answered.
class TestRestaurantWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesFollowTheBranches_data()
    {
        QTest::addColumn<int>("branches");
        QTest::addColumn<QStringList>("entries");
        // The expected lists are put together in screen order: one branch entry, the two that do
        // not depend on branches, those that need a branch, and the closing three. With no branch
        // the first entry is "create_branch" and the middle group is left out; a second branch
        // adds no entry.
        const QStringList always{u"manager_permission"_s, u"products"_s};
        const QStringList end{u"bank_settings"_s, u"vat_settings"_s, u"delete"_s};
        const QStringList withBranch{u"device"_s, u"inventory"_s, u"loyalty"_s, u"create_qr_code"_s,
                                     u"menu_settings"_s};
        QTest::newRow("none") << 0 << QStringList{u"create_branch"_s} + always + end;
        QTest::newRow("one") << 1 << QStringList{u"branches"_s} + always + withBranch + end;
        QTest::newRow("two") << 2 << QStringList{u"branches"_s} + always + withBranch + end;
    }

    void entriesFollowTheBranches()
    {
        QFETCH(int, branches);
        QFETCH(QStringList, entries);
        OwnerWorld world(branchesOf(branches));
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        // Comparing the whole list catches a missing entry, an extra one and a wrong order alike.
        QCOMPARE(shownEntries(page), entries);
        if (branches > 0) {
            QCOMPARE(page->findChild<MyText *>(u"restaurant-branch-count"_s)->text(), QString::number(branches));
        }
        // The bank entry names the account the business has.
        QCOMPARE(page->findChild<DefaultTile *>(u"restaurant-bank_settings"_s)->subTitleText()->text(),
                 u"Хаан банк (5001234567)"_s);
    }

    // The products entry opens the product list, or the hub beside the option links when the
    // business sells options.
    void productsEntryOpensTheListOrTheHub_data()
    {
        QTest::addColumn<bool>("hasSubProduct");
        QTest::newRow("list") << false;
        QTest::newRow("hub") << true;
    }

    void productsEntryOpensTheListOrTheHub()
    {
        QFETCH(bool, hasSubProduct);
        OwnerWorld world(branchesOf(1));
        // The flag is part of the stored business, so it has to be there before the page loads it.
        storeMasterValue(world, u"hasSubProduct"_s, hasSubProduct);
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        QVERIFY(kelmtest::tap(page->findChild<QWidget *>(u"restaurant-products"_s)));
        // Once another page is on top, the two casts below are checked as opposites. With
        // hasSubProduct false the page must be a Products and not a ProductsHub; any third kind of
        // page would fail one of the checks.
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != page, kelmtest::peerTimeout);
        QCOMPARE(bool(qobject_cast<ProductsHub *>(world.navigator->top())), hasSubProduct);
        QCOMPARE(bool(qobject_cast<Products *>(world.navigator->top())), !hasSubProduct);
    }

    void chipAndCancelFollowTheStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("chipTaps");
        QTest::addColumn<bool>("cancelShown");
        // The numbers are cast to MasterStatus in the test. The chip can be tapped in state 0
        // alone, cancelling is offered in 1, 2 and 3, and state 4 offers neither.
        QTest::newRow("addForReview") << 0 << true << false;
        QTest::newRow("pending") << 1 << false << true;
        QTest::newRow("inReview") << 2 << false << true;
        QTest::newRow("rejected") << 3 << false << true;
        QTest::newRow("readyForSale") << 4 << false << false;
    }

    void chipAndCancelFollowTheStatus()
    {
        QFETCH(int, status);
        QFETCH(bool, chipTaps);
        QFETCH(bool, cancelShown);
        OwnerWorld world(branchesOf(1));
        RestaurantWidget *page = openWithStatus(world, status);
        QVERIFY(page);
        auto *chip = page->findChild<Button *>(u"restaurant-status"_s);
        // The expected words come from the same language lookup, by the name of the enum value, so
        // the check does not depend on which language is set.
        QCOMPARE(chip->titleText()->text(), Lang::get(enumName(static_cast<MasterStatus>(status))));
        QCOMPARE(chip->isEnabled(), chipTaps);
        QCOMPARE(page->findChild<MyIconButton *>(u"restaurant-cancel-review"_s)->isVisible(), cancelShown);
        QCOMPARE(page->findChild<MyText *>(u"restaurant-status-note"_s)->text(), u"Бичиг баримт дутуу"_s);
        // A tap where the chip cannot send asks nothing.
        if (!chipTaps) {
            QVERIFY(kelmtest::tap(chip));
            QVERIFY(!kelmtest::topQuestion(*world.navigator));
        }
    }

    // A switch of theme with the page open restyles the chip and its note: the states drawn in
    // the theme's outline took the dark theme's white onto the light page.
    void chipFollowsALiveThemeSwitch_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("addForReview") << 0;
        QTest::newRow("readyForSale") << 4;
    }
    void chipFollowsALiveThemeSwitch()
    {
        QFETCH(int, status);
        ThemeChanger changer;
        changer.setThemeMode(ThemeMode::dark);
        // The theme is one object shared by the whole process, so following this test's changer
        // affects whatever is drawn until it is undone.
        Theme::instance().follow(&changer);
        // Runs on each way out, a failed check included. It is declared after the changer and
        // therefore runs before the changer is destroyed, so the theme is not left following a
        // dead object.
        const auto lightAgain = qScopeGuard([] { Theme::instance().follow(nullptr); });
        OwnerWorld world(branchesOf(1));
        RestaurantWidget *page = openWithStatus(world, status);
        QVERIFY(page);
        auto *chip = page->findChild<Button *>(u"restaurant-status"_s);
        auto *note = page->findChild<MyText *>(u"restaurant-status-note"_s);
        // Establishes that the page was really drawn dark first; otherwise the switch to light
        // below would prove nothing.
        QCOMPARE(chip->titleText()->textColor(), QColor(Qt::white));
        // Light comes first because the page opened in dark, so both passes are real changes, one
        // in each direction. The same chip and note are kept throughout, and the page is not
        // opened again.
        for (const ThemeMode mode : {ThemeMode::light, ThemeMode::dark}) {
            changer.setThemeMode(mode);
            // Read again after each switch, since the outline colour belongs to the current theme.
            // The chip's fill is this colour at 12 percent opacity, while its words and the note
            // take it in full.
            const QColor outline = Theme::colors().outline;
            QColor tint = outline;
            tint.setAlphaF(0.12);
            QCOMPARE(chip->titleText()->textColor(), outline);
            QCOMPARE(chip->fillColor(), tint);
            QCOMPARE(note->textColor(), outline);
        }
    }

    // The page takes the state of the record the back office answers; an answer without a
    // record keeps the state asked for.
    void reviewIsSentAndWithdrawn_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("answerHasRecord");
        QTest::addColumn<int>("sentStatus");
        QTest::addColumn<int>("shownStatus");
        // Sending goes from 0 to 1. Withdrawing goes back to 0, tried once from 3 and once from 2.
        QTest::newRow("send, record") << 0 << true << 1 << 1;
        QTest::newRow("send, no record") << 0 << false << 1 << 1;
        QTest::newRow("withdraw, record") << 3 << true << 0 << 0;
        QTest::newRow("withdraw, no record") << 2 << false << 0 << 0;
    }

    void reviewIsSentAndWithdrawn()
    {
        QFETCH(int, stored);
        QFETCH(bool, answerHasRecord);
        QFETCH(int, sentStatus);
        QFETCH(int, shownStatus);
        OwnerWorld world(branchesOf(1));
        storeMasterValue(world, u"status"_s, stored);
        // The canned answer must be in place before the control is tapped. It reports success but
        // holds no record, so the page has only the requested state to go by.
        if (!answerHasRecord) {
            world.office.on("PUT", u"master"_s, FakeResponse::envelope());
        }
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        // The chip sends and the cancel button withdraws. The cast gives both branches of the
        // conditional one type, as the two widget pointers do not convert to each other.
        QWidget *control = stored == 0 ? static_cast<QWidget *>(page->findChild<Button *>(u"restaurant-status"_s))
                                       : page->findChild<MyIconButton *>(u"restaurant-cancel-review"_s);
        QVERIFY(kelmtest::tap(control));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        // In the question about withdrawing, the button that goes ahead is the one keyed "cancel";
        // in the question about sending it is "yes".
        QVERIFY(kelmtest::answerQuestion(*world.navigator, stored == 0 ? u"yes"_s : u"cancel"_s));
        QTRY_COMPARE_WITH_TIMEOUT(page->master()->status, static_cast<MasterStatus>(shownStatus), kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = world.office.requests("PUT", u"master"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(QString::fromUtf8(sent.first().query), u"field=status"_s);
        // Compared byte for byte, so the body may hold the id and the new state and nothing more.
        // For a sent status of 1 it is {"id":"m-1","status":1}.
        QCOMPARE(sent.first().body, u"{\"id\":\"m-1\",\"status\":%1}"_s.arg(sentStatus).toUtf8());
        QCOMPARE(page->findChild<Button *>(u"restaurant-status"_s)->titleText()->text(),
                 Lang::get(enumName(static_cast<MasterStatus>(shownStatus))));
    }

    // A refused request changes nothing on the page; "no" sends nothing.
    void reviewRefusedOrDeclined()
    {
        OwnerWorld world(branchesOf(1));
        storeMasterValue(world, u"status"_s, 0);
        world.office.on("PUT", u"master"_s, FakeResponse::error(u"Хүсэлт илгээх боломжгүй"_s));
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        auto *chip = page->findChild<Button *>(u"restaurant-status"_s);
        QVERIFY(kelmtest::tap(chip));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"no"_s));
        // The declined question has to be gone before the chip is tapped again, or the next wait
        // would be met by the old question instead of a new one.
        QTRY_VERIFY_WITH_TIMEOUT(!kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(world.office.requests("PUT", u"master"_s).isEmpty());
        QVERIFY(kelmtest::tap(chip));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"yes"_s));
        QTRY_VERIFY_WITH_TIMEOUT(topSays(*world.navigator, u"Хүсэлт илгээх боломжгүй"_s), kelmtest::peerTimeout);
        // The count covers the whole test: the declined question added nothing and the confirmed
        // one sent a single request, with no retry after the refusal.
        QCOMPARE(world.office.requests("PUT", u"master"_s).size(), 1);
        QCOMPARE(page->master()->status, MasterStatus::addForReview);
        // The chip must be usable again after the refusal, so that the owner can send once more.
        QVERIFY(chip->isEnabled());
    }

    void renameSendsTheTypedName()
    {
        OwnerWorld world(branchesOf(1));
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        QVERIFY(kelmtest::tap(page->findChild<RestaurantsAppBar *>()->titleText()));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        // In a query, a bare "&" would start another parameter and a bare "#" would end the query,
        // so a name holding both shows whether it is encoded on the way out.
        QVERIFY(restauranttest::saveSheet(*world.navigator, {u"Хангай & Гэр #2"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(page->master()->name, u"Хангай & Гэр #2"_s, kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> sent = world.office.requests("PUT", u"master/name"_s);
        QCOMPARE(sent.size(), 1);
        // The name stays one value of the query, whatever it holds.
        QCOMPARE(world.owners.master(u"m-1"_s)[u"name"_s].toString(), u"Хангай & Гэр #2"_s);
        // The bar shows the name in capitals, while the record and the store keep it as typed.
        QCOMPARE(page->findChild<RestaurantsAppBar *>()->titleText()->text(), u"ХАНГАЙ & ГЭР #2"_s);
    }

    void deleteTakesThePassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("wrong password") << u"wrong"_s << false;
        // The space and the "&" make the right password one that arrives whole only if it is
        // encoded.
        QTest::newRow("right password") << u"Secret 1&x"_s << true;
    }

    void deleteTakesThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, deleted);
        OwnerWorld world(branchesOf(1));
        QJsonArray masters = world.owners.masters();
        // A second business is added so that one remains after the deletion; the case of the last
        // one is tested separately below.
        masters.append(businessJsonCopy(masters.at(0).toObject(), u"m-2"_s));
        world.owners.setMasters(masters);
        world.owners.setPassword(u"Secret 1&x"_s);
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        QVERIFY(restauranttest::tapRow(page, u"restaurant-delete"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        auto *field = restauranttest::topSheet(*world.navigator)->findChild<MyTextField *>(u"delete-master-password"_s);
        QVERIFY(field);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(restauranttest::saveSheet(*world.navigator, {typed}));
        // The request goes out for a wrong password too: it is the back office that refuses it,
        // not the sheet.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("DELETE", u"master/delete"_s).size(), 1, kelmtest::peerTimeout);
        if (!deleted) {
            QTRY_VERIFY_WITH_TIMEOUT(topSays(*world.navigator, u"Нууц үг буруу байна."_s), kelmtest::peerTimeout);
            QCOMPARE(world.provider->masters().size(), 2);
            QCOMPARE(page->master()->id, u"m-1"_s);
            return;
        }
        // If the wait fails, the class name of whatever is on top instead is printed.
        QTRY_VERIFY2_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator),
                                  world.navigator->top()->metaObject()->className(), kelmtest::peerTimeout);
        // The deleted business has left the provider's list while the message is still open; the
        // reload comes only after the message is closed.
        QCOMPARE(world.provider->masters().size(), 1);
        // Counted before the message is closed, so that the reload shows as exactly one more
        // request.
        const int loads = int(world.office.requests("GET", u"masters"_s).size());
        QVERIFY(closeInfo(*world.navigator));
        // The page reloads, and shows the business that is left.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"masters"_s).size(), loads + 1, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->master()->id, u"m-2"_s, kelmtest::peerTimeout);
    }

    // Deleting the last business takes the owner home: the page closes under the flow, which
    // still tells the owner and touches nothing of it.
    void deletingTheLastBusinessClosesThePage()
    {
        OwnerWorld world(branchesOf(1));
        world.owners.setPassword(u"pw"_s);
        // A QPointer turns null when the page is destroyed, which is how the test sees the page go
        // without touching freed memory.
        QPointer<RestaurantWidget> page = openPage(world);
        QVERIFY(page);
        QSignalSpy last(world.provider, &DataProvider::lastMasterDeleted);
        // The test plays the part of the app here and closes the page as soon as the signal comes,
        // while the delete flow started from that page is still running. The lambda holds a copy
        // of the QPointer, not a bare pointer.
        QObject::connect(world.provider, &DataProvider::lastMasterDeleted, world.navigator,
                         [&world, page] { world.navigator->close(page); });
        QVERIFY(restauranttest::tapRow(page, u"restaurant-delete"_s));
        QTRY_VERIFY_WITH_TIMEOUT(restauranttest::topSheet(*world.navigator), kelmtest::peerTimeout);
        QVERIFY(restauranttest::saveSheet(*world.navigator, {u"pw"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(last.size(), 1, kelmtest::peerTimeout);
        // The page must be gone before the message is looked for, which shows that the message
        // does not depend on the page being alive.
        QTRY_VERIFY_WITH_TIMEOUT(page.isNull(), kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        const int loads = int(world.office.requests("GET", u"masters"_s).size());
        QVERIFY(closeInfo(*world.navigator));
        QTRY_VERIFY_WITH_TIMEOUT(!kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        // Unlike the deletion with a business left, closing the message loads nothing, as there is
        // no page to reload.
        QCOMPARE(world.office.requests("GET", u"masters"_s).size(), loads);
    }

private:
    // Takes the object by value, so the caller's business stays as it was. The copy gets its own
    // id and name, is not the default one and has no branches. The helper stands outside the slots
    // sections because Qt Test runs private slots as tests.
    static QJsonObject businessJsonCopy(QJsonObject master, const QString &id)
    {
        master.insert(u"id"_s, id);
        master.insert(u"name"_s, u"Говь кофе"_s);
        master.insert(u"isDefault"_s, false);
        master.insert(u"branches"_s, QJsonArray());
        return master;
    }

private Q_SLOTS:
    void menuSettingsEditTheHeldBusiness()
    {
        OwnerWorld world(branchesOf(1));
        RestaurantWidget *page = openPage(world);
        QVERIFY(page);
        QVERIFY(restauranttest::tapRow(page, u"restaurant-menu_settings"_s));
        MenuSettings *hub = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((hub = qobject_cast<MenuSettings *>(world.navigator->top())), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tapCard(hub->row(u"padding"_s)));
        MenuPaddingSettings *padding = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((padding = qobject_cast<MenuPaddingSettings *>(world.navigator->top())),
                                 kelmtest::peerTimeout);
        auto *slider = padding->findChild<QSlider *>(u"groupPadding"_s);
        // Pressing, moving and releasing follow the course of a real drag, so the page gets the
        // release as well as the change of position.
        slider->setSliderDown(true);
        slider->setSliderPosition(6);
        slider->setSliderDown(false);
        // The business the app holds is the one edited, and the store keeps the value.
        QCOMPARE(world.provider->defaultMaster()->groupPadding, 14.0);
        QTRY_COMPARE_WITH_TIMEOUT(world.owners.master(u"m-1"_s)[u"groupPadding"_s].toDouble(), 14.0,
                                  kelmtest::peerTimeout);
    }
};

KELM_TEST(TestRestaurantWidget)
#include "tst_restaurantWidget.moc"
