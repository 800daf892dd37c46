#pragma once
// The home tests' world: a window with the root navigator (instant transitions) and the real
// DataProvider over a fake back office that serves the banners, the published businesses and
// their branches. The scanner answers what the test gives it.
//
//     HomeWorld world({.mode = AppMode::kiosk, .banners = 3});
//     HomeNew *home = world.openHome();

#include "core/enums.h"
#include "support/screenFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSize>

#include <optional>

class HomeNew;
class MenuWidget;

namespace homeTest {

struct HomeSetup {
    AppMode mode = AppMode::user;
    int banners = 0;
    QSize window = QSize(600, 1000);  // portrait and tall: the carousel shows
};

// A banner as the back office sends it, its picture at the office.
QJsonObject bannerJson(const kelmtest::FakeBackOffice &office, int index);
// A published business.
QJsonObject publicMasterJson(const QString &id, const QString &name = QString());
// One page of the list.
QJsonObject publicPageJson(const QJsonArray &items, int totalItems, int currentPage);

class HomeWorld : public kelmtest::ScreenFixture {
public:
    explicit HomeWorld(const HomeSetup &setup = {});
    ~HomeWorld();

    // The home tab pushed as a page.
    HomeNew *openHome();
    // The scanner answers `text` from now on (none: closed without a code).
    void scanAnswers(std::optional<QString> text);
    // The ordering screen opened last, else null.
    MenuWidget *topMenu() const;
};

}  // namespace homeTest
