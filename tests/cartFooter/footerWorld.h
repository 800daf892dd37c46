#pragma once
// The cart footer tests' world: a window with the root navigator, the real DataProvider and a
// fake back office serving one branch's menu, and the ordering screen pushed as a kiosk's (or
// another mode's) page with idle intervals short enough for a test.
//
//     FooterWorld world({.tick = 20ms});
//     MenuWidget *menu = world.openMenu();

#include "core/enums.h"
#include "models/product.h"
#include "support/screenFixture.h"

#include <QJsonObject>
#include <QVariant>

#include <chrono>
#include <memory>

class MenuWidget;
class MyAlertDialog;

namespace footerTest {

using namespace std::chrono_literals;

struct FooterSetup {
    AppMode mode = AppMode::kiosk;
    OrderType orderType = OrderType::restaurant;
    bool pickupBranch = false;
    bool signedIn = true;
    std::chrono::milliseconds tick = 20ms;
    std::chrono::milliseconds autoAnswer = 60s;  // out of reach unless a test wants it
    QSize window = QSize(1080, 1920);
};

// What the pushed screen closed with.
struct Closed {
    bool done = false;
    QVariant value;
};

class FooterWorld : public kelmtest::ScreenFixture {
public:
    explicit FooterWorld(const FooterSetup &setup = {});

    // Pushes the ordering screen and waits for its menu; null when it did not load.
    MenuWidget *openMenu();
    std::shared_ptr<Closed> closed() const { return m_closed; }
    // The menu's product (p1 plain, p2 with options, p3 plain).
    Product product(const QString &id) const;
    // The yes/no question on top, or null; taps its button of `key` ("yes", "no").
    MyAlertDialog *question() const;
    bool answer(const QString &key) const;

private:
    std::shared_ptr<Closed> m_closed = std::make_shared<Closed>();
};

}  // namespace footerTest
