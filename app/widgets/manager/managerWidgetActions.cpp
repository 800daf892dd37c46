// What the tiles of the manager's home do: the screens they open, the hours and order kinds
// they change, the language, the unlink, and the branch view's registration.

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/signOutQuestions.h"
#include "components/modals/languageModal.h"
#include "components/screen.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "inventory/inventoryProvider.h"
#include "localize/lang.h"
#include "models/device.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "widgets/chef/chefOpeners.h"
#include "widgets/inventory/inventoryOpeners.h"
#include "widgets/manager/attendance/attendancePages.h"
#include "widgets/manager/managerBranchEdits.h"
#include "widgets/manager/managerProducts.h"
#include "widgets/manager/managerSalePayments.h"
#include "widgets/manager/managerSaleProducts.h"
#include "widgets/manager/managerTilesModel.h"
#include "widgets/manager/managerWidget.h"
#include "widgets/manager/sales/managerMemberSales.h"
#include "widgets/manager/sales/managerVipSales.h"
#include "widgets/manager/staff/staffPages.h"
#include "widgets/productPlan/productPlanOpeners.h"

using namespace Qt::StringLiterals;

namespace {

std::optional<OrderStatus> kitchenStatus(const QString &id)
{
    for (const OrderStatus status : {OrderStatus::paid, OrderStatus::ready, OrderStatus::completed}) {
        if (id == enumName(status)) {
            return status;
        }
    }
    return std::nullopt;
}

}  // namespace

void ManagerWidget::tapTile(const QString &id)
{
    const QString branchId = effectiveBranchId();
    if (const std::optional<OrderStatus> status = kitchenStatus(id); status && m_deviceHub) {
        detached(openPage(makeChefOrders(*status, branchId, *m_deviceHub)), this);
    } else if (id == u"inventory"_s) {
        detached(functions::openInventory(DataProvider::required(), InventoryProvider::required()), this);
    } else if (id == u"product"_s) {
        detached(openPage(new ManagerProducts(branchId)), this);
    } else if (id == u"sale"_s) {
        // The owner's view of a branch takes lines back as the manager does.
        auto *sales = new ManagerMemberSales(branchId, m_options.isBranchView, DataProvider::required(), m_deviceHub.data());
        detached(openPage(sales), this);
    } else if (id == u"vip_sale"_s) {
        detached(openPage(new ManagerVipSales(branchId, DataProvider::required(), m_deviceHub.data())), this);
    } else if (id == u"sales_revenue"_s) {
        detached(openPage(new ManagerSalePayments(branchId)), this);
    } else if (id == u"sales_product"_s) {
        detached(openPage(new ManagerSaleProducts(branchId)), this);
    } else if (id == u"time_registration"_s) {
        // The by-day screen where balances are kept, the periods screen elsewhere.
        const bool byDay = m_branch && m_branch->isCalcBalance;
        detached(openPage(attendancePage(byDay, branchId)), this);
    } else if (QWidget *staff = staffPage(id, branchId)) {
        detached(openPage(staff), this);
    } else if (id == u"menu_plan"_s) {
        detached(openPage(makeProductPlan(branchId)), this);
    } else if (managerBranchEdits::hours(id)) {
        detached(editHours(id), this);
    } else if (id == u"change_language"_s) {
        detached(changeLanguage(), this);
    } else if (id == managerTiles::unlink) {
        detached(unlinkDevice(), this);
    } else if (id == u"logout"_s) {
        detached(askToLogout(), this);
    }
}

QCoro::Task<void> ManagerWidget::openPage(QWidget *page)
{
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(page);
    } else {
        delete page;
    }
}

// The pair goes in a copy of the branch: only a stored change is shown, so a refusal (shown
// by the overlay) leaves the hours as they were.
QCoro::Task<void> ManagerWidget::editHours(QString id)
{
    const managerBranchEdits::Hours *hours = managerBranchEdits::hours(id);
    if (!m_branch || !hours) {
        co_return;
    }
    const QPointer<ManagerWidget> self(this);
    const HourPair current = *managerBranchEdits::hoursOf(*m_branch, id);
    const QString title = Lang::get(hours->sheetTitleKey);
    const std::optional<QString> answer = co_await startAndEndTimePickerModal(current, title);
    if (!self || !answer || !m_branch) {
        co_return;
    }
    Branch changed = *m_branch;
    managerBranchEdits::setHours(changed, *hours, hourPairFromText(*answer));
    const auto request = [changed, field = hours->field] { return changed.requestUpdate(field); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status || !m_branch) {
        co_return;
    }
    // The other fields stay as the page has them.
    const Parsed<Branch> stored = dataToBranch(result);
    const HourPair pair = stored ? *managerBranchEdits::hoursOf(*stored, id) : *managerBranchEdits::hoursOf(changed, id);
    managerBranchEdits::setHours(*m_branch, *hours, pair);
    showTiles();
}

QCoro::Task<void> ManagerWidget::switchOrderKind(QString id, bool value)
{
    bool Branch::*kind = managerBranchEdits::orderKind(id);
    if (!m_branch || !kind) {
        co_return;
    }
    const QPointer<ManagerWidget> self(this);
    Branch changed = *m_branch;
    changed.*kind = value;
    const auto request = [changed, id] { return changed.requestUpdate(id); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !m_branch) {
        co_return;
    }
    if (result.status) {
        (*m_branch).*kind = value;
    }
    // Refused, the switch goes back: the row is drawn again from the branch.
    m_tiles->reset({});
    showTiles();
}

QCoro::Task<void> ManagerWidget::changeLanguage()
{
    co_await languageModal();
}

QCoro::Task<void> ManagerWidget::unlinkDevice()
{
    if (!Member::isLoggedIn()) {
        co_return;
    }
    const QList<BranchMember> members = m_deviceHub ? m_deviceHub->branchMembers() : QList<BranchMember>();
    co_await askToUnlink(members, m_deviceHub);
}

// Registers this device as a manager of the viewed branch, under the overlay; the back office
// refuses it to anyone but the branch's owner, and the overlay shows why.
QCoro::Task<void> ManagerWidget::addOrRemoveBranchMember()
{
    const QPointer<ManagerWidget> self(this);
    const QPointer<DeviceHub> hub = m_deviceHub;
    Device device;
    if (hub) {
        device = co_await hub->setDevice();
    } else {
        device = co_await Device::getInfo();
    }
    MyResult found = co_await Device::requestQr(device.qr());
    if (!found.status) {
        const MyResult registered = co_await device.register_();
        Q_UNUSED(registered);  // a failed registration shows as a failed second lookup
        found = co_await Device::requestQr(device.qr());
    }
    if (found.status) {
        if (Parsed<Device> known = dataToDevice(found)) {
            device = std::move(known).value();
        }
    }
    if (!self) {
        co_return;
    }
    m_branchMember.memberType = BranchMemberType::manager;
    m_branchMember.branchId = m_options.branchId;
    m_branchMember.deviceId = device.id;
    const BranchMember member = m_branchMember;
    const auto request = [member] { return member.requestCreate(); };
    const MyResult created = co_await showLoadingWithRequest(request);
    Q_UNUSED(created);
    if (self) {
        m_pull->reload();
    }
}
