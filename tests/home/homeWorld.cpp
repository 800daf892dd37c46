/*
 * Sets up the window, app mode and fake back office that the home tab's tests run against, and
 * builds the JSON the office answers with. The constructor registers the banner list and one
 * picture per banner before it opens the window, so a page pushed later finds its answers in
 * place. Tests then push the home tab with openHome and, where a scan matters, set the scanner's
 * answer first. The destructor clears the scan opener and sets the carousel interval again, as
 * both are set through calls that take no screen.
 */
#include "homeWorld.h"

#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "models/memberSale.h"
#include "providers/deviceHub.h"
#include "support/screenFixture.h"
#include "widgets/common/scanDevice.h"
#include "widgets/home/homeNew.h"
#include "widgets/menu/menuWidget.h"

#include <QBuffer>
#include <QImage>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace homeTest {

namespace {

QByteArray homePictureBytes()
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x70, 0xE0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

QJsonObject bannerJson(const kelmtest::FakeBackOffice &office, int index)
{
    return {{u"title"_s, u"Banner %1"_s.arg(index)},
            {u"note"_s, QJsonValue::Null},
            {u"imgUrl"_s, office.url(u"img/banner%1.png"_s.arg(index)).toString()},
            {u"items"_s, QJsonValue::Null}};
}

QJsonObject publicMasterJson(const QString &id, const QString &name)
{
    return {{u"id"_s, id},
            {u"name"_s, name.isEmpty() ? u"Business "_s + id : name},
            {u"hint"_s, u"Coffee"_s},
            {u"logoUrl"_s, QJsonValue::Null},
            {u"openHour"_s, u"09:00:00"_s},
            {u"closeHour"_s, u"22:00:00"_s}};
}

// The page size is fixed at 20 and the page count rounds up: 45 items give (45 + 19) / 20 = 3
// pages, 20 give 1 and 0 give 0.
QJsonObject publicPageJson(const QJsonArray &items, int totalItems, int currentPage)
{
    return {{u"paging"_s,
             QJsonObject{{u"totalItems"_s, totalItems},
                         {u"pageSize"_s, 20},
                         {u"currentPage"_s, currentPage},
                         {u"totalPages"_s, (totalItems + 19) / 20}}},
            {u"items"_s, items}};
}

HomeWorld::HomeWorld(const HomeSetup &setup)
{
    configure([](Config &config) { config.webMenuHost = u"https://menu.example.test"_s; });
    Utils::setAppMode(setup.mode);
    QJsonArray banners;
    for (int i = 0; i < setup.banners; ++i) {
        banners.append(bannerJson(office, i));
    }
    office.on("GET", u"banners"_s, FakeResponse::envelope(banners));
    const QByteArray picture = homePictureBytes();
    for (int i = 0; i < setup.banners; ++i) {
        office.on("GET", u"img/banner%1.png"_s.arg(i), FakeResponse::raw(200, picture, "image/png"));
    }
    openWindow(setup.window);
}

HomeWorld::~HomeWorld()
{
    setScanDeviceOpener({});
    HomeNew::setCarouselInterval(std::chrono::seconds(5));
}

HomeNew *HomeWorld::openHome()
{
    // The push runs detached, so the page may not be on top yet when the pointer comes back; tests
    // that tap at once wait for the navigator's top first.
    auto *home = new HomeNew(*provider, DeviceHub::current());
    detached(navigator->push(home), window.get());
    return home;
}

namespace {

QCoro::Task<std::optional<QString>> answerScan(std::optional<QString> text)
{
    co_return text;
}

}  // namespace

void HomeWorld::scanAnswers(std::optional<QString> text)
{
    // The lambda holds its own copy of the text, so repeated scans get the same answer after the
    // caller's value is gone.
    setScanDeviceOpener([text] { return answerScan(text); });
}

MenuWidget *HomeWorld::topMenu() const
{
    // The test office serves no menu: its failure may show over the screen.
    const QList<MenuWidget *> menus = window->findChildren<MenuWidget *>();
    return menus.isEmpty() ? nullptr : menus.last();
}

}  // namespace homeTest
