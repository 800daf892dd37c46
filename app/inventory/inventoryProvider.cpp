#include "inventory/inventoryProvider.h"

#include "core/creatingRoutes.h"
#include "inventory/inventoryLogin.h"

#include <algorithm>

void InventoryProvider::setMaster(const std::optional<IMaster> &master)
{
    m_master = master;
    Q_EMIT masterChanged();
    Q_EMIT changed();
}

void InventoryProvider::signOut()
{
    InventoryLogin::clearTokens();
    // The next person's creates are not held back by this one's lost ones.
    creatingRoutes::forgetUncertain(RequestApi::inventory);
    setMaster(std::nullopt);
}

void InventoryProvider::setIBranches(const QList<IBranch> &branches)
{
    m_branches = branches;
    Q_EMIT branchesChanged();
    // A branch of another business (or a deleted one) must not stay chosen: stock would be
    // written to it under the new business.
    const auto same = std::find_if(m_branches.cbegin(), m_branches.cend(), [this](const IBranch &branch) {
        return m_branch && branch.id() == m_branch->id();
    });
    if (same != m_branches.cend()) {
        chooseBranch(*same);
    } else {
        chooseBranch(m_branches.isEmpty() ? std::nullopt : std::optional(m_branches.first()));
    }
    Q_EMIT changed();
}

void InventoryProvider::setDefaultBranch()
{
    if (!m_branches.isEmpty() && !m_branch) {
        chooseBranch(m_branches.first());
        Q_EMIT changed();
    }
}

void InventoryProvider::setBranch(const IBranch &branch)
{
    chooseBranch(branch);
    Q_EMIT changed();
}

void InventoryProvider::reset()
{
    InventoryLogin::clearTokens();
    m_master.reset();
    m_branches.clear();
    Q_EMIT masterChanged();
    Q_EMIT branchesChanged();
    Q_EMIT changed();
}

void InventoryProvider::chooseBranch(const std::optional<IBranch> &branch)
{
    if (branch == m_branch) {
        return;
    }
    m_branch = branch;
    Q_EMIT branchChanged();
}
