// The recipe cards, by touch against the fake service and the main office: which menu products
// are offered for registration, the register button's count and its "select all", what a
// recipe costs, the recipe dialog and the product read back after it, deleting under a search,
// and the cost adjustment's period.

#include "components/buttons/nextButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/myCustomDate.h"
#include "components/buttons/myIconButton.h"
#include "components/lists/iconRowsModel.h"
#include "components/screenState.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/filterChip.h"
#include "core/clock.h"
#include "core/creatingRoutes.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "inventoryWorld.h"
#include "lostCreate.h"
#include "models/master.h"
#include "support/arrivals.h"
#include "support/languageScope.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/screens/productsPage.h"
#include "widgets/inventory/shared/pageControllerItem.h"
#include "widgets/inventory/widgets/addAndDeleteButton.h"
#include "widgets/inventory/widgets/inventoryRows.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::peerTimeout;

namespace {

// Opens the products page in a real window, with the menu coming from the fake main office and the
// registered products from the fake inventory service. A test fills menu() and the catalogue first
// and calls openProducts() after that, since the page reads both when it loads. It then taps and
// types as a user would and compares three things: what the page shows, which requests went out,
// and what the service holds afterwards. Answers arrive through the event loop, so results of a
// tap are polled for.
constexpr auto productsMainId = "main-7";

QJsonObject menuProduct(const QString &id, const QString &name, const QString &code, int ingredients = 0)
{
    // Only the number of ingredients matters to the tests; the entries are made up as a0, a1 and
    // so on.
    QJsonArray ingreds;
    for (int i = 0; i < ingredients; ++i) {
        ingreds.append(QJsonObject{{u"size"_s, u"m"_s}, {u"name"_s, u"a%1"_s.arg(i)}, {u"url"_s, u"a%1.svg"_s.arg(i)}});
    }
    return QJsonObject{{u"id"_s, id},          {u"code"_s, code},         {u"name"_s, name},
                       {u"subTitle"_s, u""_s}, {u"price"_s, 15000.0},     {u"note"_s, u""_s},
                       {u"isActive"_s, true},  {u"packageQty"_s, 0},      {u"packageInQty"_s, 0},
                       {u"model"_s, 0},        {u"calories"_s, 420},      {u"portion"_s, u"1"_s},
                       {u"ingreds"_s, ingreds}};
}

// Letters outside Latin-1 as a keyboard sends them (QTest::keyClicks takes Latin-1 only).
void typeProductText(QWidget *widget, const QString &text)
{
    // One press and one release for each QChar, the text being carried by the event and not by the
    // key code.
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

void tapProductRow(IconRowsView *view, int row)
{
    // The row is the one currently shown, so under a search row 0 is the first match and not the
    // first product of the full list.
    QVERIFY(kelmtest::tapCard(view, view->model()->index(row, 0)));
}

}  // namespace

// Works the page against two fakes that know the same business by different ids, linked by its
// code. The helpers at the top open the page and its recipe dialog and build test data; each slot
// then follows one action from the tap to the stored result.
class TestInventoryProducts : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    kelmtest::InventoryWorld inventory;
    // The ids of the two seeded materials, filled anew by seedMaterials() for each test: flour is
    // measured in kilograms, the cup in pieces, and recipe lines show the two differently.
    QString flour;
    QString cup;

    // Both accessors go through inventory.service on each call, as reseed() in init() leaves a new
    // service there.
    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }
    kelmtest::FakeInventoryCatalogue &catalogue() { return inventory.service->catalogue(); }
    QWidget *window() const { return world.window.get(); }
    Navigator &navigator() const { return *world.navigator; }
    // The inventory service's view of the business. It has the same code as business() below, but
    // its own id, so a request that carries the wrong one of the two can be told apart.
    IMaster master() const { return IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}}; }

    // The main office's view of the same business. The id is a parameter so that a test can leave
    // it empty.
    std::shared_ptr<Master> business(const QString &id = QString::fromLatin1(productsMainId))
    {
        auto main = std::make_shared<Master>();
        main->id = id;
        main->code = QString::fromLatin1(inventory.code);
        main->name = u"Demo"_s;
        return main;
    }

    // Has to be set before openProducts(), as the page asks for the menu while it loads.
    void menu(const QJsonArray &products) { world.office.on("GET", u"products"_s, FakeResponse::envelope(products)); }

    ProductsPage *openProducts(const std::shared_ptr<Master> &main = nullptr)
    {
        auto *page = new ProductsPage(master(), main ? main : business());
        detached(navigator().push(page), &navigator());
        // On a time-out the QTRY macro leaves with a bare return, which a function returning a
        // pointer does not allow, hence the lambda. The page is then returned all the same, still
        // loading, with the failure recorded.
        [page] { QTRY_VERIFY_WITH_TIMEOUT(page->state()->phase() != ScreenState::Phase::loading, peerTimeout); }();
        return page;
    }

    // The recipe dialog of `productId`, opened by a tap on its card's add button; null when the
    // card or the dialog does not show.
    MaterialsPage *openRecipe(ProductsPage *page, const QString &productId)
    {
        DefaultTileGrouped *card = kelmtest::openCard(page->registeredView(), productId);
        // Searches again on each call, because the dialog does not exist yet at the tap and comes
        // up some time later.
        const auto dialog = [this] { return window()->findChild<MaterialsPage *>(); };
        // The conditions run in this order: without a card nothing is tapped, and without a tap
        // that succeeded there is no wait for the dialog.
        const bool opened = card && kelmtest::tap(card->findChild<AddAndDeleteButton *>()->addButton())
            && QTest::qWaitFor([&dialog] { return dialog() != nullptr; }, peerTimeout);
        return opened ? dialog() : nullptr;
    }

    void seedMaterials()
    {
        // The order follows the ids: the category needs its group, and the materials need their
        // category. lostRecipeLinesAreFound() relies on the names, tapping the group "Хүнс" and
        // then the category "Гурил", and on this category holding exactly two materials.
        const QString group = catalogue().addGroup(u"Хүнс"_s);
        const QString category = catalogue().addCategory(group, u"Гурил"_s);
        catalogue().takeGroup(inventory.masterId, group, {category});
        flour = catalogue().addOwnMaterial(inventory.masterId, category, u"Гурил"_s, IMeasureType::kilogram);
        cup = catalogue().addOwnMaterial(inventory.masterId, category, u"Аяга"_s, IMeasureType::unit);
    }

    QJsonObject line(const QString &materialId, std::optional<double> price, std::optional<double> qty,
                     std::optional<double> size = 1.0)
    {
        // A missing price, quantity or size goes in as JSON null and not as 0, so that "not known"
        // and "costs nothing" stay apart in the data.
        return QJsonObject{{u"materialId"_s, materialId},
                           {u"name"_s, QJsonValue()},
                           {u"price"_s, price ? QJsonValue(*price) : QJsonValue()},
                           {u"qty"_s, qty ? QJsonValue(*qty) : QJsonValue()},
                           {u"size"_s, size ? QJsonValue(*size) : QJsonValue()},
                           {u"color"_s, QJsonValue()}};
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    void init()
    {
        inventory.reseed();
        QVERIFY(inventory.service);
        world.office.reset();
        QVERIFY(world.openWindow(QSize(1080, 1280)));
        // The page's requests need a token, and the reseeded service knows none from earlier
        // tests, so each test signs in again.
        QVERIFY(inventory.signIn());
        // Comes after the reseeding, because the ids kept in flour and cup must belong to the
        // service now in use.
        seedMaterials();
        // The service is new, its ids as they were: an earlier test's lost create is not this one's.
        creatingRoutes::forgetUncertain();
    }

    void cleanup()
    {
        // costAdjustment() fixes the clock. It is put back here and not in that test, so that a
        // failed check there cannot leave the date in place for the tests that follow.
        Clock::setSource({});
        world.closeWindow();
    }

    // Codes link the menu and the service, compared as they stand: an empty code hides every
    // menu product with an empty code.
    void newProductsByCode_data()
    {
        QTest::addColumn<QStringList>("inventoryCodes");
        QTest::addColumn<QStringList>("menuCodes");
        QTest::addColumn<QStringList>("offered");
        // P-1 is registered, so only m-2 is offered, although the names "Inventory P-1" and "Menu
        // 1" have nothing in common.
        QTest::newRow("registered code, another name")
            << QStringList{u"P-1"_s} << QStringList{u"P-1"_s, u"P-2"_s} << QStringList{u"m-2"_s};
        // Both products without a code are offered, since no registered product has an empty code;
        // they do not hide each other either.
        QTest::newRow("empty codes, none registered")
            << QStringList{u"P-1"_s} << QStringList{u""_s, u""_s, u"P-3"_s} << QStringList{u"m-1"_s, u"m-2"_s, u"m-3"_s};
        QTest::newRow("empty equals empty")
            << QStringList{u"P-1"_s, u""_s} << QStringList{u""_s, u""_s, u"P-3"_s} << QStringList{u"m-3"_s};
    }

    void newProductsByCode()
    {
        QFETCH(QStringList, inventoryCodes);
        QFETCH(QStringList, menuCodes);
        QFETCH(QStringList, offered);
        for (const QString &code : inventoryCodes) {
            catalogue().addProduct(inventory.masterId, u"Inventory "_s + code, code);
        }
        QJsonArray products;
        for (qsizetype i = 0; i < menuCodes.size(); ++i) {
            // The ids count from 1, so the product at index 0 is "m-1", as the expected lists name
            // it.
            products.append(menuProduct(u"m-%1"_s.arg(i + 1), u"Menu %1"_s.arg(i + 1), menuCodes.at(i)));
        }
        menu(products);
        ProductsPage *page = openProducts();
        QStringList ids;
        for (const Product &product : page->newProducts()) {
            ids << product.id;
        }
        // Lists are compared with their order, so the offered products must also keep the order of
        // the menu.
        QCOMPARE(ids, offered);
        // The badge shows how many products are still to be registered.
        QCOMPARE(page->pages()->badge(), int(offered.size()));
        // The menu is asked for without a branch, which goes out as the word "null".
        QCOMPARE(world.office.requests("GET", u"products"_s).first().queryValue(u"branchId"_s), u"null"_s);
    }

    // "Бүгдийг сонгох" ticks every unregistered product, also those the search hides; then the
    // button counts them, and a registration empties the selection (a refusal keeps it).
    void registerProducts_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("registered") << false;
        QTest::newRow("refused") << true;
    }

    void registerProducts()
    {
        QFETCH(bool, refused);
        menu(QJsonArray{menuProduct(u"m-1"_s, u"Бууз"_s, u"P-1"_s, 2), menuProduct(u"m-2"_s, u"Хуушуур"_s, u"P-2"_s),
                        menuProduct(u"m-3"_s, u"Цуйван"_s, u"P-3"_s)});
        if (refused) {
            // Only the POST is replaced; the page still reads its products from the fake as usual.
            service().on("POST", u"products"_s, FakeResponse::error(u"Бүртгэж чадсангүй"_s));
        }
        ProductsPage *page = openProducts();
        // The unregistered products are on the second page, index 1, and the add button is checked
        // there.
        page->pages()->setCurrent(1);
        QVERIFY(page->addButton()->isVisibleTo(page));
        QCOMPARE(page->addTitle(), u"Бүгдийг сонгох"_s);
        QCOMPARE(page->unregisteredView()->rowsModel()->record(0).subTitle, u"орцын тоо: 2"_s);
        // The search is in capitals and still has to find "Бууз", so case must not count.
        typeProductText(page->searchField(), u"БУУ"_s);
        QCOMPARE(page->unregisteredView()->titles(), QStringList{u"Бууз"_s});
        // The search narrows the list to one row, but the badge goes on counting all three.
        QCOMPARE(page->pages()->badge(), 3);
        // With nothing selected, the first tap only selects. That it sends nothing is checked a
        // few lines below, and the next tap on the button is the one that registers.
        QVERIFY(kelmtest::tap(page->addButton()));
        QTRY_COMPARE_WITH_TIMEOUT(page->selection().size(), 3, peerTimeout);
        QCOMPARE(page->addTitle(), u"Нэмэх (+3)"_s);
        QCOMPARE(page->addButton()->text(), u"НЭМЭХ (+3)"_s);
        QVERIFY(service().requests("POST", u"products"_s).isEmpty());
        // Unticking one counts down.
        tapProductRow(page->unregisteredView(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(page->addTitle(), u"Нэмэх (+2)"_s, peerTimeout);
        // The button now has a count, so this tap sends the selection.
        QVERIFY(kelmtest::tap(page->addButton()));
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("POST", u"products"_s).size()), 1, peerTimeout);
        const QJsonArray body = service().requests("POST", u"products"_s).first().json().toArray();
        // Three were selected and "Бууз" was unticked, which leaves m-2 and m-3, in menu order.
        QCOMPARE(body.size(), 2);
        // The new product has no id yet, so oid goes as null, and masterId is the inventory
        // service's id and not "main-7".
        QCOMPARE(body.at(0).toObject(), (QJsonObject{{u"oid"_s, QJsonValue()},
                                                     {u"name"_s, u"Хуушуур"_s},
                                                     {u"code"_s, u"P-2"_s},
                                                     {u"masterId"_s, inventory.masterId}}));
        if (refused) {
            // The refusal has put something on top of the page; it has to be closed before the
            // page is the navigator's top again.
            navigator().pop();
            QTRY_COMPARE_WITH_TIMEOUT(qobject_cast<ProductsPage *>(navigator().top()), page, peerTimeout);
            // Both products stay ticked after the refusal, so the user can try again without
            // choosing anew.
            QCOMPARE(page->selection().size(), 2);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(page->iProducts().size(), 2, peerTimeout);
        QVERIFY(page->selection().isEmpty());
        // Three menu products less the two just registered leave one.
        QCOMPARE(page->pages()->badge(), 1);
        QCOMPARE(page->addTitle(), u"Бүгдийг сонгох"_s);
    }

    // A registration whose answer never came: found at once, it is registered as answered;
    // applied late, the products are read again at once and the selection stays, and the next
    // tap finds the product.
    void lostProductRegistrationIsFound_data() { kelmtest::addLostAnswerRows(); }

    void lostProductRegistrationIsFound()
    {
        QFETCH(kelmtest::LostAnswer, how);
        menu(QJsonArray{menuProduct(u"m-1"_s, u"Бууз"_s, u"P-1"_s), menuProduct(u"m-2"_s, u"Хуушуур"_s, u"P-2"_s)});
        ProductsPage *page = openProducts();
        page->pages()->setCurrent(1);
        tapProductRow(page->unregisteredView(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(page->selection().size(), 1, peerTimeout);
        // Kept as a function because the tap is needed twice: loseCreate() makes the first one,
        // and the late case makes another further down.
        const auto save = [page] { return kelmtest::tap(page->addButton()); };

        QVERIFY(kelmtest::loseCreate(service(), u"products"_s, u"master/products"_s, save, how));
        if (how == kelmtest::LostAnswer::late) {
            // The selection is still there because the page could not yet tell whether the product
            // had been registered.
            QCOMPARE(page->selection().size(), 1);
            QVERIFY(save());
        }

        QTRY_VERIFY_WITH_TIMEOUT(page->selection().isEmpty(), peerTimeout);
        // One POST in both cases: the second tap of the late case must find the product and not
        // create it again.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"products"_s, 1));
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->cardsModel()->rowCount(), 1, peerTimeout);
        // One of the two menu products is registered now, so one is left to offer.
        QCOMPARE(page->pages()->badge(), 1);
    }

    // The recipe dialog keeps its lines after a save whose answer never came, while the cards
    // under it are read again; saved again, it finds the lines and closes.
    void lostRecipeLinesAreFound()
    {
        menu(QJsonArray());
        const QString dumpling = catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        ProductsPage *page = openProducts();
        MaterialsPage *dialog = openRecipe(page, dumpling);
        QVERIFY(dialog);
        const auto chip = [dialog](const QString &text) -> FilterChip * {
            for (FilterChip *found : dialog->findChildren<FilterChip *>()) {
                // Hidden chips are passed over, so that a chip is tapped only when the user could
                // see it. The search runs anew on each call, as the chips appear while the dialog
                // loads.
                if (found->isVisible() && found->text() == text) {
                    return found;
                }
            }
            return nullptr;
        };
        // The group has to be chosen first; the chip of its category is waited for only after that
        // tap.
        QTRY_VERIFY_WITH_TIMEOUT(chip(u"Хүнс"_s), peerTimeout);
        QVERIFY(kelmtest::tap(chip(u"Хүнс"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(chip(u"Гурил"_s), peerTimeout);
        QVERIFY(kelmtest::tap(chip(u"Гурил"_s)));
        // The two materials seeded in this category, flour and cup.
        QTRY_COMPARE_WITH_TIMEOUT(dialog->materialsView()->rowsModel()->rowCount(), 2, peerTimeout);
        QVERIFY(kelmtest::tapCard(dialog->materialsView(), dialog->materialsView()->rowsModel()->index(0)));
        QTRY_COMPARE_WITH_TIMEOUT(dialog->lines().size(), 1, peerTimeout);
        // The bottom button has two uses: this tap goes from picking materials to their lines, and
        // once the lines show, the same button saves.
        QVERIFY(kelmtest::tap(dialog->bottomButton()));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->showsLines(), peerTimeout);
        // The quantity is entered before the save, as the user would do it, and the line must
        // survive the lost answer.
        typeProductText(dialog->lineRows().first()->qtyField(), u"0.2"_s);
        const auto save = [dialog] { return kelmtest::tap(dialog->bottomButton()); };

        QVERIFY(kelmtest::loseCreate(service(), u"productMaterials"_s, u"master/products"_s, save));
        // Compares the pointer, so the same dialog must still be open, not a fresh one in its
        // place.
        QCOMPARE(window()->findChild<MaterialsPage *>(), dialog);
        QCOMPARE(dialog->lines().size(), 1);
        QVERIFY(save());

        QTRY_VERIFY_WITH_TIMEOUT(!window()->findChild<MaterialsPage *>(), peerTimeout);
        // Two taps on save, but one POST: the second finds the lines that the first had already
        // brought to the service.
        QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"productMaterials"_s, 1));
        // Checked at the service as well, since a line stored twice would not show in the number
        // of requests alone.
        QCOMPARE(catalogue().productJson(dumpling)[u"productMaterials"_s].toArray().size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->cardsModel()->record(0).lines.size(), 1, peerTimeout);
    }

    // A recipe costs price × quantity, a line without a price counting 0.
    void recipeCosts()
    {
        menu(QJsonArray());
        const QString dumpling = catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        // 1500 a kilogram times 0.2 gives 300, which is also the total in the card's title because
        // the next line has no price.
        catalogue().addRecipeLine(dumpling, line(flour, 1500, 0.2));
        catalogue().addRecipeLine(dumpling, line(cup, std::nullopt, 3, 250));
        const QString plain = catalogue().addProduct(inventory.masterId, u"Цай"_s, u"P-2"_s);
        ProductsPage *page = openProducts();
        InventoryCardsModel *cards = page->registeredView()->cardsModel();
        QCOMPARE(cards->rowCount(), 2);
        QCOMPARE(cards->record(0).title, u"Бууз(300₮)"_s);
        QCOMPARE(cards->record(0).addCaption, u"Шинэчлэх"_s);
        // A line with a price carries its own cost after the name; the cup's line below, without a
        // price, shows the name alone.
        QCOMPARE(cards->record(0).lines.at(0).title, u"Гурил  ·  300₮"_s);
        QCOMPARE(cards->record(0).lines.at(0).subTitle, u"нийт: 0.2 кг"_s);
        QCOMPARE(cards->record(0).lines.at(1).title, u"Аяга"_s);
        // A material counted in pieces shows its size and its number, both with one decimal, where
        // flour above shows a total in kilograms.
        QCOMPARE(cards->record(0).lines.at(1).subTitle, u"хэмжээ: 250.0, тоо: 3.0ш"_s);
        QCOMPARE(cards->rowOf(plain), 1);
        QCOMPARE(cards->record(1).title, u"Цай(0₮)"_s);
        // A recipe without lines offers to add; the first card, which has lines, offers to update
        // instead.
        QCOMPARE(cards->record(1).addCaption, u"Нэмэх"_s);
    }

    // The recipe dialog opens for the card's product; whatever it answers, that product is read
    // back and its card redrawn.
    void recipeDialogReadsTheProductBack()
    {
        menu(QJsonArray());
        const QString dumpling = catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        ProductsPage *page = openProducts();
        MaterialsPage *dialog = openRecipe(page, dumpling);
        QVERIFY(dialog);
        QCOMPARE(dialog->mode(), MaterialsMode::recipePick);
        // Saved meanwhile (as the dialog does), then closed.
        catalogue().addRecipeLine(dumpling, line(flour, 2000, 0.5));
        navigator().close(dialog);
        // The dialog was closed without a save of its own, and the product must be read back all
        // the same, once.
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("GET", u"productMaterial"_s).size()), 1, peerTimeout);
        QCOMPARE(service().requests("GET", u"productMaterial"_s).first().queryValue(u"productId"_s), dumpling);
        // 2000 times 0.5 gives 1000, shown with a separator for the thousands. The title changes
        // only if the card is redrawn from the product read back.
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->cardsModel()->record(0).title, u"Бууз(1,000₮)"_s, peerTimeout);
    }

    // Deleting under a search deletes the card's own product, without a question.
    void deleteUnderSearch()
    {
        menu(QJsonArray());
        catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        const QString tea = catalogue().addProduct(inventory.masterId, u"Цай"_s, u"P-2"_s);
        ProductsPage *page = openProducts();
        typeProductText(page->searchField(), u"цай"_s);
        // "Цай" is now row 0, though it was added second. A deletion that used the row as an index
        // into the full list would remove "Бууз" instead.
        QCOMPARE(page->registeredView()->cardsModel()->rowCount(), 1);
        DefaultTileGrouped *card = kelmtest::openCard(page->registeredView(), tea);
        QVERIFY(card);
        QVERIFY(kelmtest::tap(card->findChild<AddAndDeleteButton *>()->deleteButton()));
        // Waits for the page's own list to shrink, which comes after the tap, before the request
        // and the remaining product are looked at.
        QTRY_COMPARE_WITH_TIMEOUT(page->iProducts().size(), 1, peerTimeout);
        QCOMPARE(int(service().requests("DELETE", u"product"_s).size()), 1);
        QCOMPARE(service().requests("DELETE", u"product"_s).first().queryValue(u"productId"_s), tea);
        QCOMPARE(page->iProducts().first()->name, u"Бууз"_s);
    }

    // The period picked goes to the service, which prices the recipes; dismissed, nothing goes.
    void costAdjustment_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("a period") << true;
        QTest::newRow("dismissed") << false;
    }

    void costAdjustment()
    {
        QFETCH(bool, confirm);
        // Set before the page and its dialog open, so that the calendar stands at March 2025 and
        // has the cells tapped below.
        Clock::setSource([] { return QDateTime(QDate(2025, 3, 20), QTime(12, 0)); });
        menu(QJsonArray());
        const QString dumpling = catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        // The line has no price yet, so the card first shows 0; the material's price is set only
        // at the service.
        catalogue().addRecipeLine(dumpling, line(flour, std::nullopt, 0.2));
        catalogue().setMaterialPrice(flour, 2500);
        ProductsPage *page = openProducts();
        QCOMPARE(page->registeredView()->cardsModel()->record(0).title, u"Бууз(0₮)"_s);
        QVERIFY(kelmtest::tap(page->costAction()));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<MonthDialogBetween *>(navigator().top()), peerTimeout);
        auto *dialog = qobject_cast<MonthDialogBetween *>(navigator().top());
        QCOMPARE(dialog->doneButton()->text(), u"ӨРТӨГ ТААРУУЛАХ"_s);
        if (!confirm) {
            navigator().pop();
            // Gives a request that might still be on its way time to arrive; without this wait the
            // check that nothing was sent could pass too early.
            QVERIFY(service().settle());
            QVERIFY(service().requests("PUT", u"productMaterial/price"_s).isEmpty());
            return;
        }
        // The first tap sets the start of the period and the second its end.
        QVERIFY(kelmtest::tap(dialog->calendar()->cellOf(QDate(2025, 3, 5))));
        QVERIFY(kelmtest::tap(dialog->calendar()->cellOf(QDate(2025, 3, 10))));
        QVERIFY(kelmtest::tap(dialog->doneButton()));
        QTRY_COMPARE_WITH_TIMEOUT(int(service().requests("PUT", u"productMaterial/price"_s).size()), 1, peerTimeout);
        const kelmtest::RecordedRequest sent = service().requests("PUT", u"productMaterial/price"_s).first();
        QCOMPARE(sent.queryValue(u"masterId"_s), inventory.masterId);
        // The start goes as the beginning of its day and the end as the last second of its own, so
        // that both days picked belong to the period in full.
        QCOMPARE(sent.queryValue(u"startDate"_s), u"2025-03-05 00:00:00.000"_s);
        // Only the part up to the seconds is fixed; the fraction after it may be anything.
        QVERIFY2(sent.queryValue(u"endDate"_s).startsWith(u"2025-03-10 23:59:59"_s), qPrintable(sent.queryValue(u"endDate"_s)));
        // The service priced the line from the material: 2500 times 0.2 gives 500.
        QTRY_COMPARE_WITH_TIMEOUT(page->registeredView()->cardsModel()->record(0).title, u"Бууз(500₮)"_s, peerTimeout);
    }

    // Without the main business's id the menu is not asked for, and the page says why in the
    // interface language.
    void emptyMainIdSendsNothing_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("mn") << u"mn"_s << u"Үндсэн системийн бизнес олдсонгүй."_s;
        QTest::newRow("en") << u"en"_s << u"The business was not found in the main system."_s;
    }

    void emptyMainIdSendsNothing()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        // Set before the page opens, since the error text is produced while the page loads, and
        // kept in scope for the comparison.
        const kelmtest::LanguageScope inLanguage(language);
        ProductsPage *page = openProducts(business(QString()));
        QCOMPARE(page->state()->phase(), ScreenState::Phase::error);
        QCOMPARE(page->state()->errorText(), text);
        // Lets a late request arrive first, as an empty record right after the error would prove
        // little.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests().isEmpty());
        // The inventory service is not asked for its products either, so the missing id stops the
        // load before both requests.
        QVERIFY(service().requests("GET", u"master/products"_s).isEmpty());
    }
};

KELM_TEST(TestInventoryProducts)
#include "tst_inventoryProducts.moc"
