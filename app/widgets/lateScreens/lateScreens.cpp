#include "widgets/lateScreens/lateScreens.h"

#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "core/metrics.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int branchesHeaderHeight = 96;
constexpr qreal branchesRowHeight = 88;
constexpr qreal branchesSheetCap = 0.9;

ScanDeviceOpener &scanDeviceOpener()
{
    static ScanDeviceOpener opener;
    return opener;
}

// No camera scanner yet: the link is typed or pasted.
QCoro::Task<std::optional<QString>> typedScan()
{
    TextFieldModalOptions options{.keyboardType = KeyboardKind::text};
    QCoro::Task<std::optional<QString>> typing
        = textFieldModal(Lang::get(u"table_link"_s), Lang::get(u"scan_table_qr"_s), std::move(options));
    co_return co_await std::move(typing);
}

QString branchHours(const Branch &branch)
{
    return ExtendedDuration::toHHmm(branch.openHour) + u" - "_s + ExtendedDuration::toHHmm(branch.closedHour);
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
    Utils::setSelectedOrderType(OrderType::pickup);
    MenuWidgetOptions options{.branchId = branchId, .showBackButton = true, .kioskHeader = true};
    co_return co_await openMenuPage(std::move(options));
}

QCoro::Task<std::optional<QString>> openScanDevice()
{
    const ScanDeviceOpener opener = scanDeviceOpener();
    // A named task: GCC 12 destroys a temporary made inside the co_await expression twice.
    QCoro::Task<std::optional<QString>> scanning = opener ? opener() : typedScan();
    co_return co_await std::move(scanning);
}

void setScanDeviceOpener(ScanDeviceOpener opener)
{
    scanDeviceOpener() = std::move(opener);
}

QCoro::Task<void> branchesModal(QString masterId, QList<Branch> branches, QString subTitle)
{
    Q_UNUSED(masterId);  // the real sheet creates branches for it; this list only picks
    auto *sheet = new ListSheet(new ModalAppBar(Lang::get(u"branches"_s), {.subTitle = subTitle}),
                                branchesHeaderHeight);
    for (int index = 0; index < branches.size(); ++index) {
        const Branch &branch = branches.at(index);
        sheet->rows()->addWidget(new DefaultTile({.leadingType = LeadingType::icon,
                                                  .icon = Icons::store,
                                                  .title = branch.name,
                                                  .subTitle = branchHours(branch),
                                                  .borderRadius = {8, 8, 8, 8},
                                                  .onTap = [sheet, index] { sheet->answer(index); },
                                                  .showTrailingIcon = true,
                                                  .margin = QMargins(0, 0, 0, 8)}));
    }
    sheet->rows()->addStretch();
    const SheetSize size = listSheetSize(branchesRowHeight, int(branches.size()), branchesHeaderHeight,
                                         utils::safeAreaHeight(), branchesSheetCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    if (!answer.isValid()) {
        co_return;
    }
    const QString branchId = branches.value(answer.toInt()).id;
    co_await openPickupMenu(branchId);
}
