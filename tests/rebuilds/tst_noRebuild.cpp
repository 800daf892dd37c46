// No screen rebuilds its widgets when a holder changes: across each change below, the widgets
// first shown in the window are counted by class, and only what the change adds may appear (a
// new cart line's card), never a page, a bar or a row made again. A change of another screen
// (a hub payment event, a kitchen order) joins the table as a row of its own.

#include "components/lists/cartLinesModel.h"
#include "support/peerTimeout.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "homeWorld.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "orderingWorld.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/widgetCensus.h"
#include "widgets/home/homeNew.h"
#include "widgets/home/pageDots.h"
#include "widgets/masters/masters.h"
#include "widgets/menu/cartFooter.h"
#include "widgets/menu/menuWidget.h"
#include "widgets/menu/modal/cartModal.h"
#include "widgets/menu/products/productGrid.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;
using orderingTest::OrderingWorld;

namespace {

// An open screen, and one change of a holder it shows.
class HolderChange {
public:
    virtual ~HolderChange() = default;
    // Opens the screen; false when it did not open.
    virtual bool open() = 0;
    virtual QWidget *window() const = 0;
    virtual void change() = 0;
    // The change has reached the screen.
    virtual bool settled() const = 0;
};

using MakeChange = std::function<std::unique_ptr<HolderChange>()>;

// The kiosk's ordering screen over the test menu; `p1` and `p3` are plain products.
class OnOrderingScreen : public HolderChange {
public:
    bool open() override
    {
        m_menu = m_world.kioskMenu();
        return m_menu != nullptr;
    }
    QWidget *window() const override { return m_world.fixture.window.get(); }

protected:
    // Opens the screen with `p1` in the cart: the footer shows.
    bool openWithALine()
    {
        if (!OnOrderingScreen::open()) {
            return false;
        }
        tapTile(u"p1"_s);
        return QTest::qWaitFor([this] { return cards() == 1; });
    }
    // A tap on the product's tile, as a finger gives it.
    void tapTile(const QString &productId)
    {
        ProductGrid *grid = m_menu->grid();
        for (const ProductGrid::ShownTile &tile : grid->shownTiles()) {
            if (tile.productId == productId) {
                QVERIFY(kelmtest::tap(grid->viewport(), tile.rect.center().toPoint()));
                return;
            }
        }
        QFAIL("the tile is not in view");
    }
    int cards() const { return static_cast<int>(m_menu->footer()->cards().size()); }
    double units(const QString &productId) const
    {
        double qty = 0;
        for (const MemberSaleItem &line : DataProvider::current()->saleItems()) {
            qty += line.productId == productId ? line.qty : 0;
        }
        return qty;
    }

    OrderingWorld m_world{{.menu = orderingTest::menuJson(
                               3, {orderingTest::menuProduct(u"p1"_s, u"Цуйван"_s, u"g1"_s, u"c1"_s),
                                   orderingTest::menuProduct(u"p3"_s, u"Бууз"_s, u"g1"_s, u"c1"_s)})}};
    MenuWidget *m_menu = nullptr;
};

// The footer already shows a line; the tap adds another.
class TapANewProduct : public OnOrderingScreen {
public:
    bool open() override { return openWithALine(); }
    void change() override { tapTile(u"p3"_s); }
    bool settled() const override { return cards() == 2; }
};

class TapAProductAgain : public OnOrderingScreen {
public:
    bool open() override { return openWithALine(); }
    void change() override { tapTile(u"p1"_s); }
    bool settled() const override { return units(u"p1"_s) == 2; }
};

class ANewRoleOfTheDevice : public OnOrderingScreen {
public:
    void change() override
    {
        m_world.fixture.office.on(
            "POST", u"device/members"_s,
            kelmtest::FakeResponse::envelope(
                kelmtest::membersJson({BranchMemberType::kiosk, BranchMemberType::manager})));
        m_asked = true;
        QCoro::waitFor(DeviceHub::current()->reqMembers());
    }
    bool settled() const override
    {
        return m_asked && DeviceHub::current()->branchMembers().size() == 2;
    }

private:
    bool m_asked = false;
};

// The cart page over a cart of one line.
class OnTheCartPage : public OnOrderingScreen {
public:
    bool open() override
    {
        if (!openWithALine()) {
            return false;
        }
        detached(m_menu->openCart(), m_menu);
        return QTest::qWaitFor([this] { return page() && page()->tiles().size() == 1; }, 10000);
    }

protected:
    CartPage *page() const { return qobject_cast<CartPage *>(Navigator::root()->top()); }
};

class OneMoreOnTheCartPage : public OnTheCartPage {
public:
    void change() override
    {
        for (QAbstractButton *button : page()->tiles().first()->findChildren<QAbstractButton *>()) {
            if (button->accessibleName() == Lang::get(u"cart_one_more"_s)) {
                QVERIFY(kelmtest::tap(button));
            }
        }
    }
    bool settled() const override { return units(u"p1"_s) == 2; }
};

// The kiosk's home tab with its three banners in.
class OnTheHomeTab : public HolderChange {
public:
    bool open() override
    {
        if (!m_world.ready()) {
            return false;
        }
        HomeNew *home = m_world.openHome();
        return QTest::qWaitFor([home] { return home->dots()->count() == 3; }, 10000);
    }
    QWidget *window() const override { return m_world.window.get(); }

protected:
    homeTest::HomeWorld m_world{{.mode = AppMode::kiosk, .banners = 3}};
};

class TheBannersAgainOnTheHomeTab : public OnTheHomeTab {
public:
    void change() override
    {
        const MyResult loaded = QCoro::waitFor(m_world.provider->reqAppBanners());
        m_loaded = loaded.status;
    }
    bool settled() const override { return m_loaded; }

private:
    bool m_loaded = false;
};

// The public business list with its first page of businesses shown.
class OnTheBusinessList : public HolderChange {
public:
    bool open() override
    {
        if (!m_world.ready()) {
            return false;
        }
        QJsonArray items;
        for (int id = 1; id <= 5; ++id) {
            items.append(homeTest::publicMasterJson(QString::number(id)));
        }
        m_world.office.on("GET", u"masters/paging"_s,
                          kelmtest::FakeResponse::envelope(homeTest::publicPageJson(items, 5, 1)));
        m_masters = new Masters(*m_world.provider);
        detached(m_world.navigator->push(m_masters), m_world.window.get());
        return QTest::qWaitFor([this] { return m_masters->rows().size() == 5; }, 10000);
    }
    QWidget *window() const override { return m_world.window.get(); }

protected:
    homeTest::HomeWorld m_world;
    Masters *m_masters = nullptr;
};

class TheSameBusinessesAgain : public OnTheBusinessList {
public:
    void change() override
    {
        m_requests = m_world.office.requests("GET", u"masters/paging"_s).size();
        QCoro::waitFor(m_masters->refresh());
    }
    bool settled() const override
    {
        return m_world.office.requests("GET", u"masters/paging"_s).size() == m_requests + 1;
    }

private:
    qsizetype m_requests = 0;
};

// Another language on an open screen, the screen's own language again afterwards.
template <typename Screen>
class NewLanguageOn : public Screen {
public:
    ~NewLanguageOn() override { setCurrentLanguageCode(u"mn"_s); }
    void change() override { setCurrentLanguageCode(u"en"_s); }
    bool settled() const override { return true; }
};

template <typename Change>
MakeChange make()
{
    return [] { return std::make_unique<Change>(); };
}

}  // namespace

Q_DECLARE_METATYPE(MakeChange)

class TestNoRebuild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holderChangesMakeNoWidgets_data()
    {
        QTest::addColumn<MakeChange>("make");
        QTest::addColumn<QStringList>("made");  // classes, sorted
        // A new line's card in the strip: the card, its picture's tap area, pencil and cross.
        QTest::newRow("a cart tap on a new product")
            << make<TapANewProduct>()
            << QStringList{u"ProductMini"_s, u"QAbstractButton"_s, u"QAbstractButton"_s,
                           u"QAbstractButton"_s};
        QTest::newRow("a cart tap on a product in the cart") << make<TapAProductAgain>() << QStringList{};
        QTest::newRow("a new language on the ordering screen")
            << make<NewLanguageOn<OnOrderingScreen>>() << QStringList{};
        QTest::newRow("a new role of the device") << make<ANewRoleOfTheDevice>() << QStringList{};
        QTest::newRow("one more on the cart page") << make<OneMoreOnTheCartPage>() << QStringList{};
        QTest::newRow("a new language on the cart page")
            << make<NewLanguageOn<OnTheCartPage>>() << QStringList{};
        QTest::newRow("a new language on the home tab")
            << make<NewLanguageOn<OnTheHomeTab>>() << QStringList{};
        QTest::newRow("the banners again on the home tab")
            << make<TheBannersAgainOnTheHomeTab>() << QStringList{};
        QTest::newRow("the same businesses again") << make<TheSameBusinessesAgain>() << QStringList{};
        QTest::newRow("a new language on the business list")
            << make<NewLanguageOn<OnTheBusinessList>>() << QStringList{};
    }

    void holderChangesMakeNoWidgets()
    {
        QFETCH(MakeChange, make);
        const std::unique_ptr<HolderChange> scene = make();
        QVERIFY(scene->open());
        QCoreApplication::processEvents();
        kelmtest::WidgetCensus census(scene->window());
        scene->change();
        QTRY_VERIFY_WITH_TIMEOUT(scene->settled(), kelmtest::peerTimeout);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTEST(census.made(), "made");
    }
};

KELM_TEST(TestNoRebuild)
#include "tst_noRebuild.moc"
