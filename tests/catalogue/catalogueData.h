#pragma once
// Shared by the catalogue tests: a product object as the back office sends it (every required
// key, for the tests to vary), a branch menu (data/branchMenu.json) and a scope that sets the
// app mode and order kind.

#include "core/enums.h"
#include "core/utils.h"
#include "support/testPaths.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace catalogueTest {

inline QJsonObject productJson(const QString &id = QStringLiteral("p-1"))
{
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("code"), QStringLiteral("C-") + id},
        {QStringLiteral("name"), QStringLiteral("Цуйван")},
        {QStringLiteral("subTitle"), QStringLiteral("")},
        {QStringLiteral("price"), 15000.0},
        {QStringLiteral("note"), QStringLiteral("")},
        {QStringLiteral("isActive"), true},
        {QStringLiteral("packageQty"), 0},
        {QStringLiteral("packageInQty"), 0},
        {QStringLiteral("model"), 0},
        {QStringLiteral("calories"), 420},
        {QStringLiteral("portion"), QStringLiteral("1")},
    };
}

// Six products in four groups: hidden ones, one not for pickup, one in a PIN group, one group
// and two categories with hidden products only, options, and two containers.
inline QJsonObject branchMenu()
{
    QFile file(kelmtest::paths::source(QStringLiteral("tests/catalogue/data/branchMenu.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("the menu fixture is missing");
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The object with one key changed; an undefined value removes the key.
inline QJsonObject with(QJsonObject json, const QString &key, const QJsonValue &value)
{
    if (value.isUndefined()) {
        json.remove(key);
    } else {
        json.insert(key, value);
    }
    return json;
}

// The records' ids, comma-separated, in order.
template <typename T>
QString ids(const QList<T> &records)
{
    QStringList parts;
    for (const T &record : records) {
        parts.append(record.id);
    }
    return parts.join(u',');
}

// Products, menus and styles read differently by app mode and order kind.
class ModeScope {
public:
    explicit ModeScope(AppMode mode, OrderType order = OrderType::none)
    {
        Utils::setAppMode(mode);
        Utils::setOrderType(order);
    }
    ~ModeScope()
    {
        Utils::setAppMode(savedMode);
        Utils::setOrderType(savedOrder);
    }
    ModeScope(const ModeScope &) = delete;
    ModeScope &operator=(const ModeScope &) = delete;

private:
    AppMode savedMode = Utils::appMode();
    OrderType savedOrder = Utils::orderType();
};

}  // namespace catalogueTest
