#pragma once
// The demo business: "Хангай ресторан" with a dine-in branch and a pickup branch, in the back
// office's wire form (business, branches, the menu's look).

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace sandbox {

struct Business {
    QString id;
    QString code;
    QString name;
    QString defaultColor;
    QString backgroundColor;
    QString textColor;
    QString groupIconColor;
    QJsonObject dineIn;  // a branch that takes orders at the table
    QJsonObject pickup;  // a branch that only hands orders over the counter

    static Business demo();

    QJsonArray branches() const;
    // The branch with that id; an empty object when there is none.
    QJsonObject branch(const QString &id) const;
    // The business as "masters" lists it, with its branches.
    QJsonObject master() const;
    // The look of a branch's menu.
    QJsonObject menuStyle(const QJsonObject &branch) const;

private:
    QJsonObject look() const;
};

}  // namespace sandbox
