// The option link editor, its more sheet and the sheet that changes several links, against
// the fake catalogue: what a new link starts from, the product picks, one link or one per
// parent created (with what was refused counted), the flags switched at once, the batch
// fields with the refusals counted, and the figures of both saved as they show whichever way
// their text came.

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/cardDelegate.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "localize/lang.h"
#include "optionLinksFixture.h"
#include "support/cardTap.h"
#include "support/shownNumbers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/products/subProducts/modals/subProductBulkMoreModal.h"
#include "widgets/products/subProducts/subProductDetail.h"
#include "widgets/products/subProducts/subProducts.h"

using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using namespace Qt::StringLiterals;
using namespace optionLinksTest;

namespace {

// The names the picker on top offers, top to bottom.
QStringList offered(const Navigator &navigator)
{
    QStringList names;
    // The cast gives null when the top page is another type or there is none, and the list then
    // comes back empty instead of the test crashing on the model.
    auto *sheet = qobject_cast<CataloguePickSheet *>(navigator.top());
    if (!sheet) {
        return names;
    }
    const QAbstractItemModel *model = sheet->cardList()->model();
    // Names are added in row order, so a name's place in the list is also its model row. The
    // helper that picks products relies on this to turn a name into an index.
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->index(row, 0).data().toString());
    }
    return names;
}

// Taps the product row, ticks the products named in the picker and chooses them.
void pick(World &world, DefaultTile *row, const QStringList &names)
{
    // The page is remembered before the tap, because the end of this helper waits for this same
    // widget to be on top again.
    QWidget *page = world.s.navigator->top();
    tapTile(row);
    CataloguePickSheet *sheet = nullptr;
    // A failed check in this helper returns from the helper alone. The calling test runs on and
    // meets its own checks, so the first failure printed is the one to read.
    QTRY_VERIFY_WITH_TIMEOUT((sheet = world.top<CataloguePickSheet>()) != nullptr, kelmtest::peerTimeout);
    for (const QString &name : names) {
        // A name that is not offered gives -1, and the check below stops with that name in its
        // message. The row is looked up again for each name, from the model as it stands then.
        const int at = int(offered(*world.s.navigator).indexOf(name));
        QVERIFY2(at >= 0, qPrintable(name));
        QVERIFY(kelmtest::tapCard(sheet->cardList(), sheet->cardList()->model()->index(at, 0)));
    }
    // The signal is emitted directly, so choosing does not depend on where the sheet's button lies
    // or whether it can be tapped.
    Q_EMIT sheet->chooseTapped();
    QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), page, kelmtest::peerTimeout);
    // The page takes the answer once the sheet's closing has been delivered.
    QTest::qWait(50);
}

// Opens the page on an empty link, which makes it a new one, and puts the page's eventual answer
// in world.answer. Gives null when the page never came up, so callers check the result before
// using it.
SubProductDetail *openNew(World &world)
{
    world.tasks.push_back(World::awaitAnswer(openSubProductDetail(masterId, std::make_shared<SubProduct>()), world.answer));
    SubProductDetail *page = nullptr;
    // The waiting macro holds a bare return, which a function returning a pointer cannot contain.
    // The lambda takes that return, and on a timeout the page is still null.
    [&] { QTRY_VERIFY_WITH_TIMEOUT((page = world.top<SubProductDetail>()) != nullptr, kelmtest::peerTimeout); }();
    return page;
}

QString shown(DefaultTile *tile)
{
    // The tile must hold a trailing text, since the child found is used without a check.
    return tile->findChild<TileTrailingText *>()->text();
}

struct Bulk {
    std::optional<QString> answer;
    bool done = false;
};

// Both parameters are taken by value, so the coroutine's frame holds its own share of the record.
// It can still write there after the test function that started it has returned.
QCoro::Task<void> awaitBulk(QCoro::Task<std::optional<QString>> task, std::shared_ptr<Bulk> bulk)
{
    bulk->answer = co_await std::move(task);
    bulk->done = true;
}

// Refuses the update of the link with that id.
kelmtest::FakeGate refusing(const QString &id)
{
    // The id is captured by copy because the gate outlives this call. Three things must agree: the
    // method, the end of the path and the id in the body. For any other request the gate gives no
    // answer of its own, and in the bulk test such updates succeed.
    return [id](const RecordedRequest &request) -> std::optional<FakeResponse> {
        if (request.method == "PUT" && request.path.endsWith(u"subproduct"_s) && request.json()[u"id"_s].toString() == id) {
            return FakeResponse::error(u"Татгалзлаа"_s);
        }
        return std::nullopt;
    };
}

}  // namespace

// Each test builds its own World and checks that it is ready first, so none relies on what another
// left behind. Qt Test runs a slot whose name ends in _data before the test of the same name, then
// runs that test once for each row it added.
class TestLinkEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A new link from the list starts after every loaded link, whatever the tab or search.
    void aNewLinkComesAfterEveryLoadedLink()
    {
        // The orders are 0, 1 and 0 under two parents. One past the highest order would be 2, so
        // the 3 expected below can only come from the number of loaded links.
        World world({link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 0), link(u"l-2"_s, u"p-burger"_s, u"p-mayo"_s, 1),
                     link(u"l-3"_s, u"p-cola"_s, u"p-ketchup"_s, 0)});
        QVERIFY(world.ready);
        world.tasks.push_back(openSubProducts(masterId));
        SubProducts *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = world.top<SubProducts>()) != nullptr, kelmtest::peerTimeout);
        // The three links must be in before the connect button is tapped, because the new link's
        // order is worked out from what has been loaded.
        QTRY_COMPARE_WITH_TIMEOUT(page->links().size(), 3, kelmtest::peerTimeout);
        page->selectTab(1);
        QVERIFY(kelmtest::tap(page->connectButton()));
        SubProductDetail *detail = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((detail = world.top<SubProductDetail>()) != nullptr, kelmtest::peerTimeout);
        QCOMPARE(detail->link()->orderNo, 3);
        QCOMPARE(detail->rankField()->text(), u"3"_s);
        // A new link has nothing stored to switch yet, so the button is hidden. The check asks
        // about visibility relative to the page, which holds whether or not the window itself is
        // on screen.
        QVERIFY(!detail->moreButton()->isVisibleTo(detail));
    }

    // The option chosen among the parents leaves them, and the parent pick offers neither it
    // nor a product with an adding type.
    void theOptionLeavesTheParents()
    {
        World world;
        QVERIFY(world.ready);
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        pick(world, page->parentTile(), {u"Бургер"_s, u"Кола"_s});
        // With two parents the tile shows a count and the word for products. Once one parent is
        // left, further down, it shows that product's name instead.
        QCOMPARE(shown(page->parentTile()), u"2 "_s + Lang::get(u"products"_s).toLower());
        // Бургер is already a parent here. Picking it as the option must take it out of the
        // parents and leave Кола, since a product cannot be linked to itself.
        pick(world, page->optionTile(), {u"Бургер"_s});
        QCOMPARE(page->option()->id, u"p-burger"_s);
        QCOMPARE(page->parents().size(), 1);
        QCOMPARE(page->parents().first()->id, u"p-cola"_s);
        QCOMPARE(shown(page->parentTile()), u"Кола"_s);

        tapTile(page->parentTile());
        QTRY_VERIFY_WITH_TIMEOUT(world.top<CataloguePickSheet>() != nullptr, kelmtest::peerTimeout);
        QStringList names = offered(*world.s.navigator);
        // Sorted because the test is about which products are offered, not their order. Кола is a
        // parent already and is still offered, while Бургер, now the option, is not.
        names.sort();
        QCOMPARE(names, QStringList({u"Кола"_s, u"Чизбургер"_s}));
    }

    // The title column holds a language key, which the test looks up, while the note column holds
    // the finished text with its counts.
    void saveBulkCounts_data()
    {
        QTest::addColumn<bool>("refuseCola");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        QTest::newRow("both linked") << false << u"success"_s << u"2 бүтээгдэхүүн амжилттай холбогдлоо"_s;
        QTest::newRow("one refused") << true << u"warning"_s
                                     << u"1 бүтээгдэхүүн амжилттай, 1 бүтээгдэхүүн холбогдож чадсангүй"_s;
    }
    // One create per parent under one overlay, the refused one counted; the dialog's button
    // closes the page with "refresh".
    void saveBulkCounts()
    {
        QFETCH(bool, refuseCola);
        QFETCH(QString, title);
        QFETCH(QString, note);
        World world;
        QVERIFY(world.ready);
        // The gate is set before the page opens and refuses the create for one parent alone, so
        // the create for the other is answered as usual.
        if (refuseCola) {
            world.s.office.setGate(refusingPostFor(u"subproduct"_s, u"p-cola"_s));
        }
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        pick(world, page->optionTile(), {u"Кетчуп"_s});
        pick(world, page->parentTile(), {u"Бургер"_s, u"Кола"_s});
        // Typed once on the page, this figure has to turn up in the create of both parents, which
        // the loop over the requests checks.
        QTest::keyClicks(page->maxQtyField(), u"2"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        MyAlertDialog *dialog = world.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), Lang::get(title));
        QCOMPARE(dialog->note(), note);
        const QList<RecordedRequest> posts = world.s.office.requests("POST", u"subproduct"_s);
        // Two creates go out in both rows, since a refused one has been sent as well. They follow
        // the order in which the parents were picked.
        QCOMPARE(posts.size(), 2);
        QCOMPARE(posts.at(0).json()[u"productId"_s].toString(), u"p-burger"_s);
        QCOMPARE(posts.at(1).json()[u"productId"_s].toString(), u"p-cola"_s);
        for (const RecordedRequest &post : posts) {
            QCOMPARE(post.json()[u"subProductId"_s].toString(), u"p-ketchup"_s);
            QCOMPARE(post.json()[u"masterId"_s].toString(), masterId);
            QCOMPARE(post.json()[u"maxQty"_s].toInt(), 2);
        }
        world.closeDialog();
        // The answer is the same in both rows: a refused parent does not keep the page from
        // telling the list to read again.
        QTRY_COMPARE_WITH_TIMEOUT(world.answer->toString(), u"refresh"_s, kelmtest::peerTimeout);
        // The refused create leaves nothing in the catalogue, so one link is stored in that row
        // and two in the other.
        QCOMPARE(world.catalogue.links(masterId).size(), refuseCola ? 1 : 2);
    }

    // The second column is how many creates the second save sends. With 0 there is no second save
    // at all, because the first one already ended with all three parents linked.
    void aSaveAgainLinksOnlyTheParentsNotLinked_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("resent");
        QTest::newRow("refused") << Fault::refused << 1;
        QTest::newRow("answer lost, not applied") << Fault::lostBeforeApplied << 1;
        // Found by the request path's read right after: linked as answered, nothing to save again.
        QTest::newRow("answer lost, applied") << Fault::lostOnceApplied << 0;
    }
    // Three parents, the second's link refused or its answer lost; the dialog closed beside its
    // button and saved again, only the second parent's link can go.
    void aSaveAgainLinksOnlyTheParentsNotLinked()
    {
        QFETCH(Fault, fault);
        QFETCH(int, resent);
        World world;
        QVERIFY(world.ready);
        // Only the first create for p-cheese is spoilt, so a second try for the same parent can go
        // through. It is the middle one of three, which shows that the parent after it is still
        // linked.
        spoilFirstCreateFor(world.s.office, u"subproduct"_s, u"p-cheese"_s, fault);
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        pick(world, page->optionTile(), {u"Кетчуп"_s});
        pick(world, page->parentTile(), {u"Бургер"_s, u"Чизбургер"_s, u"Кола"_s});
        const QString allLinked = u"3 бүтээгдэхүүн амжилттай холбогдлоо"_s;
        {
            // The short timeout lasts until the closing brace, so it covers the first save, where
            // an answer may never come. The second save runs with the usual one.
            const kelmtest::ShortReceiveTimeout quick;
            QVERIFY(kelmtest::tap(page->saveButton()));
            MyAlertDialog *dialog = world.dialog();
            QVERIFY(dialog);
            // In the row that expects no second save, the lost answer counts as a success, so the
            // note already speaks of three. In the others it is two linked and one not.
            QCOMPARE(dialog->note(), resent == 0 ? allLinked : u"2 бүтээгдэхүүн амжилттай, 1 бүтээгдэхүүн холбогдож чадсангүй"_s);
        }
        QCOMPARE(world.requests("POST", u"subproduct"_s), 3);
        if (resent > 0) {
            // Popping the dialog leaves the page open with its choices. Its button would close the
            // page with "refresh" and there would be nothing left to save again.
            QVERIFY(world.s.navigator->pop());
            QTRY_COMPARE_WITH_TIMEOUT(world.top<SubProductDetail>(), page, kelmtest::peerTimeout);
            QVERIFY(kelmtest::tap(page->saveButton()));
        }
        // Where nothing was sent again this is still the first dialog. Otherwise it is the one of
        // the second save, which must count all three parents although it sent a single create.
        MyAlertDialog *dialog = world.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->note(), allLinked);
        // Waiting until the office is quiet lets a create that comes late be counted below too.
        QVERIFY(world.s.office.settle());
        const QList<RecordedRequest> posts = world.s.office.requests("POST", u"subproduct"_s);
        QCOMPARE(posts.size(), 3 + resent);
        // What follows the first three creates is the second save. For a refused parent that is
        // one request, 3 + 1 = 4 in all. With nothing sent again the part is empty and the loop
        // checks nothing.
        for (const RecordedRequest &again : posts.mid(3)) {
            QCOMPARE(again.json()[u"productId"_s].toString(), u"p-cheese"_s);
        }
        QStringList linked;
        for (const QJsonValue &stored : world.catalogue.links(masterId)) {
            linked.append(stored[u"productId"_s].toString());
        }
        linked.sort();
        // Comparing the whole sorted list also catches a parent linked twice, which would appear
        // as a repeated id.
        QCOMPARE(linked, QStringList({u"p-burger"_s, u"p-cheese"_s, u"p-cola"_s}));
        world.closeDialog();
        QTRY_COMPARE_WITH_TIMEOUT(world.answer->toString(), u"refresh"_s, kelmtest::peerTimeout);
    }

    // A link whose answer never came: the list behind reads the links again at once, under the
    // message, and the page keeps what was chosen; saved again, the link the back office made
    // is found, not made twice, and the page goes on as that link.
    void unansweredLinkIsMadeOnce()
    {
        World world;
        QVERIFY(world.ready);
        world.tasks.push_back(openSubProducts(masterId));
        SubProducts *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = world.top<SubProducts>()) != nullptr, kelmtest::peerTimeout);
        // The list's first read has to be in before the save, so that the second read expected
        // below can only come from the unanswered save.
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"subproducts"_s), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(list->connectButton()));
        SubProductDetail *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = world.top<SubProductDetail>()) != nullptr, kelmtest::peerTimeout);
        pick(world, page->optionTile(), {u"Майонез"_s});
        pick(world, page->parentTile(), {u"Бургер"_s});
        QVERIFY(kelmtest::saveUnanswered(world.s.office, "POST", u"subproduct"_s,
                                         [&] { return kelmtest::tap(page->saveButton()); }, u"subproducts"_s, 2));
        world.s.office.release();
        QVERIFY(kelmtest::closeOverlay());
        // With the message closed the page must still count as a new link and hold its parent, or
        // the second save would have nothing to work with.
        QVERIFY(page->isNew());
        QCOMPARE(page->parents().size(), 1);
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialog();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isNew(), kelmtest::peerTimeout);
        QVERIFY(world.s.office.settle());
        // The second save succeeded, yet the count of creates stays at 1: the link was found among
        // the stored ones, and the page took over its id.
        QCOMPARE(world.requests("POST", u"subproduct"_s), 1);
        const QJsonArray stored = world.catalogue.links(masterId);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(page->link()->id, stored.first()[u"id"_s].toString());
        // Going back uses the page's own button, and the list underneath must be the same widget
        // as before, now with the one link in it.
        QVERIFY(kelmtest::tap(page->bar()->findChild<MyBackButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.top<SubProducts>(), list, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->links().size(), 1, kelmtest::peerTimeout);
    }

    // Nothing chosen: the warning, nothing sent.
    void aLinkNeedsAnOptionAndAParent()
    {
        World world;
        QVERIFY(world.ready);
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        // The option is picked and the parent is not, so a link that is half chosen is enough to
        // bring the warning and keep the request back.
        pick(world, page->optionTile(), {u"Кетчуп"_s});
        QVERIFY(kelmtest::tap(page->saveButton()));
        MyAlertDialog *dialog = world.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), Lang::get(u"warning"_s));
        QCOMPARE(dialog->note(), u"Бүтээгдэхүүнүүдээ сонгоно уу"_s);
        QCOMPARE(world.requests("POST", u"subproduct"_s), 0);
    }

    // One parent: one create, and the page goes on as the stored link, whose next save is an
    // update of it without a field.
    void oneParentCreatesThenUpdates()
    {
        World world;
        QVERIFY(world.ready);
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        pick(world, page->optionTile(), {u"Майонез"_s});
        pick(world, page->parentTile(), {u"Бургер"_s});
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialog();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isNew(), kelmtest::peerTimeout);
        // The page's link now carries the option's name and, as checked further down, the id the
        // update is sent for.
        QCOMPARE(page->link()->subProductName, u"Майонез"_s);
        QVERIFY(page->moreButton()->isVisibleTo(page));
        QTest::keyClicks(page->priceField(), u"1500"_s);
        // The field groups the digits as they are typed, but the comma is for show: the update
        // carries the number 1500.
        QCOMPARE(page->priceField()->text(), u"1,500"_s);
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialog();
        QCOMPARE(world.requests("POST", u"subproduct"_s), 1);
        const QList<RecordedRequest> puts = world.s.office.requests("PUT", u"subproduct"_s);
        QCOMPARE(puts.size(), 1);
        // The update names no single field in its query, so it stands for the whole link.
        QVERIFY(!puts.first().query.contains("field"));
        QCOMPARE(puts.first().json()[u"id"_s].toString(), page->link()->id);
        QCOMPARE(puts.first().json()[u"price"_s].toDouble(), 1500.0);
        // The page stayed open through both saves and has not answered its opener yet.
        QVERIFY(world.answer->isNull());
    }

    // A price override of 0 can be typed and stays "0": the link is saved free, with 0 and not
    // with no override; emptied again, the field is no override. A letter is not taken.
    void aFreeOptionKeepsItsZero()
    {
        World world;
        QVERIFY(world.ready);
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        pick(world, page->optionTile(), {u"Майонез"_s});
        pick(world, page->parentTile(), {u"Бургер"_s});
        // The letter is dropped and the zero after it is kept, so "x0" leaves "0". This covers
        // both rules with one piece of typing.
        QTest::keyClicks(page->priceField(), u"x0"_s);
        QCOMPARE(page->priceField()->text(), u"0"_s);
        // The price is an optional, where 0.0 means free and an empty one means no override.
        // Comparing with a filled optional keeps the two apart.
        QCOMPARE(page->link()->price, std::optional(0.0));
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialog();
        const QList<RecordedRequest> posts = world.s.office.requests("POST", u"subproduct"_s);
        QCOMPARE(posts.size(), 1);
        // The type is checked first because a JSON null also reads as 0.0, and the comparison
        // below would pass for a link sent with no override.
        QVERIFY(posts.first().json()[u"price"_s].isDouble());
        QCOMPARE(posts.first().json()[u"price"_s].toDouble(), 0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isNew(), kelmtest::peerTimeout);
        QCOMPARE(page->priceField()->text(), u"0"_s);
        QTest::keyClick(page->priceField(), Qt::Key_Backspace);
        // Deleting the only digit empties the field, and the price goes back to no override
        // instead of staying at 0.
        QVERIFY(!page->link()->price);
    }

    // A tap outside the field being typed in ends the typing; a tap inside it does not.
    void aTapOutsideTheFieldEndsTheTyping()
    {
        World world;
        QVERIFY(world.ready);
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        // A widget has keyboard focus only while its window is the active one, so every focus
        // check below depends on this step.
        page->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        MyTextField *price = page->priceField();
        price->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(price->hasFocus(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(price));
        QVERIFY(price->hasFocus());
        // The switch is another control on the same page, so this is a tap that something else
        // takes. The later tap lands near the left edge, halfway down, to try the page itself.
        QVERIFY(kelmtest::tap(page->findChild<MySwitch *>()));
        QVERIFY(!price->hasFocus());
        price->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(price->hasFocus(), kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(page, QPoint(4, page->height() / 2)));
        QVERIFY(!price->hasFocus());
    }

    // A create answered without the link: the page cannot go on as it, so it closes with
    // "refresh" and no second save can link again.
    void aCreateWithoutTheLinkCloses()
    {
        World world;
        QVERIFY(world.ready);
        // This fixed answer is a success with no link inside, so the page has no id to go on with.
        world.s.office.on("POST", u"subproduct"_s, FakeResponse::envelope());
        SubProductDetail *page = openNew(world);
        QVERIFY(page);
        pick(world, page->optionTile(), {u"Майонез"_s});
        pick(world, page->parentTile(), {u"Бургер"_s});
        QVERIFY(kelmtest::tap(page->saveButton()));
        world.closeDialog();
        QTRY_COMPARE_WITH_TIMEOUT(world.answer->toString(), u"refresh"_s, kelmtest::peerTimeout);
        QCOMPARE(world.requests("POST", u"subproduct"_s), 1);
    }

    // The answer column picks how the office replies, and the last column is the state expected of
    // both the switch and the link afterwards. The "stored" row sets no reply and uses the fake
    // catalogue's own.
    void theMoreSheetSwitchesAtOnce_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("shown");
        QTest::newRow("stored") << u"record"_s << true;
        QTest::newRow("answered without the link") << u"empty"_s << true;
        QTest::newRow("refused") << u"refused"_s << false;
    }
    // "default" goes at once with the whole link; a success keeps it on, a refusal turns it
    // back off.
    void theMoreSheetSwitchesAtOnce()
    {
        QFETCH(QString, answer);
        QFETCH(bool, shown);
        World world({link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 0)});
        QVERIFY(world.ready);
        if (answer == u"empty"_s) {
            world.s.office.on("PUT", u"subproduct"_s, FakeResponse::envelope());
        } else if (answer == u"refused"_s) {
            world.s.office.on("PUT", u"subproduct"_s, FakeResponse::error(u"Татгалзлаа"_s));
        }
        // The test keeps the same shared link that the page edits, so reading its flag later shows
        // what the page and its sheet did to it.
        const std::shared_ptr<SubProduct> stored = handle(link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 0));
        world.tasks.push_back(World::awaitAnswer(openSubProductDetail(masterId, stored), world.answer));
        SubProductDetail *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = world.top<SubProductDetail>()) != nullptr, kelmtest::peerTimeout);
        // Typed but not saved. The switch sends the whole link, so this 4 has to go along with the
        // flag.
        QTest::keyClicks(page->maxQtyField(), u"4"_s);
        QVERIFY(kelmtest::tap(page->moreButton()));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) != page, kelmtest::peerTimeout);
        auto *toggle = sheet->findChild<MySwitch *>(u"switch-default"_s);
        QVERIFY(toggle);
        toggle->flip();
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("PUT", u"subproduct"_s), 1, kelmtest::peerTimeout);
        const QJsonObject sent = world.s.office.requests("PUT", u"subproduct"_s).first().json().toObject();
        QCOMPARE(sent[u"isDefault"_s].toBool(), true);
        QCOMPARE(sent[u"maxQty"_s].toInt(), 4);
        // The wait matters for the refused row: the flag has already been sent as on, and it turns
        // back once the refusal arrives.
        QTRY_COMPARE_WITH_TIMEOUT(stored->isDefault, shown, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(toggle->value(), shown, kelmtest::peerTimeout);
    }

    // The first column is the id of the link to refuse, empty for none. The second is the dialog's
    // note, empty when no dialog may show: "2 / 1" is two links taken and one refused.
    void theBulkSwitches_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("said");
        QTest::newRow("all taken: no word") << QString() << QString();
        QTest::newRow("one refused: counted") << u"l-2"_s << u"2 / 1"_s;
    }
    // The bulk sheet switches a flag on every link, one update each; only a refusal brings a
    // dialog, which counts "ok / failed".
    void theBulkSwitches()
    {
        QFETCH(QString, refused);
        QFETCH(QString, said);
        World world({link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 0), link(u"l-2"_s, u"p-burger"_s, u"p-mayo"_s, 1),
                     link(u"l-3"_s, u"p-burger"_s, u"p-large"_s, 2)});
        QVERIFY(world.ready);
        if (!refused.isEmpty()) {
            world.s.office.setGate(refusing(refused));
        }
        LinkHandles links;
        for (const QJsonValue stored : world.catalogue.links(masterId)) {
            links.append(handle(stored.toObject()));
        }
        // One link of three has the flag, so the sheet starts from a mixed set, and the switch may
        // show on only when all of them have it.
        links.first()->isDefault = true;
        auto bulk = std::make_shared<Bulk>();
        world.tasks.push_back(awaitBulk(subProductBulkMoreModal(links), bulk));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"subProductBulkMoreModal"_s,
                                 kelmtest::peerTimeout);
        auto *toggle = sheet->findChild<MySwitch *>(u"switch-default"_s);
        // Not every link has it: off.
        QVERIFY(!toggle->value());
        QVERIFY(kelmtest::tap(toggle));
        if (said.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(world.requests("PUT", u"subproduct"_s), 3, kelmtest::peerTimeout);
            // The overlay has gone and nothing stands over the sheet.
            QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), sheet, kelmtest::peerTimeout);
            // A dialog could still follow a late answer, so the office has to be quiet before its
            // absence means anything.
            QVERIFY(world.s.office.settle());
            QVERIFY(!kelmtest::topQuestion(*world.s.navigator));
            QVERIFY(toggle->value());
        } else {
            MyAlertDialog *dialog = world.dialog();
            QVERIFY(dialog);
            QCOMPARE(dialog->title(), Lang::get(u"warning"_s));
            QCOMPARE(dialog->note(), said);
        }
        const QList<RecordedRequest> puts = world.s.office.requests("PUT", u"subproduct"_s);
        // Three updates go out in both rows. The refusal of l-2 does not stop l-3, and l-1 is sent
        // although it had the flag already.
        QCOMPARE(puts.size(), 3);
        QStringList ids;
        for (const RecordedRequest &put : puts) {
            ids.append(put.json()[u"id"_s].toString());
            QVERIFY(put.json()[u"isDefault"_s].toBool());
        }
        QCOMPARE(ids, QStringList({u"l-1"_s, u"l-2"_s, u"l-3"_s}));
        // All three links read on at the end, in the refused row too. The bulk switch leaves l-2
        // as it was set, unlike the more sheet, which turns a refused flag back.
        for (const std::shared_ptr<SubProduct> &link : std::as_const(links)) {
            QVERIFY(link->isDefault);
        }
    }

    // The first three columns are what is typed and the fourth is how many updates go, one for
    // each of the two links. The rest is how the second link must end up. The price-only row, for
    // example, keeps max 3 and rank 1 and changes 500 to 1500.
    void theBatchFields_data()
    {
        QTest::addColumn<QString>("maxQty");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("rank");
        QTest::addColumn<int>("puts");
        QTest::addColumn<int>("sentMax");
        QTest::addColumn<double>("sentPrice");
        QTest::addColumn<int>("sentRank");
        // The links start with max 3, price 500 and their own ranks (the second is 1).
        QTest::newRow("all blank") << QString() << QString() << QString() << 0 << 3 << 500.0 << 1;
        QTest::newRow("price only, with commas") << QString() << u"1,500"_s << QString() << 2 << 3 << 1500.0 << 1;
        QTest::newRow("zero max") << u"0"_s << QString() << QString() << 2 << 0 << 500.0 << 1;
        QTest::newRow("one rank for all") << QString() << QString() << u"7"_s << 2 << 3 << 500.0 << 7;
        // Its letters are not taken, and the price says so under it: nothing goes.
        QTest::newRow("a price that is no number is not taken")
            << QString() << u"abc"_s << QString() << 0 << 3 << 500.0 << 1;
        QTest::newRow("free options") << QString() << u"0"_s << QString() << 2 << 3 << 0.0 << 1;
    }
    // Blank fields leave the links alone; no value at all only warns.
    void theBatchFields()
    {
        QFETCH(QString, maxQty);
        QFETCH(QString, price);
        QFETCH(QString, rank);
        QFETCH(int, puts);
        QFETCH(int, sentMax);
        QFETCH(double, sentPrice);
        QFETCH(int, sentRank);
        World world;
        QVERIFY(world.ready);
        LinkHandles links;
        QJsonArray rows;
        for (int i = 0; i < 2; ++i) {
            QJsonObject stored = link(u"l-%1"_s.arg(i), u"p-burger"_s, i == 0 ? u"p-ketchup"_s : u"p-mayo"_s, i);
            stored.insert(u"maxQty"_s, 3);
            stored.insert(u"price"_s, 500.0);
            links.append(handle(stored));
            rows.append(stored);
        }
        // The catalogue gets the same rows the links were built from, so each update finds a
        // stored link with its id.
        world.catalogue.setLinks(masterId, rows);
        auto bulk = std::make_shared<Bulk>();
        world.tasks.push_back(awaitBulk(subProductBulkMoreModal(links), bulk));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"subProductBulkMoreModal"_s,
                                 kelmtest::peerTimeout);
        // Typing an empty string presses no key, so the fields of a blank column stay untouched.
        QTest::keyClicks(sheet->findChild<MyTextField *>(u"field-max_qty"_s), maxQty);
        QTest::keyClicks(sheet->findChild<MyTextField *>(u"field-price_override"_s), price);
        QTest::keyClicks(sheet->findChild<MyTextField *>(u"field-rank"_s), rank);
        QVERIFY(kelmtest::tap(sheet->findChild<Button *>(u"bulkSave"_s)));
        // Only the price row with letters is refused under its field. It sends nothing, like the
        // all-blank row, but that one brings a dialog and this one must not.
        const bool refused = !sheet->findChild<MyTextField *>(u"field-price_override"_s)->errorText().isEmpty();
        QCOMPARE(refused, price == u"abc");
        if (refused) {
            QVERIFY(world.s.office.settle());
            QVERIFY(!kelmtest::topQuestion(*world.s.navigator));
        } else if (puts == 0) {
            MyAlertDialog *dialog = world.dialog();
            QVERIFY(dialog);
            QCOMPARE(dialog->title(), Lang::get(u"warning"_s));
            QCOMPARE(dialog->note(), Lang::get(u"bulk_edit_blank_hint"_s));
        } else {
            // Taken by the server: the fields empty and no dialog says so again.
            QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<MyTextField *>(u"field-price_override"_s)->text().isEmpty(),
                                     kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), sheet, kelmtest::peerTimeout);
            QVERIFY(!kelmtest::topQuestion(*world.s.navigator));
        }
        const QList<RecordedRequest> sent = world.s.office.requests("PUT", u"subproduct"_s);
        QCOMPARE(sent.size(), puts);
        // The second link is the one checked because its rank is 1: a rank lost on the way would
        // read 0 and show. With one rank for all it must be 7, the typed value itself.
        QCOMPARE(links.at(1)->maxQty, sentMax);
        // A missing override reads as -1, a value no row expects, so it cannot pass for the free
        // price of 0.
        QCOMPARE(links.at(1)->price.value_or(-1), sentPrice);
        QCOMPARE(links.at(1)->orderNo, sentRank);
        if (puts > 0) {
            // Updates follow the order of the links, so the last is the second link's. Its body
            // holds the filled fields and, for blank ones, the link's own values.
            const QJsonObject last = sent.last().json().toObject();
            QCOMPARE(last[u"maxQty"_s].toInt(), sentMax);
            QCOMPARE(last[u"price"_s].toDouble(), sentPrice);
            QCOMPARE(last[u"orderNo"_s].toInt(), sentRank);
            QVERIFY(sheet->findChild<MyTextField *>(u"field-price_override"_s)->text().isEmpty());
        }
    }

    // What a stored link's figures show is what its save sends, whichever way their text came:
    // an empty price override is no override. While one shows a refusal the field says why and
    // nothing goes.
    void linkFiguresSaveWhatTheyShow_data()
    {
        // The names are the JSON keys of a link and are also used to find the page's field in the
        // test. A name added here needs an entry there, or the lookup gives a null field.
        kelmtest::addNumberRows({{u"defaultQty"_s, kelmtest::NumberKind::count},
                                 {u"maxQty"_s, kelmtest::NumberKind::count},
                                 {u"minQty"_s, kelmtest::NumberKind::count},
                                 {u"price"_s, kelmtest::NumberKind::money},
                                 {u"orderNo"_s, kelmtest::NumberKind::count}},
                                kelmtest::RefusalPlace::underField);
    }
    void linkFiguresSaveWhatTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        QJsonObject stored = link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 4);
        // With the order of 4 above, the figures are 4, 2, 3, 1 and 500, all different. A value
        // saved under another field's key therefore shows up.
        const QJsonObject figures{{u"isDefault"_s, true}, {u"defaultQty"_s, 2}, {u"maxQty"_s, 3},
                                  {u"minQty"_s, 1},      {u"price"_s, 500.0}};
        for (auto figure = figures.begin(); figure != figures.end(); ++figure) {
            stored.insert(figure.key(), figure.value());
        }
        World world({stored});
        QVERIFY(world.ready);
        world.tasks.push_back(World::awaitAnswer(openSubProductDetail(masterId, handle(stored)), world.answer));
        SubProductDetail *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = world.top<SubProductDetail>()) != nullptr, kelmtest::peerTimeout);
        const QHash<QString, MyTextField *> fields{{u"defaultQty"_s, page->defaultQtyField()},
                                                   {u"maxQty"_s, page->maxQtyField()},
                                                   {u"minQty"_s, page->minQtyField()},
                                                   {u"price"_s, page->priceField()},
                                                   {u"orderNo"_s, page->rankField()}};
        MyTextField *input = fields.value(row.field);
        // The helper enters the row's text and gives back what the field then shows, or that it
        // was refused. The checks below compare the save with that, not with the text as entered.
        const kelmtest::ShownNumber expected = kelmtest::enterRow(input, row);
        QVERIFY(kelmtest::tap(page->saveButton()));
        QCOMPARE(input->errorText().contains(input->accessibleName()), expected.refused);
        // An emptied price is sent as null, meaning no override, while an emptied count is sent as
        // 0.
        const QJsonValue empty = row.field == u"price" ? QJsonValue(QJsonValue::Null) : QJsonValue(0.0);
        kelmtest::checkSavedAsShown(world.s.office, "PUT", u"subproduct"_s, expected, kelmtest::bodyKey(row.field), empty);
    }

    // What a batch field shows is what goes to the links, whichever way its text came, beside
    // another field's value; an empty one leaves the links' own, and while one shows a refusal
    // it says why and nothing goes.
    void batchFiguresGoAsTheyShow_data()
    {
        // These are the sheet's own field names, which differ from the JSON keys. The test puts
        // "field-" before them to find the widget and maps them to keys for the request.
        kelmtest::addNumberRows({{u"max_qty"_s, kelmtest::NumberKind::count},
                                 {u"price_override"_s, kelmtest::NumberKind::money},
                                 {u"rank"_s, kelmtest::NumberKind::count}},
                                kelmtest::RefusalPlace::underField);
    }
    void batchFiguresGoAsTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        QJsonObject stored = link(u"l-1"_s, u"p-burger"_s, u"p-ketchup"_s, 1);
        stored.insert(u"maxQty"_s, 3);
        stored.insert(u"price"_s, 500.0);
        World world({stored});
        QVERIFY(world.ready);
        auto bulk = std::make_shared<Bulk>();
        world.tasks.push_back(awaitBulk(subProductBulkMoreModal({handle(stored)}), bulk));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"subProductBulkMoreModal"_s,
                                 kelmtest::peerTimeout);
        // A second field is filled so that a save always has something to send. With the tested
        // field empty and all others blank, the sheet would only warn and there would be no update
        // to look at.
        const QString other = row.field == u"max_qty" ? u"rank"_s : u"max_qty"_s;
        QTest::keyClicks(sheet->findChild<MyTextField *>(u"field-"_s + other), u"5"_s);
        auto *input = sheet->findChild<MyTextField *>(u"field-"_s + row.field);
        const kelmtest::ShownNumber expected = kelmtest::enterRow(input, row);
        QVERIFY(kelmtest::tap(sheet->findChild<Button *>(u"bulkSave"_s)));
        QCOMPARE(input->errorText().contains(input->accessibleName()), expected.refused);
        const QHash<QString, QString> keys{{u"max_qty"_s, u"maxQty"_s}, {u"price_override"_s, u"price"_s}, {u"rank"_s, u"orderNo"_s}};
        const QString key = keys.value(row.field);
        // An empty batch field must leave the link's own value in the update: 3 for the maximum,
        // 500 for the price, 1 for the order. A single link's page would send null or 0 there.
        kelmtest::checkSavedAsShown(world.s.office, "PUT", u"subproduct"_s, expected, kelmtest::bodyKey(key), stored[key]);
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// at the end, after the class it belongs to.
KELM_TEST(TestLinkEditor)
#include "tst_linkEditor.moc"
