#pragma once
// The published businesses as a keyed list, for the business list: a new page appends its new
// rows, a new search replaces them, and the same list again changes nothing.

#include "components/lists/keyedListModel.h"
#include "models/masterPublic.h"

class PublicMastersModel : public KeyedListModel<MasterPublic> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the business's name.
    enum Role {
        HintRole = Qt::UserRole + 1,
        LogoUrlRole,
        TimesRole,  // open or closed now, with the hours
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const MasterPublic &master) const override { return master.id.value_or(QString()); }
    QVariant value(const MasterPublic &master, int role) const override;
};
