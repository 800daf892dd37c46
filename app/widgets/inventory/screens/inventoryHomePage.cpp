/*
 * Loads one business from the inventory service, shows its menu and runs the action of a tapped
 * tile. The constructor builds the widgets and starts init(); that and the refresh button both go
 * through refresh(), which fills m_master, m_employee, m_branches and m_errorMessage, hands the
 * business and the branches to the InventoryProvider and leaves the drawing to showValues(). The
 * parts load in a fixed order, because the employee and the branches are asked for by the id of
 * the loaded business. A tap travels as a tile id through tap() to open(), which picks the page,
 * sheet or request.
 */
#include "widgets/inventory/screens/inventoryHomePage.h"
#include "widgets/inventory/shared/loadFailed.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "inventory/productInvoice.h"
#include "localize/lang.h"
#include "models/master.h"
#include "widgets/inventory/screens/balancePage.h"
#include "widgets/inventory/screens/branchPage.h"
#include "widgets/inventory/screens/employeesPage.h"
#include "widgets/inventory/screens/homeTiles.h"
#include "widgets/inventory/screens/inventoriesPage.h"
#include "widgets/inventory/screens/invoicesPage.h"
#include "widgets/inventory/screens/materialsPage.h"
#include "widgets/inventory/screens/productsPage.h"
#include "widgets/inventory/shared/askYesNo.h"
#include "widgets/profile/profileOpeners.h"

#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int tileHeight = 60;
constexpr int tilePadding = 16;
constexpr int iconSize = 24;

}  // namespace

// Serves the tiles by their ids; two roles of its own carry the icon and the warning flag to
// HomeTileCard, beside the title.
class HomeTilesModel : public KeyedListModel<HomeTile> {
public:
    using KeyedListModel::KeyedListModel;
    static constexpr int iconRole = Qt::UserRole + 1;
    static constexpr int destructiveRole = Qt::UserRole + 2;

protected:
    QString idOf(const HomeTile &tile) const override { return tile.id; }
    QVariant value(const HomeTile &tile, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return tile.title;
        case iconRole: return QVariant::fromValue(tile.icon);
        case destructiveRole: return tile.destructive;
        default: return {};
        }
    }
};

namespace {

// A leading icon, the title and an arrow at the end.
class HomeTileCard : public CardDelegate {
public:
    using CardDelegate::CardDelegate;

protected:
    // Lays three boxes over the card's full height. With a padding of 16 and icons of 24 the text
    // keeps 2 * 16 + 24 = 56 free on each side, so a card 400 wide leaves it 288, and a longer
    // title is cut with dots at its right end.
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override
    {
        // The warning red of the theme: the kit's red cannot be read on the dark teal (2.3:1).
        const QColor colour = index.data(HomeTilesModel::destructiveRole).toBool() ? destructiveText()
                                                                                  : Theme::colors().outline;
        const QRectF lead(card.left() + tilePadding, card.top(), iconSize, card.height());
        Icons::paint(painter, lead, index.data(HomeTilesModel::iconRole).value<QChar>(), iconSize, colour);
        const QRectF arrow(card.right() - tilePadding - iconSize, card.top(), iconSize, card.height());
        Icons::paint(painter, arrow, Icons::chevronRight, iconSize, kitColors::accent);
        painter.setPen(colour);
        painter.setFont(appFont(16, QFont::Medium));
        const QRectF text = card.adjusted(2 * tilePadding + iconSize, 0, -(2 * tilePadding + iconSize), 0);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         painter.fontMetrics().elidedText(index.data().toString(), Qt::ElideRight, int(text.width())));
    }
};

class HomeTilesView : public CardListView {
public:
    // The width of 1 holds only until resizeEvent() sets that of the viewport; the height stays
    // tileHeight.
    HomeTilesView() : CardListView(new HomeTileCard(QSize(1, tileHeight)), 0) {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        CardListView::resizeEvent(event);
        cards()->setCardSize(QSize(viewport()->width(), tileHeight));
    }
};

// The password sheet's save: the service's password, then the sheet closes; a refusal stays
// on the overlay and the sheet stays open.
QCoro::Task<void> savePassword(QString oldPassword, QString password)
{
    const auto request = [oldPassword, password] { return IEmployee::updatePassword(oldPassword, password); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (result.status) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->pop();
        }
    }
}


}  // namespace

InventoryHomePage::InventoryHomePage(std::shared_ptr<Master> master, DataProvider &data,
                                     InventoryProvider &inventory, QWidget *parent)
    : QWidget(parent), m_main(std::move(master)), m_data(data), m_inventory(inventory),
      m_error(new MyText(QString(), {.color = destructiveText(), .textAlign = Qt::AlignHCenter})),
      m_model(new HomeTilesModel(this)), m_tiles(new HomeTilesView), m_requests(this)
{
    m_refresh = new MyIconButton({.icon = Icons::refresh,
                                  .name = Lang::get(u"refresh"_s),
                                  .onTap = [this] { detached(refreshUnderOverlay(), this); }});
    m_bar = new PageAppBar({.title = u"Бараа материал"_s, .actions = {m_refresh}});
    m_tiles->setModel(m_model);
    m_tiles->setFrameShape(QFrame::NoFrame);
    m_tiles->viewport()->setAutoFillBackground(false);
    m_tiles->setAccessibleName(u"Бараа материал"_s);
    connect(m_tiles->cards(), &CardDelegate::tapped, this,
            [this](const QModelIndex &card) { tap(m_model->record(card.row()).id); });
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(m_error);
    column->addWidget(m_tiles, 1);
    m_state = new ScreenState(content, [this] { detached(refreshUnderOverlay(), this); });
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(m_bar);
    page->addWidget(m_state, 1);
    // The button stays out of sight until showValues() first runs, so the first load is not
    // doubled from the bar.
    m_refresh->setVisible(false);
    m_state->showLoading();
    detached(init(), this);
}

InventoryHomePage::~InventoryHomePage() = default;

QStringList InventoryHomePage::tileTitles() const
{
    QStringList titles;
    for (const HomeTile &tile : m_model->records()) {
        titles << tile.title;
    }
    return titles;
}

void InventoryHomePage::tap(const QString &tileId)
{
    detached(open(tileId), this);
}

// The first load runs behind the page's own loading state and not under the overlay. The page can
// be deleted during the wait, so the QPointer is asked before a member is touched again.
QCoro::Task<void> InventoryHomePage::init()
{
    const QPointer<InventoryHomePage> page(this);
    co_await refresh();
    if (!page) {
        co_return;
    }
    showValues();
}

// Loads again under the loading overlay, for the refresh button and the state's callback. The
// request holds a QPointer instead of this, as the page may be gone when the overlay calls it.
QCoro::Task<void> InventoryHomePage::refreshUnderOverlay()
{
    const QPointer<InventoryHomePage> page(this);
    const auto request = [page] {
        return page ? page->refresh() : []() -> QCoro::Task<MyResult> { co_return MyResult::success(); }();
    };
    co_await showLoadingWithRequest(request);
    // Still loading the first time: the first load shows what it found.
    if (page && m_state->phase() != ScreenState::Phase::loading) {
        showValues();
    }
}

// The outcome goes into m_errorMessage and not into the result, which is a success on each path.
// An empty optional from the request slot, or false from fetchData(), ends the load before the
// provider is touched. When a part fails, its member keeps the value of an earlier load.
QCoro::Task<MyResult> InventoryHomePage::refresh()
{
    const QPointer<InventoryHomePage> page(this);
    m_errorMessage.reset();
    const IMaster registration = IMaster::fromMaster(*m_main);
    const auto check = [code = m_main->code] { return IMaster::checkMaster(code); };
    const std::optional<MyResult> checked = co_await m_requests.run(check);
    if (!checked) {
        co_return MyResult::success();
    }
    // Only an explicit false registers the business. An answer without the key, or with something
    // other than a boolean in it, fails isBool(), and a failed check is passed over too; in these
    // cases the load simply goes on.
    const QJsonValue known = checked->data[u"hasInventory"];
    if (checked->status && known.isBool() && !known.toBool()) {
        const auto create = [registration] { return IMaster::createMaster(registration); };
        const std::optional<MyResult> created = co_await m_requests.run(create);  // its answer is not looked at
        if (!created) {
            co_return MyResult::success();
        }
    }
    const bool loaded = co_await fetchData();
    if (!loaded) {
        co_return MyResult::success();
    }
    setData();
    const bool admin = m_employee && m_employee->permissionType == PermissionType::admin;
    // The message about missing branches replaces an error noted by a part, while the one about
    // the missing business is used only when nothing else was noted. An employee that was never
    // loaded counts as no administrator; an administrator without branches gets no message for it.
    if (!admin && m_branches.isEmpty()) {
        m_errorMessage = u"Танд бүртгэлтэй салбар олдсонгүй."_s;
    } else if (!m_master && !m_errorMessage) {
        m_errorMessage = Lang::get(u"inventory_business_not_found"_s);
    }
    co_return MyResult::success();
}

// The business comes first because its oid goes into the two requests after it. A part that merely
// failed still returns true, so true does not mean that everything was read.
QCoro::Task<bool> InventoryHomePage::fetchData()
{
    // Each part is asked for even when one before failed; a load that a newer one took over
    // stops.
    const bool master = co_await fetchMaster();
    if (!master) {
        co_return false;
    }
    const bool employee = co_await fetchEmployee();
    if (!employee) {
        co_return false;
    }
    const bool branches = co_await fetchIBranches();
    co_return branches;
}

// Notes a refusal for all three parts alike. A success clears nothing, so an early failure is not
// wiped by a later part that goes well; refresh() resets the message when the next load starts.
QCoro::Task<std::optional<MyResult>> InventoryHomePage::loadPart(std::function<QCoro::Task<MyResult>()> request)
{
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (result && !result->status) {
        m_errorMessage = inventoryLoadFailed();
    }
    co_return result;
}

QCoro::Task<bool> InventoryHomePage::fetchMaster()
{
    const std::function<QCoro::Task<MyResult>()> request = [code = m_main->code] { return IMaster::getMaster(code); };
    const std::optional<MyResult> result = co_await loadPart(request);
    if (!result) {
        co_return false;
    }
    // The business is the first element of the answer's array. An answer that is no array, or an
    // empty one, gives an undefined value, which is not an object; then m_master stays as it was,
    // and refresh() words the message if there is no business.
    const QJsonValue first = result->data.toArray().at(0);
    if (!result->status || !first.isObject()) {
        co_return true;
    }
    const Parsed<IMaster> master = IMaster::fromJson(first.toObject());
    if (master) {
        m_master = *master;
    } else {
        m_errorMessage = master.error().message();
    }
    co_return true;
}

QCoro::Task<bool> InventoryHomePage::fetchEmployee()
{
    const QString masterId = m_master ? m_master->oid : QString();
    const std::function<QCoro::Task<MyResult>()> request = [masterId] { return IEmployee::getEmployee(masterId); };
    const std::optional<MyResult> result = co_await loadPart(request);
    if (!result) {
        co_return false;
    }
    if (!result->status) {
        co_return true;
    }
    const Parsed<IEmployee> employee = IEmployee::fromJson(result->data.toObject());
    if (employee) {
        m_employee = *employee;
    } else {
        m_errorMessage = employee.error().message();
    }
    co_return true;
}

// An answer without data counts as no branches and empties m_branches; a refused or unreadable one
// leaves the former list in place.
QCoro::Task<bool> InventoryHomePage::fetchIBranches()
{
    const QString masterId = m_master ? m_master->oid : QString();
    const std::function<QCoro::Task<MyResult>()> request = [masterId] { return IBranch::getBranches(masterId, false); };
    const std::optional<MyResult> result = co_await loadPart(request);
    if (!result) {
        co_return false;
    }
    if (!result->status) {
        co_return true;
    }
    // An answer whose branches do not read is a failure like any other.
    const Parsed<QList<IBranch>> branches =
        result->hasData() ? IBranch::fromJsonList(result->data) : Parsed<QList<IBranch>>(QList<IBranch>());
    if (branches) {
        m_branches = *branches;
    } else {
        m_errorMessage = branches.error().message();
    }
    co_return true;
}

void InventoryHomePage::setData()
{
    m_inventory.setMaster(m_master);
    m_inventory.setIBranches(m_branches);
}

// Turns the loaded state into what is seen. Any message reduces the menu to the log-out tile. The
// administrator's tiles also need an id in m_main: a business chosen by staff at sign-in is built
// with just a code and a name, so its id is empty and homeTiles::shown() gets false even for an
// administrator.
void InventoryHomePage::showValues()
{
    m_bar->setSubTitle(m_master ? m_master->name : QString());
    m_refresh->setVisible(true);
    m_error->setText(m_errorMessage.value_or(QString()));
    m_error->setVisible(m_errorMessage.has_value());
    const bool admin = m_employee && m_employee->permissionType == PermissionType::admin;
    m_model->assign(m_errorMessage ? homeTiles::logoutOnly() : homeTiles::shown(admin && !m_main->id.isEmpty()));
    m_state->showContent();
}

// Asks the page's own list, not the provider. The default branch is set before open() builds a
// page, since the stock pages are handed the provider.
QCoro::Task<bool> InventoryHomePage::mustBranch()
{
    if (m_branches.isEmpty()) {
        InfoDialogOptions look;
        look.title = u"Салбар олдсонгүй."_s;
        co_await showInfoDialog(u"Салбар бүртгэсний дараа энэ үйлчилгээг ашиглах боломжтой."_s, look);
        co_return false;
    }
    m_inventory.setDefaultBranch();
    co_return true;
}

// The order of the cases matters. Logging out and the password come before the branch check and
// the test of m_master, so they work without either. Issuing from sales goes by the id in m_main,
// so it stands before m_master is asked for. Everything below needs m_master; without it, or with
// an id that matches nothing, no page opens.
QCoro::Task<void> InventoryHomePage::open(QString tileId)
{
    const QPointer<InventoryHomePage> page(this);
    if (tileId == homeTiles::logout) {
        logOut();
        co_return;
    }
    if (tileId == homeTiles::password) {
        const PasswordSaveAction save = savePassword;
        co_await openPasswordSheet(save);
        co_return;
    }
    if (homeTiles::needsBranch(tileId)) {
        const bool branched = co_await mustBranch();
        if (!branched || !page) {
            co_return;
        }
    }
    if (tileId == homeTiles::issueFromSales) {
        co_await issueFromSales();
        co_return;
    }
    if ((tileId == u"materials"_s || tileId == u"materialSearch"_s) && m_master) {
        MaterialsPageOptions options;
        options.isSearch = tileId == u"materialSearch"_s;
        options.inventory = &m_inventory;
        if (Navigator *navigator = Navigator::root()) {
            auto *materials = new MaterialsPage(*m_master, options);
            co_await navigator->push(materials);
        }
        co_return;
    }
    if (m_master) {
        QWidget *stockPage = nullptr;
        if (tileId == u"purchase"_s || tileId == u"sale"_s || tileId == u"loss"_s) {
            const InvoiceType type = tileId == u"purchase"_s ? InvoiceType::purchase
                                     : tileId == u"sale"_s   ? InvoiceType::sale
                                                             : InvoiceType::loss;
            stockPage = new InvoicesPage(*m_master, type, m_inventory);
        } else if (tileId == u"balance"_s) {
            stockPage = new BalancePage(*m_master, false, std::nullopt, m_inventory);
        } else if (tileId == u"counts"_s) {
            stockPage = new InventoriesPage(*m_master, m_inventory);
        } else if (tileId == homeTiles::branches) {
            stockPage = new BranchPage(*m_master, m_main, m_inventory);
        } else if (tileId == homeTiles::employees) {
            stockPage = new EmployeesPage(*m_master, false, {}, m_main);
        } else if (tileId == u"recipes"_s) {
            stockPage = new ProductsPage(*m_master, m_main);
        }
        // The page is made before the navigator is looked up, so without a navigator it has no
        // owner and is deleted. A null stockPage means an id that no case took.
        if (stockPage) {
            if (Navigator *navigator = Navigator::root()) {
                co_await navigator->push(stockPage);
            } else {
                delete stockPage;
            }
            co_return;
        }
    }
}

QCoro::Task<void> InventoryHomePage::issueFromSales()
{
    const QPointer<InventoryHomePage> page(this);
    const std::function<QCoro::Task<void>()> send = [page]() -> QCoro::Task<void> {
        return page ? page->sendIssue() : []() -> QCoro::Task<void> { co_return; }();
    };
    const QString question = u"Борлуулалтаар зарлага хийх"_s;
    co_await inventoryAsk::askYesNo(send, question);
}

// Uses the id of m_main, not the oid of the service's own record in m_master. Both tokens are read
// when the request runs, not when it is built.
QCoro::Task<void> InventoryHomePage::sendIssue()
{
    const QString masterId = m_main->id;
    const auto request = [masterId] {
        return sendProductInvoice(Utils::token(), InventoryLogin::accessToken(), masterId);
    };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return;
    }
    InfoDialogOptions look;
    look.title = u"Амжилттай"_s;
    co_await showInfoDialog(result.message.value_or(QString()), look);
}

// The provider is reset first and in any case; closing the page depends on a root navigator.
void InventoryHomePage::logOut()
{
    m_inventory.reset();
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this);
    }
}
