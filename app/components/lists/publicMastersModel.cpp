/*
 * Maps a business's fields to the named roles a view reads, giving an empty string where the name,
 * hint or logo is not set.
 */
#include "components/lists/publicMastersModel.h"

QHash<int, QByteArray> PublicMastersModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {HintRole, "hint"}, {LogoUrlRole, "logoUrl"}, {TimesRole, "times"}};
}

QVariant PublicMastersModel::value(const MasterPublic &master, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return master.name.value_or(QString());
    case HintRole: return master.hint.value_or(QString());
    case LogoUrlRole: return master.logoUrl.value_or(QString());
    case TimesRole: return master.times();
    default: return {};
    }
}
