/*
 * Lists help topics under ids made from place and name. placed() pairs each topic with its
 * position, and idOf() joins the two.
 */
#include "components/lists/helpTopicsModel.h"

QHash<int, QByteArray> HelpTopicsModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {PagesRole, "pages"}};
}

QList<std::pair<int, Help>> HelpTopicsModel::placed(const QList<Help> &topics)
{
    QList<std::pair<int, Help>> list;
    for (int place = 0; place < topics.size(); ++place) {
        list.append({place, topics.at(place)});
    }
    return list;
}

QString HelpTopicsModel::idOf(const std::pair<int, Help> &topic) const
{
    // Topics of one name at places 0 and 2 stay distinct, while a topic that moves gets a new id
    // and counts as another row.
    return QString::number(topic.first) + u'\n' + topic.second.name;
}

QVariant HelpTopicsModel::value(const std::pair<int, Help> &topic, int role) const
{
    switch (role) {
    case Qt::DisplayRole: return topic.second.name;
    case PagesRole: return int(topic.second.items.size());
    default: return {};
    }
}
