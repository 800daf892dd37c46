// The kitchen's print ledger as another PC or a crash may have left it: today's list of claimed
// orders, this PC's journal and the lock of order "s1" (each when present), separated by field
// separators. The ledger then recovers and prints today's one order (two labels) to a printer
// that accepts everything.

#include "fuzzInput.h"

#include "models/chefOrder.h"
#include "providers/printLedger.h"

#include <QCoroTask>
#include <QDir>

namespace {

ChefOrder ledgerOrder()
{
    ChefOrder order;
    order.memberSaleId = QStringLiteral("s1");
    order.dayNo = 7;
    order.items = {ChefOrderItem{.name = QStringLiteral("tea"), .qty = 1},
                   ChefOrderItem{.name = QStringLiteral("bun"), .qty = 2}};
    return order;
}

QCoro::Task<MyResult> acceptLabel(StickerData, StickerPrinterConfig)
{
    co_return MyResult::success();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::ensureApplication();
    const QList<QByteArray> parts = fuzz::fields(fuzz::bytes(data, size), 3);
    const QString folder = fuzz::scratchFolder() + QStringLiteral("/shared");
    const QString journalFolder = fuzz::scratchFolder() + QStringLiteral("/journal");
    QDir(folder).removeRecursively();
    QDir(journalFolder).removeRecursively();

    PrintLedger ledger(folder, journalFolder);
    ledger.setTimings({std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
    ledger.setLabelPrinter(acceptLabel);
    const QString date = ledger.todayDateString();
    QDir().mkpath(folder);
    QDir().mkpath(journalFolder);
    fuzz::writeScratch(QStringLiteral("shared/printed_%1.txt").arg(date), parts.at(0));
    if (parts.size() > 1) {
        fuzz::writeScratch(QStringLiteral("journal/journal_%1.txt").arg(date), parts.at(1));
    }
    if (parts.size() > 2) {
        fuzz::writeScratch(QStringLiteral("shared/lock_%1_s1.lock").arg(date), parts.at(2));
    }

    QCoro::Task<void> run = ledger.checkAndPrintNewOrders({ledgerOrder()}, QStringLiteral("127.0.0.1"));
    QCoro::waitFor(run);
    return 0;
}
