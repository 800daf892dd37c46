#include "demoInventory.h"

#include "business.h"

#include <QJsonArray>
#include <QtDebug>

using namespace Qt::StringLiterals;

namespace sandbox {

void seedInventory(kelmtest::FakeInventoryService &service, const Business &business, const QString &ownerPhone)
{
    const QString master = service.addMaster(business.name, business.code);
    const QJsonArray branches = business.branches();
    QStringList registered;
    for (qsizetype i = 0; i < std::min<qsizetype>(branches.size(), 2); ++i) {
        const QJsonObject branch = branches.at(i).toObject();
        registered << service.addBranch(master, branch[u"name"_s].toString(), branch[u"code"_s].toString());
    }
    const QString admin = service.addEmployee(u"Батбаяр Ганбат"_s, ownerPhone, QString::fromUtf8(inventoryAdminPassword));
    service.employ(master, admin, PermissionType::admin);
    const QString writer = service.addEmployee(u"Сараа"_s, u"88001122"_s, QString::fromUtf8(inventoryStaffPassword));
    service.employ(master, writer, PermissionType::write);
    const QString reader = service.addEmployee(u"Тулга"_s, u"88001133"_s, QString::fromUtf8(inventoryStaffPassword));
    service.employ(master, reader, PermissionType::read);
    if (!registered.isEmpty()) {
        service.attach(registered.first(), writer);
        service.attach(registered.last(), reader);
    }
    qInfo().noquote() << "sandbox: inventory accounts" << ownerPhone << "(admin)," << "88001122 and 88001133;"
                      << "their passwords are in tools/sandbox/demoInventory.h";
}

void installIssueFromSales(kelmtest::FakeBackOffice &office, const kelmtest::FakeInventoryService &service)
{
    office.on("POST", u"invoice/products"_s, [&service](const kelmtest::RecordedRequest &request) {
        const QString second = QString::fromUtf8(request.header("X-Second-Api-Token"));
        if (!service.accepts(second)) {
            return kelmtest::FakeResponse::error(u"Агуулахын нэвтрэлт хүчингүй байна"_s);
        }
        if (request.queryValue(u"masterId"_s).isEmpty()) {
            return kelmtest::FakeResponse::error(u"Мастер олдсонгүй"_s);
        }
        return kelmtest::FakeResponse::envelope(QJsonValue(), true, u"Борлуулалтаар зарлага хийгдлээ"_s);
    });
}

}  // namespace sandbox
