// The owner's second demo business and its simple stock as the program reads them from a
// running sandbox: the business with its two branches, twenty balances in each, the owner's
// rights, the members, documents of every kind, and a purchase that changes a balance.

#include "demoStock.h"
#include "sandboxFixture.h"

#include "business.h"
#include "models/master.h"
#include "models/simpleInventory.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::SandboxFixture;

// Reads a demo business's stock through the program's own request and model classes while a
// sandbox for the owner answers. The business itself is parsed straight from the demo data, not
// requested, and its branch ids then drive the requests of the later tests. The tests share one
// fixture and one business, set up once before the first. Qt Test runs the slots in the order they
// are declared, so the purchase, which changes the shared stock, comes after the checks that only
// read.
class TestSandboxStock : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxFixture> fixture;
    std::shared_ptr<Master> master;

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::owner);
        QVERIFY(fixture->started());
        const Parsed<Master> read = Master::fromJson(sandbox::demoStockMaster(sandbox::Business::demo()));
        // The message looks at the error only when the parse failed, since a successful result
        // holds none.
        QVERIFY2(read, read ? "" : qPrintable(read.error().message()));
        master = std::make_shared<Master>(*read);
    }

    void cleanupTestCase() { fixture.reset(); }

    void businessKeepsTheStock()
    {
        QVERIFY(master->hasSimpleInventory);
        QCOMPARE(master->branchLength(), 2);
    }

    void eachBranchReads()
    {
        for (const std::shared_ptr<Branch> &branch : std::as_const(master->branches)) {
            const auto balances = SimpleInventoryBalanceItem::listFromResult(
                QCoro::waitFor(SimpleInventoryBalanceItem::request(branch->id)));
            QVERIFY(balances);
            QCOMPARE(balances->size(), 20);
            QVERIFY(std::any_of(balances->cbegin(), balances->cend(), [](const auto &item) { return item.balance == 0; }));
            const auto rights = SimpleInventoryMyPermission::fromResult(
                QCoro::waitFor(SimpleInventoryMyPermission::request(branch->id)));
            // The extra parentheses keep the commas inside the braces from splitting the macro's
            // arguments.
            QCOMPARE(*rights, (SimpleInventoryMyPermission{true, true, true, true, true, true, true}));
            const auto members = SimpleInventoryPermissionMember::listFromResult(
                QCoro::waitFor(SimpleInventoryPermissionMember::requestMembers(branch->id)));
            QCOMPARE(members->size(), 4);
            // The four functions share one signature, so the braced list deduces a single pointer
            // type and each can be called with the branch id alone.
            for (const auto request : {SimpleInventoryHeader::requestPurchases, SimpleInventoryHeader::requestLosses,
                                       SimpleInventoryHeader::requestMovements, SimpleInventoryHeader::requestCounts}) {
                const auto documents = SimpleInventoryHeader::listFromResult(QCoro::waitFor(request(branch->id)));
                QVERIFY(documents);
                QVERIFY(!documents->isEmpty());
            }
        }
    }

    void purchaseChangesTheBalance()
    {
        const QString branchId = master->branches.first()->id;
        const auto before = SimpleInventoryBalanceItem::listFromResult(
            QCoro::waitFor(SimpleInventoryBalanceItem::request(branchId)));
        const SimpleInventoryBalanceItem first = before->first();
        QVERIFY(QCoro::waitFor(SimpleInventoryHeader::requestPurchaseCreate(branchId, {{first.productId, 3, 0}})).status);
        const auto after = SimpleInventoryBalanceItem::listFromResult(
            QCoro::waitFor(SimpleInventoryBalanceItem::request(branchId)));
        // The product is matched by position, so both reads have to list it first; a balance of 5
        // must read 8 after the purchase of 3.
        QCOMPARE(after->first().balance, first.balance + 3);
    }
};

KELM_TEST(TestSandboxStock)
#include "tst_sandboxStock.moc"
