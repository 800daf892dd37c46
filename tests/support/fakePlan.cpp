/*
 * Keeps sale plans in memory as JSON, one object for each branch and day, and answers the plan
 * routes from them. `install` registers handlers that work on the same `m_plans` the test-side
 * methods use, so a plan seeded by a test is served at once and a request's change can be read
 * back with `plan` or `row`. Menus come from the function given to `setMenuSource`; until one is
 * set, `create` fails and reading a day without a plan answers an error. Row updates carry no
 * branch or day, so they search all plans by row id.
 */
#include "support/fakePlan.h"

#include "support/fakeBackOffice.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// What a day without a plan answers: the branch's menu with nothing planned.
QJsonObject withoutProducts(QJsonObject menu)
{
    // `insert` replaces the value under an existing key, so the rest of the menu stays as it was.
    // The menu is taken by value, which leaves the caller's object alone.
    menu.insert(u"products"_s, QJsonArray());
    return menu;
}

}  // namespace

void FakePlan::setMenuSource(MenuSource source)
{
    m_menus = std::move(source);
}

// Joins both parts into one hash key, such as "b-1/2030-01-31". Every access to `m_plans` by
// branch and day must go through here, or the same day would end up under two keys.
QString FakePlan::key(const QString &branchId, QDate day)
{
    return branchId + u'/' + day.toString(Qt::ISODate);
}

// A time after the day is cut off before parsing: "2030-01-31T08:00:00" is read as "2030-01-31".
// Shorter or malformed text gives an invalid date, which the route handlers turn into an error
// answer.
QDate FakePlan::dayOf(const QString &date)
{
    return QDate::fromString(date.left(10), u"yyyy-MM-dd"_s);
}

bool FakePlan::create(const QString &branchId, QDate day)
{
    const QJsonObject menu = m_menus ? m_menus(branchId) : QJsonObject();
    // The menu is asked before the stored plans, so a branch without a menu fails here even when
    // `setPlan` has stored a plan for that day.
    if (menu.isEmpty()) {
        return false;
    }
    if (m_plans.contains(key(branchId, day))) {
        return true;
    }
    QJsonArray products;
    for (const QJsonValue value : menu[u"products"_s].toArray()) {
        QJsonObject product = value.toObject();
        // `m_nextId` runs on across all plans and is not reset when one is deleted. Two products
        // planned first get "pi-1" and "pi-2", and the next plan starts at "pi-3", so a created
        // row's id alone is enough for `changeRow` and `row` to find it.
        product.insert(u"planItemId"_s, u"pi-%1"_s.arg(m_nextId++));
        product.insert(u"saleQty"_s, defaultSaleQty);
        product.insert(u"soldQty"_s, 0);
        products.append(product);
    }
    // The plan is a copy: a later change in what the menu source answers does not reach plans
    // already made.
    QJsonObject plan = menu;
    plan.insert(u"products"_s, products);
    m_plans.insert(key(branchId, day), plan);
    return true;
}

// Replaces the day's plan if there is one and stores the object as given. Its products need their
// own "planItemId" values to be found by `row`, `setSold` or the item route.
void FakePlan::setPlan(const QString &branchId, QDate day, const QJsonObject &plan)
{
    m_plans.insert(key(branchId, day), plan);
}

std::optional<QJsonObject> FakePlan::plan(const QString &branchId, QDate day) const
{
    const auto found = m_plans.constFind(key(branchId, day));
    if (found == m_plans.cend()) {
        return std::nullopt;
    }
    return *found;
}

bool FakePlan::changeRow(const QString &planItemId, const std::function<void(QJsonObject &)> &change)
{
    for (QJsonObject &plan : m_plans) {
        QJsonArray products = plan[u"products"_s].toArray();
        for (qsizetype i = 0; i < products.size(); ++i) {
            QJsonObject product = products.at(i).toObject();
            if (product[u"planItemId"_s].toString() == planItemId) {
                // Qt's JSON arrays and objects hand out copies, so the changed product has to go
                // back into the array and the array back into the plan. Without both writes the
                // change would be lost.
                change(product);
                products.replace(i, product);
                plan.insert(u"products"_s, products);
                return true;
            }
        }
    }
    return false;
}

QJsonObject FakePlan::row(const QString &planItemId) const
{
    for (const QJsonObject &plan : m_plans) {
        for (const QJsonValue product : plan[u"products"_s].toArray()) {
            if (product[u"planItemId"_s].toString() == planItemId) {
                return product.toObject();
            }
        }
    }
    return {};
}

bool FakePlan::setSold(const QString &planItemId, qint64 soldQty)
{
    return changeRow(planItemId, [soldQty](QJsonObject &product) { product.insert(u"soldQty"_s, soldQty); });
}

void FakePlan::install(FakeBackOffice &office)
{
    // The branch and the day of a request; an error answer when either is missing.
    const auto target = [](const RecordedRequest &request) -> std::optional<std::pair<QString, QDate>> {
        // A missing query value and an unreadable one end the same way, as no target. The handlers
        // below capture this lambda by value because they run after `install` has returned.
        const QString branchId = request.queryValue(u"branchId"_s);
        const QDate day = dayOf(request.queryValue(u"date"_s));
        if (branchId.isEmpty() || !day.isValid()) {
            return std::nullopt;
        }
        return std::pair(branchId, day);
    };
    office.on("GET", u"branch/plan"_s, [this, target](const RecordedRequest &request) {
        const auto asked = target(request);
        if (!asked) {
            return FakeResponse::error(u"Огноо буруу байна"_s);
        }
        // The stored plan comes first, so a plan seeded with `setPlan` is served even for a branch
        // the menu source does not know.
        if (const std::optional<QJsonObject> stored = plan(asked->first, asked->second)) {
            return FakeResponse::envelope(*stored);
        }
        const QJsonObject menu = m_menus ? m_menus(asked->first) : QJsonObject();
        if (menu.isEmpty()) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        return FakeResponse::envelope(withoutProducts(menu));
    });
    office.on("GET", u"branch/plan/create"_s, [this, target](const RecordedRequest &request) {
        const auto asked = target(request);
        if (!asked) {
            return FakeResponse::error(u"Огноо буруу байна"_s);
        }
        if (!create(asked->first, asked->second)) {
            return FakeResponse::error(u"Салбар олдсонгүй"_s);
        }
        return FakeResponse::envelope();
    });
    office.on("DELETE", u"branch/plan"_s, [this, target](const RecordedRequest &request) {
        const auto asked = target(request);
        if (!asked) {
            return FakeResponse::error(u"Огноо буруу байна"_s);
        }
        if (!m_plans.remove(key(asked->first, asked->second))) {
            return FakeResponse::error(u"Төлөвлөгөө олдсонгүй"_s);
        }
        return FakeResponse::envelope();
    });
    office.on("PUT", u"branch/plan/item"_s, [this](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const QJsonValue saleQty = body[u"saleQty"_s];
        // Checked before the conversion because `toInteger` gives 0 for a missing value or for
        // text, and a body with "saleQty" as "20" would then plan the row at 0.
        if (!saleQty.isDouble()) {
            return FakeResponse::error(u"Тоо буруу байна"_s);
        }
        const qint64 quantity = saleQty.toInteger();
        const bool changed = changeRow(body[u"planItemId"_s].toString(), [quantity](QJsonObject &product) {
            product.insert(u"saleQty"_s, quantity);
        });
        return changed ? FakeResponse::envelope() : FakeResponse::error(u"Төлөвлөгөө олдсонгүй"_s);
    });
}

}  // namespace kelmtest
