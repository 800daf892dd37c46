#pragma once
// The screen world with the fake inventory service beside the office, the inventory base
// pointing at it, and one business with a branch and an administrator who can sign in.

#include "support/fakeInventoryService.h"
#include "support/screenFixture.h"

#include <QString>

class DefaultTileGrouped;
class InventoryCardsView;

namespace kelmtest {

// Opens a card by a tap on its caption and answers the card shown open: the view makes an opened
// card anew once its record says so, and a tap meant for the card before that is lost.
DefaultTileGrouped *openCard(InventoryCardsView *view, const QString &id);

struct InventoryWorld {
    static constexpr auto phone = "99112233";
    static constexpr auto password = "Secret#12";
    static constexpr auto code = "M-100";

    // Starts the service and points the settings at it; false when it cannot.
    bool start(ScreenFixture &world);
    // Back to the seeded store with nobody signed in and no renewal refused.
    void reseed();
    // Signs the administrator in (the program's tokens become a valid pair).
    bool signIn();

    std::unique_ptr<FakeInventoryService> service;
    QString masterId;
    QString branchId;
    QString adminId;

private:
    TestCertificate m_certificate;
    ScreenFixture *m_world = nullptr;
};

}  // namespace kelmtest
