/*
 * Loads the branch's menu into m_menu and shows the products of the selected category as rows.
 * refresh() fetches it and showMenu() draws chips and rows from it; a tap on a chip only moves the
 * selection inside m_menu and draws again, with no request. A changed product is first written
 * into m_menu, then showProducts() hands the changed records to m_products, which the row tiles
 * are built from. The model is thus a copy of one category, and a change made to it alone would be
 * lost at the next showMenu().
 */
#include "widgets/manager/managerProducts.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/lists/followRows.h"
#include "components/lists/managerProductsModel.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/memberSale.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/manager/managerProductDetail.h"

#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int menuRole = 2;  // the branch menu as its manager edits it
constexpr double productStripHeight = 56;
constexpr qreal productRowRadius = 8;

}  // namespace

ManagerProducts::ManagerProducts(QString branchId, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId))
{
    setObjectName(u"managerProducts"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_appBar = new PageAppBar(PageAppBarOptions{});
    column->addWidget(m_appBar);
    m_groups = new GroupBand(MenuGroupModel::list,
                             {.tap = [this](const ProductGroup &group) { chooseGroup(group.id); },
                              .longPress = [this](const ProductGroup &group) {
                                  detached(askGroupVisible(group), this);
                              }});
    // The chips and, below them, the scroll bar of a strip wider than the page.
    m_groups->setFixedHeight(int(productStripHeight) + 8 + m_groups->horizontalScrollBar()->sizeHint().height());
    // On the page's own background, as the category chips are, in either theme.
    m_groups->setStyleSheet(u"background: transparent;"_s);
    // Both strips stay hidden until showMenu() has a menu with something to put in them.
    m_groups->hide();
    column->addWidget(m_groups);
    m_categories = new CategoryBar([this](const ProductCategory &category) { chooseCategory(category.id); },
                                   productStripHeight);
    m_categories->hide();
    column->addWidget(m_categories);

    auto *content = new QWidget;
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(16, 8, 16, 24);
    m_rows->setSpacing(8);
    m_rows->addStretch();
    m_pull = new PullToRefresh([this] { return refresh(); }, this);
    m_state = new ScreenState(content, [this] { m_pull->refresh(); });
    m_pull->setWidget(m_state);
    column->addWidget(m_pull, 1);

    m_products = new ManagerProductsModel(this);
    // The model must exist before rows can follow it. rowTile() makes the tile for a position, and
    // m_rowTiles keeps the tiles in model order for row().
    m_rowTiles = lists::followRowsInColumn(m_products, m_rows, this, [this](int at) { return rowTile(at); });
    screen::translated(this, [this] { m_appBar->setTitle(Lang::get(u"products"_s).toUpper()); });
    // After the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

DefaultTile *ManagerProducts::row(const QString &productId) const
{
    const int at = m_products->rowOf(productId);
    // The cast holds because the tiles of this list come from rowTile(), which returns a
    // DefaultTile.
    return at >= 0 ? static_cast<DefaultTile *>(m_rowTiles->value(at)) : nullptr;
}

// Fetches the menu and replaces the one held. It is reached through m_pull, by the first load as
// well as by later ones.
QCoro::Task<void> ManagerProducts::refresh()
{
    const auto request = [branchId = m_branchId] { return Menu::request(branchId, menuRole); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;  // closed, or a newer load took over
    }
    // A refused request is turned into a ParseError, so that a refusal and an unreadable answer
    // take the same path below.
    Parsed<Menu> menu = result->status ? dataToMenu(*result) : Parsed<Menu>(ParseError{QString(), result->messageWS()});
    if (!menu) {
        // A menu shown stays; before the first one the page says why it is empty.
        if (!m_menu) {
            m_state->showError(menu.error().message());
        }
        co_return;
    }
    // The whole menu is replaced, so a reference to one of its products or groups must not be kept
    // across a wait. The other coroutines hold ids and look the records up again.
    m_menu = std::move(menu).value();
    showMenu();
}

void ManagerProducts::showMenu()
{
    if (!m_menu) {
        return;
    }
    // The getter selects the first group (and its first category) when none is.
    const QList<Product> items = m_menu->selectedCategoryItems();
    // The strips are drawn after selectedCategoryItems() has run, because that call may set the
    // selection they have to show.
    m_groups->setVisible(!m_menu->groups.isEmpty());
    m_groups->showMenu(*m_menu, {});
    m_categories->showMenu(*m_menu, {});
    m_categories->setVisible(!m_menu->selectedGroupCategories().isEmpty());
    QStringList shown;
    for (const Product &product : items) {
        shown.append(product.id);
    }
    // Compares the ids in order, so the same products in another order count as another list: rows
    // a, b, c against a, c, b lead to a reset, while a new price on b is only an update.
    const bool sameRows = [&] {
        QStringList ids;
        for (const Product &product : m_products->records()) {
            ids.append(product.id);
        }
        return ids == shown;
    }();
    // Another category is another list; the same one is redrawn where it changed.
    if (sameRows) {
        m_products->update(items);
    } else {
        m_products->reset(items);
    }
    // Tells the page whether there are rows, so an empty category counts as loaded but without
    // content.
    m_state->showLoaded(!items.isEmpty());
}

void ManagerProducts::chooseGroup(const QString &groupId)
{
    if (m_menu) {
        m_menu->setGroupItemSelected(groupId);
        showMenu();
    }
}

void ManagerProducts::chooseCategory(const QString &categoryId)
{
    if (m_menu) {
        m_menu->setCategoryItemSelected(categoryId);
        showMenu();
    }
}

// Edits m_menu only; the rows change when showProducts() is called afterwards. It goes on after
// the first match, as one id may occur more than once. The body can stay in this source file
// because the template is private and used only here.
template <typename Change>
void ManagerProducts::changeProducts(const QString &id, Change change)
{
    if (!m_menu) {
        return;
    }
    for (Product &product : m_menu->products) {
        if (product.id == id) {
            change(product);
        }
    }
}

// Needs a loaded menu, as m_menu is dereferenced unchecked. Callers are covered because m_menu,
// once set, is replaced but not emptied.
void ManagerProducts::showProducts(const QStringList &ids)
{
    QList<Product> changed;
    // as_const keeps the loop from detaching the shared list. The result can include products of
    // categories that are not on screen, since askGroupVisible() passes ids from the whole group.
    for (const Product &product : std::as_const(m_menu->products)) {
        if (ids.contains(product.id)) {
            changed.append(product);
        }
    }
    m_products->update(changed);
}

// Takes the group by value: the coroutine keeps its own copy, while the reference given to the
// long-press callback need not outlive that call.
QCoro::Task<void> ManagerProducts::askGroupVisible(ProductGroup group)
{
    const QPointer<ManagerProducts> self(this);
    YesNoDialogOptions question;
    question.note = group.name;
    question.yesBtnTitle = Lang::get(u"open"_s);
    question.noBtnTitle = Lang::get(u"closed"_s);
    const QString answer = co_await showYesNoDialog(question);
    // Both buttons act, "yes" showing the group and "no" hiding it, so any other answer has to be
    // treated as a dismissed question and sends nothing.
    if (answer != u"yes"_s && answer != u"no"_s) {
        co_return;
    }
    const bool visible = answer == u"yes"_s;
    // The group's id goes through the same call as a single product's id does in switchProduct().
    const auto request = [branchId = m_branchId, id = group.id, visible] {
        return Menu::requestItemVisible(branchId, id, visible);
    };
    const MyResult result = co_await request();
    // The page may be gone by now, or a refresh may have brought a new menu. The loop below
    // therefore works on the current m_menu and matches by group id. Unlike switchProduct(),
    // nothing was changed before the answer, so a refusal has nothing to undo.
    if (!self || !m_menu) {
        co_return;
    }
    if (!result.status) {
        co_await showInfoDialog(result.messageWS());
        co_return;
    }
    // The back office changed every product of the group, in whichever category it shows.
    QStringList ids;
    for (Product &product : m_menu->products) {
        if (product.groupId == group.id) {
            product.isActive = visible;
            ids.append(product.id);
        }
    }
    showProducts(ids);
}

// Shown at once; a refusal puts the switch back and says why.
QCoro::Task<void> ManagerProducts::switchProduct(QString id, bool value)
{
    const QPointer<ManagerProducts> self(this);
    // The menu is changed before the request is sent, so a redraw during the wait shows the new
    // value too.
    changeProducts(id, [value](Product &product) { product.isActive = value; });
    showProducts({id});
    const auto request = [branchId = m_branchId, id, value] { return Menu::requestItemVisible(branchId, id, value); };
    const MyResult result = co_await request();
    if (!self || result.status) {
        co_return;
    }
    // A later switch of the same row decides its value.
    changeProducts(id, [value](Product &product) {
        if (product.isActive == value) {
            product.isActive = !value;
        }
    });
    // Passes the restored value to the row before the dialog, so the switch is already right while
    // the message is read.
    showProducts({id});
    co_await showInfoDialog(result.messageWS());
}

QCoro::Task<void> ManagerProducts::openDetail(QString id)
{
    // Looks the row up at the moment of the tap, because positions shift when another category or
    // menu is shown; an id no longer listed opens nothing.
    const int at = m_products->rowOf(id);
    Navigator *navigator = Navigator::root();
    if (at < 0 || !navigator) {
        co_return;
    }
    const QPointer<ManagerProducts> self(this);
    // The detail takes the product by value and edits its own copy, so typing there does not touch
    // the model.
    auto *detail = new ManagerProductDetail(m_products->record(at), m_branchId);
    // What the back office stored reaches the list; what was not saved stays in the detail.
    connect(detail, &ManagerProductDetail::productSaved, this, [this](const Product &saved) {
        // Copies only the five fields the detail can change. The rest stays as the current menu
        // has it, which may be newer than the copy the detail was opened with.
        changeProducts(saved.id, [&saved](Product &product) {
            product.price = saved.price;
            product.refundAmount = saved.refundAmount;
            product.isActive = saved.isActive;
            product.startTime = saved.startTime;
            product.endTime = saved.endTime;
        });
        showProducts({saved.id});
    });
    co_await navigator->push(detail);
}

// Builds the tile for one model row. The callbacks capture the product id and not `at`, because a
// position may belong to another product by the time of a tap.
DefaultTile *ManagerProducts::rowTile(int at)
{
    const QModelIndex index = m_products->index(at);
    const QString id = m_products->record(at).id;
    const QString name = index.data().toString();
    const QString image = index.data(ManagerProductsModel::ImageUrlRole).toString();
    auto *toggle = new MySwitch(index.data(ManagerProductsModel::ActiveRole).toBool(),
                                [this, id](bool value) { detached(switchProduct(id, value), this); });
    toggle->setAccessibleName(name);
    // Without a picture the leading type is none, so no network image is requested for an empty
    // address.
    auto *tile = new DefaultTile({.leadingType = image.isEmpty() ? LeadingType::none : LeadingType::networkImage,
                                  .image = image,
                                  .title = name,
                                  .subTitle = index.data(ManagerProductsModel::PriceRole).toString(),
                                  .trailing = toggle,
                                  .trailingWidth = qreal(toggle->sizeHint().width()),
                                  .borderRadius = {productRowRadius, productRowRadius, productRowRadius,
                                                   productRowRadius},
                                  .onTap = [this, id] { detached(openDetail(id), this); },
                                  .context = this});
    tile->setObjectName(u"product-"_s + id);
    return tile;
}
