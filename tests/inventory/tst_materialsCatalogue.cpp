// The material catalogue without its page, against the fake inventory service: what it loads,
// holds and sends, and the lines a pick holds (a model that changes row by row).

#include "components/dialogs/loadingDialog.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "inventoryWorld.h"
#include "support/testRegistry.h"
#include "widgets/inventory/screens/materialLinesView.h"
#include "widgets/inventory/screens/materialsCatalogue.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QAbstractItemModelTester>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::peerTimeout;

// Drives a MaterialsCatalogue without any page against an in-process fake back office and checks
// both what it holds and what reached the wire. Before each test init() makes a fresh world, seeds
// it and empties the request log, so request counts start from zero. Tests built on empty options
// go through load(); the recipe and document tests hand groups and materials over in the options
// instead, which leaves the log free for the sends under test. Waiting on a coroutine runs the
// event loop, and settle() comes before checks that nothing was sent.
class TestMaterialsCatalogue : public QObject {
    Q_OBJECT

    kelmtest::ScreenFixture world;
    // Both accessors below go through this world's service pointer on each call, because init()
    // reseeds it; a reference kept from an earlier test would point at the service before the
    // reseed.
    kelmtest::InventoryWorld inventory;
    // Ids handed out by the fake service. seed() writes them anew before each test, so they belong
    // to the current seeding alone.
    QString group;
    QString flour;
    QString cups;
    QString cup;

    kelmtest::FakeBackOffice &service() { return inventory.service->server(); }
    kelmtest::FakeInventoryCatalogue &catalogue() { return inventory.service->catalogue(); }
    IMaster master() const { return IMaster{inventory.masterId, u"Demo"_s, QString::fromLatin1(inventory.code), {}}; }

    // One group with two categories, both taken by the business. Flour gets three materials of the
    // business's own and cups one shared material, so four materials are served in total and three
    // of them are in flour; the counts in the tests below rest on these numbers.
    void seed()
    {
        group = catalogue().addGroup(u"Хүнсний бүтээгдэхүүн"_s);
        flour = catalogue().addCategory(group, u"Гурил"_s);
        cups = catalogue().addCategory(group, u"Аяга"_s);
        catalogue().takeGroup(inventory.masterId, group, {flour, cups});
        for (int i = 1; i <= 3; ++i) {
            catalogue().addOwnMaterial(inventory.masterId, flour, u"Гурил %1"_s.arg(i), IMeasureType::kilogram);
        }
        // A shared material takes two steps: it joins the catalogue first and is then taken by the
        // business. The flours above are added for the business directly.
        cup = catalogue().addMaterial(cups, u"Цаасан аяга"_s, IMeasureType::unit);
        catalogue().takeMaterial(inventory.masterId, cup);
        catalogue().addVariant(cup, u"Жижиг"_s, u"цагаан"_s, 250);
        // The black variant of 400 is the one the recipe test later gives to its new line.
        catalogue().addVariant(cup, u"Том"_s, u"хар"_s, 400);
    }

    // Read straight from the fake's data, not over the network, so using it leaves no request in
    // the log.
    QList<IGroup> servedGroups() { return IGroup::fromListJson(catalogue().groupsOf(inventory.masterId)).value(); }
    QList<IMaterial> servedMaterials()
    {
        return IMaterial::fromListJson(catalogue().materialsOf(inventory.masterId)).value();
    }
    // Looks the material up by its exact name, taking the first match. An unknown name answers a
    // default material with no id, so a name used here has to match the one in seed().
    IMaterial served(const QString &name)
    {
        for (const IMaterial &material : servedMaterials()) {
            if (material.name == name) {
                return material;
            }
        }
        return {};
    }

    // A recipe pick on a product with one stored line.
    std::shared_ptr<IProduct> productWithALine()
    {
        // The same line is written twice, once on the fake service and once in the product, with
        // equal figures, so that the product looks as if it had been read from the service.
        auto product = std::make_shared<IProduct>();
        product->oid = catalogue().addProduct(inventory.masterId, u"Бууз"_s, u"P-1"_s);
        IProductMaterial stored;
        stored.materialId = served(u"Гурил 1"_s).oid;
        // The id comes from the fake, so a later DELETE or PUT for this line names a record the
        // service knows.
        stored.oid = catalogue().addRecipeLine(product->oid, QJsonObject{{u"materialId"_s, *stored.materialId},
                                                                         {u"name"_s, u"Гурил 1"_s},
                                                                         {u"size"_s, 1},
                                                                         {u"qty"_s, 2}});
        stored.name = u"Гурил 1"_s;
        stored.size = 1;
        stored.qty = 2;
        product->productMaterials = {stored};
        return product;
    }

    // Takes the shared pointer by value: the caller's own copy still points at the same product,
    // which is how the tests see the catalogue's changes in productMaterials.
    MaterialsPageOptions recipe(std::shared_ptr<IProduct> product)
    {
        MaterialsPageOptions options;
        options.product = std::move(product);
        // With the groups and materials handed over, the recipe tests need no load() before they
        // work on lines.
        options.groups = servedGroups();
        options.materials = servedMaterials();
        return options;
    }

    // Closes the loading overlay a failure leaves open.
    void closeOverlay()
    {
        // Closes nothing when something else, or nothing, is on top, so it may be called whether
        // or not a failure left its overlay.
        if (auto *overlay = qobject_cast<LoadingDialog *>(world.navigator->top())) {
            world.navigator->close(overlay);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(world.ready());
        QVERIFY(inventory.start(world));
    }

    // The order matters: reseed() comes before seed() so that the data lands in the service the
    // test will talk to, and the log is cleared last so that requests made while setting up are
    // not counted. A failed check here makes Qt Test skip the test function.
    void init()
    {
        inventory.reseed();
        seed();
        QVERIFY(inventory.signIn());
        QVERIFY(world.openWindow(QSize(1080, 1280)));
        service().forgetRequests();
    }

    // Qt Test calls this after each test function, failed ones included, so no window is carried
    // into the next test.
    void cleanup()
    {
        world.closeWindow();
    }

    // --- loading ---------------------------------------------------------------------------

    void loadsGroupsAndMaterials()
    {
        // The local name hides the catalogue() accessor for the rest of the test, so the seeded
        // data is reached through the id members.
        MaterialsCatalogue catalogue(master(), {});
        // Without groups and materials in its options the catalogue counts as loading from
        // construction on, before load() is called.
        QVERIFY(catalogue.isLoading());
        // Attached after construction, so the single signal expected below stands for the whole
        // load: the parts do not announce themselves one by one.
        QSignalSpy state(&catalogue, &MaterialsCatalogue::stateChanged);
        QCoro::waitFor(catalogue.load());
        QVERIFY(!catalogue.isLoading());
        QVERIFY(!catalogue.errorMessage());
        QCOMPARE(state.size(), 1);
        QCOMPARE(catalogue.groups().size(), 1);
        // Three flours and one cup.
        QCOMPARE(catalogue.materials().size(), 4);
        QVERIFY(catalogue.groupChecks().value(group));
        QVERIFY(catalogue.categoryChecks().value(flour));
        // Paths are matched whole: were "groups" taken as a prefix, the request for "groups/all"
        // would make this count 2.
        QCOMPARE(service().requests("GET", u"groups"_s).size(), 1);
        QCOMPARE(service().requests("GET", u"groups/all"_s).size(), 1);
        QCOMPARE(service().requests("GET", u"materials"_s).size(), 1);

        catalogue.selectGroup(group);
        QVERIFY(catalogue.selectCategory(flour));
        // The three flours; the cup belongs to the other category. With no search running, the
        // listed materials are the same three.
        QCOMPARE(catalogue.categoryMaterials().size(), 3);
        QCOMPARE(catalogue.listedMaterials().size(), 3);
    }

    // A part that fails or does not read still lets the others load; the failure shows once
    // all are in, and a retry that succeeds clears it.
    void failedPartShowsOnceAllAreIn_data()
    {
        // One row breaks the first request of a load by closing the connection, the other answers
        // a later request with something that does not parse.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("garbage");
        QTest::newRow("groups close") << u"groups"_s << false;
        QTest::newRow("materials garbage") << u"materials"_s << true;
    }

    void failedPartShowsOnceAllAreIn()
    {
        QFETCH(QString, path);
        QFETCH(bool, garbage);
        // The working handler is kept before it is replaced, so that the same route can be put
        // back for the retry.
        const kelmtest::FakeHandler original = service().route("GET", path);
        service().on("GET", path, garbage ? kelmtest::FakeResponse::garbage() : kelmtest::FakeResponse::hangUp());
        MaterialsCatalogue catalogue(master(), {});
        QCoro::waitFor(catalogue.load());
        QVERIFY(!catalogue.isLoading());
        // The load ends with a message and is no longer loading, so a failed part does not leave
        // the catalogue waiting.
        QVERIFY(catalogue.errorMessage());
        // (the network layer may send a request its peer hung up on once more)
        QVERIFY(!service().requests("GET", u"groups"_s).isEmpty());
        // These requests went out although one part failed. They are checked for presence and not
        // counted, because a closed connection may be tried again.
        QVERIFY(!service().requests("GET", u"groups/all"_s).isEmpty());
        QVERIFY(!service().requests("GET", u"materials"_s).isEmpty());

        // The route has to work again before the refresh; otherwise the message would be set a
        // second time.
        service().on("GET", path, original);
        QCoro::waitFor(catalogue.refresh());
        QVERIFY(!catalogue.errorMessage());
        QCOMPARE(catalogue.materials().size(), 4);
    }

    // A retry while a load waits for its answer: the older load stops there, and only the
    // newer one's answers are taken.
    void retryDropsTheOlderLoad()
    {
        // The hold catches one request. The first load's stays back while the retry's request for
        // the same path is answered, which lets the retry finish first.
        service().hold("GET", u"groups"_s);
        MaterialsCatalogue catalogue(master(), {});
        QSignalSpy state(&catalogue, &MaterialsCatalogue::stateChanged);
        // Started without waiting for it, since a wait would block on the held answer.
        detached(catalogue.load(), &catalogue);
        // The older load must really be waiting at the service before the refresh starts; without
        // this the two could begin in the same moment and nothing would be overtaken.
        QTRY_COMPARE_WITH_TIMEOUT(service().heldCount(), 1, peerTimeout);
        detached(catalogue.refresh(), &catalogue);
        QTRY_VERIFY_WITH_TIMEOUT(!catalogue.isLoading(), peerTimeout);
        // The late answer is let out after the retry has finished, and settle() gives it time to
        // arrive, so the counts below would show a load that went on with it.
        QVERIFY(service().release());
        QVERIFY(service().settle());
        // One request each although two loads began: the older one stopped at its first answer and
        // did not ask for the rest.
        QCOMPARE(service().requests("GET", u"groups/all"_s).size(), 1);
        QCOMPARE(service().requests("GET", u"materials"_s).size(), 1);
        // loading (the retry), loaded; nothing from the dropped load
        QCOMPARE(state.size(), 2);
    }

    // --- search ----------------------------------------------------------------------------

    void searchFindsInTheCategoryThenAsks()
    {
        MaterialsCatalogue catalogue(master(), {});
        QCoro::waitFor(catalogue.load());
        catalogue.selectGroup(group);
        QVERIFY(catalogue.selectCategory(flour));
        // Typed in lower case while the material starts with a capital, so the match must not
        // depend on case.
        QCoro::waitFor(catalogue.search(u"гурил 2"_s));
        QCOMPARE(catalogue.similarMaterials().size(), 1);
        QCOMPARE(catalogue.similarMaterials().first()->name, u"Гурил 2"_s);
        // The service is asked once as well, and the list still holds a single entry after its
        // answer.
        QCOMPARE(service().requests("GET", u"materials/similar"_s).size(), 1);
        catalogue.clearSearch();
        QVERIFY(!catalogue.isFiltered());
        QVERIFY(catalogue.similarMaterials().isEmpty());
    }

    // --- the side panel --------------------------------------------------------------------

    void groupLeavesAndComesBack()
    {
        MaterialsCatalogue catalogue(master(), {});
        QCoro::waitFor(catalogue.load());
        catalogue.selectGroup(group);
        // The group and category are selected first so that the removal has a selection to clear.
        QVERIFY(catalogue.selectCategory(flour));
        QCoro::waitFor(catalogue.removeGroupFromMaster(group));
        QVERIFY(catalogue.groups().isEmpty());
        QVERIFY(!catalogue.selectedGroup());
        QVERIFY(!catalogue.selectedCategory());
        QVERIFY(!catalogue.groupChecks().value(group));
        // Adding the same group back restores both its place in the list and its check mark.
        QCoro::waitFor(catalogue.addGroupToMaster(group));
        QCOMPARE(catalogue.groups().size(), 1);
        QVERIFY(catalogue.groupChecks().value(group));
    }

    // --- the lines -------------------------------------------------------------------------

    // Lines added, changed and deleted change their own rows; the recipe's list follows.
    void recipeLinesChangeRowByRow()
    {
        const std::shared_ptr<IProduct> product = productWithALine();
        MaterialsCatalogue catalogue(master(), recipe(product));
        QVERIFY(catalogue.editsRecipe());
        MaterialLinesModel *lines = catalogue.linesModel();
        // Watches the model's signals from here on and fails the test when they disagree with its
        // rows.
        QAbstractItemModelTester tester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(lines->rowCount(), 1);
        // The spies are attached once the stored line is in the model, so they count the changes
        // made by the steps below and nothing from the set-up.
        QSignalSpy inserted(lines, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(lines, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(lines, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(lines, &QAbstractItemModel::modelReset);

        const IMaterial paper = served(u"Цаасан аяга"_s);
        QVERIFY(!catalogue.isPicked(paper));
        catalogue.addLine(paper);
        QVERIFY(catalogue.isPicked(paper));
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first new row: the stored line keeps row 0 and the new
        // one comes after it.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(catalogue.newLineCount(), 1);
        // The product's own list grows at once, without waiting for a save.
        QCOMPARE(product->productMaterials.size(), 2);
        QCOMPARE(product->productMaterials.last().size, std::nullopt);  // a unit: no size yet

        // A new line takes its variant here; nothing is sent for it.
        const QString newKey = lines->record(1).key;
        // Colour and size of the cup's larger seeded variant.
        Imaterialitem large;
        large.color = u"хар"_s;
        large.size = 400;
        QCoro::waitFor(catalogue.setLineVariant(newKey, large));
        QCOMPARE(changed.size(), 1);
        // Argument 0 of dataChanged is the top left index; the change touches the new line's row
        // and not the stored one.
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 1);
        QCOMPARE(product->productMaterials.last().size, 400.0);
        QCOMPARE(product->productMaterials.last().color, u"хар"_s);
        // Without waiting for the service to settle, a request still under way would be missed and
        // the check would pass too early.
        QVERIFY(service().settle());
        QVERIFY(service().requests("PUT", u"productMaterial"_s).isEmpty());

        // The stored line goes on the back office first, then from its own row alone.
        QCoro::waitFor(catalogue.deleteLine(lines->record(0).key));
        QCOMPARE(service().requests("DELETE", u"productMaterial"_s).size(), 1);
        QCOMPARE(removed.size(), 1);
        // Argument 1 of rowsRemoved is the first row taken out.
        QCOMPARE(removed.first().at(1).toInt(), 0);
        QCOMPARE(lines->rowCount(), 1);
        // The new line moves up from row 1 to row 0 and keeps its key. That is why lines are
        // addressed by key: a row number held across the delete would point elsewhere.
        QCOMPARE(lines->record(0).key, newKey);
        QCOMPARE(product->productMaterials.size(), 1);
        QCOMPARE(reset.size(), 0);
    }

    // The back office refuses a stored line's deletion: the line stays, sent once.
    void refusedDeleteKeepsTheLine()
    {
        const std::shared_ptr<IProduct> product = productWithALine();
        MaterialsCatalogue catalogue(master(), recipe(product));
        // No need to put the handler back: the next test starts with a reseeded service.
        service().on("DELETE", u"productMaterial"_s, kelmtest::FakeResponse::hangUp());
        QCoro::waitFor(catalogue.deleteLine(catalogue.linesModel()->record(0).key));
        closeOverlay();
        QCOMPARE(service().requests("DELETE", u"productMaterial"_s).size(), 1);
        // Both the model and the product keep the line, since the row goes only after the service
        // has agreed.
        QCOMPARE(catalogue.linesModel()->rowCount(), 1);
        QCOMPARE(product->productMaterials.size(), 1);
    }

    // A stored line's quantity goes out when it changed, once; a new line's waits for the save.
    void storedQuantitySentWhenChanged()
    {
        const std::shared_ptr<IProduct> product = productWithALine();
        MaterialsCatalogue catalogue(master(), recipe(product));
        const QString key = catalogue.linesModel()->record(0).key;
        // The second argument is the quantity the line had before its field was entered. It equals
        // the stored 2, so there is nothing to send.
        QCoro::waitFor(catalogue.lineQtyLeft(key, 2));
        QVERIFY(service().settle());
        QVERIFY(service().requests("PUT", u"productMaterial"_s).isEmpty());
        // Writes into the shared line, as typing into a field would; leaving it with the earlier
        // value 2 now shows a change to 5.
        catalogue.linesModel()->record(0).line->qty = 5;
        QCoro::waitFor(catalogue.lineQtyLeft(key, 2));
        QCOMPARE(service().requests("PUT", u"productMaterial"_s).size(), 1);
        QCOMPARE(product->productMaterials.first().qty, 5.0);
    }

    // The save stops at a line without its quantity; once typed, the new lines go out once and
    // the pick answers every line.
    void recipeSaveSendsTheNewLinesOnce()
    {
        const std::shared_ptr<IProduct> product = productWithALine();
        MaterialsCatalogue catalogue(master(), recipe(product));
        // The new line has no quantity yet, which is what holds the save back.
        catalogue.addLine(served(u"Гурил 2"_s));
        QCOMPARE(QCoro::waitFor(catalogue.saveLines()), MaterialsCatalogue::Save::incomplete);
        QVERIFY(service().settle());
        QVERIFY(service().requests("POST", u"productMaterials"_s).isEmpty());

        catalogue.linesModel()->record(1).line->qty = 0.5;
        QCOMPARE(QCoro::waitFor(catalogue.saveLines()), MaterialsCatalogue::Save::saved);
        const QList<kelmtest::RecordedRequest> sent = service().requests("POST", u"productMaterials"_s);
        QCOMPARE(sent.size(), 1);
        // One entry: the stored line is not sent again along with the new one.
        QCOMPARE(sent.first().json().toArray().size(), 1);
        QCOMPARE(sent.first().json()[0][u"name"_s].toString(), u"Гурил 2"_s);
        // The pick answers the stored line and the new one together.
        QCOMPARE(catalogue.pick().lines.size(), 2);
    }

    // The lines page keeps a row's widget while its line stays: a delete drops that row alone,
    // a changed line remakes its own row, and a new line adds one.
    void lineRowsFollowTheirLines()
    {
        // The view is tested on a bare model, with no catalogue behind it.
        MaterialLinesModel model;
        QList<MaterialLine> lines;
        for (const QString &name : {u"Гурил 1"_s, u"Гурил 2"_s, u"Гурил 3"_s}) {
            auto line = std::make_shared<IProductMaterial>();
            line->name = name;
            line->size = 1;
            // Keys come from the model itself, so a line appended later cannot clash with these.
            lines << MaterialLine{model.nextKey(), line};
        }
        model.reset(lines);
        MaterialLinesHandlers handlers;
        handlers.onBack = [] {};
        handlers.onDelete = [](const QString &) {};
        handlers.onQtyLeft = [](const QString &, double) {};
        handlers.onTap = [](const QString &) {};
        MaterialLinesView view(&model, handlers);
        QCOMPARE(view.rows().size(), 3);
        // Kept as addresses to compare with. The widget of the removed row is not touched through
        // this list after the removal.
        const QList<ParentItemWidget *> before = view.rows();
        // The row works on the very object in the model and not on a copy.
        QCOMPARE(&before.at(1)->item(), lines.at(1).line.get());

        // Takes the middle line out, so the rows on both sides of the gap must keep their widgets.
        model.removeId(lines.at(1).key);
        QCOMPARE(view.rows().size(), 2);
        QCOMPARE(view.rows().at(0), before.at(0));
        QCOMPARE(view.rows().at(1), before.at(2));

        // The record is a copy, but its line pointer is shared, so the colour written here shows
        // in the model's record too. The raised look number is what sets the new record apart from
        // the old one.
        MaterialLine changed = model.record(1);
        changed.line->color = u"хар"_s;
        ++changed.look;
        model.update({changed});
        QCOMPARE(view.rows().at(0), before.at(0));
        QVERIFY(view.rows().at(1) != before.at(2));
        QCOMPARE(view.rows().at(1)->item().color, u"хар"_s);

        auto added = std::make_shared<IProductMaterial>();
        added->name = u"Сүү"_s;
        model.append({MaterialLine{model.nextKey(), added}});
        QCOMPARE(view.rows().size(), 3);
        QCOMPARE(view.rows().at(0), before.at(0));
        QCOMPARE(view.rows().at(2)->nameText()->text(), u"Сүү"_s);
    }

    // A document's pick keeps its lines to itself and sends nothing.
    void documentPickSendsNothing()
    {
        MaterialsPageOptions options;
        options.isInvoice = true;
        options.groups = servedGroups();
        options.materials = servedMaterials();
        MaterialsCatalogue catalogue(master(), options);
        QCOMPARE(catalogue.mode(), MaterialsMode::invoicePick);
        // Groups and materials were given, so the pick is ready at once.
        QVERIFY(!catalogue.isLoading());
        catalogue.addLine(served(u"Гурил 1"_s));
        QCOMPARE(catalogue.pick().lines.size(), 1);
        // A material sold by weight starts with a size of 1, unlike the piece material in the
        // recipe test, which starts without one.
        QCOMPARE(catalogue.pick().lines.first().size, 1.0);
        // Saved although no quantity was typed: a document's pick does not insist on one, whereas
        // a recipe's save answers incomplete.
        QCOMPARE(QCoro::waitFor(catalogue.saveLines()), MaterialsCatalogue::Save::saved);
        QVERIFY(service().settle());
        QVERIFY(service().requests().isEmpty());
    }
};

// The class is declared in a .cpp file, so the moc include below is needed for its Q_OBJECT code
// to be built.
KELM_TEST(TestMaterialsCatalogue)
#include "tst_materialsCatalogue.moc"
