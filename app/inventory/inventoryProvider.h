#pragma once
// The inventory module's app-wide state: the business the user works in on the inventory
// service, its branches and the chosen branch. One per window, beside the other holders.
// Leaving the module or signing out of the application clears the business and the service's
// tokens.

#include "core/currentInstance.h"
#include "inventory/models/iMaster.h"

#include <QList>
#include <QObject>

#include <optional>

class InventoryProvider : public QObject, public CurrentInstance<InventoryProvider> {
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<IMaster> &master() const { return m_master; }
    const QList<IBranch> &branches() const { return m_branches; }
    const std::optional<IBranch> &branch() const { return m_branch; }

    // None only says no business is known: the sign-in stays (a failed load must not sign out).
    void setMaster(const std::optional<IMaster> &master);
    // The member signed out of the application: no business and no tokens.
    void signOut();
    // The chosen branch stays chosen only when the list holds it (by id); else the first.
    void setIBranches(const QList<IBranch> &branches);
    // Chooses the first branch when none is chosen.
    void setDefaultBranch();
    void setBranch(const IBranch &branch);
    // Leaving the module: no business, no branches, no tokens.
    void reset();

Q_SIGNALS:
    void masterChanged();
    void branchesChanged();
    void branchChanged();
    void changed();

private:
    void chooseBranch(const std::optional<IBranch> &branch);

    std::optional<IMaster> m_master;
    QList<IBranch> m_branches;
    std::optional<IBranch> m_branch;
};
