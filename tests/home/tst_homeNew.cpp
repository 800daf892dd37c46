// The home tab against the fake back office: which face loads banners, the carousel's paging
// and its timer, the banner detail paging in step, and a scanned table link.

#include "homeWorld.h"

#include "components/buttons/homeButton.h"
#include "components/widgets/logoWithNamed.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"
#include "support/languageScope.h"
#include "support/peerTimeout.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/timerTicks.h"
#include "widgets/home/bannerDetail.h"
#include "widgets/home/bannerProduct.h"
#include "widgets/home/endlessPager.h"
#include "widgets/home/glyphButton.h"
#include "widgets/home/homeNew.h"
#include "widgets/home/pageDots.h"
#include "widgets/menu/menuWidget.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using homeTest::HomeWorld;
using homeTest::bannerJson;

namespace {

// The link carries these 36 characters with the table's three digits straight after them, with no
// separator.
const QString homeLinkBranch = u"3f2b8c1e-9a4d-4e5f-8b6a-1c2d3e4f5a6b"_s;

// The home tab once its banners are in.
HomeNew *homeWithBanners(HomeWorld &world, int banners)
{
    // The dots' count serves as the sign that the banners have arrived. On a timeout the result is
    // null, so callers check it before they use the tab.
    HomeNew *home = world.openHome();
    if (!QTest::qWaitFor([home, banners] { return home->dots()->count() == banners; }, kelmtest::peerTimeout)) {
        return nullptr;
    }
    return home;
}

// The banner view opened from the home tab on one banner; null when it did not open.
BannerDetail *openBannerDetail(HomeWorld &world, HomeNew *home, int banner)
{
    // The top page is read right after the call, without a wait, so this relies on the view being
    // pushed within showBannerDetail. Another page on top makes the cast give null.
    home->showBannerDetail(banner);
    return qobject_cast<BannerDetail *>(world.navigator->top());
}

// The texts a banner's page shows, top to bottom.
QStringList pageTexts(const QWidget *page)
{
    // The order is that in which findChildren walks the widget tree. Tests compare whole lists, so
    // building a page's texts in another order changes their result.
    QStringList texts;
    for (const MyText *text : page->findChildren<MyText *>()) {
        texts.append(text->text());
    }
    return texts;
}

}  // namespace

class TestHomeNew : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void onlyTheKioskLoadsBanners_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::newRow("kiosk") << AppMode::kiosk;
        QTest::newRow("user") << AppMode::user;
        QTest::newRow("business") << AppMode::business;
    }
    void onlyTheKioskLoadsBanners()
    {
        QFETCH(AppMode, mode);
        // The office serves three banners in each mode, so zero dots outside the kiosk come from
        // the tab not asking, not from an office with nothing to give.
        HomeWorld world({.mode = mode, .banners = 3});
        QVERIFY(world.ready());
        HomeNew *home = world.openHome();
        if (mode == AppMode::kiosk) {
            QTRY_COMPARE_WITH_TIMEOUT(home->dots()->count(), 3, kelmtest::peerTimeout);
            QVERIFY(!home->carouselBox()->isHidden());
            QVERIFY(home->languageButton());
        } else {
            // Nothing signals that a load did not happen, so the test lets some time pass before
            // it reads zero; an immediate check would pass even if banners were on their way.
            kelmtest::letTimerTicksPass(50ms, 4);
            QCOMPARE(home->dots()->count(), 0);
            QVERIFY(home->carouselBox()->isHidden());
            QVERIFY(!home->languageButton());
        }
        // Read once as the tab opens.
        QVERIFY(world.office.settle());
        // The office settles first so that a request still under way is counted too. The kiosk
        // must show one request for the whole list.
        QCOMPARE(world.office.requests("GET", u"banners"_s).size(), mode == AppMode::kiosk ? 1 : 0);
    }

    // The tagline and the credit are the program's own lines in the interface language, and
    // follow a change of it, unless the settings set them: then they show as set, in every
    // language.
    void brandLines_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tagline");  // the setting; empty: unset
        QTest::addColumn<QString>("credit");
        QTest::addColumn<QStringList>("shown");  // the tagline and the credit
        QTest::newRow("unset, mn") << u"mn"_s << QString() << QString()
                                   << QStringList{u"Захиал. Төл. Таашаа."_s, u"Kelm Software ХХК хөгжүүлэв"_s};
        QTest::newRow("unset, en") << u"en"_s << QString() << QString()
                                   << QStringList{u"Order. Pay. Enjoy."_s, u"Developed by Kelm Software LLC"_s};
        QTest::newRow("set, mn") << u"mn"_s << u"Амттай бууз"_s << u"Хангай ХХК"_s
                                 << QStringList{u"Амттай бууз"_s, u"Хангай ХХК"_s};
        QTest::newRow("set, en") << u"en"_s << u"Амттай бууз"_s << u"Хангай ХХК"_s
                                 << QStringList{u"Амттай бууз"_s, u"Хангай ХХК"_s};
    }

    void brandLines()
    {
        QFETCH(QString, language);
        QFETCH(QString, tagline);
        QFETCH(QString, credit);
        QFETCH(QStringList, shown);
        HomeWorld world;
        QVERIFY(world.ready());
        // The settings go in before the tab is opened, so the tab finds them when it is built.
        world.configure([&](Config &config) {
            config.brandTagline = tagline;
            config.homeCredit = credit;
        });
        HomeNew *home = world.openHome();
        // The language is switched after the tab has been built, so the texts have to follow the
        // change; a tab that read them once in its constructor would fail the rows whose language
        // differs from the one it started in.
        const kelmtest::LanguageScope inLanguage(language);
        QCOMPARE((QStringList{home->logo()->tagline(), home->creditText()->text()}), shown);
    }

    void oneBannerNeverPages()
    {
        // The interval is set before the tab exists, so the tab's timer would start with the short
        // one. The world's destructor sets five seconds again.
        HomeNew::setCarouselInterval(20ms);
        HomeWorld world({.mode = AppMode::kiosk, .banners = 1});
        QVERIFY(world.ready());
        HomeNew *home = homeWithBanners(world, 1);
        QVERIFY(home);
        QCOMPARE(home->dots()->current(), 0);
        QVERIFY(!home->carousel()->canSwipe());
        // Time for ten ticks at the carousel's own interval: a carousel that paged with one banner
        // would have left page 0 by now.
        kelmtest::letTimerTicksPass(20ms, 10);
        QCOMPARE(home->carousel()->page(), 0);
        QCOMPARE(world.provider->bannerIndex(), 0.0);
    }

    void ticksPageWithoutEnd()
    {
        HomeNew::setCarouselInterval(30ms);
        HomeWorld world({.mode = AppMode::kiosk, .banners = 3});
        QVERIFY(world.ready());
        HomeNew *home = homeWithBanners(world, 3);
        QVERIFY(home);
        QList<int> pages;
        QList<double> indexes;
        // The provider's index is read inside the slot, so the test also fixes an order: by the
        // time a page change reaches this connection, the provider must already hold the new
        // banner.
        connect(home->carousel(), &EndlessPager::pageChanged, this, [&](int page) {
            pages.append(page);
            indexes.append(world.provider->bannerIndex());
        });
        QTRY_VERIFY_WITH_TIMEOUT(pages.size() >= 4, kelmtest::peerTimeout);
        // The page number runs on while the index wraps at three banners: pages 1, 2, 3, 4 give 1,
        // 2, 3 % 3 = 0 and 4 % 3 = 1. Just the first four are compared, since more ticks may have
        // come in before the wait ended.
        QCOMPARE(pages.mid(0, 4), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(indexes.mid(0, 4), (QList<double>{1, 2, 0, 1}));
        QCOMPARE(home->dots()->current(), int(world.provider->bannerIndex()));
    }

    void tapsStopTheTimer_data()
    {
        QTest::addColumn<QString>("tap");
        QTest::newRow("eat-in tile") << u"first"_s;
        QTest::newRow("take-away tile") << u"second"_s;
        QTest::newRow("banner") << u"banner"_s;
    }
    void tapsStopTheTimer()
    {
        QFETCH(QString, tap);
        HomeWorld world({.mode = AppMode::kiosk, .banners = 2});
        QVERIFY(world.ready());
        HomeNew *home = homeWithBanners(world, 2);
        QVERIFY(home);
        // The timer has to be seen running before the tap; otherwise the later check that it
        // stopped would also pass for a timer that never started.
        QTRY_VERIFY_WITH_TIMEOUT(home->isCarouselTimerRunning(), kelmtest::peerTimeout);
        // The casts give the tile and pager pointers one common type, which the conditional
        // expression needs.
        QWidget *target = tap == u"first"_s    ? static_cast<QWidget *>(home->firstTile())
                          : tap == u"second"_s ? static_cast<QWidget *>(home->secondTile())
                                               : home->carousel();
        QVERIFY(kelmtest::tap(target));
        QTRY_VERIFY_WITH_TIMEOUT(world.navigator->top() != home, kelmtest::peerTimeout);
        QVERIFY(!home->isCarouselTimerRunning());
        if (tap == u"banner"_s) {
            QVERIFY(qobject_cast<BannerDetail *>(world.navigator->top()));
        } else {
            QVERIFY(world.topMenu());
            // The first tile must select eating in and the second pickup. The choice is read from
            // Utils, not from the menu, so it has to be set by the time the ordering screen is
            // there.
            QCOMPARE(Utils::selectedOrderType(), tap == u"first"_s ? OrderType::restaurant : OrderType::pickup);
        }
    }

    // Checks that paging in the banner view moves the carousel beneath it, the provider's index
    // and the view's own dots together, and that the carousel stays at the same page after the
    // view is closed.
    void detailPagesInStep()
    {
        HomeWorld world({.mode = AppMode::kiosk, .banners = 3});
        QVERIFY(world.ready());
        HomeNew *home = homeWithBanners(world, 3);
        QVERIFY(home);
        BannerDetail *detail = openBannerDetail(world, home, 2);
        QVERIFY(detail);
        // item() is the banner on show, while page() on the carousel counts on past the last one;
        // they part company from page 3 on, where the banner is 0.
        QCOMPARE(detail->pager()->item(), 2);
        QVERIFY(!home->isCarouselTimerRunning());

        // Past the last banner the pager runs on: banner 0, then banner 1.
        detail->pager()->animateToPage(3);
        // The carousel must take over the unwrapped page 3, not jump back to page 0, although the
        // index stored in the provider is 3 % 3 = 0.
        QTRY_COMPARE_WITH_TIMEOUT(home->carousel()->page(), 3, kelmtest::peerTimeout);
        QCOMPARE(world.provider->bannerIndex(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(detail->dots()->current(), 0, kelmtest::peerTimeout);
        detail->pager()->animateToPage(4);
        QTRY_COMPARE_WITH_TIMEOUT(home->carousel()->page(), 4, kelmtest::peerTimeout);
        QCOMPARE(world.provider->bannerIndex(), 1.0);
        QCOMPARE(detail->dots()->current(), 1);
        // Paging in the view must not start the carousel's timer again; with it running, the
        // hidden carousel would page by itself and pull the two out of step.
        QVERIFY(!home->isCarouselTimerRunning());

        QVERIFY(kelmtest::tap(detail->closeButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), home, kelmtest::peerTimeout);
        // Closing leaves the carousel at page 4, which is banner 4 % 3 = 1, as the dots show. The
        // timer starts again after the home tab is back on top, hence the wait for it.
        QCOMPARE(home->carousel()->page(), 4);
        QCOMPARE(home->dots()->current(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(home->isCarouselTimerRunning(), kelmtest::peerTimeout);
    }

    void bannerWithoutNoteOrItemsShowsImageAndTitle()
    {
        HomeWorld world({.mode = AppMode::kiosk, .banners = 2});
        QVERIFY(world.ready());
        HomeNew *home = homeWithBanners(world, 2);
        QVERIFY(home);
        BannerDetail *detail = openBannerDetail(world, home, 1);
        QVERIFY(detail);
        // bannerJson sends null for both the note and the items, so the page may hold the title as
        // its one text and no product card.
        QWidget *page = detail->pager()->pageWidget(1);
        QVERIFY(page);
        QVERIFY(page->findChildren<BannerProduct *>().isEmpty());
        QCOMPARE(pageTexts(page), QStringList{u"Banner 1"_s});
    }

    // Banners loaded again: a banner with a new note is redrawn in the open view, the carousel
    // keeps the pictures it shows, and a new banner adds a page to both.
    void reloadedBannersRedrawWhatChanged()
    {
        HomeWorld world({.mode = AppMode::kiosk, .banners = 2});
        QVERIFY(world.ready());
        HomeNew *home = homeWithBanners(world, 2);
        QVERIFY(home);
        BannerDetail *detail = openBannerDetail(world, home, 1);
        QVERIFY(detail);
        // QPointer turns null when its widget is deleted, which tells a page that was kept from
        // one that was rebuilt even if a new widget reused the old address.
        const QPointer<QWidget> carouselPage = home->carousel()->pageWidget(home->carousel()->page());
        const QPointer<QWidget> detailPage = detail->pager()->pageWidget(1);
        QVERIFY(carouselPage && detailPage);

        QJsonArray banners{bannerJson(world.office, 0), bannerJson(world.office, 1)};
        // toObject gives a copy, so the changed banner has to be written back into the array.
        // Banner 0 is sent again as it was.
        QJsonObject noted = banners.at(1).toObject();
        noted[u"note"_s] = u"Two for one"_s;
        banners[1] = noted;
        world.office.on("GET", u"banners"_s, kelmtest::FakeResponse::envelope(banners));
        // waitFor runs the event loop until the load has ended, so the checks below see the
        // screens after the new banners were applied.
        QVERIFY(QCoro::waitFor(world.provider->reqAppBanners()).status);
        // A note doesn't appear in the carousel, so its page widget must be the same object as
        // before; rebuilding it would fail here. The view does show the note, so its old page must
        // be gone.
        QCOMPARE(home->carousel()->pageWidget(home->carousel()->page()), carouselPage.data());
        QVERIFY(!detailPage);
        QWidget *page = detail->pager()->pageWidget(1);
        QVERIFY(page);
        QCOMPARE(pageTexts(page), (QStringList{u"Banner 1"_s, u"Two for one"_s}));

        banners.append(bannerJson(world.office, 2));
        world.office.on("GET", u"banners"_s, kelmtest::FakeResponse::envelope(banners));
        QVERIFY(QCoro::waitFor(world.provider->reqAppBanners()).status);
        // Both pagers and both rows of dots must grow from 2 to 3 while the view is open.
        QCOMPARE(home->carousel()->count(), 3);
        QCOMPARE(home->dots()->count(), 3);
        QCOMPARE(detail->pager()->count(), 3);
        QCOMPARE(detail->dots()->count(), 3);
    }

    void tableLink_data()
    {
        QTest::addColumn<QString>("scanned");
        QTest::addColumn<QString>("tableNo");  // empty: nothing opens
        const QString link = u"https://menu.example.test/m?qrData="_s + homeLinkBranch;
        // The digits 007 must come out as table "07" and 123 as "123": one leading zero goes, the
        // second stays.
        QTest::newRow("table 7") << link + u"007"_s << u"07"_s;
        QTest::newRow("table 123") << link + u"123"_s << u"123"_s;
        // Differs from the table 7 row in the host alone, so the refusal is due to the host. The
        // accepted one is the webMenuHost that HomeWorld configures.
        QTest::newRow("another host") << u"https://other.example.test/m?qrData="_s + homeLinkBranch + u"007"_s
                                      << QString();
    }
    void tableLink()
    {
        QFETCH(QString, scanned);
        QFETCH(QString, tableNo);
        HomeWorld world({.mode = AppMode::user});
        QVERIFY(world.ready());
        world.scanAnswers(scanned);
        HomeNew *home = world.openHome();
        // The tab is pushed detached, so the test waits until it is on top before it taps a tile.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), home, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(home->firstTile()));
        if (tableNo.isEmpty()) {
            // A refused link leaves a message on the home tab, and neither a page nor a table
            // number may remain from it. The wait is for the message, as that is the visible end
            // of the scan.
            QTRY_COMPARE_WITH_TIMEOUT(home->scanText(), Lang::get(u"invalid_QR_code"_s), kelmtest::peerTimeout);
            QCOMPARE(world.navigator->top(), home);
            QCOMPARE(currentTableNo(), QString());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.topMenu(), kelmtest::peerTimeout);
        QCOMPARE(world.topMenu()->branchId(), homeLinkBranch);
        QCOMPARE(currentTableNo(), tableNo);
        QCOMPARE(Utils::selectedOrderType(), OrderType::restaurant);
    }

    // A scanner closed without a code differs from one that read a wrong code: no message may
    // appear. Time is allowed to pass before the checks because there is no event to wait for.
    void closedScannerDoesNothing()
    {
        HomeWorld world({.mode = AppMode::user});
        QVERIFY(world.ready());
        world.scanAnswers(std::nullopt);
        HomeNew *home = world.openHome();
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), home, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(home->firstTile()));
        kelmtest::letTimerTicksPass(50ms, 4);
        QCOMPARE(world.navigator->top(), home);
        QCOMPARE(home->scanText(), QString());
    }

    void bannerProduct_data()
    {
        QTest::addColumn<double>("discounted");
        QTest::addColumn<double>("price");
        QTest::addColumn<QStringList>("prices");  // empty: no price line
        // The price line needs both amounts: 11200 and 14000 show as "11,200₮" and "14,000₮",
        // while a 0 in either place leaves out both texts, not just the one that is 0.
        QTest::newRow("both") << 11200.0 << 14000.0 << QStringList{u"11,200₮"_s, u"14,000₮"_s};
        QTest::newRow("no discounted price") << 0.0 << 14000.0 << QStringList();
        QTest::newRow("no price") << 11200.0 << 0.0 << QStringList();
    }
    void bannerProduct()
    {
        QFETCH(double, discounted);
        QFETCH(double, price);
        QFETCH(QStringList, prices);
        // The subtitle and picture are given empty, and the card must then create no widget for
        // them, so their getters return null.
        BannerProduct card(u"Buuz soup"_s, QString(), discounted, price, QString());
        QCOMPARE(card.titleText()->text(), u"BUUZ SOUP"_s);
        QVERIFY(!card.subTitleText());
        QVERIFY(!card.image());
        if (prices.isEmpty()) {
            QVERIFY(!card.discountedPriceText());
            QVERIFY(!card.priceText());
        } else {
            QCOMPARE(card.discountedPriceText()->text(), prices.at(0));
            QCOMPARE(card.priceText()->text(), prices.at(1));
        }
    }
};

KELM_TEST(TestHomeNew)
#include "tst_homeNew.moc"
