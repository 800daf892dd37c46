// The ordering screen of a 1080 × 1920 kiosk, menus of 1,000 and 20,000 products: from the lift
// of a finger's tap (on a product tile in view, or the option selector's confirm) to the cart
// strip's new card painted, 200 times each, for
//   - the first add of an order (the footer comes in),
//   - a plain product (a new card at the end of the strip),
//   - a set of a root and three options confirmed in the option selector.
// Prints the median and the 95th percentile in milliseconds, and the same of the press's paint
// (the pressed look, drawn while the finger is down).
//   QT_QPA_PLATFORM=offscreen build/bench/bench_cartTap

#include "components/buttons/button.h"
#include "core/config.h"
#include "core/fonts.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "localize/loader.h"
#include "orderingWorld.h"
#include "providers/dataProvider.h"
#include "support/loopbackConfig.h"
#include "widgets/menu/cartFooter.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/products/productMini.h"
#include "widgets/menu/products/subProduct/optionSelection.h"
#include "widgets/menu/products/subProduct/optionSelectorFooter.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QTextStream>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace {

constexpr int tapsPerCase = 200;

QJsonObject cartTapMenu(int products, int groups)
{
    QJsonArray list;
    for (int i = 0; i < products; ++i) {
        const int group = i % groups + 1;
        // The first group's products sit in its first category, which opens selected.
        list.append(orderingTest::menuProduct(u"p%1"_s.arg(i), u"Бүтээгдэхүүн %1"_s.arg(i),
                                              u"g%1"_s.arg(group),
                                              group == 1 ? u"c1"_s : u"c-g%1"_s.arg(group),
                                              i % (groups * 5) == 0));
    }
    return orderingTest::menuJson(groups, list);
}

// Three options of one multiple-choice group for any product.
QJsonArray threeOptions(const QString &productId)
{
    QJsonArray links;
    for (int i = 1; i <= 3; ++i) {
        links.append(QJsonObject{{u"id"_s, productId + u"/o%1"_s.arg(i)},
                                 {u"productId"_s, productId},
                                 {u"subProductId"_s, u"o%1"_s.arg(i)},
                                 {u"subProductName"_s, u"Нэмэлт %1"_s.arg(i)},
                                 {u"isShowImage"_s, false},
                                 {u"isDefault"_s, false},
                                 {u"isLocked"_s, false},
                                 {u"hasSubProducts"_s, false},
                                 {u"defaultQty"_s, 0},
                                 {u"minQty"_s, 0},
                                 {u"maxQty"_s, 0},
                                 {u"price"_s, 500},
                                 {u"typeId"_s, u"extras"_s},
                                 {u"typeName"_s, u"Нэмэлт"_s},
                                 {u"isMultiple"_s, true},
                                 {u"typeMinSelect"_s, 0},
                                 {u"typeMaxSelect"_s, QJsonValue()}});
    }
    return links;
}

struct Figures {
    double median = 0;
    double p95 = 0;
};

// A case's taps: each one's wait and its press's paint, in milliseconds.
struct Timed {
    QList<double> waits;
    QList<double> presses;
};

Figures figures(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) {
        return ms.at(std::clamp(qsizetype(std::ceil(share * ms.size())) - 1, qsizetype(0),
                                ms.size() - 1));
    };
    return {at(0.5), at(0.95)};
}

// Sees the paint of a cart card that is not one of `before`.
class NewCardPaint : public QObject {
public:
    explicit NewCardPaint(const QList<ProductMini *> &before) : m_before(before)
    {
        qApp->installEventFilter(this);
    }
    ~NewCardPaint() override { qApp->removeEventFilter(this); }
    bool seen() const { return m_seen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            auto *card = qobject_cast<ProductMini *>(watched);
            m_seen = m_seen || (card && !m_before.contains(card));
        }
        return false;
    }

private:
    QList<ProductMini *> m_before;
    bool m_seen = false;
};

class CartTapBench {
public:
    explicit CartTapBench(MenuWidget *menu) : m_menu(menu) {}

    // Where the finger lands on the tile of `index`, scrolled into view and painted there first:
    // a customer taps a tile on screen, so neither the scroll nor finding the tile is timed.
    QPoint tilePoint(int index)
    {
        ProductGrid *grid = m_menu->grid();
        grid->showTile(index);
        QCoreApplication::processEvents();
        for (const ProductGrid::ShownTile &tile : grid->shownTiles()) {
            if (tile.index == index) {
                return tile.rect.center().toPoint();
            }
        }
        qFatal("tile %d is not in view", index);
    }

    void tapTile(int index) { QTest::mouseClick(m_menu->grid()->viewport(), Qt::LeftButton, {}, tilePoint(index)); }

    // A finger's tap at `at` on `target`: down, the pressed look painted while it is held, then
    // lifted. The customer's wait, from the lift (the tap acts on it) to the window's paint that
    // shows the strip's new card, and the press's own paint are recorded.
    void timeToNewCard(QWidget *target, QPoint at)
    {
        CartFooter *footer = m_menu->footer();
        const QList<ProductMini *> before = footer->isVisible() ? footer->cards() : QList<ProductMini *>();
        QElapsedTimer clock;
        clock.start();
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        m_timed.presses.append(clock.nsecsElapsed() / 1e6);
        NewCardPaint painted(before);
        clock.start();
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        while (!painted.seen() || !footer->isVisible()) {
            QCoreApplication::processEvents();
            if (clock.elapsed() > 5000) {
                qFatal("no new card painted after a tap");
            }
        }
        m_timed.waits.append(clock.nsecsElapsed() / 1e6);
    }

    void timeTileTap(int index) { timeToNewCard(m_menu->grid()->viewport(), tilePoint(index)); }

    QList<int> tiles(bool withOptions) const
    {
        QList<int> found;
        const ProductGrid *grid = m_menu->grid();
        for (int i = 0; i < grid->tileCount(); ++i) {
            if (grid->product(i).hasSubProducts == withOptions) {
                found.append(i);
            }
        }
        return found;
    }

    Timed firstAdds()
    {
        const QList<int> plain = tiles(false);
        m_timed = {};
        for (int i = 0; i < tapsPerCase; ++i) {
            DataProvider::current()->initSale();
            QCoreApplication::processEvents();
            timeTileTap(plain.at(i % plain.size()));
        }
        return m_timed;
    }

    Timed plainAdds()
    {
        const QList<int> plain = tiles(false);
        DataProvider::current()->initSale();
        m_timed = {};
        // The first tile opens each round untimed: the footer is up, each tap adds a card.
        const qsizetype round = plain.size() - 1;
        for (int i = 0; i < tapsPerCase; ++i) {
            if (i % round == 0) {
                DataProvider::current()->initSale();  // every tile makes a new line again
                tapTile(plain.first());
                QTest::qWait(20);
            }
            timeTileTap(plain.at(1 + i % round));
        }
        return m_timed;
    }

    Timed setAdds()
    {
        const QList<int> configured = tiles(true);
        if (configured.isEmpty()) {
            qFatal("no product with options in view");
        }
        DataProvider::current()->initSale();
        m_timed = {};
        for (int i = 0; i < tapsPerCase; ++i) {
            if (i % 20 == 0) {
                DataProvider::current()->initSale();
                tapTile(tiles(false).first());
                QTest::qWait(20);
            }
            tapTile(configured.at(i % configured.size()));
            ProductOptionSelector *selector = openSelector();
            OptionSelection *selection = selector->selection();
            const SubProductGroup group = selection->groups().first();
            for (const SubProduct &item : group.items) {
                QCoro::waitFor(selection->increase(group, item));
            }
            // The chosen options are on screen before the customer confirms them: their paint
            // is not the confirmation's.
            QTest::qWait(20);
            Button *confirm = nullptr;
            for (Button *button : selector->findChild<OptionSelectorFooter *>()->findChildren<Button *>()) {
                if (!button->text().isEmpty()) {
                    confirm = button;  // the titled one; the close button is an icon
                }
            }
            timeToNewCard(confirm, confirm->rect().center());
            const bool closed = QTest::qWaitFor([] {
                const QWidget *top = Navigator::root()->top();
                return !qobject_cast<const ProductOptionSelector *>(top)
                    && !top->findChild<ProductOptionSelector *>();
            }, 5000);
            if (!closed) {
                qFatal("the option selector stayed open");
            }
        }
        return m_timed;
    }

private:
    ProductOptionSelector *openSelector()
    {
        ProductOptionSelector *selector = nullptr;
        const bool ready = QTest::qWaitFor([&] {
            selector = qobject_cast<ProductOptionSelector *>(Navigator::root()->top());
            if (!selector) {
                selector = Navigator::root()->top()->findChild<ProductOptionSelector *>();
            }
            return selector && !selector->selection()->isLoading()
                && !selector->selection()->groups().isEmpty();
        }, 10000);
        if (!ready) {
            qFatal("the option selector did not load");
        }
        return selector;
    }

    MenuWidget *m_menu;
    Timed m_timed;
};

void runMenu(QTextStream &out, int products, int groups)
{
    kelmtest::FakeBackOffice office;
    if (!office.start()) {
        qFatal("the local back office did not start");
    }
    office.on("GET", u"branch/menu"_s, FakeResponse::envelope(cartTapMenu(products, groups)));
    office.on("GET", u"product/subproducts"_s, [](const kelmtest::RecordedRequest &request) {
        const QString query = QString::fromUtf8(request.query);
        const QString id = query.section(u"productId="_s, 1).section(u'&', 0, 0);
        return FakeResponse::envelope(threeOptions(id));
    });
    Config::install(kelmtest::peerConfig({.office = &office}));

    QWidget window;
    window.resize(1080, 1920);
    utils::setRootWindow(&window);
    auto *provider = new DataProvider(&window);
    DataProvider::setCurrent(provider);
    auto *navigator = new Navigator(&window);
    navigator->setDurationScale(0);
    Navigator::setRoot(navigator);
    auto *menu = new MenuWidget({.branchId = u"b-1"_s}, *provider, nullptr);
    QSignalSpy loaded(menu, &MenuWidget::menuLoaded);
    navigator->replaceAll(menu);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window) || !loaded.wait(60000)) {
        qFatal("the menu did not load");
    }
    QTest::qWait(50);
    CartTapBench bench(menu);
    const auto print = [&out, products](const char *what, const Timed &timed) {
        const Figures wait = figures(timed.waits);
        const Figures press = figures(timed.presses);
        out << products << " products, " << what << ": median " << QString::number(wait.median, 'f', 2)
            << " ms, p95 " << QString::number(wait.p95, 'f', 2) << " ms (the press's paint before it: median "
            << QString::number(press.median, 'f', 2) << " ms, p95 " << QString::number(press.p95, 'f', 2) << " ms)"
            << Qt::endl;
    };
    print("first add (footer comes in)", bench.firstAdds());
    print("plain product", bench.plainAdds());
    print("set of a root and three options", bench.setAdds());
    Navigator::setRoot(nullptr);
    DataProvider::setCurrent(nullptr);
    utils::setRootWindow(nullptr);
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    loadFonts();
    Lang::install(initializeI18n());
    setCurrentLanguageCode(u"mn"_s);
    Utils::setAppMode(AppMode::kiosk);
    Utils::setOrderType(OrderType::restaurant);
    Utils::setToken(u"bench"_s);
    Theme::instance().apply();  // a kiosk's light palette and style sheet, as the program's
    QTextStream out(stdout);
    runMenu(out, 1000, 40);
    runMenu(out, 20000, 200);
    return 0;
}
