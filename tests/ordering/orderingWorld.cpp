/*
 * Builds the JSON of a branch's menu and starts the whole application over a fake back office that
 * serves it. The constructor registers all answers and settings first and starts the fixture after
 * that, because the start-up signs in and loads at once. From there a test gets its ordering
 * screen either from kioskMenu(), which waits for the one the application makes itself, or from
 * push(), which puts a new one over the home pages. A pushed screen reports its result through a
 * shared Popped record, which is filled when closeTop() pops it.
 */
#include "orderingWorld.h"

#include "core/navigator.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/menu.h"
#include "main.h"
#include "my_app.h"
#include "providers/splashProvider.h"
#include "widgets/menu/menuWidget.h"

#include <QCoroTask>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace orderingTest {

// Price and discounted price are both 1500 with a discount of 0, so a test that adds up a cart can
// count on 1500 for each unit.
QJsonObject menuProduct(const QString &id, const QString &name, const QString &groupId,
                        const QString &categoryId, bool hasOptions)
{
    return {{u"id"_s, id},
            {u"masterId"_s, u"ms-1"_s},
            {u"code"_s, u"C-"_s + id},
            {u"name"_s, name},
            {u"subTitle"_s, u""_s},
            {u"categoryId"_s, categoryId},
            {u"categoryName"_s, u""_s},
            {u"groupId"_s, groupId},
            {u"groupName"_s, u""_s},
            {u"price"_s, 1500},
            {u"note"_s, u""_s},
            {u"isActive"_s, true},
            {u"packageQty"_s, 0},
            {u"packageInQty"_s, 0},
            {u"model"_s, 12},
            {u"calories"_s, 0},
            {u"portion"_s, u"1"_s},
            {u"discountPercent"_s, 0},
            {u"discountedPrice"_s, 1500},
            {u"hasSubProducts"_s, hasOptions}};
}

QJsonObject menuJson(int groups, const QJsonArray &products, int groupModel)
{
    // Groups that the caller's products already use. With 3 groups and one product in g1, fillers
    // are added for g2 and g3 only; with no products, all three get one.
    QSet<QString> stocked;
    for (const QJsonValue &product : products) {
        stocked.insert(product[u"groupId"_s].toString());
    }
    // The back office leaves out nothing, but the menu keeps only groups with products.
    QJsonArray allProducts = products;
    QJsonArray groupList;
    for (int i = 1; i <= groups; ++i) {
        // The filler's category, such as "c-g1", is not among the categories listed below, so in
        // g1 it shows up under neither c1 nor c2.
        if (!stocked.contains(u"g%1"_s.arg(i))) {
            allProducts.append(menuProduct(u"x%1"_s.arg(i), u"Бүлгийн бараа %1"_s.arg(i),
                                           u"g%1"_s.arg(i), u"c-g%1"_s.arg(i)));
        }
        // The second group is the one with a PIN, so a test of the PIN check needs a menu of at
        // least 2 groups.
        groupList.append(QJsonObject{{u"id"_s, u"g%1"_s.arg(i)},
                                     {u"name"_s, u"Бүлэг %1"_s.arg(i)},
                                     {u"svgUrl"_s, u""_s},
                                     {u"order"_s, i},
                                     {u"hasPin"_s, i == 2}});
    }
    QJsonArray categories;
    // Both categories belong to g1, so a menu without groups must not list them.
    if (groups > 0) {
        categories = {QJsonObject{{u"id"_s, u"c1"_s}, {u"groupId"_s, u"g1"_s},
                                  {u"name"_s, u"Шөл"_s}, {u"order"_s, 1}},
                      QJsonObject{{u"id"_s, u"c2"_s}, {u"groupId"_s, u"g1"_s},
                                  {u"name"_s, u"Салат"_s}, {u"order"_s, 2}}};
    }
    // The same group model goes into both the kiosk key and the general one, so the layout under
    // test does not depend on the mode.
    const QJsonObject style{{u"name"_s, u"Кафе"_s},          {u"branchName"_s, u"Төв"_s},
                            {u"currency"_s, 0},
                            {u"logoUrl"_s, u""_s},           {u"defaultColor"_s, u"#FF5722"_s},
                            {u"backgroundColor"_s, u"#F7F8FA"_s},
                            {u"textColor"_s, u"#000000"_s},  {u"productPadding"_s, 8},
                            {u"productRadius"_s, 8},         {u"kioskGroupModel"_s, groupModel},
                            {u"groupModel"_s, groupModel},   {u"groupPadding"_s, 8},
                            {u"groupRadius"_s, 8},           {u"groupIconColor"_s, u"#F4841A"_s},
                            {u"menuFillType"_s, 0},          {u"hasSubProduct"_s, true}};
    return {{u"products"_s, allProducts},
            {u"groups"_s, groupList},
            {u"categories"_s, categories},
            {u"style"_s, style},
            {u"packages"_s, QJsonArray()}};
}

OrderingWorld::OrderingWorld(const WorldSetup &setup)
{
    kelmtest::FakeBackOffice &office = fixture.office;
    QJsonArray roles;
    // Outside kiosk mode the device has no roles: the owner's own account is signed in.
    const int roleCount = setup.mode == AppMode::kiosk ? setup.roles : 0;
    // Three roles give one kiosk and two managers; the PIN flag is the same for all of them.
    for (int i = 0; i < roleCount; ++i) {
        QJsonObject role = kelmtest::memberJson(i == 0 ? BranchMemberType::kiosk
                                                        : BranchMemberType::manager);
        role.insert(u"hasPin"_s, setup.memberHasPin);
        roles.append(role);
    }
    // A role list that is empty, as outside kiosk mode, is still served as a normal answer.
    office.on("POST", u"device/members"_s, FakeResponse::envelope(roles));
    office.on("GET", u"branch"_s, FakeResponse::envelope(kelmtest::branchJson(u"b-1"_s, false)));
    // The kiosk signs in as its role's account.
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"kiosk"_s}}));
    office.on("GET", u"member"_s, FakeResponse::envelope(kelmtest::accountJson(u"m-kiosk"_s)));
    office.on("GET", u"branch/menu"_s, FakeResponse::envelope(setup.menu));
    office.on("GET", u"device/detail"_s,
              FakeResponse::envelope(QJsonObject{{u"id"_s, u"d-1"_s},
                                                 {u"name"_s, u"Касс 1"_s},
                                                 {u"userName"_s, u""_s},
                                                 {u"branchName"_s, u"Төв"_s},
                                                 {u"auth"_s, u""_s},
                                                 {u"code"_s, u"code-1"_s},
                                                 {u"platform"_s, 3},
                                                 {u"hasSpeaker"_s, false},
                                                 {u"useSearch"_s, setup.useSearch},
                                                 {u"newOrderSpeaker"_s, false}}));
    // The PIN check starts out accepting; a test that wants a refusal calls this again after the
    // constructor.
    setPinAccepted(true);
    // The chosen group is remembered for the process: an earlier test's choice must not carry over.
    setSelectedGroupId(QString());
    // Written before the start, so that the application already finds the mode when it comes up.
    if (setup.mode != AppMode::kiosk) {
        Preferences::instance().setInt(u"appMode"_s, enumIndex(AppMode::business));
    }
    fixture.start();
    if (setup.pickupOrder) {
        Utils::setSelectedOrderType(OrderType::pickup);
    }
}

// Waits in three steps: for the widget to exist, for its menu to load, and for the start-up to
// end. Running out of time in any of them gives null, so callers must check the result. Call it
// once, right after the constructor: the second step needs a menuLoaded that is emitted during the
// wait, so a later call would wait for another load.
MenuWidget *OrderingWorld::kioskMenu()
{
    if (!QTest::qWaitFor([this] { return fixture.window->findChild<MenuWidget *>(); }, kelmtest::peerTimeout)) {
        return nullptr;
    }
    auto *menu = fixture.window->findChild<MenuWidget *>();
    QSignalSpy loaded(menu, &MenuWidget::menuLoaded);
    if (!loaded.wait(kelmtest::peerTimeout)) {
        return nullptr;
    }
    // The start-up's end clears the cart; a role that signs in at once has its menu before that.
    const auto startUpEnded = [] {
        // No splash provider counts as not ended, so the wait also covers the time before one
        // exists.
        const SplashProvider *splash = SplashProvider::current();
        return splash && !splash->isLoading();
    };
    if (!QTest::qWaitFor(startUpEnded, 15000)) {
        return nullptr;
    }
    return menu;
}

namespace {

// Suspends until the page is popped and then hands over its result. The record is taken by value,
// so the coroutine shares its ownership and can still write to it after push() has returned. The
// caller drops the task, and the coroutine runs on without it.
QCoro::Task<void> pushMenuPage(MenuWidget *page, std::shared_ptr<OrderingWorld::Popped> out)
{
    const QVariant value = co_await Navigator::root()->push(page);
    // The value is stored before the flag is set, so whoever sees done can read the value.
    out->value = value;
    out->done = true;
}

}  // namespace

MenuWidget *OrderingWorld::push(const QString &branchId, std::shared_ptr<Popped> popped)
{
    // The home pages must be showing first, since the new screen is pushed on top of them; null
    // means that they did not appear in time.
    const bool home = QTest::qWaitFor(
        [this] { return fixture.showing() == MyApp::Showing::pages; }, kelmtest::peerTimeout);
    if (!home) {
        return nullptr;
    }
    auto *menu = new MenuWidget({.branchId = branchId, .showBackButton = true}, *fixture.provider,
                                fixture.app->deviceHub());
    // Listening starts before the page is pushed, so the spy is connected whenever the load
    // begins.
    QSignalSpy loaded(menu, &MenuWidget::menuLoaded);
    (void)pushMenuPage(menu, std::move(popped));
    loaded.wait(kelmtest::peerTimeout);
    return menu;
}

void OrderingWorld::setPinAccepted(bool accepted)
{
    fixture.office.on("GET", u"branch/member/pin/verify"_s,
                      accepted ? FakeResponse::envelope() : FakeResponse::error(u"PIN буруу"_s));
}

// The result goes to whoever waits for the top route. With a pushed menu on top, it ends up in
// that menu's Popped record; with a dialog above the menu, the dialog gets it and the record stays
// unfinished.
void OrderingWorld::closeTop(const QVariant &result)
{
    Navigator::root()->pop(result);
}

}  // namespace orderingTest
