// Options that cannot be loaded, selections that close under a new sale, and answers that arrive
// after a selection closed.

#include "optionsWorld.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace optionsTest;
using kelmtest::FakeResponse;

// Runs option selections against a faked back office and checks what is left when a load fails, a
// sale restarts or an answer comes late. Each test sets up products in the shared world, opens a
// selection over its own DataProvider, drives the coroutine with QCoro::waitFor and then compares
// the selection and the cart. The world is started once and reset before every test function and
// data row, so offers, refusals and scripts belong inside the test.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

class TestOptionLifecycle : public QObject {
    Q_OBJECT

    OptionsWorld world;

    // The option N has a group of its own, so a full choice reads like "A,N(y)": A, and N with y
    // chosen inside it.
    void offerBurger()
    {
        world.offer(u"burger"_s, {u"multi min=1 | A | N options"_s});
        world.offer(u"N"_s, {u"single | x | y"_s});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(world.start()); }
    void init() { world.reset(); }

    void failedLoadRefusesToConfirm_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("message");  // empty: any message

        QTest::newRow("refused") << FakeResponse::error(u"Сонголт олдсонгүй"_s)
                                 << u"Сонголт олдсонгүй"_s;
        // Here and in the next row the content is what cannot be read: text where a price is
        // expected, then an object where a list is expected. The wording of the failure is left
        // open.
        QTest::newRow("malformed option")
            << FakeResponse::envelope(QJsonArray{QJsonObject{{u"price"_s, u"free"_s}}}) << QString();
        QTest::newRow("not a list") << FakeResponse::envelope(QJsonObject{{u"id"_s, 1}}) << QString();
    }

    // A product with required options is never sold without them.
    void failedLoadRefusesToConfirm()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, message);
        // The refusal has to be in place before open(), which already runs the load.
        world.refuse(u"burger"_s, answer);
        DataProvider provider;
        const auto selection = world.open(provider, rootProduct());

        QCoro::waitFor(selection->addToCart());

        QVERIFY(!selection->isLoading());
        // QVERIFY leaves the test when it fails, so the optional is dereferenced below only when
        // it holds a message.
        QVERIFY(selection->loadFailed());
        QVERIFY(!selection->loadFailed()->isEmpty());
        if (!message.isEmpty()) {
            QCOMPARE(*selection->loadFailed(), message);
        }
        QVERIFY(selection->groups().isEmpty());
        QVERIFY(selection->isOpen());
        QVERIFY(provider.saleItems().isEmpty());
    }

    void failedEditLoadLeavesTheSet_data()
    {
        QTest::addColumn<QString>("refused");

        QTest::newRow("the product's options") << u"burger"_s;
        // The burger's own options still load in this row; the failure comes from N, which the set
        // contains as N(y).
        QTest::newRow("an option's own options") << u"N"_s;
    }

    void failedEditLoadLeavesTheSet()
    {
        QFETCH(QString, refused);
        offerBurger();
        DataProvider provider;
        const auto first = world.open(
            provider, rootProduct(), {.existingResult = world.resultOf(u"burger"_s, u"A,N(y)"_s)});
        QCoro::waitFor(first->addToCart());
        const QString setId = provider.saleItems().constFirst().setId.value_or(QString());
        const QString cart = describeLines(provider.saleItems());
        // Refused only now, because the first sale needs both products' options to load.
        world.refuse(refused, FakeResponse::error(u"Түр саатал"_s));

        const auto selection = world.open(provider, rootProduct(), {.editingSetId = setId});
        QCoro::waitFor(selection->addToCart());

        // A failed edit closes on confirming, while a failed new selection stays open.
        QVERIFY(!selection->isOpen());
        QCOMPARE(selection->loadFailed(), std::optional<QString>(u"Түр саатал"_s));
        QCOMPARE(describeLines(provider.saleItems()), cart);
    }

    // The kiosk's idle time-out starts a new sale while a nested selector is open.
    void newSaleClosesEverySelection()
    {
        offerBurger();
        DataProvider provider;
        // Starting with A meets the group's minimum of 1, so the empty cart at the end comes from
        // the closing and not from a missing choice.
        const auto selection = world.open(provider, rootProduct(),
                                          {.existingResult = world.resultOf(u"burger"_s, u"A"_s)});
        QSignalSpy rootClosed(selection.get(), &OptionSelection::closed);
        QPointer<OptionSelection> nested;
        int nestedClosed = 0;
        world.scripts = {[&](OptionSelection &opened) -> QCoro::Task<void> {
            nested = &opened;
            connect(&opened, &OptionSelection::closed, this, [&nestedClosed] { ++nestedClosed; });
            // The script neither confirms nor closes the nested selector, so its closing can only
            // come from the new sale.
            provider.initSale();
            co_return;
        }};

        QCoro::waitFor(perform(*selection, u"+N"_s));
        QCoro::waitFor(selection->addToCart());

        QCOMPARE(nestedClosed, 1);
        QCOMPARE(rootClosed.size(), 1);
        QVERIFY(!selection->isOpen());
        QCOMPARE(describe(selection->selections()), u"A"_s);
        QVERIFY(provider.saleItems().isEmpty());
    }

    void answerAfterCloseChangesNothing()
    {
        offerBurger();
        DataProvider provider;
        // Built directly, since world.open() would return only after the load had ended.
        OptionSelection selection(provider, rootProduct(), {});
        QSignalSpy changed(&selection, &OptionSelection::changed);

        QCoro::Task<void> loading = selection.load();
        selection.close();
        QCoro::waitFor(std::move(loading));

        QCOMPARE(world.office.requests().size(), 1);
        QVERIFY(selection.groups().isEmpty());
        // The late answer is dropped before it touches any state, so even the loading flag stays
        // set.
        QVERIFY(selection.isLoading());
        QCOMPARE(changed.size(), 0);
    }
};

KELM_TEST(TestOptionLifecycle)
#include "tst_optionLifecycle.moc"
