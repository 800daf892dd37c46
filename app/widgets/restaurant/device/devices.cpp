/*
 * Shows the devices of one business and keeps the list in step with the pages opened from it. A
 * load turns the answer into rows for the model, and the column of tiles follows the model, so the
 * code here changes tiles by assigning rows. The filter, the device page and the scan run as
 * coroutines detached from the tap that began them; the page can close while they wait, so each
 * checks a QPointer before touching it again.
 */
#include "widgets/restaurant/device/devices.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/device.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/common/catalogue/branchModal.h"
#include "widgets/common/scanDevice.h"
#include "widgets/restaurant/device/deviceDetail.h"
#include "widgets/restaurant/device/deviceRowsModel.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>


using namespace Qt::StringLiterals;

namespace {

constexpr qreal devicesPlatformWidth = 96;

// Empty without a hub, which rowsOf takes as no current device, so no row gets the mark or the
// tick.
QString currentDeviceCode()
{
    const DeviceHub *hub = DeviceHub::current();
    return hub ? hub->device().code : QString();
}

}  // namespace

Devices::Devices(QString masterId, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_provider(provider)
{
    setObjectName(u"devices"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *filterButton = new MyIconButton({.icon = Icons::filter, .onTap = [this] { detached(filter(), this); }});
    filterButton->setObjectName(u"devices-filter"_s);
    m_bar = new PageAppBar({.actions = {filterButton}});
    page->addWidget(m_bar);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    auto *rowsColumn = new QVBoxLayout;
    rowsColumn->setContentsMargins(0, 0, 0, 0);
    rowsColumn->setSpacing(0);
    column->addLayout(rowsColumn);
    column->addStretch();
    m_pull = new PullToRefresh([this] { return load(std::nullopt); }, this);
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    page->addWidget(m_pull, 1);

    auto *add = new NextButton([this] { detached(addDevice(), this); }, Lang::get(u"add_device"_s));
    add->setObjectName(u"devices-add"_s);
    auto *foot = new QVBoxLayout;
    foot->setContentsMargins(16, 8, 16, 16);
    foot->addWidget(add);
    page->addLayout(foot);

    m_rows = new DeviceRowsModel(this);
    // The shared list runs parallel to the model's rows: rowWidget finds a row number by id and
    // uses it as the index here.
    m_rowWidgets = lists::followRowsInColumn(m_rows, rowsColumn, this, [this](int row) { return makeRow(row); });
    screen::translated(this, [this, filterButton, add] {
        m_bar->setTitle(Lang::get(u"device"_s).toUpper());
        filterButton->setAccessibleName(Lang::get(u"filter"_s));
        add->setTitle(Lang::get(u"add_device"_s));
        m_state->setEmptyText(Lang::get(u"no_information_entered"_s));
    });
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

QWidget *Devices::rowWidget(const QString &id) const
{
    const int row = m_rows->rowOf(id);
    return row >= 0 ? m_rowWidgets->value(row) : nullptr;
}

QCoro::Task<void> Devices::load(std::optional<QString> branchId)
{
    // An empty branch id counts as no filter, so the request goes out without a branch.
    if (branchId && branchId->isEmpty()) {
        branchId.reset();
    }
    // Captures copies and not the page, so the request itself reads nothing from a page closed
    // meanwhile.
    const auto request = [branchId, masterId = m_masterId] { return Device::requestItems(branchId, masterId); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    // Without a result the load ends here and the rows on show stay.
    if (!result) {
        co_return;
    }
    const QPointer<Devices> self(this);
    // Stays empty after a refusal or an unreadable answer: once the dialog is closed, the assign
    // below clears the rows of the earlier load and the state is told that there is nothing to
    // list.
    QList<Device> devices;
    if (!result->status) {
        co_await showInfoDialog(result->messageWS());
        if (!self) {
            co_return;
        }
    } else if (Parsed<QList<Device>> read = dataToDevices(*result); read) {
        devices = std::move(read).value();
    } else {
        co_await showInfoDialog(read.error().message());
        if (!self) {
            co_return;
        }
    }
    m_rows->assign(DeviceRowsModel::rowsOf(devices, currentDeviceCode()));
    m_state->showLoaded(!devices.isEmpty());
}

QCoro::Task<void> Devices::filter()
{
    const QPointer<Devices> self(this);
    BranchHandles chosen;
    const BranchModalAnswer answer = co_await branchModal(chosen);
    if (!self) {
        co_return;
    }
    // Only the first chosen branch filters; "clear" and a dismissed sheet list them all.
    std::optional<QString> branchId;
    if (answer == BranchModalAnswer::chosen && !chosen.isEmpty()) {
        branchId = chosen.first()->id;
    }
    // The branch is not stored, so the next pull or reload lists all branches again.
    co_await load(branchId);
}

// Takes the id by value: the coroutine outlives the tap, and a reference could point into a row
// that a reload has replaced.
QCoro::Task<void> Devices::openDevice(QString id)
{
    const QPointer<Devices> self(this);
    // Arguments built apart: GCC 12 destroys the members of a braced temporary made inside a
    // co_await expression twice.
    DeviceDetailArgs args{.deviceId = id, .masterId = m_masterId};
    const QVariant answer = co_await openDeviceDetail(std::move(args));
    if (self) {
        reloadAfter(answer);
    }
}

// Waits three times: for the scan, the pause after it and the device's page. A scan without a
// value ends it with nothing changed; a read one opens the page by `qr`, with no device id and the
// first branch chosen.
QCoro::Task<void> Devices::addDevice()
{
    const QPointer<Devices> self(this);
    const std::optional<QString> scanned = co_await openScanDevice(false);
    if (!self || !scanned) {
        co_return;
    }
    co_await pauseAfterScan();
    if (!self) {
        co_return;
    }
    DeviceDetailArgs args{.qr = *scanned, .masterId = m_masterId, .selectFirstBranch = true};
    const QVariant answer = co_await openDeviceDetail(std::move(args));
    if (self) {
        reloadAfter(answer);
    }
}

void Devices::reloadAfter(const QVariant &answer)
{
    // An invalid answer reads as an empty string, so a page closed without one reloads nothing.
    if (answer.toString() != u"refresh") {
        return;
    }
    // Runs from the event loop, after the calling coroutine has gone on; with m_pull as the
    // context the call is dropped if the pull is deleted first.
    QTimer::singleShot(0, m_pull, &PullToRefresh::reload);
}

QWidget *Devices::makeRow(int row)
{
    // A reference into the model, good only while the rows stay, so the tap handler below copies
    // the id.
    const DeviceRow &record = m_rows->record(row);
    DefaultTileOptions options{.leadingType = record.current ? LeadingType::icon : LeadingType::none,
                               .title = record.title,
                               .subTitle = record.subTitle,
                               .hint = record.branchName,
                               .onTap = [this, id = record.id] { detached(openDevice(id), this); },
                               .showTrailingIcon = true};
    if (record.current) {
        options.icon = Icons::tick;
    }
    auto *trailing = new MyText(record.platform, {.fontSize = 14, .textAlign = Qt::AlignRight});
    trailing->setObjectName(u"device-platform"_s);
    options.trailing = trailing;
    options.trailingWidth = devicesPlatformWidth;
    auto *tile = new DefaultTile(options);
    tile->setObjectName(u"device-"_s + record.id);
    return tile;
}

QCoro::Task<void> openDevices(QString masterId, DataProvider &provider)
{
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new Devices(std::move(masterId), provider));
    }
}

// Unlike addDevice it chooses the given branch and ignores the page's answer, as there is no list
// here to reload.
QCoro::Task<void> pairDevice(QString masterId, QString branchId)
{
    const std::optional<QString> scanned = co_await openScanDevice(false);
    if (!scanned) {
        co_return;
    }
    co_await pauseAfterScan();
    DeviceDetailArgs args{.qr = *scanned, .masterId = masterId, .branchId = branchId};
    co_await openDeviceDetail(std::move(args));
}
