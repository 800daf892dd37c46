#pragma once
// Branches' daily sale plans on the fake back office, kept as the back office keeps them: a
// plan is the branch's menu of that day whose products carry their plan row ("planItemId"),
// the planned quantity ("saleQty") and what was sold ("soldQty"). Reading a day without a plan
// answers the branch's menu with no products; creating copies the branch's menu into a plan
// (every product planned at `defaultSaleQty`, nothing sold; a day that has one keeps it),
// deleting drops it and a row's update sets its planned quantity. Tests seed it and read it
// back; the sandbox serves its demo plans through it.
//
//     FakePlan plans;
//     plans.setMenuSource([](const QString &branchId) { return menuJson(...); });
//     plans.install(office);
//     plans.create(u"b-1"_s, QDate::currentDate());
//
// Days are read from the "date" query value: its first ten characters, "yyyy-MM-dd".

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace kelmtest {

class FakeBackOffice;

class FakePlan {
public:
    using MenuSource = std::function<QJsonObject(const QString &branchId)>;
    static constexpr qint64 defaultSaleQty = 20;

    // Serves the plan routes on `office`; the store must outlive its routes.
    void install(FakeBackOffice &office);
    // The branch menu a plan is made from; an empty object: no such branch.
    void setMenuSource(MenuSource source);

    // Makes the day's plan from the branch's menu unless the day has one; false for an
    // unknown branch.
    bool create(const QString &branchId, QDate day);
    void setPlan(const QString &branchId, QDate day, const QJsonObject &plan);
    // The day's plan; none when the day has none.
    std::optional<QJsonObject> plan(const QString &branchId, QDate day) const;
    // The stored plan row with that id; an empty object when none has it.
    QJsonObject row(const QString &planItemId) const;
    // Sets what a row has sold; false when no row has that id.
    bool setSold(const QString &planItemId, qint64 soldQty);

    // The day of a "date" query value; invalid when it does not start with one.
    static QDate dayOf(const QString &date);

private:
    static QString key(const QString &branchId, QDate day);
    // Calls `change` on the stored row with that id; false when none has it.
    bool changeRow(const QString &planItemId, const std::function<void(QJsonObject &)> &change);

    MenuSource m_menus;
    QHash<QString, QJsonObject> m_plans;  // by branch id and day
    int m_nextId = 1;
};

}  // namespace kelmtest
