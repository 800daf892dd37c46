// The adding types' choice limits against the fake catalogue: the range texts, the types put
// in order (only the moved ones, with field=order, one at a time), and one type's product
// limits added in a batch, edited or deleted, and the type deleted from its own sheet.

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/lists/reorderableCardList.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/tileTrailingText.h"
#include "localize/lang.h"
#include "optionLinksFixture.h"
#include "support/cardTap.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/catalogue/cataloguePickSheet.h"
#include "widgets/products/modals/catalogueDetailSheet.h"
#include "widgets/products/modals/productAddingTypeLimitDetail.h"
#include "widgets/products/modals/productAddingTypeLimitsModal.h"

using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using namespace Qt::StringLiterals;
using namespace optionLinksTest;

// Drives the pages for adding types' choice limits through real taps, drags and key presses, and
// checks both what the pages show and which requests reach the fake back office. The tests that
// open a page build their own World, fill its catalogue where they need other records, and only
// then open the page, since it reads its rows on opening. The helpers above the class open a page,
// pick products and read back the PUTs. To fix the order of events, a test holds a request, looks
// at the state in between and then releases it. Request counts taken before a step serve as the
// baseline for whether the page loaded again.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Looked up at run time, so the expected texts follow the language the tests run in instead of one
// fixed translation.
const QString unlimited()
{
    return Lang::get(u"unlimited"_s);
}

// The stored orders 0 to 3 match the places in the list, so before a drag no type counts as moved.
// The third type has a minimum of 1 and a null maximum; reorder() uses it to check the unlimited
// text in a row.
QJsonArray fourTypes()
{
    return {type(u"t-a"_s, u"A"_s, 0, 0, 1), type(u"t-b"_s, u"B"_s, 1, 0, 2), type(u"t-c"_s, u"C"_s, 2, 1, QJsonValue()),
            type(u"t-d"_s, u"D"_s, 3, 1, 3)};
}

// Returns once the list shows the given number of types, so a caller can drag rows at once. The
// result is null if the page never came up, which is why callers check it first.
ProductAddingTypeLimits *openList(World &world, int types)
{
    world.tasks.push_back(openProductAddingTypeLimits(masterId));
    ProductAddingTypeLimits *page = nullptr;
    // The QTest wait macros leave the enclosing function with a bare return on failure, which does
    // not compile in a function returning a pointer. Inside the lambda they only end the lambda.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT((page = world.top<ProductAddingTypeLimits>()) != nullptr, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), types, kelmtest::peerTimeout);
    }();
    return page;
}

// Opens the page of one type from a type built here with the range 1-3, not from a tapped row.
// What the page answers when it closes goes into world.answer, where the deletion test reads it.
ProductAddingTypeLimitDetail *openSauce(World &world)
{
    auto sauce = std::make_shared<AddingType>();
    sauce->id = u"t-sauce"_s;
    sauce->name = u"Соус"_s;
    sauce->minSelect = 1;
    sauce->maxSelect = 3;
    world.tasks.push_back(World::awaitAnswer(openProductAddingTypeLimitDetail(masterId, sauce), world.answer));
    ProductAddingTypeLimitDetail *page = nullptr;
    [&] { QTRY_VERIFY_WITH_TIMEOUT((page = world.top<ProductAddingTypeLimitDetail>()) != nullptr, kelmtest::peerTimeout); }();
    return page;
}

// Gives each sent type as "id:order" in the order of the requests, for example "t-d:0", so that
// one list comparison checks which types went, with what number and in what sequence.
QStringList sentTypes(const World &world)
{
    QStringList sent;
    for (const RecordedRequest &put : world.s.office.requests("PUT", u"product/type"_s)) {
        sent.append(put.json()[u"id"_s].toString() + u":"_s + QString::number(put.json()[u"order"_s].toInt()));
    }
    return sent;
}

// Ticks the named products in the product picker on top and confirms it.
void pickProducts(World &world, const QStringList &names)
{
    CataloguePickSheet *sheet = nullptr;
    // On failure this returns from the helper only; the calling test runs on, with the failure
    // already recorded.
    QTRY_VERIFY_WITH_TIMEOUT((sheet = world.top<CataloguePickSheet>()) != nullptr, kelmtest::peerTimeout);
    const QAbstractItemModel *model = sheet->cardList()->model();
    for (const QString &name : names) {
        // Rows are matched by their shown name. A name the list does not hold is passed over
        // silently, and an empty list of names ticks nothing, so the sheet is confirmed with an
        // empty pick.
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data().toString() == name) {
                QVERIFY(kelmtest::tapCard(sheet->cardList(), model->index(row, 0)));
            }
        }
    }
    // The signal is emitted directly instead of tapping the button, so this does not depend on how
    // the sheet lays out or enables it.
    Q_EMIT sheet->chooseTapped();
}

// Adds limits for the named products with the range the values sheet opens with.
void addLimits(World &world, ProductAddingTypeLimitDetail *page, const QStringList &names)
{
    QVERIFY(kelmtest::tap(page->addButton()));
    pickProducts(world, names);
    QWidget *values = nullptr;
    // The values sheet is known by its object name. The null check comes first because the
    // assignment inside the condition may yield no widget while the sheets change.
    QTRY_VERIFY_WITH_TIMEOUT((values = world.s.navigator->top()) && values->objectName() == u"bulkValuesModal"_s,
                             kelmtest::peerTimeout);
    // Saved without typing anything, so the range stays unset; batchAdd() relies on this when it
    // expects null for both ends.
    QVERIFY(kelmtest::tap(values->findChild<NextButton *>(u"rangeSave"_s)));
}

}  // namespace

// The slots ending in _data supply the rows for the slot of the same name, which then runs once
// per row. State does not carry over between rows, because a World is local to the slot that makes
// it.
class TestTypeLimits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The first two columns are the type's range, the next two the product's own. The type's text
    // uses the first pair only; the limit's text takes each end from the product if it is set
    // there and from the type otherwise.
    void rangeTexts_data()
    {
        QTest::addColumn<int>("typeMin");
        QTest::addColumn<std::optional<int>>("typeMax");
        QTest::addColumn<std::optional<int>>("min");
        QTest::addColumn<std::optional<int>>("max");
        QTest::addColumn<QString>("typeText");
        QTest::addColumn<QString>("limitText");
        const std::optional<int> none;
        // The optionals are spelled out because a data cell must have exactly the column's type; a
        // plain 3 would be an int and not fit the column.
        QTest::newRow("1-3") << 1 << std::optional<int>(3) << none << none << u"1-3"_s << u"1-3"_s;
        QTest::newRow("max 0 is unlimited") << 1 << std::optional<int>(0) << none << none << u"1-"_s + unlimited()
                                            << u"1-"_s + unlimited();
        QTest::newRow("no max is unlimited") << 1 << none << none << none << u"1-"_s + unlimited() << u"1-"_s + unlimited();
        // Only 0 and an unset maximum read as unlimited. With minimum 0 and maximum -2 the text is
        // "0", the dash and "-2", hence the two dashes.
        QTest::newRow("a negative max as it is") << 0 << std::optional<int>(-2) << none << none << u"0--2"_s << u"0--2"_s;
        // The ends fall back separately: the minimum 1 comes from the type, the maximum 5 from the
        // product.
        QTest::newRow("only the product's max") << 1 << std::optional<int>(3) << none << std::optional<int>(5) << u"1-3"_s
                                                << u"1-5"_s;
        // A product's maximum of 0 is a set value, so it reads as unlimited and does not fall back
        // to the type's 3.
        QTest::newRow("both the product's") << 1 << std::optional<int>(3) << std::optional<int>(2) << std::optional<int>(0)
                                            << u"1-3"_s << u"2-"_s + unlimited();
    }
    void rangeTexts()
    {
        QFETCH(int, typeMin);
        QFETCH(std::optional<int>, typeMax);
        QFETCH(std::optional<int>, min);
        QFETCH(std::optional<int>, max);
        QFETCH(QString, typeText);
        QFETCH(QString, limitText);
        AddingType type;
        type.minSelect = typeMin;
        type.maxSelect = typeMax;
        QCOMPARE(typeRangeText(type), typeText);
        // The limit carries its own copy of the type's range, so its text is worked out without an
        // AddingType at hand.
        ProductAddingTypeLimit limit;
        limit.typeMinSelect = typeMin;
        limit.typeMaxSelect = typeMax;
        limit.minSelect = min;
        limit.maxSelect = max;
        QCOMPARE(limitRangeText(limit), limitText);
    }

    void reorder_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QStringList>("sent");
        // From a, b, c, d the drop makes d, a, b, c. No type is left at its stored number, so all
        // four go.
        QTest::newRow("the last to the top") << 3 << 0 << QStringList{u"t-d:0"_s, u"t-a:1"_s, u"t-b:2"_s, u"t-c:3"_s};
        // The result is b, a, c, d. The last two still sit at 2 and 3 and are not sent.
        QTest::newRow("the first one down") << 0 << 1 << QStringList{u"t-b:0"_s, u"t-a:1"_s};
        QTest::newRow("in its own place") << 2 << 2 << QStringList();
    }
    // Only the types whose order is not their place, with field=order, in list order, each
    // after the previous answer; the page does not load again.
    void reorder()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, sent);
        World world;
        QVERIFY(world.ready);
        // Must come before the page opens, or the list would load the types the world starts with.
        world.catalogue.setRecords(kelmtest::FakeCatalogue::Kind::type, masterId, fourTypes());
        ProductAddingTypeLimits *page = openList(world, 4);
        QVERIFY(page);
        QCOMPARE(page->list()->model()->index(2, 0).data(RangeRowsModel::RangeRole).toString(), u"1-"_s + unlimited());
        // Taken after the first load and before the drag, so the comparison at the end sees only
        // loads caused by the drop.
        const int loads = world.requests("GET", u"product/types"_s);
        world.s.office.hold("PUT", u"product/type"_s);
        dragRow(page->list(), from, to);
        // With a drop in place no PUT ever arrives to be held, and waiting for one would run into
        // the timeout.
        if (!sent.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(world.s.office.heldCount(), 1, kelmtest::peerTimeout);
            // Leaves time for a second PUT to arrive if the pass did not wait for the first
            // answer. Without the pause the count of 1 could pass too early.
            QTest::qWait(50);
            QCOMPARE(world.requests("PUT", u"product/type"_s), 1);
            QVERIFY(world.s.office.release());
        }
        QTRY_COMPARE_WITH_TIMEOUT(sentTypes(world), sent, kelmtest::peerTimeout);
        // The wait above ends as soon as the lists match, which for an empty list is immediately.
        // Comparing again after a pause catches a request that comes too late or too many.
        QTest::qWait(50);
        QCOMPARE(sentTypes(world), sent);
        for (const RecordedRequest &put : world.s.office.requests("PUT", u"product/type"_s)) {
            QCOMPARE(put.query, QByteArray("field=order"));
        }
        QCOMPARE(world.requests("GET", u"product/types"_s), loads);
    }

    // Closing the page while the pass waits: the rest is still sent.
    void aPassOutlivesThePage()
    {
        World world;
        QVERIFY(world.ready);
        world.catalogue.setRecords(kelmtest::FakeCatalogue::Kind::type, masterId, fourTypes());
        ProductAddingTypeLimits *page = openList(world, 4);
        QVERIFY(page);
        world.s.office.hold("PUT", u"product/type"_s);
        // Moving the last type to the top changes all four numbers, so three PUTs are still to
        // come when the page closes.
        dragRow(page->list(), 3, 0);
        QTRY_COMPARE_WITH_TIMEOUT(world.s.office.heldCount(), 1, kelmtest::peerTimeout);
        world.s.navigator->pop();
        // The first answer is released only after the page has gone from the top, so the remaining
        // requests must come from a pass that does without it.
        QTRY_VERIFY_WITH_TIMEOUT(world.top<ProductAddingTypeLimits>() == nullptr, kelmtest::peerTimeout);
        QVERIFY(world.s.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(sentTypes(world).size(), 4, kelmtest::peerTimeout);
    }

    // "title" is a language key that the test translates, while "note" is the finished text. After
    // a clean batch the note gives the number and the word for products; otherwise it gives added
    // / refused, so three products with one refused read "2 / 1".
    void batchAdd_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<bool>("refuseCola");
        QTest::addColumn<int>("posts");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("note");
        const QString products = Lang::get(u"products"_s).toLower();
        QTest::newRow("three") << QStringList{u"Бургер"_s, u"Чизбургер"_s, u"Кола"_s} << false << 3 << u"success"_s
                               << u"3 "_s + products;
        // Still three posts: a refusal in the batch does not stop the products that follow or
        // prevent their requests.
        QTest::newRow("three, one refused") << QStringList{u"Бургер"_s, u"Чизбургер"_s, u"Кола"_s} << true << 3
                                            << u"warning"_s << u"2 / 1"_s;
    }
    // One create per product with the batch's range (unset: null), the refused counted; the
    // dialog's button loads again.
    void batchAdd()
    {
        QFETCH(QStringList, chosen);
        QFETCH(bool, refuseCola);
        QFETCH(int, posts);
        QFETCH(QString, title);
        QFETCH(QString, note);
        World world;
        QVERIFY(world.ready);
        if (refuseCola) {
            // The gate turns down creates for this one product only, so the same pick gives two
            // limits and one refusal.
            world.s.office.setGate(refusingPostFor(u"product/type/limit"_s, u"p-cola"_s));
        }
        ProductAddingTypeLimitDetail *page = openSauce(world);
        QVERIFY(page);
        // With no limits stored the list still has one row, the type itself with its own range.
        // Product limits start at row 1.
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 1, kelmtest::peerTimeout);
        QCOMPARE(page->list()->model()->index(0, 0).data(RangeRowsModel::RangeRole).toString(), u"1-3"_s);
        addLimits(world, page, chosen);
        MyAlertDialog *dialog = world.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->title(), Lang::get(title));
        QCOMPARE(dialog->note(), note);
        const QList<RecordedRequest> sent = world.s.office.requests("POST", u"product/type/limit"_s);
        QCOMPARE(sent.size(), posts);
        for (const RecordedRequest &post : sent) {
            QCOMPARE(post.json()[u"typeId"_s].toString(), u"t-sauce"_s);
            // An unset end is sent as null, not filled in with the type's 1 or 3, so the limit
            // keeps following the type.
            QVERIFY(post.json()[u"minSelect"_s].isNull());
            QVERIFY(post.json()[u"maxSelect"_s].isNull());
        }
        world.closeDialog();
        // The type's row plus the limits that were made: 1 + 3 = 4, or 1 + 2 = 3 when one product
        // was refused.
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 1 + (refuseCola ? 2 : 3), kelmtest::peerTimeout);
    }

    // Both faults leave the back office without the product's limit; they differ in whether the
    // page is told so or gets no answer. The second round must therefore end the same way for
    // both.
    void addedAgainOnlyTheProductsWithoutALimitGo_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::newRow("refused") << Fault::refused;
        QTest::newRow("answer lost, not applied") << Fault::lostBeforeApplied;
    }
    // Three products, the second's limit refused or its answer lost; the counts closed beside
    // their button (so the list has not been read again) and the three added again, only the
    // second one's limit goes, the others named as limited already.
    void addedAgainOnlyTheProductsWithoutALimitGo()
    {
        QFETCH(Fault, fault);
        World world;
        QVERIFY(world.ready);
        // Only the first create for this product is spoiled, so the second round can succeed with
        // nothing reset.
        spoilFirstCreateFor(world.s.office, u"product/type/limit"_s, u"p-cheese"_s, fault);
        ProductAddingTypeLimitDetail *page = openSauce(world);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 1, kelmtest::peerTimeout);
        const QStringList three{u"Бургер"_s, u"Чизбургер"_s, u"Кола"_s};
        // The counts on top, once they show what the batch did.
        const auto counted = [&](const QString &note) {
            // Waits for the note and not just for a dialog, so the check cannot settle on a
            // question that does not show the final counts yet. The pointer is tested first
            // because there may be no question on top.
            QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.s.navigator)
                                         && kelmtest::topQuestion(*world.s.navigator)->note() == note,
                                     kelmtest::peerTimeout);
        };
        {
            // Shortens the wait for an answer, so the lost one is given up quickly. The block ends
            // it before the second round, which runs with the usual timeout.
            const kelmtest::ShortReceiveTimeout quick;
            addLimits(world, page, three);
            counted(u"2 / 1"_s);
        }
        QCOMPARE(world.requests("POST", u"product/type/limit"_s), 3);
        // Popped instead of closed with its button, because the button would load the list again.
        // The second round then has to find the existing limits without the list's help.
        QVERIFY(world.s.navigator->pop());
        QTRY_COMPARE_WITH_TIMEOUT(world.top<ProductAddingTypeLimitDetail>(), page, kelmtest::peerTimeout);

        addLimits(world, page, three);
        counted(u"1 "_s + Lang::get(u"products"_s).toLower());
        QVERIFY(world.s.office.settle());
        const QList<RecordedRequest> posts = world.s.office.requests("POST", u"product/type/limit"_s);
        // Three posts from the first round and one from the second. If the second round had sent
        // all the products again, there would be six.
        QCOMPARE(posts.size(), 4);
        QCOMPARE(posts.last().json()[u"productId"_s].toString(), u"p-cheese"_s);
        QCOMPARE(world.catalogue.limits(u"t-sauce"_s).size(), 3);
        world.closeDialog();
        // The type's row and three limits, read again because this time the dialog was closed with
        // its button.
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 4, kelmtest::peerTimeout);
    }

    // A limit whose answer never came: the limits are looked for and read again at once, under
    // the batch's overlay; added again (the dialog closed beside it, so the list has not shown it), the
    // limit the back office made is found, not made twice.
    void unansweredLimitIsMadeOnce()
    {
        World world;
        QVERIFY(world.ready);
        ProductAddingTypeLimitDetail *page = openSauce(world);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 1, kelmtest::peerTimeout);
        // The page has already read the limits once while opening, so later reads are counted from
        // here.
        const int reads = world.requests("GET", u"product/type/limits"_s);
        {
            const kelmtest::ShortReceiveTimeout quick;
            // Held, the request reaches the back office but is neither carried out nor answered
            // until release(). The client meanwhile runs into the shortened timeout.
            world.s.office.hold("POST", u"product/type/limit"_s);
            addLimits(world, page, {u"Бургер"_s});
            // Looked for at once, then read again by the page.
            QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"product/type/limits"_s), reads + 2, kelmtest::peerTimeout);
            // The create is still held, so the look-up just made could not have found the limit.
            QCOMPARE(world.s.office.heldCount(), 1);
            MyAlertDialog *dialog = world.dialog();
            QVERIFY(dialog);
            // None added and one failed: a create without an answer that the look-up cannot find
            // counts as failed.
            QCOMPARE(dialog->note(), u"0 / 1"_s);
        }
        // Only now does the back office make the limit, after the batch has already reported it as
        // failed.
        world.s.office.release();
        QVERIFY(world.s.navigator->pop());  // the counts closed beside their button
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), static_cast<QWidget *>(page), kelmtest::peerTimeout);
        // The list still shows the type's row alone, so the limit made meanwhile is unknown to it
        // and the next add has to discover it from the back office.
        QCOMPARE(page->list()->model()->rowCount(), 1);
        addLimits(world, page, {u"Бургер"_s});
        MyAlertDialog *dialog = world.dialog();
        QVERIFY(dialog);
        // Success is reported although no second create goes out: the limit that was found counts
        // as added.
        QCOMPARE(dialog->title(), Lang::get(u"success"_s));
        world.closeDialog();
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 2, kelmtest::peerTimeout);
        QVERIFY(world.s.office.settle());
        // One create over both rounds and one stored limit. A second POST would mean the product
        // was sent again without looking first.
        QCOMPARE(world.requests("POST", u"product/type/limit"_s), 1);
        QCOMPARE(world.catalogue.limits(u"t-sauce"_s).size(), 1);
    }

    // Products that have a limit already are named in a warning and skipped.
    void productsWithALimitAreSkipped()
    {
        World world;
        QVERIFY(world.ready);
        // The limit sets a maximum but no minimum, so its row takes the minimum from the type and
        // reads "1-5".
        world.catalogue.setLimits(u"t-sauce"_s, {QJsonObject{{u"id"_s, u"limit-x"_s},
                                                            {u"productId"_s, u"p-burger"_s},
                                                            {u"productName"_s, u"Бургер"_s},
                                                            {u"typeId"_s, u"t-sauce"_s},
                                                            {u"typeMinSelect"_s, 1},
                                                            {u"typeMaxSelect"_s, 3},
                                                            {u"maxSelect"_s, 5}}});
        ProductAddingTypeLimitDetail *page = openSauce(world);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 2, kelmtest::peerTimeout);
        QCOMPARE(page->list()->model()->index(1, 0).data(RangeRowsModel::RangeRole).toString(), u"1-5"_s);
        QVERIFY(kelmtest::tap(page->addButton()));
        pickProducts(world, {u"Бургер"_s});
        MyAlertDialog *dialog = world.dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->note(), Lang::get(u"type_limit_already_added"_s));
        // The warning is already up; the pause gives a create sent in spite of it time to show up
        // in the count.
        QTest::qWait(50);
        QCOMPARE(world.requests("POST", u"product/type/limit"_s), 0);
        // With the only picked product skipped nothing is left to add, so the sheet asking for the
        // range must not open either.
        QVERIFY(world.s.navigator->top()->objectName() != u"bulkValuesModal"_s);
    }

    // An empty pick opens the type's own sheet; deleting the type there closes the page with
    // "refresh".
    void anEmptyPickOpensTheTypeAndItsDeletionCloses()
    {
        World world;
        QVERIFY(world.ready);
        ProductAddingTypeLimitDetail *page = openSauce(world);
        QVERIFY(page);
        QVERIFY(kelmtest::tap(page->addButton()));
        // No names means no taps, and the picker is confirmed with nothing chosen.
        pickProducts(world, {});
        CatalogueDetailSheet *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.top<CatalogueDetailSheet>()) != nullptr, kelmtest::peerTimeout);
        Q_EMIT sheet->deleteTapped();
        // Deleting asks first, and the request goes out only after the question is answered with
        // "delete".
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.s.navigator), kelmtest::peerTimeout);
        QVERIFY(kelmtest::answerQuestion(*world.s.navigator, u"delete"_s));
        // This is the answer openSauce() stored. It arrives only when the page itself closes, so
        // the wait also proves that deleting in the sheet closes the page beneath it.
        QTRY_COMPARE_WITH_TIMEOUT(world.answer->toString(), u"refresh"_s, kelmtest::peerTimeout);
        QCOMPARE(world.requests("DELETE", u"product/type"_s), 1);
        // Looks at what the catalogue still stores, so a delete request that was sent without
        // removing the type would not be enough.
        QVERIFY(world.catalogue.records(kelmtest::FakeCatalogue::Kind::type, masterId).size() == 1);
    }

    // A product's limit sheet writes the typed value into the limit; "save" sends it and the
    // page loads again.
    void aLimitIsSavedFromItsSheet()
    {
        World world;
        QVERIFY(world.ready);
        // Neither end is set for the product, so its row starts with the type's range and the
        // maximum field has no earlier value for the typed digit to be added to.
        world.catalogue.setLimits(u"t-sauce"_s, {QJsonObject{{u"id"_s, u"limit-x"_s},
                                                            {u"productId"_s, u"p-burger"_s},
                                                            {u"productName"_s, u"Бургер"_s},
                                                            {u"typeId"_s, u"t-sauce"_s},
                                                            {u"typeMinSelect"_s, 1},
                                                            {u"typeMaxSelect"_s, 3}}});
        ProductAddingTypeLimitDetail *page = openSauce(world);
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->rowCount(), 2, kelmtest::peerTimeout);
        const int loads = world.requests("GET", u"product/type/limits"_s);
        // Row 0 is the type itself; the stored limit is row 1.
        page->openRow(1);
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"productAddingTypeLimitDetailModal"_s,
                                 kelmtest::peerTimeout);
        tapTile(sheet->findChild<DefaultTile *>(u"row-max_select"_s));
        QWidget *text = nullptr;
        // The value is typed in a further sheet on top of this one, so any other widget on top
        // means it has opened.
        QTRY_VERIFY_WITH_TIMEOUT((text = world.s.navigator->top()) != sheet, kelmtest::peerTimeout);
        auto *field = text->findChild<MyTextField *>();
        QVERIFY(field);
        QTest::keyClicks(field, u"4"_s);
        QVERIFY(kelmtest::tap(text->findChild<NextButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), sheet, kelmtest::peerTimeout);
        // The new value must show in the limit's sheet before saving, since the save sends what
        // that sheet has written into the limit.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->findChild<DefaultTile *>(u"row-max_select"_s)->findChild<TileTrailingText *>()->text(),
                                  u"4"_s, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>(u"rangeSave"_s)));
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), page, kelmtest::peerTimeout);
        const QList<RecordedRequest> puts = world.s.office.requests("PUT", u"product/type/limit"_s);
        // A single PUT for the whole edit: confirming the typed value sends nothing by itself,
        // only the save does.
        QCOMPARE(puts.size(), 1);
        // The field is named but left empty for a full save, whereas the reordering pass sends
        // field=order.
        QCOMPARE(puts.first().query, QByteArray("field="));
        QCOMPARE(puts.first().json()[u"maxSelect"_s].toInt(), 4);
        // The untouched minimum goes out as null. Sending the type's 1 instead would turn it into
        // the product's own value.
        QVERIFY(puts.first().json()[u"minSelect"_s].isNull());
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("GET", u"product/type/limits"_s), loads + 1, kelmtest::peerTimeout);
        // After the new load the row joins the type's minimum 1 with the saved maximum 4.
        QTRY_COMPARE_WITH_TIMEOUT(page->list()->model()->index(1, 0).data(RangeRowsModel::RangeRole).toString(), u"1-4"_s,
                                  kelmtest::peerTimeout);
    }
};

// Registers the class with the shared test runner. The moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file, so its generated code has to be compiled here,
// where the class is visible.
KELM_TEST(TestTypeLimits)
#include "tst_typeLimits.moc"
