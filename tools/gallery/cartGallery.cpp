/*
 * Opens the cart page with a demo order for one of four roles, served by a local sandbox, and
 * either leaves it open for use by hand or walks through the steps after it and saves a picture of
 * each. The sandbox, mode, order type, branch and sale data are set before the page is made. With
 * a folder given, the page is confirmed and whatever comes on top is answered until a step appears
 * that needs no answer here. The result is an exit code: 2 for an unknown role, 1 when something
 * needed could not be set up or saved, otherwise 0 or what the event loop returns.
 */
#include "cartGallery.h"

#include "gallerySandbox.h"

#include "sandbox.h"

#include "components/ebarimt/ebarimtContent.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/numberKeys/numberEntryDialog.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "core/detached.h"
#include "core/enums.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "models/menu.h"
#include "providers/dataProvider.h"
#include "support/tap.h"
#include "widgets/menu/modal/cartModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// The defaults describe the plain kiosk, so the other roles name only the fields in which they
// differ.
struct CartGalleryRole {
    sandbox::DemoRole demo = sandbox::DemoRole::kiosk;
    AppMode mode = AppMode::kiosk;
    OrderType order = OrderType::restaurant;
};

std::optional<CartGalleryRole> cartGalleryRole(const QString &name)
{
    if (name == u"kiosk"_s) {
        return CartGalleryRole{};
    }
    if (name == u"kiosk-pickup"_s) {
        return CartGalleryRole{.demo = sandbox::DemoRole::kioskPickup, .order = OrderType::pickup};
    }
    if (name == u"waiter"_s) {
        return CartGalleryRole{.demo = sandbox::DemoRole::waiter, .mode = AppMode::waiter};
    }
    if (name == u"vip"_s) {
        return CartGalleryRole{.demo = sandbox::DemoRole::waiter, .mode = AppMode::waiter,
                               .order = OrderType::vip};
    }
    return std::nullopt;
}

// The demo menu, and in the cart two plain products and one with an option.
bool fillCartGalleryCart(DataProvider &provider, const sandbox::DemoWorld &world,
                         const QJsonObject &branch)
{
    Parsed<Menu> menu = Menu::fromJson(world.catalogue.menu(world.business.menuStyle(branch)));
    if (!menu) {
        QTextStream(stderr) << "the demo menu does not read: " << menu.error().message() << "\n";
        return false;
    }
    // The menu is moved into the provider first, and the products are then taken by reference from
    // there. Replacing the provider's menu later in this function would leave that reference
    // dangling.
    provider.menu() = std::move(menu).value();
    const QList<Product> &products = provider.menu().products;
    // Indexes 0 to 3 are used below.
    if (products.size() < 4) {
        return false;
    }
    provider.addMemberSaleItemQty(products.at(0), std::nullopt, 2);
    provider.addMemberSaleItemQty(products.at(1), std::nullopt, 1);
    provider.addMemberSaleItemQty(products.at(2), u"gallery-set"_s, 1);
    // The fourth product becomes the option of the third: the parent's id and the set id must both
    // be those of the line above. The cart then holds two of the first product, one of the second,
    // and one of the third with its option.
    provider.addMemberSaleItem(products.at(3),
                               {.parentId = products.at(2).id, .setId = u"gallery-set"_s});
    return true;
}

bool saveCartGalleryShot(QWidget *window, const QDir &folder, const QString &name)
{
    QTest::qWait(400);  // transitions and pictures
    const QString path = folder.filePath(name + u".png"_s);
    // The picture's format follows from the .png suffix.
    if (!window->grab().save(path)) {
        QTextStream(stderr) << "cannot write " << path << "\n";
        return false;
    }
    QTextStream(stdout) << path << "\n";
    return true;
}

QAbstractButton *cartGalleryButton(QWidget *root, const QString &title)
{
    for (QAbstractButton *button : root->findChildren<QAbstractButton *>()) {
        // Hidden buttons are skipped, as a page that is not showing may hold one with the same
        // title.
        if (button->isVisible() && button->text().compare(title, Qt::CaseInsensitive) == 0) {
            return button;
        }
    }
    return nullptr;
}

// A company register that the sandbox knows, then "continue".
void answerCartGalleryReceipt(QWidget *window, EbarimtContent *receipt, const QDir &folder)
{
    // A tap that cannot be made says why (kelmtest::tap) and the shot shows what came of it.
    bool tapped = kelmtest::tap(receipt->segments()->segment(2));
    // After a tap that fails, && skips the remaining ones, so no register with a digit missing in
    // the middle is typed.
    for (const QChar digit : u"5317878"_s) {
        tapped = tapped && kelmtest::tap(receipt->keys()->button(QString(digit)));
    }
    // Waiting runs the event loop, so the sandbox's answer about the register can arrive. When it
    // does not, the picture is still taken and shows the state reached.
    if (!QTest::qWaitFor([receipt] { return receipt->isSave(); }, 5000)) {
        qWarning("cart gallery: the company register was not confirmed; shot taken as it stands");
    }
    saveCartGalleryShot(window, folder, u"receipt-company"_s);
    // The title is looked up in the current language, like the button's own text. When no such
    // button is visible nothing is tapped, and the next step's wait then reports that nothing
    // opened.
    if (QAbstractButton *next = cartGalleryButton(receipt, Lang::get(u"continue"_s))) {
        tapped = tapped && kelmtest::tap(next);
    }
    if (!tapped) {
        qWarning("cart gallery: a tap on the receipt could not be made");
    }
}

// Confirms the page and answers each step, one picture a step, until the chain ends.
int shootCartGalleryChain(QWidget *window, CartPage *page, const QDir &folder)
{
    if (!saveCartGalleryShot(window, folder, u"cart"_s)) {
        return 1;
    }
    page->confirm();
    // The widget dealt with last. The wait below looks for another one on top, so that a step is
    // not photographed and answered twice while it is still closing.
    QWidget *answered = page;
    // The limit of six ends the run even if steps keep opening, for instance when an answer is
    // refused and the same kind of dialog returns.
    for (int step = 1; step <= 6; ++step) {
        // Between two steps the page itself is on top for a moment.
        const bool moved = QTest::qWaitFor([answered, page] {
            QWidget *top = Navigator::root()->top();
            return top != answered && top != page;
        }, 5000);
        if (!moved) {
            qWarning("cart gallery: step %d did not open; shot taken as it stands", step);
        }
        // Read again after the wait, because on a timeout this is still the old step or the cart
        // page. The cart page matches neither kind below and ends the chain.
        QWidget *top = Navigator::root()->top();
        if (!saveCartGalleryShot(window, folder, u"step-"_s + QString::number(step))) {
            return 1;
        }
        if (auto *numbers = qobject_cast<NumberEntryDialog *>(top)) {
            QTest::keyClicks(numbers, u"12"_s);
            QTest::keyClick(numbers, Qt::Key_Enter);
        } else if (auto *receipt = qobject_cast<EbarimtContent *>(top)) {
            answerCartGalleryReceipt(window, receipt, folder);
        } else {
            return 0;  // the payment page, or the page under the cart after a VIP order
        }
        answered = top;
    }
    return 0;
}

}  // namespace

int runCartGallery(const QStringList &arguments)
{
    // value(0) gives an empty string when there are no arguments, which matches no role and leads
    // to the usage text.
    const std::optional<CartGalleryRole> role = cartGalleryRole(arguments.value(0));
    if (!role) {
        QTextStream(stderr) << "usage: kelm_gallery --cart kiosk|kiosk-pickup|waiter|vip [folder]\n";
        return 2;
    }
    sandbox::Sandbox server(role->demo);
    if (!startGallerySandbox(server)) {
        return 1;
    }
    Utils::setAppMode(role->mode);
    Utils::setOrderType(role->order);
    const QJsonObject branchJson = server.world().roleBranch();
    Parsed<Branch> branch = Branch::fromJson(branchJson);
    // A branch that does not read is not fatal: the current branch stays as it was, and the cart
    // is filled from the JSON instead.
    if (branch) {
        Branch::setCurrent(*branch);
    }
    if (role->order == OrderType::vip) {
        setCurrentTableNo(u"21"_s);
    }

    QWidget window;
    window.resize(1280, 800);
    window.setWindowTitle(u"Kelm cart"_s);
    utils::setRootWindow(&window);
    // Locals are destroyed in reverse order, so the provider goes before the window, and the
    // sandbox declared above outlives both.
    DataProvider provider(&window);
    DataProvider::setCurrent(&provider);
    provider.initSale();
    if (!fillCartGalleryCart(provider, server.world(), branchJson)) {
        return 1;
    }
    auto *navigator = new Navigator(&window);
    Navigator::setRoot(navigator);
    // An empty page lies under the cart, so the navigator still has something to show once the
    // cart closes.
    navigator->replaceAll(new QWidget);
    window.show();
    const QString branchId = branchJson.value(u"id"_s).toString();
    // The cart's coroutine runs on its own from here, which lets this function go on to the event
    // loop or the pictures. The callback reports the value the page closed with.
    detached(cartModal(branchId, &provider, nullptr), navigator, [](const QVariant &closedWith) {
        QTextStream(stdout) << "the cart page closed with \"" << closedWith.toString() << "\"\n";
    });
    if (arguments.size() < 2) {
        return QApplication::exec();
    }
    const QDir folder(arguments.at(1));
    if (!makeGalleryFolder(folder)) {
        return 1;
    }
    CartPage *page = nullptr;
    // The page opens while the event loop runs, so it is looked for repeatedly for up to ten
    // seconds. The condition also stores it, so page is set whenever the wait succeeds.
    if (!QTest::qWaitFor([&page] {
            return (page = qobject_cast<CartPage *>(Navigator::root()->top())) != nullptr;
        }, 10000)) {
        QTextStream(stderr) << "the cart page did not open\n";
        return 1;
    }
    return shootCartGalleryChain(&window, page, folder);
}
