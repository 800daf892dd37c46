#include "galleryScene.h"

#include "sandbox.h"

#include "components/dialogs/loadingDialog.h"
#include "components/screenState.h"
#include "components/widgets/decodedImageCache.h"
#include "core/config.h"
#include "core/metrics.h"
#include "core/myHttpOverrides.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "models/memberSale.h"
#include "providers/chefHub.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/loading.h"
#include "providers/paymentHub.h"
#include "providers/splashProvider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHashFunctions>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

struct GallerySandboxes::Started {
    sandbox::DemoRole role;
    std::unique_ptr<sandbox::Sandbox> server;
    Config config;
    std::unique_ptr<DeviceHub> hub;  // with the device's roles, once an entry asked for them
};

namespace {

// What a tap starts (a sliding thumb, a fade) has ended by then.
constexpr int stepAnimation = 350;

// The folder the sandboxes' settings and certificates are written to, for the whole run.
QTemporaryDir &settingsFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// In the cart: a plain line, one of twelve (a wide price) and two sets with their options (the
// edit control makes a line's controls widest).
void fillCart(DataProvider &provider)
{
    const QList<Product> &products = provider.menu().products;
    if (products.size() < 5) {
        return;
    }
    provider.addMemberSaleItemQty(products.at(0), std::nullopt, 1);
    provider.addMemberSaleItemQty(products.at(1), std::nullopt, 12);
    provider.addMemberSaleItemQty(products.at(2), u"gallery-set"_s, 1);
    provider.addMemberSaleItem(products.at(3), {.parentId = products.at(2).id, .setId = u"gallery-set"_s});
    provider.addMemberSaleItemQty(products.at(4), u"gallery-set-2"_s, 2);
    provider.addMemberSaleItem(products.at(0), {.parentId = products.at(4).id, .setId = u"gallery-set-2"_s});
    provider.addMemberSaleItem(products.at(1), {.parentId = products.at(4).id, .setId = u"gallery-set-2"_s});
}

// Where every shown widget is: a layout still on the move (a scroll bar that comes and goes)
// changes it from one turn of the event loop to the next.
size_t layoutFingerprint(const QWidget *window)
{
    size_t seed = 0;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->isVisible()) {
            const QRect r = widget->geometry();
            seed = qHashMulti(seed, r.x(), r.y(), r.width(), r.height());
        }
    }
    return seed;
}

}  // namespace

GallerySandboxes::GallerySandboxes() = default;
GallerySandboxes::~GallerySandboxes() = default;

GallerySandboxes::Started *GallerySandboxes::find(sandbox::DemoRole role) const
{
    for (const auto &started : m_started) {
        if (started->role == role) {
            return started.get();
        }
    }
    return nullptr;
}

DeviceHub *GallerySandboxes::hubWithMembers(sandbox::DemoRole role)
{
    Started *started = find(role);
    if (!started) {
        return nullptr;
    }
    if (!started->hub) {
        // Loaded once per role: storing the roles takes the encrypted store a while.
        auto hub = std::make_unique<DeviceHub>();
        bool loaded = false;
        QObject anchor;
        detached(hub->reqMembers(), &anchor, [&loaded](const MyResult &) { loaded = true; });
        if (!QTest::qWaitFor([&loaded] { return loaded; }, 10000)) {
            QTextStream(stderr) << "the roles of " << sandbox::roleName(role) << " did not load\n";
        }
        started->hub = std::move(hub);
    }
    return started->hub.get();
}

sandbox::Sandbox *GallerySandboxes::install(sandbox::DemoRole role)
{
    if (Started *started = find(role)) {
        Config::install(started->config);
        return started->server.get();
    }
    auto started = std::make_unique<Started>();
    started->role = role;
    started->server = std::make_unique<sandbox::Sandbox>(role);
    if (!started->server->start()) {
        QTextStream(stderr) << "the sandbox of " << sandbox::roleName(role) << " does not start\n";
        return nullptr;
    }
    sandbox::Sandbox &server = *started->server;
    for (kelmtest::FakeBackOffice *peer : {&server.backOffice(), &server.inventoryService().server()}) {
        QObject::connect(peer, &kelmtest::FakeBackOffice::requestReceived, [this] { ++m_requests; });
    }
    const QString path = settingsFolder().filePath(sandbox::roleName(role) + u"/settings.json"_s);
    QString error;
    if (!started->server->writeSettings(path, &error)) {
        QTextStream(stderr) << "cannot write " << path << ": " << error << "\n";
        return nullptr;
    }
    started->config = Config::load(path);
    Config::install(started->config);
    m_started.push_back(std::move(started));
    return m_started.back()->server.get();
}

GalleryScene::GalleryScene(const GalleryEntry &entry, QSize size, GallerySandboxes &sandboxes)
    : m_entry(entry), m_sandboxes(sandboxes), m_window(std::make_unique<QWidget>()),
      m_anchor(std::make_unique<QObject>())
{
    m_window->resize(size);
    m_ready = prepare();
}

GalleryScene::~GalleryScene()
{
    m_anchor.reset();
    Navigator::setRoot(nullptr);
    DataProvider::setCurrent(nullptr);
    DeviceHub::setCurrent(nullptr);
    ChefHub::setCurrent(nullptr);
    PaymentHub::setCurrent(nullptr);
    SplashProvider::setCurrent(nullptr);
    LoadingDialog::setHolder(nullptr);
    utils::setRootWindow(nullptr);
    m_window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool GalleryScene::prepare()
{
    const GallerySetup &setup = m_entry.setup;
    m_sandbox = m_sandboxes.install(setup.role);
    if (!m_sandbox) {
        return false;
    }
    Utils::setAppMode(setup.mode);
    Utils::setOrderType(setup.order);
    Utils::forgetEbarimtCustomer();
    setCurrentTableNo(QString());
    setCurrentCustomerNo(std::nullopt);
    Branch::setCurrent(branch());

    QWidget *window = m_window.get();
    utils::setRootWindow(window);
    // Made before the holders, as the application does, so that the window deletes the screens
    // before the holders they were handed.
    m_navigator = new Navigator(window);
    m_navigator->setDurationScale(0);
    Navigator::setRoot(m_navigator);
    m_provider = new DataProvider(window);
    DataProvider::setCurrent(m_provider);
    m_deviceHub = setup.members ? m_sandboxes.hubWithMembers(setup.role) : new DeviceHub(window);
    if (!m_deviceHub) {
        return false;
    }
    DeviceHub::setCurrent(m_deviceHub);
    ChefHub::setCurrent(new ChefHub(window));
    PaymentHub::setCurrent(new PaymentHub(window));
    SplashProvider::setCurrent(new SplashProvider(window));
    LoadingDialog::setHolder(new Loading(window));
    m_base = new QWidget;
    m_navigator->replaceAll(m_base);
    // Shown for its widgets, but never painted to a screen: only the picture paints it.
    window->setAttribute(Qt::WA_DontShowOnScreen);
    window->show();
    m_provider->initSale();
    if (setup.menu || setup.cart) {
        m_provider->menu() = menu();
    }
    if (setup.cart) {
        fillCart(*m_provider);
    }
    return true;
}

QJsonObject GalleryScene::branchJson() const
{
    return m_sandbox->world().roleBranch();
}

QString GalleryScene::branchId() const
{
    return branchJson().value(u"id"_s).toString();
}

Branch GalleryScene::branch() const
{
    Parsed<Branch> read = Branch::fromJson(branchJson());
    return read ? std::move(read).value() : Branch();
}

const Menu &GalleryScene::menu() const
{
    if (!m_menu) {
        const sandbox::DemoWorld &world = m_sandbox->world();
        Parsed<Menu> read = Menu::fromJson(world.catalogue.menu(world.business.menuStyle(branchJson())));
        auto *made = const_cast<GalleryScene *>(this);
        made->m_menu = std::make_unique<Menu>(read ? std::move(read).value() : Menu());
    }
    return *m_menu;
}

Product GalleryScene::productWithOptions(bool counted) const
{
    const sandbox::DemoCatalogue &catalogue = m_sandbox->world().catalogue;
    const auto fits = [counted](const QJsonArray &options) {
        return !counted || std::any_of(options.begin(), options.end(), [](const QJsonValue &option) {
                   return option.toObject().value(u"isMultiple"_s).toBool();
               });
    };
    QList<Product> products;
    for (const Product &product : menu().products) {
        if (catalogue.subProducts.contains(product.id) && fits(catalogue.subProducts.value(product.id))) {
            products.append(product);
        }
    }
    std::sort(products.begin(), products.end(), [](const Product &a, const Product &b) { return a.name < b.name; });
    return products.value(0);
}

void GalleryScene::push(QWidget *page)
{
    open(m_navigator->push(page));
}

namespace {

// A screen that still shows its spinner has nothing to check yet.
bool stillLoading(const QWidget *top)
{
    const QList<ScreenState *> states = top->findChildren<ScreenState *>();
    return std::any_of(states.begin(), states.end(), [](const ScreenState *state) {
        return state->isVisible() && state->phase() == ScreenState::Phase::loading;
    });
}

}  // namespace

bool GalleryScene::settled(int quietRounds) const
{
    QWidget *top = m_navigator->top();
    // The loading overlay comes and goes while a screen loads; the screen comes after it.
    const bool passing = !m_showsOverlay && qobject_cast<LoadingDialog *>(top);
    return top != m_base && !passing && !stillLoading(top) && (!m_condition || m_condition())
           && HttpClient::runningReplies() == 0 && quietRounds >= 3;
}

QWidget *GalleryScene::openEntry()
{
    m_entry.open(*this);
    QElapsedTimer clock;
    clock.start();
    int lastCount = -1;
    size_t lastLayout = 0;
    int quiet = 0;
    while (clock.elapsed() < 10000 && !settled(quiet)) {
        // A turn in which an answer came is not quiet: what it started (a list laying out the
        // rows it brought) runs in the turns after it.
        const bool answering = HttpClient::runningReplies() > 0;
        QTest::qWait(5);
        if (m_step && m_navigator->top() != m_base && (!m_condition || m_condition())) {
            std::exchange(m_step, {})(m_navigator->top());
            QTest::qWait(stepAnimation);
            quiet = 0;
        }
        const int count = m_sandboxes.requestCount();
        const size_t layout = layoutFingerprint(m_window.get());
        quiet = !answering && count == lastCount && layout == lastLayout ? quiet + 1 : 0;
        lastCount = count;
        lastLayout = layout;
    }
    QWidget *top = m_navigator->top();
    if (!settled(3)) {
        QTextStream(stderr) << m_entry.name << ": did not open in 10 s\n";
        return nullptr;
    }
    return top;
}

// The window is never painted but into a picture: only then do tiles ask for their pictures.
// A picture taken while some load is taken again once they have come.
QImage GalleryScene::picture()
{
    QImage shot(m_window->size(), QImage::Format_RGB32);
    m_window->render(&shot);
    QElapsedTimer clock;
    clock.start();
    while (DecodedImageCache::instance().isLoading() && clock.elapsed() < 10000) {
        QTest::qWait(5);
        if (!DecodedImageCache::instance().isLoading()) {
            m_window->render(&shot);  // with the pictures that came: it may ask for more
        }
    }
    if (DecodedImageCache::instance().isLoading()) {
        QTextStream(stderr) << m_entry.name << ": its pictures did not load in 10 s\n";
    }
    return shot;
}
