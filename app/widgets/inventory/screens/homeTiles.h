#pragma once
// The inventory home's menu as data: each tile, who sees it and whether it needs a branch.

#include <QChar>
#include <QList>
#include <QString>

struct HomeTile {
    QString id;
    QString title;
    QChar icon;
    bool destructive = false;  // drawn in red (the log-out)
    bool operator==(const HomeTile &) const = default;
};

namespace homeTiles {

inline const QString branches = QStringLiteral("branches");
inline const QString employees = QStringLiteral("employees");
inline const QString issueFromSales = QStringLiteral("issueFromSales");
inline const QString password = QStringLiteral("password");
inline const QString logout = QStringLiteral("logout");

// The tiles shown, in order: the branches and employees only to an administrator of a
// business whose main id is known.
QList<HomeTile> shown(bool adminTiles);
// The log-out alone (the error view).
QList<HomeTile> logoutOnly();
// The tiles that open nothing until a branch exists.
bool needsBranch(const QString &id);

}  // namespace homeTiles
