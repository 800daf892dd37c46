#pragma once
// The ordering tests' world: the whole application over a fake back office that serves one
// branch's menu, its device detail and the PIN check, so the ordering screen runs as a kiosk's
// root page or pushed over the user's home.
//
//     OrderingWorld world(AppMode::kiosk);
//     MenuWidget *menu = world.kioskMenu();

#include "support/screenFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

#include <memory>

class MenuWidget;

namespace orderingTest {

// A product as the back office sends it.
QJsonObject menuProduct(const QString &id, const QString &name, const QString &groupId,
                        const QString &categoryId, bool hasOptions = false);
// A menu of `groups` groups ("g1"…), two categories in the first ("c1", "c2"), and products;
// a group that `products` leaves empty gets one of its own (outside those categories).
QJsonObject menuJson(int groups, const QJsonArray &products, int groupModel = 2);

struct WorldSetup {
    AppMode mode = AppMode::kiosk;
    QJsonObject menu = menuJson(3, {});
    bool useSearch = false;
    bool memberHasPin = false;
    bool pickupOrder = false;
    int roles = 1;  // kiosk mode: kiosk first, then manager
};

class OrderingWorld {
public:
    explicit OrderingWorld(const WorldSetup &setup = {});

    // Kiosk mode: the shell's root page once its first menu load and the start-up have ended;
    // else null.
    MenuWidget *kioskMenu();
    // What a pushed screen closed with.
    struct Popped {
        bool done = false;
        QVariant value;
    };
    // The screen pushed over the user's home for `branchId`, once its load has ended.
    MenuWidget *push(const QString &branchId, std::shared_ptr<Popped> popped);
    // The answer the back office gives the PIN check from now on.
    void setPinAccepted(bool accepted);
    // The top route closed with `result` (a tap outside for a dialog when it is invalid).
    void closeTop(const QVariant &result = {});

    kelmtest::ScreenFixture fixture;
};

}  // namespace orderingTest
