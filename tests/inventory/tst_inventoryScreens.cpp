// The way into the inventory service's stock, by touch against the fake service: which screen
// opens, the sign-in and the owner's registration, the home's tiles by right, the issue of
// stock from sales at the main office, and leaving.

#include "components/buttons/nextButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/signOutQuestions.h"
#include "components/lists/cardDelegate.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/widgets/myText.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventoryWorld.h"
#include "localize/lang.h"
#include "models/master.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/memberHooks.h"
#include "support/arrivals.h"
#include "support/languageScope.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/inventory/inventoryOpeners.h"
#include "widgets/inventory/screens/inventoryHomePage.h"
#include "widgets/inventory/screens/inventoryPage.h"
#include "widgets/inventory/widgets/createForm.h"
#include "widgets/inventory/widgets/loginForm.h"
#include "widgets/simpleInventory/simpleInventoryHome.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::peerTimeout;



namespace {

// The id the main office knows the business by. The inventory service has its own id for the same
// business, inventory.masterId, and the tests keep the two apart.
constexpr auto mainId = "main-7";

// Matches the whole text and skips hidden widgets. It looks once and does not wait, so a text that
// follows an answer has to be polled for with a QTRY macro.
bool textShown(QWidget *root, const QString &text)
{
    const QList<MyText *> texts = root->findChildren<MyText *>();
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&](const MyText *shown) { return shown->isVisible() && shown->text() == text; });
}

// The position among the titles is used as the row in the model, so both must keep the same order.
// If the title is absent, the failure message lists the tiles that are there. A failed check here
// returns from this helper only, not from the calling test.
void clickTile(InventoryHomePage *home, const QString &title)
{
    CardListView *tiles = home->tiles();
    const int row = int(home->tileTitles().indexOf(title));
    QVERIFY2(row >= 0, qPrintable(home->tileTitles().join(u", "_s)));
    QVERIFY(kelmtest::tapCard(tiles, tiles->model()->index(row, 0)));
}

const QString issueTile = u"Борлуулалтаар зарлагадах"_s;

// Taps the issue of stock from sales and answers its question "yes".
void askIssue(InventoryHomePage *home, Navigator &navigator)
{
    clickTile(home, issueTile);
    // The question opens some time after the tap, so it has to be on top before it can be
    // answered.
    QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator), peerTimeout);
    QVERIFY(kelmtest::answerQuestion(navigator, u"yes"_s));
}

}  // namespace

// The fixtures live for the whole class, while init() gives every test and every data row a new
// window, provider and seeded service. Tests can therefore change the service's answers and people
// freely.
class TestInventoryScreens : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    kelmtest::InventoryWorld inventory;
    // Made in init() as a child of the window, which owns it, so it is not deleted here and must
    // not be used once the window is closed.
    InventoryProvider *provider = nullptr;

    // Goes through inventory.service on every call instead of keeping a reference, because init()
    // reseeds the service before each test.
    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }
    QWidget *window() const { return world.window.get(); }
    Navigator &navigator() const { return *world.navigator; }

    // The business as the main office knows it. Its code equals the seeded one, which lets the
    // service recognise it. Tests set the code to NEW-1 for a business the service lacks, or pass
    // an empty id for one without a main id.
    std::shared_ptr<Master> business(const QString &id = QString::fromLatin1(mainId))
    {
        auto master = std::make_shared<Master>();
        master->id = id;
        master->code = QString::fromLatin1(inventory.code);
        master->name = u"Demo"_s;
        return master;
    }

    // Takes the same way in as the app and returns without waiting for a screen, so callers poll
    // for the page they expect. A null business is the staff's way in.
    void open(const std::shared_ptr<Master> &master = nullptr)
    {
        detached(functions::openInventory(*world.provider, *provider, master), &navigator());
    }

    // Gives null when the top screen is of another type, so it serves both as a wait condition and
    // as the way to reach the page.
    template <typename Page>
    Page *top() const
    {
        return qobject_cast<Page *>(navigator().top());
    }

    // Goes round the sign-in page: the tokens are set first, then the home is pushed directly. It
    // returns null if the sign-in fails, and otherwise before the home has loaded, so callers
    // still wait for its tiles or its phase.
    InventoryHomePage *openSignedInHome(const std::shared_ptr<Master> &master)
    {
        if (!inventory.signIn()) {
            return nullptr;
        }
        auto *home = new InventoryHomePage(master, *world.provider, *provider);
        detached(navigator().push(home), &navigator());
        return home;
    }

private Q_SLOTS:
    // A check that fails here makes Qt Test skip all the test functions, so none of them runs
    // without its servers.
    void initTestCase()
    {
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    void init()
    {
        inventory.reseed();
        QVERIFY(inventory.service);
        // Several tests count all the requests the main office received, so each must start with
        // none.
        world.office.reset();
        QVERIFY(world.openWindow(QSize(1080, 1280)));
        provider = new InventoryProvider(window());
        InventoryProvider::setCurrent(provider);
        // The member has the phone of a person the service already knows. Tests that need a new
        // administrator change the phone before they open the inventory.
        Member member;
        member.name = u"Bold"_s;
        member.phone = QString::fromLatin1(inventory.phone);
        world.provider->setMember(member);
        // The service is new, its ids as they were: an earlier test's lost create is not this one's.
        creatingRoutes::forgetUncertain();
    }

    // The provider stops being the current one before the window that owns it is closed, so no
    // pointer to it is left behind.
    void cleanup()
    {
        InventoryProvider::setCurrent(nullptr);
        world.closeWindow();
    }

    // The flag on the business decides before the inventory service is asked anything, hence no
    // request at all.
    void simpleStockOpensItsOwnHome()
    {
        auto master = business();
        master->hasSimpleInventory = true;
        open(master);
        QTRY_VERIFY_WITH_TIMEOUT(top<SimpleInventoryHome>(), peerTimeout);
        QVERIFY(service().requests().isEmpty());
    }

    // Without a business there is nothing to check with the service, so the sign-in form comes up
    // directly and no master/check is sent.
    void staffSignInWithoutABusiness()
    {
        open();
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryPage>() && top<InventoryPage>()->loginForm(), peerTimeout);
        QVERIFY(textShown(window(), u"Ажилтаны нэвтрэх хэсэг"_s));
        QVERIFY(service().requests("GET", u"master/check"_s).isEmpty());

        // A second business the person works for: the choice opens with the first chosen.
        const QString other = inventory.service->addMaster(u"Other"_s, u"M-200"_s);
        // The same person now works for two businesses, so the sign-in cannot pick one by itself
        // and has to ask.
        inventory.service->employ(other, inventory.adminId, PermissionType::read);
        LoginForm *form = top<InventoryPage>()->loginForm();
        QTest::keyClicks(form->phone(), QString::fromLatin1(inventory.phone));
        QTest::keyClicks(form->password()->field(), QString::fromLatin1(inventory.password));
        QVERIFY(kelmtest::tap(form->loginButton()));
        QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<NextButton *>(u"btn-radio-done"_s), peerTimeout);
        // Accepts the choice without touching it. The first business must be the one taken, which
        // the comparison with inventory.masterId confirms below.
        QVERIFY(kelmtest::tap(window()->findChild<NextButton *>(u"btn-radio-done"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryHomePage>(), peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!top<InventoryHomePage>()->tileTitles().isEmpty(), peerTimeout);
        // Rebuilt from the service's business: no main id, so no branch or staff tiles.
        QVERIFY(!top<InventoryHomePage>()->tileTitles().contains(u"Салбар"_s));
        QCOMPARE(provider->master()->oid, inventory.masterId);
        // The sign-in page gave way to the home: back leads to the opener.
        QCOMPARE(navigator().depth(), 2);
    }

    // A sign-in whose answer never came, or was no HTTP, failed: the overlay says so as the
    // owner's sign-in does, never that something may have been saved; the form stays filled in.
    void signInWithoutAnAnswerFails_data()
    {
        // Qt Test builds the rows before init() runs, so the expected texts are looked up in the
        // language in force at that moment.
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("shown");  // empty: the client's own text
        QTest::newRow("not HTTP") << FakeResponse::garbage() << QString();
        QTest::newRow("closed unanswered") << FakeResponse::hangUp() << Lang::get(u"connection_closed_before_answer"_s);
        QTest::newRow("past the time-out") << FakeResponse::noAnswer() << Lang::get(u"server_did_not_answer_in_time"_s);
    }

    void signInWithoutAnAnswerFails()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, shown);
        // Set before the page opens, so that the very first sign-in meets this answer.
        service().on("POST", u"authenticate"_s, answer);
        open();
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryPage>() && top<InventoryPage>()->loginForm(), peerTimeout);
        LoginForm *form = top<InventoryPage>()->loginForm();
        QTest::keyClicks(form->phone(), QString::fromLatin1(inventory.phone));
        QTest::keyClicks(form->password()->field(), QString::fromLatin1(inventory.password));
        // Shortens the wait for an answer until the test ends, so the "past the time-out" row
        // fails quickly. It is made after the form is filled, which leaves the opening of the page
        // on the normal time-out.
        const kelmtest::ShortReceiveTimeout quick;
        QVERIFY(kelmtest::tap(form->loginButton()));

        // The overlay shows the running request first, so waiting for any overlay would be too
        // early. The text is read only once the icon has turned to the error.
        QTRY_VERIFY_WITH_TIMEOUT(LoadingDialog::current() && LoadingDialog::current()->iconType() == LoadingType::error,
                                 peerTimeout);
        const QString said = LoadingDialog::current()->text();
        QVERIFY(!said.trimmed().isEmpty());
        QVERIFY(said != Lang::get(u"may_have_been_saved"_s));
        // The "not HTTP" row has no fixed text. For it only the two checks above apply: something
        // is said, and it is not that the data may have been saved.
        if (!shown.isEmpty()) {
            QCOMPARE(said, shown);
        }
        QVERIFY(kelmtest::closeOverlay());
        // One request for one tap: a failed sign-in is not sent again by itself.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"authenticate"_s, 1));
        // The same form object is still there, so the page was not rebuilt and what was typed is
        // kept.
        QCOMPARE(top<InventoryPage>()->loginForm(), form);
        QCOMPARE(form->phone()->text(), QString::fromLatin1(inventory.phone));
        QVERIFY(InventoryLogin::accessToken().isEmpty());
    }

    // With the provider already holding the business of this code and the tokens set, the sign-in
    // page is passed over. The fixture's signIn() leaves no authenticate request either, so an
    // empty list means that opening sent none.
    void knownBusinessOpensTheHomeAtOnce()
    {
        provider->setMaster(IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}});
        QVERIFY(inventory.signIn());
        open(business());
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryHomePage>(), peerTimeout);
        QVERIFY(service().requests("POST", u"authenticate"_s).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryHomePage>()->tileTitles().contains(u"Салбар"_s), peerTimeout);
    }

    // The two rows sit on either side of the limit: "Abc#123" has 7 characters and is stopped in
    // the form, "Abc#1234" has 8 and is sent.
    void unknownBusinessOffersRegistration_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("sent");
        QTest::newRow("7 characters") << u"Abc#123"_s << false;
        QTest::newRow("8 characters") << u"Abc#1234"_s << true;
    }

    void unknownBusinessOffersRegistration()
    {
        QFETCH(QString, password);
        QFETCH(bool, sent);
        auto master = business();
        // The service has no business with this code, so the page offers the registration form
        // instead of the sign-in.
        master->code = u"NEW-1"_s;
        open(master);
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryPage>() && top<InventoryPage>()->createForm(), peerTimeout);
        CreateForm *form = top<InventoryPage>()->createForm();
        // The phone comes from the member set in init() and is shown as text, so the owner types
        // only a password.
        QVERIFY(textShown(window(), QString::fromLatin1(inventory.phone)));
        QTest::keyClicks(form->password()->field(), password);
        // Opening the page has already asked the service about the business. Those requests are
        // dropped so that the empty list below speaks for the tap alone.
        inventory.service->server().forgetRequests();
        QVERIFY(kelmtest::tap(form->registerButton()));
        if (!sent) {
            QTRY_VERIFY_WITH_TIMEOUT(window()->findChild<SnackBar *>(), peerTimeout);
            QCOMPARE(window()->findChild<SnackBar *>()->text(), u"Нэвтрэх нууц үг хамгийн багадаа 8 тэмдэгт байх ёстой"_s);
            QVERIFY(service().requests().isEmpty());
            return;
        }
        // The person exists already: the registration goes on to the sign-in with that password,
        // which the service refuses, so the page stays.
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("POST", u"authenticate"_s).size(), 1, peerTimeout);
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"admin"_s, 1));
        // The registration must carry the password as typed and the member's phone, as the sign-in
        // that follows uses the same two.
        const QJsonObject body = service().requests("POST", u"admin"_s).first().json().toObject();
        QCOMPARE(body.value(u"password"_s).toString(), password);
        QCOMPARE(body.value(u"phone"_s).toString(), QString::fromLatin1(inventory.phone));
        QVERIFY(!top<InventoryHomePage>());
    }

    void newAdministratorRegistersAndSignsIn()
    {
        // This fixed answer reports success without creating anyone, which is why the person is
        // added by hand below. Phone and password there must match what the member and the form
        // send.
        inventory.service->server().on("POST", u"admin"_s, FakeResponse::envelope());
        // The registration creates the person the sign-in then finds.
        const QString person = inventory.service->addEmployee(u"Bold"_s, u"88112233"_s, u"Abc#1234"_s);
        Q_UNUSED(person);
        Member member = world.provider->member();
        member.phone = u"88112233"_s;
        world.provider->setMember(member);
        auto master = business();
        master->code = u"NEW-1"_s;
        open(master);
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryPage>() && top<InventoryPage>()->createForm(), peerTimeout);
        QTest::keyClicks(top<InventoryPage>()->createForm()->password()->field(), u"Abc#1234"_s);
        QVERIFY(kelmtest::tap(top<InventoryPage>()->createForm()->registerButton()));
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryHomePage>(), peerTimeout);
        // The home registers the unknown business, with its branches, before it loads.
        QTRY_COMPARE_WITH_TIMEOUT(service().requests("POST", u"master"_s).size(), 1, peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!top<InventoryHomePage>()->tileTitles().isEmpty(), peerTimeout);
        QVERIFY(inventory.service->masterIdOf(u"NEW-1"_s).has_value());
        // The branch tile needs both the administrator's right and a main id, and this business,
        // opened by its owner, has both.
        QVERIFY(top<InventoryHomePage>()->tileTitles().contains(u"Салбар"_s));
    }

    // The business's registration whose answer never came: the home reads the business again at
    // once (not there yet, it says so); refreshed once the service has it, it registers nothing
    // again.
    void lostBusinessRegistrationIsNotRepeated()
    {
        auto master = business();
        master->code = u"NEW-1"_s;
        InventoryHomePage *home = nullptr;
        {
            const kelmtest::ShortReceiveTimeout quick;
            // Held before the home opens, because the home sends the registration while it loads.
            // The request arrives but gets no answer, and the short time-out of this block turns
            // that into a lost one.
            service().hold("POST", u"master"_s);
            home = openSignedInHome(master);
            QVERIFY(home);
            // Looked for at once, then read again by the home.
            QTRY_COMPARE_WITH_TIMEOUT(service().requests("GET", u"master"_s).size(), 2, peerTimeout);
        }
        // Only one registration is waiting: reading the business twice did not send a second.
        // Releasing it lets the service take the business in, after the app has given up on the
        // answer.
        QCOMPARE(service().heldCount(), 1);
        service().release();
        QTRY_VERIFY_WITH_TIMEOUT(home->errorText()->isVisible(), peerTimeout);

        QVERIFY(kelmtest::tap(home->refreshButton()));
        QTRY_VERIFY_WITH_TIMEOUT(home->tileTitles().contains(u"Салбар"_s), peerTimeout);
        // Counts from the start of the test, so the refresh found the business by reading and sent
        // no further registration.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"master"_s, 1));
        QCOMPARE(provider->master()->oid, *inventory.service->masterIdOf(u"NEW-1"_s));
    }

    // The service keeps one person a phone: the owner's registration whose answer never came is
    // sent again, answered "registered already", and the sign-in goes on.
    void lostAdministratorRegistrationGoesOn()
    {
        Member member = world.provider->member();
        // A phone the service does not know yet, so the first registration really creates a person
        // and the second finds one.
        member.phone = u"88112244"_s;
        world.provider->setMember(member);
        auto master = business();
        master->code = u"NEW-1"_s;
        open(master);
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryPage>() && top<InventoryPage>()->createForm(), peerTimeout);
        CreateForm *form = top<InventoryPage>()->createForm();
        QTest::keyClicks(form->password()->field(), u"Abc#1234"_s);
        {
            const kelmtest::ShortReceiveTimeout quick;
            service().hold("POST", u"admin"_s);
            QVERIFY(kelmtest::tap(form->registerButton()));
            // Unlike a sign-in, a registration may have taken effect without its answer, so here
            // the overlay does say it may have been saved.
            QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        }
        service().release();
        QVERIFY(kelmtest::closeOverlay());
        // A lost answer does not lead on to the sign-in. The owner has to press the button again,
        // with the form still filled in.
        QVERIFY(service().requests("POST", u"authenticate"_s).isEmpty());

        QVERIFY(kelmtest::tap(form->registerButton()));
        QTRY_VERIFY_WITH_TIMEOUT(top<InventoryHomePage>(), peerTimeout);
        // Two registrations but a single sign-in: only the second attempt, which got its answer,
        // went on.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"admin"_s, 2));
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"authenticate"_s, 1));
        // One person, with the password typed, administers the business the home registers (its
        // registration may still be on its way when the home shows).
        const auto people = [this] {
            const std::optional<QString> masterId = inventory.service->masterIdOf(u"NEW-1"_s);
            return masterId ? inventory.service->employees(*masterId) : QJsonArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(people().size(), 1, peerTimeout);
        QCOMPARE(inventory.service->password(people().at(0)[u"oid"_s].toString()), u"Abc#1234"_s);
    }

    // An administrator needs no branch of their own, and the branch and staff tiles need a main id
    // as well: with an empty one even an administrator does not get them. Anyone else must be
    // attached to a branch, so "write" without one ends in the error view.
    void tilesByRight_data()
    {
        QTest::addColumn<PermissionType>("right");
        QTest::addColumn<bool>("attached");
        QTest::addColumn<QString>("mainId");
        QTest::addColumn<bool>("adminTiles");
        QTest::addColumn<bool>("errorView");
        QTest::newRow("admin") << PermissionType::admin << false << QString::fromLatin1(mainId) << true << false;
        QTest::newRow("admin, rebuilt business") << PermissionType::admin << false << QString() << false << false;
        QTest::newRow("read") << PermissionType::read << true << QString::fromLatin1(mainId) << false << false;
        QTest::newRow("edit") << PermissionType::editAndDelete << true << QString::fromLatin1(mainId) << false << false;
        QTest::newRow("no branch") << PermissionType::write << false << QString::fromLatin1(mainId) << false << true;
    }

    void tilesByRight()
    {
        QFETCH(PermissionType, right);
        QFETCH(bool, attached);
        // The fetched value hides the file's constant of the same name, so business(mainId) below
        // takes the row's id, which may be empty.
        QFETCH(QString, mainId);
        QFETCH(bool, adminTiles);
        QFETCH(bool, errorView);
        inventory.service->employ(inventory.masterId, inventory.adminId, right);
        if (attached) {
            inventory.service->attach(inventory.branchId, inventory.adminId);
        }
        InventoryHomePage *home = openSignedInHome(business(mainId));
        QVERIFY(home);
        // The error view is reached in the content phase too, so this wait suits every row, and
        // errorText tells the two apart afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->phase(), ScreenState::Phase::content, peerTimeout);
        const QStringList titles = home->tileTitles();
        QCOMPARE(titles.contains(u"Салбар"_s), adminTiles);
        QCOMPARE(titles.contains(u"Ажилчид"_s), adminTiles);
        QCOMPARE(home->errorText()->isVisible(), errorView);
        if (errorView) {
            QCOMPARE(home->errorText()->text(), u"Танд бүртгэлтэй салбар олдсонгүй."_s);
            // Without a branch the one thing left to do is to leave.
            QCOMPARE(titles, QStringList{Lang::get(u"logout"_s)});
        } else {
            // Each row without the error view has the issue tile, also the one with the right to
            // read only, and the seeded branch is chosen without the person picking it.
            QVERIFY(titles.contains(u"Борлуулалтаар зарлагадах"_s));
            QCOMPARE(provider->branch()->id(), inventory.branchId);
        }
    }

    // Only status 200 counts as success. The 201 row fails although its envelope says success, and
    // as it brings no message, the status text "Created" is shown instead.
    void issueFromSales_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("success");
        QTest::addColumn<QString>("failure");
        QTest::newRow("200") << FakeResponse::envelope(QJsonValue(), true, u"Болсон"_s) << true << QString();
        QTest::newRow("201") << FakeResponse::envelope(QJsonValue(), true, QString(), 201) << false << u"Created"_s;
        // An expired token is a failure like any other: nobody signs in again.
        QTest::newRow("401") << FakeResponse::error(u"Токен хүчингүй"_s, 401) << false << u"Токен хүчингүй"_s;
    }

    void issueFromSales()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, success);
        QFETCH(QString, failure);
        world.office.on("POST", u"invoice/products"_s, answer);
        // The main office's token differs from the inventory's, so the header checks below can
        // tell which of them went where.
        Utils::setToken(u"main-token"_s);
        InventoryHomePage *home = openSignedInHome(business());
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->tileTitles().contains(issueTile), peerTimeout);
        askIssue(home, navigator());
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"invoice/products"_s).size(), 1, peerTimeout);
        const kelmtest::RecordedRequest sent = world.office.requests().first();
        // The business is named by its main id, not by the service's, and branchId is sent empty
        // although a branch is chosen in the home. Everything is in the query, so the body stays
        // empty.
        QCOMPARE(sent.query, QByteArray("masterId=main-7&branchId="));
        QCOMPARE(sent.header("Authorization"), QByteArray("Bearer main-token"));
        // The main office receives the inventory's token in a header of its own, beside its own
        // bearer token.
        QCOMPARE(sent.header("X-Second-Api-Token"), inventory.service->accessToken().toUtf8());
        QVERIFY(!sent.hasHeader("lang"));
        QVERIFY(sent.body.isEmpty());
        // In a failing row this holds at the first look, as no success text is there yet. The wait
        // for the failure text below is what follows the answer.
        QTRY_COMPARE_WITH_TIMEOUT(textShown(window(), u"Амжилттай"_s), success, peerTimeout);
        if (!success) {
            QTRY_VERIFY_WITH_TIMEOUT(textShown(window(), failure), peerTimeout);
        }
        // The 401 row depends on this too: the request is not repeated after a refused token.
        QCOMPARE(world.office.requests().size(), 1);
        // Nothing of it went to the inventory service.
        QVERIFY(service().requests("POST", u"invoice/products"_s).isEmpty());
        // The token is static in Utils, so it is emptied again and does not reach the tests that
        // run later.
        Utils::setToken(QString());
    }

    // An issue whose answer was lost may have made its documents: the overlay says so, and
    // asked again the issue is held back with the same words, as nothing read can tell what
    // the back office made of it. It reached the back office once, with both tokens.
    void lostIssueFromSalesIsNotSentAgain()
    {
        // The office would answer with success, and only the next answer is lost. If the second
        // try were sent after all, it would succeed and show the success text, which the last
        // check rules out.
        world.office.on("POST", u"invoice/products"_s, FakeResponse::envelope(QJsonValue(), true, u"Болсон"_s));
        Utils::setToken(u"main-token"_s);
        InventoryHomePage *home = openSignedInHome(business());
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->tileTitles().contains(issueTile), peerTimeout);
        {
            const kelmtest::ShortReceiveTimeout quick;
            kelmtest::loseNextAnswer(world.office, "POST", u"invoice/products"_s);
            askIssue(home, navigator());
            QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        }
        QVERIFY(kelmtest::closeOverlay());
        // Asked again on the normal time-out. The question still comes up and is answered "yes":
        // the issue is held back after it, not by hiding the tile.
        askIssue(home, navigator());
        QVERIFY(kelmtest::overlaySays(Lang::get(u"may_have_been_saved"_s)));
        QVERIFY(kelmtest::closeOverlay());
        // A request could still be on its way when the overlay shows, so the office settles before
        // its requests are counted.
        QVERIFY(world.office.settle());
        const QList<kelmtest::RecordedRequest> sent = world.office.requests("POST", u"invoice/products"_s);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().header("Authorization"), QByteArray("Bearer main-token"));
        QCOMPARE(sent.first().header("X-Second-Api-Token"), inventory.service->accessToken().toUtf8());
        QVERIFY(!textShown(window(), u"Амжилттай"_s));
        Utils::setToken(QString());
    }

    // A failed business load shows the error view but keeps the sign-in: the refresh icon
    // loads everything again with the same tokens.
    void failedBusinessLoadKeepsTheSignIn()
    {
        inventory.service->attach(inventory.branchId, inventory.adminId);
        // Shared between the handler, which counts the loads, and the test, which reads the count
        // at the end.
        auto asked = std::make_shared<int>(0);
        service().on("GET", u"master"_s, [this, asked](const kelmtest::RecordedRequest &) {
            // Only the first load fails. Later ones answer with the seeded business and its
            // branches, in the form the service itself would list them.
            if ((*asked)++ == 0) {
                return FakeResponse::error(u"Түр алдаа"_s);
            }
            const QJsonObject found{{u"oid"_s, inventory.masterId},
                                    {u"name"_s, u"Demo"_s},
                                    {u"code"_s, QString::fromLatin1(inventory.code)},
                                    {u"branches"_s, inventory.service->branches(inventory.masterId)}};
            return FakeResponse::envelope(QJsonArray{found});
        });
        InventoryHomePage *home = openSignedInHome(business());
        QVERIFY(home);
        QTRY_COMPARE_WITH_TIMEOUT(home->state()->phase(), ScreenState::Phase::content, peerTimeout);
        QVERIFY(home->errorText()->isVisible());
        QCOMPARE(home->tileTitles(), QStringList{Lang::get(u"logout"_s)});
        // Kept to compare after the refresh: the token must be the very same one, not merely some
        // token.
        const QString signedIn = InventoryLogin::accessToken();
        QVERIFY(!signedIn.isEmpty());

        // Leaves out the failed load, so the single GET counted below is the refresh itself. The
        // handler's own counter is not reset and ends at 2, one for each load.
        service().forgetRequests();
        QVERIFY(kelmtest::tap(home->refreshButton()));
        QTRY_VERIFY_WITH_TIMEOUT(home->tileTitles().contains(u"Борлуулалтаар зарлагадах"_s), peerTimeout);
        QVERIFY(!home->errorText()->isVisible());
        QCOMPARE(provider->master()->oid, inventory.masterId);
        QCOMPARE(InventoryLogin::accessToken(), signedIn);
        QCOMPARE(service().requests("GET", u"master"_s).size(), 1);
        QCOMPARE(service().requests("GET", u"master"_s).first().header("Authorization"),
                 (u"Bearer "_s + signedIn).toUtf8());
        QVERIFY(service().requests("POST", u"refresh-token"_s).isEmpty());
        QCOMPARE(*asked, 2);
    }

    // A business rebuilt from the service's has no main id: nothing is sent, and the page says
    // why in the interface language.
    void issueWithoutMainIdIsRefused_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("mn") << u"mn"_s
                            << u"Бизнес тодорхойгүй тул борлуулалтаар зарлагадах боломжгүй. "
                               u"Бизнесээ сонгож агуулахыг дахин нээнэ үү."_s;
        QTest::newRow("en") << u"en"_s
                            << u"The business is not known, so stock cannot be issued from sales. "
                               u"Choose your business and open the inventory again."_s;
    }

    void issueWithoutMainIdIsRefused()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        // Set before the home is made, so that the tiles and the message are built in the row's
        // language. The tile title looked for is the same in both rows.
        const kelmtest::LanguageScope inLanguage(language);
        inventory.service->attach(inventory.branchId, inventory.adminId);
        InventoryHomePage *home = openSignedInHome(business(QString()));
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->tileTitles().contains(issueTile), peerTimeout);
        // The tile is there and its question is asked as usual. The refusal comes after the "yes",
        // before anything is sent to the main office.
        askIssue(home, navigator());
        QTRY_VERIFY_WITH_TIMEOUT(textShown(window(), text), peerTimeout);
        QVERIFY(world.office.requests().isEmpty());
    }

    // A business the service answers none for, to its administrator: the home says so, in the
    // interface language, and offers only to leave.
    void unknownBusinessIsSaid_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("mn") << u"mn"_s << u"Агуулахад энэ бизнесийн бүртгэл олдсонгүй."_s;
        QTest::newRow("en") << u"en"_s << u"This business is not registered in the inventory."_s;
    }

    void unknownBusinessIsSaid()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        const kelmtest::LanguageScope inLanguage(language);
        // Every reading of the business now answers an empty list, though the seeded service does
        // have one with this code.
        inventory.service->server().on("GET", u"master"_s, FakeResponse::envelope(QJsonArray()));
        // The service asks with no business then; its administrator is one there too.
        inventory.service->employ(QString(), inventory.adminId, PermissionType::admin);
        InventoryHomePage *home = openSignedInHome(business());
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(home->errorText()->isVisible(), peerTimeout);
        QCOMPARE(home->errorText()->text(), text);
        // With no business there are no branches to work with, so the tiles are cut down to
        // leaving.
        QCOMPARE(home->tileTitles(), QStringList{Lang::get(u"logout"_s)});
    }

    void logOutTileLeavesAndForgets()
    {
        InventoryHomePage *home = openSignedInHome(business());
        QVERIFY(home);
        // Waits until the business is held. Otherwise finding none after leaving would prove
        // nothing.
        QTRY_VERIFY_WITH_TIMEOUT(provider->master().has_value(), peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!home->tileTitles().isEmpty(), peerTimeout);
        // Leaving destroys the page. The QPointer turns null at that moment, while the plain
        // pointer would dangle and could not be tested.
        const QPointer<InventoryHomePage> shown(home);
        clickTile(home, Lang::get(u"logout"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!shown, peerTimeout);
        QCOMPARE(provider->master(), std::nullopt);
        QVERIFY(InventoryLogin::accessToken().isEmpty());
        // The chosen branch stays until another business's list replaces it.
        QVERIFY(provider->branch().has_value());
    }

    // Unlinking the device signs the member out: the inventory's business and tokens go too.
    void unlinkForgetsTheInventory()
    {
        // These hooks tie the member's signing out to the inventory, so they must be installed
        // before the unlinking. No inventory screen is open in this test: the provider and the
        // tokens are filled directly.
        installMemberHooks();
        QVERIFY(inventory.signIn());
        provider->setMaster(IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}});
        detached(askToUnlink({}, nullptr), &navigator());
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator()), peerTimeout);
        // Picks the answer by its title, and only then does the unlinking go on. The business is
        // cleared some time later, so it is waited for, and the tokens are checked after it.
        QVERIFY(kelmtest::answerQuestionTitled(navigator(), u"Салгах"_s));
        QTRY_COMPARE_WITH_TIMEOUT(provider->master(), std::nullopt, peerTimeout);
        QVERIFY(InventoryLogin::accessToken().isEmpty());
        QVERIFY(InventoryLogin::currentRefreshToken().isEmpty());
    }
};

// As the class is declared in this .cpp, its moc output is included below it.
KELM_TEST(TestInventoryScreens)
#include "tst_inventoryScreens.moc"
