/*
 * Turns the state of a business into what the page may offer: entry keys from its branch count,
 * and two yes or no answers from its review status.
 */
#include "widgets/restaurant/restaurantEntries.h"

#include "models/master.h"

using namespace Qt::StringLiterals;

QStringList restaurantEntries(const Master &master)
{
    // Zero branches gives six keys led by create_branch; one or more gives eleven led by branches.
    const bool hasBranch = master.branchLength() > 0;
    QStringList keys{hasBranch ? u"branches"_s : u"create_branch"_s, u"manager_permission"_s, u"products"_s};
    if (hasBranch) {
        keys << u"device"_s << u"inventory"_s << u"loyalty"_s << u"create_qr_code"_s << u"menu_settings"_s;
    }
    keys << u"bank_settings"_s << u"vat_settings"_s << u"delete"_s;
    return keys;
}

bool canSendForReview(MasterStatus status)
{
    return status == MasterStatus::addForReview;
}

bool canCancelReview(MasterStatus status)
{
    // Disjoint from canSendForReview, so no status allows both.
    return status == MasterStatus::pending || status == MasterStatus::inReview
           || status == MasterStatus::rejected;
}
