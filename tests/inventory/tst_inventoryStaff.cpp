// The inventory's branches and people, by touch against the fake service and the main office:
// which main-app branches and staff are offered for registration, bulk registration and what
// stays ticked, the people picker of a branch, the employee sheet, deleting a branch (and
// choosing another), and what a person without the administrator's right gets.

#include "components/buttons/button.h"
#include "components/buttons/nextButton.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/modalAppBar.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/myText.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventoryWorld.h"
#include "lostCreate.h"
#include "localize/lang.h"
#include "models/master.h"
#include "support/arrivals.h"
#include "support/cardTap.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/inventory/screens/branchPage.h"
#include "widgets/inventory/screens/employeesPage.h"
#include "widgets/inventory/screens/inventoryHomePage.h"
#include "widgets/inventory/screens/productsPage.h"
#include "providers/dataProvider.h"
#include "components/lists/cardDelegate.h"
#include "widgets/inventory/shared/pageControllerItem.h"
#include "widgets/inventory/shared/textFormField.h"
#include "widgets/inventory/widgets/addAndDeleteButton.h"
#include "widgets/inventory/widgets/customDropDownWidget.h"
#include "widgets/inventory/widgets/iEmployeeModal.h"
#include "widgets/inventory/widgets/inventoryRows.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QSignalSpy>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::peerTimeout;

namespace {

// Used both as the default id of business() and as the masterId in mainBranch() and staffJson(),
// so the records the main office answers belong to the business the page is opened for.
constexpr auto staffMainId = "main-7";
// Stands for a code that is absent, as opposed to an empty one. QString's == treats a null and an
// empty string as equal, so the data rows need a visible marker to tell the two apart.
const QString noCode = u"<none>"_s;

// Starts from the shared branch JSON and overwrites the fields the tests depend on. An empty code
// stays an empty string here, which the "no code" row of registerBranches() needs; noCode alone
// becomes null.
QJsonObject mainBranch(const QString &id, const QString &name, const QString &code)
{
    QJsonObject branch = kelmtest::branchJson(id, true);
    branch.insert(u"name"_s, name);
    // A default QJsonValue is JSON null, so the key "code" stays in the object with no value
    // instead of being left out.
    branch.insert(u"code"_s, code == noCode ? QJsonValue() : QJsonValue(code));
    branch.insert(u"masterId"_s, QString::fromLatin1(staffMainId));
    return branch;
}

// The last name is the same for each person and regNo is empty, so a test that sees just the first
// name in a request or a title knows the last name was not joined to it.
QJsonObject staffJson(const QString &id, const QString &firstName, const QString &phone)
{
    return QJsonObject{{u"id"_s, id},           {u"firstName"_s, firstName}, {u"lastName"_s, u"Овог"_s},
                       {u"phone"_s, phone},     {u"regNo"_s, u""_s},         {u"masterId"_s, QString::fromLatin1(staffMainId)}};
}

// Answers an empty string while no snack bar exists, so it can be polled by QTRY_COMPARE before
// the toast has appeared. The search covers the window's whole widget tree and takes the first bar
// found.
QString staffSnack(QWidget *window)
{
    const SnackBar *bar = window->findChild<SnackBar *>();
    return bar ? bar->text() : QString();
}

// Letters outside Latin-1 as a keyboard sends them (QTest::keyClicks takes Latin-1 only).
void typeStaffText(QWidget *widget, const QString &text)
{
    // Sends one press and release for each QChar, with the letter carried by the event's text and
    // the key left unknown. This suits Cyrillic, where a letter is one QChar; a character outside
    // the basic plane would arrive as two halves.
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// The row's part: its end (a delete or check mark) or the whole row.
void tapStaffRow(IconRowsView *view, int row, bool atTheEnd = false)
{
    // visualRect() answers in the viewport's coordinates, which is why the tap goes to the
    // viewport and not to the view.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    // The end is 24 pixels inside the right edge: a row whose right() is 1000 is tapped at x =
    // 976. Moving the mark in the delegate further than that makes these taps hit the row itself.
    const QPoint at = atTheEnd ? QPoint(rect.right() - 24, rect.center().y()) : rect.center();
    // On failure QVERIFY marks the test failed and returns from this helper alone; the calling
    // test goes on to its next line.
    QVERIFY(kelmtest::tap(view->viewport(), at));
}

}  // namespace

// The fixtures live for the whole run, while init() gives each test function and each data row a
// fresh service, window, provider and sign-in. A test first sets what the main office answers and
// seeds the service, then opens a page, taps it, and checks three places: the page's own lists,
// the requests that arrived, and what the service holds. Answers must be set before the page is
// opened, because the page asks for its lists on opening.
class TestInventoryStaff : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    // start() is handed world, so this member is declared after it and is destroyed first.
    kelmtest::InventoryWorld inventory;
    // Set anew by init() and good until cleanup() closes the window; pages take it by reference,
    // so they must be opened between the two.
    InventoryProvider *provider = nullptr;

    // Goes through inventory.service on each call because reseed() puts a new service there. A
    // reference kept from one test must not be used in the next.
    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }
    QWidget *window() const { return world.window.get(); }
    Navigator &navigator() const { return *world.navigator; }
    // Built from the seeded id and code at each call, so it follows what the fixture holds at that
    // moment.
    IMaster master() const { return IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}}; }

    // Each call makes a new object, so two pages opened in one test do not share their business.
    // Passing an empty id gives the case emptyMainIdSendsNothing() needs.
    std::shared_ptr<Master> business(const QString &id = QString::fromLatin1(staffMainId))
    {
        auto main = std::make_shared<Master>();
        main->id = id;
        main->code = QString::fromLatin1(inventory.code);
        main->name = u"Demo"_s;
        return main;
    }

    template <typename Page>
    Page *openPage(Page *page)
    {
        // The push is not awaited: it is handed to detached() and the page is returned at once,
        // still loading. Callers therefore have to wait for the phase or the list they need before
        // they check anything.
        detached(navigator().push(page), &navigator());
        return page;
    }

    // Waits for loading to end, whichever way it ends: an error page passes as well as one with
    // content, and nonAdminIsRefused() relies on that. Tests that need content have to check the
    // phase themselves.
    BranchPage *openBranches()
    {
        auto *page = openPage(new BranchPage(master(), business(), *provider));
        // The QTRY macros leave with a bare return on failure, which does not compile in a
        // function that returns a pointer. The void lambda takes that return; after a timeout the
        // page is still handed back, with the test already marked as failed.
        [page] { QTRY_VERIFY_WITH_TIMEOUT(page->state()->phase() != ScreenState::Phase::loading, peerTimeout); }();
        return page;
    }

    // Unlike openBranches() this does not wait, so each caller waits for its own outcome: content,
    // a certain number of employees, or the error phase.
    EmployeesPage *openEmployees(const std::shared_ptr<Master> &main)
    {
        auto *page = openPage(new EmployeesPage(master(), false, {}, main));
        return page;
    }

    // Opens the branch's card and taps one of its two buttons.
    void tapCardButton(BranchPage *page, const QString &branchId, bool add)
    {
        // The card has to be opened before its buttons are looked up and tapped. A failed check
        // here ends the helper and not the calling test, whose next wait then runs into its
        // timeout.
        DefaultTileGrouped *card = kelmtest::openCard(page->registeredView(), branchId);
        QVERIFY(card);
        auto *buttons = card->findChild<AddAndDeleteButton *>();
        QVERIFY(buttons);
        QVERIFY(kelmtest::tap(add ? buttons->addButton() : buttons->deleteButton()));
    }

    // Picks the first unregistered row and registers it with the answer lost (`how`); a late
    // answer is registered again. Registered, as the list read again shows, the row leaves the
    // selection, and one registration reached the service.
    template <typename Page>
    void registerFirstUnanswered(Page *page, const QString &route, kelmtest::LostAnswer how)
    {
        // Page 1 holds the unregistered rows; the register button acts on the ticks made there.
        page->pages()->setCurrent(1);
        tapStaffRow(page->unregisteredView(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(page->selection().size(), 1, peerTimeout);
        // Kept as a lambda because the same tap is made twice when the answer is late: once inside
        // loseCreate() and once below.
        const auto save = [page] { return kelmtest::tap(page->addButton()); };

        // The first route is the one that creates and the second the list read again afterwards.
        // Here one path serves both, unlike the sheet, which posts to "employee" and reads
        // "employees".
        QVERIFY(kelmtest::loseCreate(service(), route, route, save, how));
        // After a late answer the tick must still be there, otherwise the second tap would have
        // nothing to register.
        if (how == kelmtest::LostAnswer::late) {
            QCOMPARE(page->selection().size(), 1);
            QVERIFY(save());
        }

        QTRY_VERIFY_WITH_TIMEOUT(page->selection().isEmpty(), peerTimeout);
        // In the late case the button was tapped twice, yet one POST may have arrived: the second
        // tap has to find the record that exists. A count of 2 would mean a duplicate was asked
        // for.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", route, 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // world must be ready before inventory starts, since start() builds on it. Both run once
        // for the whole class; what must be fresh for each test belongs in init().
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    // Qt Test calls this before each test function and again before each data row, so rows do not
    // see one another's branches or people.
    void init()
    {
        // Has to come first: sign-in and the seeded ids used below belong to the service this call
        // sets up.
        inventory.reseed();
        QVERIFY(inventory.service);
        // The office is one object for the whole run, so answers a test set with on() must be
        // cleared before the next one starts.
        world.office.reset();
        QVERIFY(world.openWindow(QSize(1080, 1280)));
        // Needs the window opened just above. It is made current before signing in and before a
        // page is built on it.
        provider = new InventoryProvider(window());
        InventoryProvider::setCurrent(provider);
        QVERIFY(inventory.signIn());
        // The service is new, its ids as they were: an earlier test's lost create is not this one's.
        creatingRoutes::forgetUncertain();
    }

    // Runs after a failed test too. The current provider is cleared before the window closes, so
    // nobody can reach it through the static pointer while the window is being torn down.
    void cleanup()
    {
        InventoryProvider::setCurrent(nullptr);
        world.closeWindow();
    }

    // A card that changes (a person added, opened) is redrawn alone; the others stay.
    void cardsFollowTheirRecords()
    {
        InventoryCardsModel model;
        // The tester checks the model's signals and indexes at each change and reports an
        // inconsistency as a failure of this test, so the assign() calls are checked beyond the
        // comparisons below.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const InventoryCard first{.id = u"b-1"_s, .title = u"Төв"_s, .addCaption = u"Нэмэх"_s};
        const InventoryCard second{.id = u"b-2"_s, .title = u"Зайсан"_s, .addCaption = u"Нэмэх"_s};
        model.assign({first, second});
        // The spies are attached after the first assign(), so filling the empty model is not
        // counted.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Same id as the second card, with other contents: assign() has to see a changed record
        // and not a removed and an added one. That gives one dataChanged, for row 1, and no reset.
        InventoryCard opened = second;
        opened.collapsed = false;
        opened.lines << IconRow{.id = u"e-1"_s, .title = u"Сараа"_s};
        model.assign({first, opened});
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(reset.size(), 0);
        // Dropping the first card moves the opened one from row 1 to row 0; it must keep its one
        // line on the way.
        model.assign({opened});
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.record(0).lines.size(), 1);
    }

    // Codes link the two lists: a code any inventory branch has is never offered again, and an
    // absent code is offered only while no inventory branch lacks one too.
    void newBranchesByCode_data()
    {
        // The first inventory code is that of the branch the service is seeded with. The main
        // codes become branches m-1, m-2 by position, and "offered" lists the ids expected, in
        // order.
        QTest::addColumn<QStringList>("inventoryCodes");
        QTest::addColumn<QStringList>("mainCodes");
        QTest::addColumn<QStringList>("offered");
        // m-1 has B-1, which the seeded branch already has, so m-2 alone is left.
        QTest::newRow("registered code") << QStringList{u"B-1"_s} << QStringList{u"B-1"_s, u"B-2"_s}
                                         << QStringList{u"m-2"_s};
        // Two main branches sharing B-3 are both offered while no inventory branch has that code:
        // duplicates are not merged.
        QTest::newRow("duplicate codes, unregistered")
            << QStringList{u"B-1"_s} << QStringList{u"B-3"_s, u"B-3"_s} << QStringList{u"m-1"_s, u"m-2"_s};
        // One inventory branch with B-3 takes away both main branches that have it, so nothing is
        // offered at all.
        QTest::newRow("duplicate codes, one registered")
            << QStringList{u"B-1"_s, u"B-3"_s} << QStringList{u"B-3"_s, u"B-3"_s} << QStringList{};
        // The seeded branch has a code, so no inventory branch lacks one and m-1, whose code is
        // null, is offered beside m-2.
        QTest::newRow("absent code offered") << QStringList{u"B-1"_s} << QStringList{noCode, u"B-4"_s}
                                             << QStringList{u"m-1"_s, u"m-2"_s};
        // The second inventory branch lacks a code, which matches m-1's null; B-4 matches nothing,
        // so m-2 stays.
        QTest::newRow("absent code on both sides") << QStringList{u"B-1"_s, noCode} << QStringList{noCode, u"B-4"_s}
                                                   << QStringList{u"m-2"_s};
    }

    void newBranchesByCode()
    {
        QFETCH(QStringList, inventoryCodes);
        QFETCH(QStringList, mainCodes);
        QFETCH(QStringList, offered);
        // Starts at 1 because entry 0 describes the seeded branch, which is already there. With
        // one code the loop adds nothing.
        for (qsizetype i = 1; i < inventoryCodes.size(); ++i) {
            inventory.service->addBranch(inventory.masterId, u"Салбар %1"_s.arg(i),
                                         inventoryCodes.at(i) == noCode ? QString() : inventoryCodes.at(i));
        }
        QJsonArray branches;
        // The index counts from 0 and the ids from 1, so the second code belongs to m-2, the id
        // the data rows name.
        for (qsizetype i = 0; i < mainCodes.size(); ++i) {
            branches.append(mainBranch(u"m-%1"_s.arg(i + 1), u"Салбар %1"_s.arg(i + 1), mainCodes.at(i)));
        }
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(branches));
        // The service keeps an absent code as an empty one: the fake answers null for it.
        if (inventoryCodes.contains(noCode)) {
            // The handler runs later, when the page asks, after this block has ended; it therefore
            // captures a copy of the id and a pointer to the service. The pointer holds for this
            // run, as the service is replaced in init().
            const QString masterId = inventory.masterId;
            kelmtest::FakeInventoryService *fake = inventory.service.get();
            service().on("GET", u"branches"_s, [fake, masterId](const kelmtest::RecordedRequest &) {
                // Read at each request, so the answer shows the branches as they are then and not
                // as they were when the handler was set.
                QJsonArray list = fake->branches(masterId);
                for (qsizetype i = 0; i < list.size(); ++i) {
                    QJsonObject branch = list.at(i).toObject();
                    // toString() gives an empty string for null and for a missing key alike, so
                    // each of these forms ends up as null.
                    if (branch[u"code"_s].toString().isEmpty()) {
                        branch[u"code"_s] = QJsonValue();
                    }
                    branch[u"employees"_s] = QJsonArray();
                    // toObject() gave a copy, so the changed branch has to be written back into
                    // the array.
                    list[i] = branch;
                }
                return FakeResponse::envelope(list);
            });
        }
        // Opened after both sides are set: the offered list is worked out from the two answers the
        // page gets while loading.
        BranchPage *page = openBranches();
        QCOMPARE(page->state()->phase(), ScreenState::Phase::content);
        QStringList ids;
        for (const Branch &branch : page->newBranches()) {
            ids << branch.id;
        }
        QCOMPARE(ids, offered);
        // The badge, the rows and newBranches() must agree. The casts are there because QCOMPARE
        // wants both sides of one type and size() is a qsizetype.
        QCOMPARE(page->pages()->badge(), int(offered.size()));
        QCOMPARE(page->unregisteredView()->rowsModel()->rowCount(), int(offered.size()));
        // The register button belongs to the second page, and only while something is offered.
        QVERIFY(page->addButton()->isHidden() || !page->addButton()->isVisibleTo(page));
        page->pages()->setCurrent(1);
        QCOMPARE(page->addButton()->isVisibleTo(page), !offered.isEmpty());
        // Shown is not the same as active: with offers but no tick the button is visible on this
        // page and still inactive.
        QVERIFY(!page->addButton()->isActive());
    }

    // A successful registration empties the selection; a missing code or a refusal keeps it.
    void registerBranches_data()
    {
        // "sent" counts the POST requests expected, which separates a stop on the page itself (0)
        // from a refusal by the service (1).
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("toast");  // its translation key
        QTest::addColumn<int>("sent");
        QTest::newRow("registered") << u"B-2"_s << false << QString() << 1;
        // The code is empty, not null. The branch is still offered and can be ticked, but tapping
        // the button gives the toast and sends nothing.
        QTest::newRow("no code") << u""_s << false << u"code_required"_s << 0;
        QTest::newRow("refused") << u"B-2"_s << true << QString() << 1;
    }

    void registerBranches()
    {
        QFETCH(QString, code);
        QFETCH(bool, refused);
        QFETCH(QString, toast);
        QFETCH(int, sent);
        // m-1 has the seeded branch's code and is not offered, which leaves m-2 in row 0 and m-3
        // in row 1. The code under test belongs to m-2, the row that is tapped; m-3 stays behind
        // to prove that just the ticked one was registered.
        world.office.on("GET", u"branches"_s,
                        FakeResponse::envelope(QJsonArray{mainBranch(u"m-1"_s, u"Төв"_s, u"B-1"_s),
                                                          mainBranch(u"m-2"_s, u"Зайсан"_s, code),
                                                          mainBranch(u"m-3"_s, u"Яармаг"_s, u"B-3"_s)}));
        // Replaces the answer to POST alone, so the page still loads the service's real branches
        // through GET.
        if (refused) {
            service().on("POST", u"branches"_s, FakeResponse::error(u"Салбар бүртгэж чадсангүй"_s));
        }
        BranchPage *page = openBranches();
        page->pages()->setCurrent(1);
        QCOMPARE(page->unregisteredView()->rowsModel()->rowCount(), 2);
        tapStaffRow(page->unregisteredView(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(page->selection().size(), 1, peerTimeout);
        QVERIFY(page->addButton()->isActive());
        QVERIFY(kelmtest::tap(page->addButton()));
        if (!toast.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(staffSnack(window()), Lang::get(toast), peerTimeout);
        }
        // Needed for the row that expects 0 requests: the comparison below would pass at once,
        // before a request on its way had arrived.
        QVERIFY(service().settle());
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("POST", u"branches"_s).size()), sent, peerTimeout);
        if (sent == 1) {
            const QJsonArray body = service().requests("POST", u"branches"_s).first().json().toArray();
            // One ticked row makes an array of one. The oid is null because the service gives it,
            // and the masterId is the inventory's own, not the main business's id that the branch
            // came with.
            QCOMPARE(body, (QJsonArray{QJsonObject{{u"oid"_s, QJsonValue()},
                                                   {u"name"_s, u"Зайсан"_s},
                                                   {u"code"_s, u"B-2"_s},
                                                   {u"masterId"_s, inventory.masterId}}}));
        }
        if (refused || !toast.isEmpty()) {
            // The "no code" row shows a toast and opens nothing, so popping there would take away
            // the page itself.
            if (refused) {
                navigator().pop();  // the overlay with the refusal
            }
            QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<BranchPage *>(navigator().top()), page, peerTimeout);
            // The tick survives so that the person can try again, and the seeded branch is still
            // the one registered.
            QCOMPARE(page->selection().size(), 1);
            QCOMPARE(page->iBranches().size(), 1);
            return;
        }
        // The seeded branch and the new one make 2. Of the two rows offered one is left, hence the
        // badge of 1, and the provider's own list has to grow along with the page's.
        QTRY_COMPARE_WITH_TIMEOUT(page->iBranches().size(), 2, peerTimeout);
        QVERIFY(page->selection().isEmpty());
        QCOMPARE(page->pages()->badge(), 1);
        QCOMPARE(provider->branches().size(), 2);
        QVERIFY(page->registeredView()->card(page->iBranches().last().id()));
    }

    // Administrators and the branch's own people are never offered; with nobody left the
    // toast says so and no picker opens.
    void branchPicker_data()
    {
        // Whether a third person exists besides the administrators and the branch's member, the
        // one person who can be offered.
        QTest::addColumn<bool>("otherLeft");
        QTest::newRow("one to offer") << true;
        QTest::newRow("nobody left") << false;
    }

    void branchPicker()
    {
        QFETCH(bool, otherLeft);
        // An empty list from the main office keeps its branches out of this test; what is shown
        // comes from the inventory service.
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(QJsonArray()));
        // Left out because she is attached to the branch, while the administrator below is left
        // out for his right although he is attached to none. Each reason is thus tested by a
        // person of its own.
        const QString member = inventory.service->addEmployee(u"Сараа"_s, u"88001122"_s, u"pass-1234"_s);
        inventory.service->employ(inventory.masterId, member, PermissionType::write);
        inventory.service->attach(inventory.branchId, member);
        const QString otherAdmin = inventory.service->addEmployee(u"Дорж"_s, u"88001144"_s, u"pass-1234"_s);
        inventory.service->employ(inventory.masterId, otherAdmin, PermissionType::admin);
        QString other;
        if (otherLeft) {
            other = inventory.service->addEmployee(u"Тулга"_s, u"88001133"_s, u"pass-1234"_s);
            inventory.service->employ(inventory.masterId, other, PermissionType::read);
        }
        BranchPage *page = openBranches();
        tapCardButton(page, inventory.branchId, true);
        if (!otherLeft) {
            QTRY_COMPARE_WITH_TIMEOUT(staffSnack(window()), Lang::get(u"no_employees_found"_s), peerTimeout);
            QCOMPARE(qobject_cast<BranchPage *>(navigator().top()), page);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<EmployeesPage *>(navigator().top()), peerTimeout);
        auto *picker = qobject_cast<EmployeesPage *>(navigator().top());
        QVERIFY(picker->isPicker());
        // Compared as a whole list, so a member or an administrator slipping in fails the test as
        // much as the right person missing.
        QCOMPARE(picker->registeredView()->titles(), QStringList{u"Тулга"_s});
        // Nothing ticked: no button.
        QVERIFY(!picker->addButton()->isVisibleTo(picker));
        tapStaffRow(picker->registeredView(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(picker->addButton()->isVisibleTo(picker), peerTimeout);
        QVERIFY(kelmtest::tap(picker->addButton()));
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("POST", u"branch/employees"_s).size()), 1, peerTimeout);
        const kelmtest::RecordedRequest sent = service().requests("POST", u"branch/employees"_s).first();
        // The branch travels in the query and the people in the body, as an array of objects
        // holding their oid.
        QCOMPARE(sent.queryValue(u"branchId"_s), inventory.branchId);
        QCOMPARE(sent.json().toArray(), (QJsonArray{QJsonObject{{u"oid"_s, other}}}));
        // Waits for the page to show the added person: the member from before and the new one make
        // 2. The service is then compared as well, so a page that merely draws the change does not
        // pass.
        QTRY_COMPARE_WITH_TIMEOUT(page->iBranches().first().employees.size(), 2, peerTimeout);
        QCOMPARE(inventory.service->branchEmployees(inventory.branchId), (QStringList{member, other}));
    }

    // Removing a person from a branch asks first; only "yes" sends.
    void removeFromBranchAsks()
    {
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(QJsonArray()));
        const QString member = inventory.service->addEmployee(u"Сараа"_s, u"88001122"_s, u"pass-1234"_s);
        inventory.service->employ(inventory.masterId, member, PermissionType::write);
        inventory.service->attach(inventory.branchId, member);
        BranchPage *page = openBranches();
        QVERIFY(kelmtest::openCard(page->registeredView(), inventory.branchId));
        // The people's rows are tapped by position, so the view inside the card has to be visible
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(page->registeredView()->lines(inventory.branchId)->isVisible(), peerTimeout);
        // The tap at the end of the row hits the delete mark; row 0 is the one person attached
        // above.
        tapStaffRow(page->registeredView()->lines(inventory.branchId), 0, true);
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator()), peerTimeout);
        QVERIFY(kelmtest::answerQuestion(navigator(), u"yes"_s));
        // The request is awaited after the answer "yes". The person is named by memberId in the
        // query, and both the page and the service must have lost her afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("DELETE", u"branch/employee"_s).size()), 1, peerTimeout);
        QCOMPARE(service().requests("DELETE", u"branch/employee"_s).first().queryValue(u"memberId"_s), member);
        QTRY_VERIFY_WITH_TIMEOUT(page->iBranches().first().employees.isEmpty(), peerTimeout);
        QVERIFY(inventory.service->branchEmployees(inventory.branchId).isEmpty());
    }

    // Deleting the chosen branch asks nothing and chooses another at once.
    void deletingTheChosenBranchChoosesAgain()
    {
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(QJsonArray()));
        // Without a second branch there would be nothing to choose after the deletion.
        const QString second = inventory.service->addBranch(inventory.masterId, u"Зайсан"_s, u"B-2"_s);
        BranchPage *page = openBranches();
        // Fixes the starting point: the branch about to be deleted is the chosen one. Without this
        // the check for the new choice could pass with nothing having changed.
        QCOMPARE(provider->branch()->id(), inventory.branchId);
        tapCardButton(page, inventory.branchId, false);
        QTRY_COMPARE_WITH_TIMEOUT(page->iBranches().size(), 1, peerTimeout);
        QCOMPARE(int(service().requests("DELETE", u"branch"_s).size()), 1);
        // Checked after the branch has gone, so a question that had held the deletion back would
        // already have shown as a timeout above.
        QVERIFY(!kelmtest::topQuestion(navigator()));
        QCOMPARE(provider->branch()->id(), second);
        QCOMPARE(provider->branches().size(), 1);
        QVERIFY(!page->registeredView()->card(inventory.branchId));
    }

    // A person without the administrator's right is refused by the service: the page says so.
    void nonAdminIsRefused()
    {
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(QJsonArray()));
        const QString writer = inventory.service->addEmployee(u"Сараа"_s, u"88001122"_s, u"pass-1234"_s);
        // The right next below administrator in the order the employee sheet lists them, so the
        // refusal is tested at its edge and not just for a reader.
        inventory.service->employ(inventory.masterId, writer, PermissionType::editAndDelete);
        inventory.service->attach(inventory.branchId, writer);
        // Signs in over the administrator from init(). waitFor() runs the event loop until the
        // login is done, so the page opened next asks with this person's rights.
        QVERIFY(QCoro::waitFor(InventoryLogin::authenticate(u"88001122"_s, u"pass-1234"_s)).status);
        BranchPage *page = openBranches();
        QCOMPARE(page->state()->phase(), ScreenState::Phase::error);
        QVERIFY(page->state()->errorText().contains(u"эрх"_s));
        // Calls the model directly, past the page, to show that the service itself refuses and not
        // merely a hidden button. The count below proves that no branch was made.
        const MyResult created = QCoro::waitFor(IBranch::createBranches({IBranch{.oid = QString(), .name = u"X"_s,
                                                                                 .code = u"X-1"_s,
                                                                                 .masterId = inventory.masterId,
                                                                                 .employees = {}}}));
        QVERIFY(!created.status);
        QCOMPARE(inventory.service->branches(inventory.masterId).size(), 1);
    }

    // Phones link the two lists: a phone any inventory employee has is never offered.
    void newEmployeesByPhone()
    {
        // e-1 has the seeded administrator's phone and is dropped. e-2 and e-3 share a phone that
        // no inventory employee has yet, so both are offered with e-4: a badge of 3.
        world.office.on("GET", u"branch/employees"_s,
                        FakeResponse::envelope(QJsonArray{staffJson(u"e-1"_s, u"Болд"_s, QString::fromLatin1(inventory.phone)),
                                                          staffJson(u"e-2"_s, u"Сараа"_s, u"88001122"_s),
                                                          staffJson(u"e-3"_s, u"Саран"_s, u"88001122"_s),
                                                          staffJson(u"e-4"_s, u"Тулга"_s, u"88001133"_s)}));
        EmployeesPage *page = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::content, peerTimeout);
        // Asked as the main office hands its staff without an id.
        QVERIFY(world.office.requests("GET", u"branch/employees"_s).first().query.isEmpty());
        QCOMPARE(page->registeredView()->titles(), QStringList{u"Bold (админ)"_s});
        QCOMPARE(page->pages()->badge(), 3);
        // Registering one person under the shared phone takes away both e-2 and e-3, though Саран
        // has another name: the phone decides. That leaves e-4.
        const QString sarah = inventory.service->addEmployee(u"Сараа"_s, u"88001122"_s, QString());
        inventory.service->employ(inventory.masterId, sarah, PermissionType::write);
        // A second page is opened over the first because the lists are read on opening; the first
        // one would still hold its old offer.
        EmployeesPage *again = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(again->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QStringList offered;
        for (const Employee &employee : again->newEmployees()) {
            offered << employee.id;
        }
        QCOMPARE(offered, QStringList{u"e-4"_s});
    }

    // Registered in bulk under the first name alone; a success empties the selection, a missing
    // phone or a refusal keeps it.
    void registerEmployees_data()
    {
        // The columns work as in registerBranches_data(), with the phone in the part of the code:
        // an empty one is stopped on the page before anything is sent.
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("toast");  // its translation key
        QTest::addColumn<int>("sent");
        QTest::newRow("registered") << u"88001133"_s << false << QString() << 1;
        QTest::newRow("no phone") << u""_s << false << u"phone_required"_s << 0;
        QTest::newRow("refused") << u"88001133"_s << true << QString() << 1;
    }

    void registerEmployees()
    {
        QFETCH(QString, phone);
        QFETCH(bool, refused);
        QFETCH(QString, toast);
        QFETCH(int, sent);
        // A single person is offered, so the badge falls from 1 to 0 on success.
        world.office.on("GET", u"branch/employees"_s,
                        FakeResponse::envelope(QJsonArray{staffJson(u"e-4"_s, u"Тулга"_s, phone)}));
        if (refused) {
            service().on("POST", u"employees"_s, FakeResponse::error(u"Бүртгэж чадсангүй"_s));
        }
        EmployeesPage *page = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::content, peerTimeout);
        page->pages()->setCurrent(1);
        QVERIFY(!page->addButton()->isActive());
        tapStaffRow(page->unregisteredView(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(page->selection().size(), 1, peerTimeout);
        QVERIFY(page->addButton()->isActive());
        QVERIFY(kelmtest::tap(page->addButton()));
        if (!toast.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(staffSnack(window()), Lang::get(toast), peerTimeout);
        }
        // Lets requests under way arrive before they are counted, without which the "no phone" row
        // would prove nothing by finding 0.
        QVERIFY(service().settle());
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("POST", u"employees"_s).size()), sent, peerTimeout);
        if (sent == 1) {
            // The name is "Тулга" without the last name staffJson() gave. The mail, image and
            // password go as null, present in the object and not left out.
            QCOMPARE(service().requests("POST", u"employees"_s).first().json().toArray(),
                     (QJsonArray{QJsonObject{{u"name"_s, u"Тулга"_s},
                                             {u"mail"_s, QJsonValue()},
                                             {u"imageUrl"_s, QJsonValue()},
                                             {u"phone"_s, phone},
                                             {u"password"_s, QJsonValue()}}}));
        }
        if (refused || !toast.isEmpty()) {
            if (refused) {
                navigator().pop();  // the overlay with the refusal
            }
            // The page must be back on top before its state is checked, both after the overlay was
            // popped and after a mere toast.
            QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<EmployeesPage *>(navigator().top()), page, peerTimeout);
            QCOMPARE(page->selection().size(), 1);
            return;
        }
        // The seeded administrator and the new person make 2; the new one comes last in the
        // registered list.
        QTRY_COMPARE_WITH_TIMEOUT(page->iEmployees().size(), 2, peerTimeout);
        QVERIFY(page->selection().isEmpty());
        QVERIFY(!page->addButton()->isActive());
        QCOMPARE(page->pages()->badge(), 0);
        QCOMPARE(page->registeredView()->titles().last(), u"Тулга"_s);
    }

    // The sheet offers the four rights by name, edits a copy, and sends the right it shows;
    // an administrator's right cannot be changed there.
    void employeeSheet()
    {
        world.office.on("GET", u"branch/employees"_s, FakeResponse::envelope(QJsonArray()));
        const QString reader = inventory.service->addEmployee(u"Тулга"_s, u"88001133"_s, u"pass-1234"_s);
        inventory.service->employ(inventory.masterId, reader, PermissionType::read);
        EmployeesPage *page = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(page->iEmployees().size(), 2, peerTimeout);

        // Row 0 is the seeded administrator and row 1 the reader added above; the row numbers
        // below depend on that order.
        tapStaffRow(page->registeredView(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<IEmployeeModal *>(navigator().top()), peerTimeout);
        auto *admin = qobject_cast<IEmployeeModal *>(navigator().top());
        QCOMPARE(admin->appBar()->titleText()->text(), Lang::get(u"update_employee"_s).toUpper());
        QVERIFY(!admin->permissionField()->box()->isEnabled());
        navigator().pop();
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<EmployeesPage *>(navigator().top()), page, peerTimeout);

        tapStaffRow(page->registeredView(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<IEmployeeModal *>(navigator().top()), peerTimeout);
        auto *sheet = qobject_cast<IEmployeeModal *>(navigator().top());
        QComboBox *rights = sheet->permissionField()->box();
        QVERIFY(rights->isEnabled());
        QStringList names;
        for (int i = 0; i < rights->count(); ++i) {
            names << rights->itemText(i);
        }
        // The order matters as much as the names: the key presses below move through the rights by
        // position, from read at 0 to admin at 3.
        QCOMPARE(names, (QStringList{u"read"_s, u"write"_s, u"editAndDelete"_s, u"admin"_s}));
        QCOMPARE(rights->currentIndex(), 0);
        // Dismissed after a change: the row is as it was.
        QTest::keyClick(rights, Qt::Key_Down);
        // One step down goes from 0 to 1, write, in the sheet's own copy. After the pop the page
        // must still hold read, which would fail if the sheet edited the page's record.
        QCOMPARE(sheet->employee().permissionType, PermissionType::write);
        navigator().pop();
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<EmployeesPage *>(navigator().top()), page, peerTimeout);
        QCOMPARE(page->iEmployees().at(1).permissionType, PermissionType::read);

        tapStaffRow(page->registeredView(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<IEmployeeModal *>(navigator().top()), peerTimeout);
        sheet = qobject_cast<IEmployeeModal *>(navigator().top());
        // The sheet opens at read again, since the earlier change was thrown away, so two steps
        // down go 0, 1, 2 and end at editAndDelete.
        QTest::keyClick(sheet->permissionField()->box(), Qt::Key_Down);
        QTest::keyClick(sheet->permissionField()->box(), Qt::Key_Down);
        // Cleared first, as typing adds to the name already in the field.
        sheet->nameField()->field()->clear();
        typeStaffText(sheet->nameField()->field(), u"Тулгаа"_s);
        QVERIFY(kelmtest::tap(sheet->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("PUT", u"employee"_s).size()), 1, peerTimeout);
        const QJsonObject body = service().requests("PUT", u"employee"_s).first().json().toObject();
        QCOMPARE(body[u"oid"_s].toString(), reader);
        QCOMPARE(body[u"name"_s].toString(), u"Тулгаа"_s);
        // The right is sent as a number, here 2 for editAndDelete. The page is then checked for
        // both the new right and the new name.
        QCOMPARE(body[u"permissionType"_s].toInt(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(page->iEmployees().at(1).permissionType, PermissionType::editAndDelete, peerTimeout);
        QCOMPARE(page->registeredView()->titles().at(1), u"Тулгаа"_s);
    }

    // A new person from the sheet: the service gives the right, and the row shows its record.
    void newEmployeeFromTheSheet()
    {
        world.office.on("GET", u"branch/employees"_s, FakeResponse::envelope(QJsonArray()));
        EmployeesPage *page = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::content, peerTimeout);
        // The page is still on its first list, where this button opens the sheet for a new person;
        // on the second page the same button registers the ticked staff.
        QVERIFY(kelmtest::tap(page->addButton()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<IEmployeeModal *>(navigator().top()), peerTimeout);
        auto *sheet = qobject_cast<IEmployeeModal *>(navigator().top());
        QCOMPARE(sheet->appBar()->titleText()->text(), Lang::get(u"add_employee"_s).toUpper());
        QCOMPARE(sheet->saveButton()->text(), u"БҮРТГЭХ"_s);
        typeStaffText(sheet->nameField()->field(), u"Сараа"_s);
        QTest::keyClicks(sheet->phoneField()->field(), u"88001122"_s);
        // Moves the box up to the first right, read, so that the sheet shows something other than
        // what the service will give.
        QTest::keyClick(sheet->permissionField()->box(), Qt::Key_Up);
        QTest::keyClick(sheet->permissionField()->box(), Qt::Key_Up);
        QCOMPARE(sheet->employee().permissionType, PermissionType::read);
        QVERIFY(kelmtest::tap(sheet->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->iEmployees().size(), 2, peerTimeout);
        const QJsonObject body = service().requests("POST", u"employee"_s).first().json().toObject();
        // The chosen right is not sent at all. The row then shows editAndDelete although the sheet
        // showed read, which proves that it was filled from the service's answer and not from the
        // sheet.
        QVERIFY(!body.contains(u"permissionType"_s));
        QCOMPARE(page->iEmployees().last().permissionType, PermissionType::editAndDelete);
        QCOMPARE(page->iEmployees().last().phone, u"88001122"_s);
    }

    // --- creates whose answer never came ---------------------------------------------------
    // Applied with the answer lost, each is found at once and the page goes on as after a save.
    // Applied late, it may have been saved: the overlay says so, the page reads its list again
    // at once and keeps what was chosen or typed, and the next tap finds the record instead of
    // making it twice.

    void lostBranchRegistrationIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostBranchRegistrationIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        // m-1 has the seeded branch's code, so m-2 is the one row offered and the one
        // registerFirstUnanswered() taps.
        world.office.on("GET", u"branches"_s,
                        FakeResponse::envelope(QJsonArray{mainBranch(u"m-1"_s, u"Төв"_s, u"B-1"_s),
                                                          mainBranch(u"m-2"_s, u"Зайсан"_s, u"B-2"_s)}));
        BranchPage *page = openBranches();
        registerFirstUnanswered(page, u"branches"_s, how);
        // A failed check inside the helper returns from the helper alone, so the test has to stop
        // here by itself.
        if (QTest::currentTestFailed()) {
            return;
        }
        // The seeded branch and one new one: a registration made twice would give 3.
        QCOMPARE(inventory.service->branches(inventory.masterId).size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->cardsModel()->rowCount(), 2, peerTimeout);
        QCOMPARE(page->pages()->badge(), 0);
    }

    void lostBranchPeopleAreFound()
    {
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(QJsonArray()));
        const QString other = inventory.service->addEmployee(u"Тулга"_s, u"88001133"_s, u"pass-1234"_s);
        inventory.service->employ(inventory.masterId, other, PermissionType::read);
        BranchPage *page = openBranches();
        QVERIFY(kelmtest::openCard(page->registeredView(), inventory.branchId));
        // Goes the whole way again at each call, from the card to the picker's button, because
        // adding people leaves no sheet open to save from. The card is looked up each time instead
        // of being kept, as the page may have read its list again. It answers false at the first
        // step that fails, since the QVERIFY macros cannot be used in a lambda that returns bool.
        const auto save = [this, page] {
            DefaultTileGrouped *card = page->registeredView()->card(inventory.branchId);
            if (!card || !kelmtest::tap(card->findChild<AddAndDeleteButton *>()->addButton())) {
                return false;
            }
            const auto picker = [this] { return qobject_cast<EmployeesPage *>(navigator().top()); };
            // The order of the conditions matters: picker() is used as a page only after the wait
            // has seen it on top, and the button is tapped only once the tick has made it visible.
            return QTest::qWaitFor([&] { return picker() != nullptr; }, peerTimeout)
                && kelmtest::tapCard(picker()->registeredView(), picker()->registeredView()->rowsModel()->index(0))
                && QTest::qWaitFor([&] { return picker()->addButton()->isVisibleTo(picker()); }, peerTimeout)
                && kelmtest::tap(picker()->addButton());
        };

        // People are created on one route and seen on another: the page finds them by reading the
        // branches again, as each branch carries its employees.
        QVERIFY(kelmtest::loseCreate(service(), u"branch/employees"_s, u"branches"_s, save));
        // The page does not yet show the person, although the service may have saved the change;
        // the second save has to find that out.
        QVERIFY(page->iBranches().first().employees.isEmpty());
        QVERIFY(save());

        QTRY_COMPARE_WITH_TIMEOUT(page->iBranches().first().employees.size(), 1, peerTimeout);
        // The count is checked again once all answers are in, so a late one that added the person
        // a second time would be caught.
        QVERIFY(service().settle());
        QCOMPARE(page->iBranches().first().employees.size(), 1);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"branch/employees"_s, 1));
        QCOMPARE(inventory.service->branchEmployees(inventory.branchId), QStringList{other});
    }

    void lostStaffRegistrationIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostStaffRegistrationIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        world.office.on("GET", u"branch/employees"_s,
                        FakeResponse::envelope(QJsonArray{staffJson(u"e-4"_s, u"Тулга"_s, u"88001133"_s)}));
        EmployeesPage *page = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::content, peerTimeout);
        // The same steps as for branches, on the route that both registers staff in bulk and lists
        // the employees.
        registerFirstUnanswered(page, u"employees"_s, how);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(inventory.service->employees(inventory.masterId).size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->titles(), (QStringList{u"Bold (админ)"_s, u"Тулга"_s}),
                                  peerTimeout);
    }

    // Found at once, the sheet closes as after a save. Applied late, the sheet stays open with
    // what was typed; saved again, it answers the person it found.
    void lostEmployeeFromTheSheetIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostEmployeeFromTheSheetIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        world.office.on("GET", u"branch/employees"_s, FakeResponse::envelope(QJsonArray()));
        EmployeesPage *page = openEmployees(business());
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(kelmtest::tap(page->addButton()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<IEmployeeModal *>(navigator().top()), peerTimeout);
        auto *sheet = qobject_cast<IEmployeeModal *>(navigator().top());
        typeStaffText(sheet->nameField()->field(), u"Сараа"_s);
        QTest::keyClicks(sheet->phoneField()->field(), u"88001122"_s);
        // Holds on to the sheet's pointer, which is still good for a second save because the sheet
        // stays open when the answer is late.
        const auto save = [sheet] { return kelmtest::tap(sheet->saveButton()); };

        QVERIFY(kelmtest::loseCreate(service(), u"employee"_s, u"employees"_s, save, how));
        if (how == kelmtest::LostAnswer::late) {
            // The same sheet must be on top, not a new one, with the phone still in its field;
            // otherwise the second save would send something else.
            QCOMPARE(qobject_cast<IEmployeeModal *>(navigator().top()), sheet);
            QCOMPARE(sheet->phoneField()->field()->text(), u"88001122"_s);
            // The page's list does not yet hold the new person, so the second save is what brings
            // her in.
            QTRY_COMPARE_WITH_TIMEOUT(page->iEmployees().size(), 1, peerTimeout);
            QVERIFY(save());
        }

        // Both ways end alike: the sheet is gone, one POST arrived in spite of a second tap, and
        // the service holds the administrator and one new person.
        QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<EmployeesPage *>(navigator().top()), page, peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"employee"_s, 1));
        QCOMPARE(inventory.service->employees(inventory.masterId).size(), 2);
        // The page takes the sheet's answer once the sheet has gone.
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->titles(), (QStringList{u"Bold (админ)"_s, u"Сараа"_s}),
                                  peerTimeout);
    }

    // The home's administration tiles open these screens.
    void homeTilesOpenTheScreens_data()
    {
        // The tile is named by its visible title and the screen by its class name, so a renamed
        // class or a changed caption has to be followed here.
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("screen");
        QTest::newRow("branches") << u"Салбар"_s << u"BranchPage"_s;
        QTest::newRow("people") << u"Ажилчид"_s << u"EmployeesPage"_s;
        QTest::newRow("recipes") << u"Технологи карт"_s << u"ProductsPage"_s;
    }

    void homeTilesOpenTheScreens()
    {
        QFETCH(QString, tile);
        QFETCH(QString, screen);
        world.office.on("GET", u"branches"_s, FakeResponse::envelope(QJsonArray()));
        auto *home = openPage(new InventoryHomePage(business(), *world.provider, *provider));
        // Waits for the title to appear before looking for its row; indexOf() would answer -1 for
        // a tile not there yet.
        QTRY_VERIFY_WITH_TIMEOUT(home->tileTitles().contains(tile), peerTimeout);
        const int row = int(home->tileTitles().indexOf(tile));
        QVERIFY(kelmtest::tapCard(home->tiles(), home->tiles()->model()->index(row, 0)));
        // Comparing the class name lets one test serve three page types without a cast for each;
        // it relies on each page class having its own Q_OBJECT.
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromLatin1(navigator().top()->metaObject()->className()), screen, peerTimeout);
        // What the screen asked for reaches the peers before the next test.
        QVERIFY(world.office.settle());
        QVERIFY(service().settle());
    }

    // Without the main business's id nothing is asked for, and the page says why.
    void emptyMainIdSendsNothing()
    {
        // Requests still on their way are let in first and then forgotten, so that the empty list
        // checked below speaks of this page alone.
        QVERIFY(world.office.settle());
        world.office.forgetRequests();
        EmployeesPage *page = openEmployees(business(QString()));
        QTRY_COMPARE_WITH_TIMEOUT(page->state()->phase(), ScreenState::Phase::error, peerTimeout);
        QCOMPARE(page->state()->errorText(), u"Үндсэн системийн бизнес олдсонгүй."_s);
        // Settling before the check gives a request sent by mistake the time to arrive and be
        // seen.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests().isEmpty());
        // Filtered by route, unlike the office's check, because the service has already been
        // called for the sign-in in init().
        QVERIFY(service().requests("GET", u"employees"_s).isEmpty());
    }
};

// The class with Q_OBJECT is declared in a source file, so the .moc include below has to stay;
// without it the program does not link.
KELM_TEST(TestInventoryStaff)
#include "tst_inventoryStaff.moc"
