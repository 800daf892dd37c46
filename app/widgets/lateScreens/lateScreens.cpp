/*
 * Opens the ordering page and the code reader as awaitable coroutines that complete with the
 * opened page's result. The reader and the pause go through function-local statics returned by
 * reference, so the setters write the very values that later calls read.
 */
#include "widgets/lateScreens/lateScreens.h"

#include "core/navigator.h"
#include "core/utils.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/common/scanDevice.h"

#include <QCoroTimer>

using namespace Qt::StringLiterals;

namespace {

ScanDeviceOpener &scanDeviceOpener()
{
    static ScanDeviceOpener opener;
    return opener;
}

std::chrono::milliseconds &afterScanPause()
{
    static std::chrono::milliseconds pause{100};
    return pause;
}

}  // namespace

QCoro::Task<QVariant> openMenuPage(MenuWidgetOptions options)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return QVariant();
    }
    co_return co_await navigator->push(
        new MenuWidget(std::move(options), DataProvider::required(), DeviceHub::current()));
}

QCoro::Task<QVariant> openPickupMenu(QString branchId)
{
    // The order type is set before the page is built, so anything the menu reads at construction
    // already sees pickup.
    Utils::setSelectedOrderType(OrderType::pickup);
    MenuWidgetOptions options{.branchId = branchId, .showBackButton = true, .kioskHeader = true};
    co_return co_await openMenuPage(std::move(options));
}

QCoro::Task<std::optional<QString>> openScanDevice(bool scanOnly)
{
    // The copy stays in this coroutine's frame until the scan ends, so setScanDeviceOpener can
    // replace the shared one meanwhile without destroying a closure still running.
    const ScanDeviceOpener opener = scanDeviceOpener();
    // A named task: GCC 12 destroys a temporary made inside the co_await expression twice.
    QCoro::Task<std::optional<QString>> scanning = opener ? opener() : pushScanDevice(scanOnly);
    co_return co_await std::move(scanning);
}

void setScanDeviceOpener(ScanDeviceOpener opener)
{
    scanDeviceOpener() = std::move(opener);
}

QCoro::Task<void> pauseAfterScan()
{
    co_await QCoro::sleepFor(afterScanPause());
}

void setPauseAfterScan(std::chrono::milliseconds pause)
{
    afterScanPause() = pause;
}

std::chrono::milliseconds pauseAfterScanLength()
{
    return afterScanPause();
}
