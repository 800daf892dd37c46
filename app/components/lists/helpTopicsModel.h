#pragma once
// The help topics as a keyed list, for the help page: a topic is known by its place and name.

#include "components/lists/keyedListModel.h"
#include "models/help.h"

#include <utility>

class HelpTopicsModel : public KeyedListModel<std::pair<int, Help>> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the topic's name.
    enum Role { PagesRole = Qt::UserRole + 1 };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    // The topics with their places, for assign().
    static QList<std::pair<int, Help>> placed(const QList<Help> &topics);

protected:
    QString idOf(const std::pair<int, Help> &topic) const override;
    QVariant value(const std::pair<int, Help> &topic, int role) const override;
};
