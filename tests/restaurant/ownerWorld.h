#pragma once
// The owner's world of the restaurant tests: the screen fixture's window over the owner store,
// which holds business "m-1" (the default one) with the given branches, also loaded into the
// window's DataProvider as the restaurant page loads them.

#include "models/branch.h"
#include "support/fakeOwnerOffice.h"
#include "support/screenFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSize>
#include <QString>

#include <memory>

namespace restauranttest {

// A branch of "m-1" as the back office keeps it, with floors of these numbers (floor n has the
// tables of its own twenty: 1 to 20, 21 to 40, ...) and ids "<id>-f<number>".
QJsonObject storedBranch(const QString &id, const QString &name, const QList<int> &floorNos = {1});

class OwnerWorld : public kelmtest::ScreenFixture {
public:
    explicit OwnerWorld(const QJsonArray &branches, QSize size = QSize(1080, 1400));

    // The branch as the DataProvider's default business holds it; null when it has none.
    std::shared_ptr<Branch> heldBranch(const QString &id) const;
    // The stored branch read back as the program reads it.
    Branch storedRecord(const QString &id) const;

    kelmtest::FakeOwnerOffice owners;
};

}  // namespace restauranttest
