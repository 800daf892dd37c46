#pragma once
// The manager's home as data: one entry per tile, in the page's order, with the rule that shows
// it and the group it sits in. The page turns the entries shown into rows of a keyed list, so a
// change (a switch, a group opened, new hours) redraws the rows it touched.

#include "core/enums.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// What the rules read: the device's mode, the view, the page's member and the branch's flags.
struct ManagerTileContext {
    AppMode mode = AppMode::manager;
    bool isBranchView = false;
    BranchMemberType memberType = BranchMemberType::none;
    bool isCalcBalance = false;
    bool isFoodPlan = false;
    bool isPickup = false;
    bool isDelivery = false;
};

struct ManagerTile {
    QString id;     // also the title's translation key, except for the literal titles
    QString group;  // the group's id; empty at the top
    bool (*shown)(const ManagerTileContext &);
};

namespace managerTiles {

inline const QString humanResources = QStringLiteral("human_resources");
inline const QString order = QStringLiteral("order");
inline const QString settings = QStringLiteral("settings");
inline const QString report = QStringLiteral("report");
inline const QString darkMode = QStringLiteral("dark_mode");
inline const QString unlink = QStringLiteral("unlink");
inline const QString footer = QStringLiteral("copyright");

// Every tile, groups before their tiles.
const QList<ManagerTile> &table();
bool isGroup(const QString &id);
// The ids of the tiles shown, in order: a group's tiles only when the group is shown.
QStringList shownIds(const ManagerTileContext &context);

}  // namespace managerTiles

// One tile as the page shows it, in the language of the moment.
struct ManagerTileEntry {
    QString id;
    QString title;
    QString trailing;             // hours, or the language code
    std::optional<bool> switchOn;  // a switch tile's value
    bool operator==(const ManagerTileEntry &) const = default;
};

// A row of the page: a tile, or a group with its tiles.
struct ManagerTileRow {
    ManagerTileEntry tile;
    bool expanded = false;  // groups
    QList<ManagerTileEntry> children;
    bool operator==(const ManagerTileRow &) const = default;
};
Q_DECLARE_METATYPE(ManagerTileRow)
