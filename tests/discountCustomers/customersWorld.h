#pragma once
// The customer tests' world: the loyalty tests' owner world with the staff store of the fake
// back office beside it, which keeps business "m-1"'s employee-discount customers and refuses
// their changes while the caller is not the owner.

#include "loyaltyWorld.h"

#include "components/tiles/tileTrailingText.h"
#include "support/fakeStaffOffice.h"

#include <QJsonObject>
#include <QString>

namespace customerstest {

inline QJsonObject customerJson(const QString &id, const QString &firstName, const QString &lastName,
                                const QString &phone, int percent)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("masterId"), QStringLiteral("m-1")},
            {QStringLiteral("branchId"), QJsonValue::Null},
            {QStringLiteral("positionId"), QJsonValue::Null},
            {QStringLiteral("discountPercent"), percent},
            {QStringLiteral("firstName"), firstName},
            {QStringLiteral("lastName"), lastName},
            {QStringLiteral("phone"), phone},
            {QStringLiteral("regNo"), QString()},
            {QStringLiteral("hasCustomer"), true}};
}

class CustomersWorld : public loyaltytest::LoyaltyWorld {
public:
    CustomersWorld()
    {
        staff.setCaller([this](const kelmtest::RecordedRequest &) { return std::optional(owner); });
        staff.install(office);
    }

    void addCustomer(const QJsonObject &customer) { staff.addEmployee(customer, {}); }
    // The value a row of the editor on top shows; "<none>" when there is no such row.
    static QString rowValue(QWidget *editor, const QString &row)
    {
        auto *text = editor->findChild<TileTrailingText *>(row + QStringLiteral("-value"));
        return text ? text->text() : QStringLiteral("<none>");
    }

    kelmtest::FakeStaffOffice staff;
    bool owner = true;  // whether the caller owns the business
};

}  // namespace customerstest
