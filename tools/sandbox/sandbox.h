#pragma once
// The sandbox back office: the fake back office (HTTPS) and the fake hub server on 127.0.0.1
// serving the demo restaurant to its devices, one device per role, all sharing its sales,
// catalogue and reports; plus a TCP listener that stands in for the public DNS resolver of the
// program's internet check, and with a chef the kitchen's label printer, which saves each label
// as a PNG beside the chef's settings file (labels/). Each device's settings point the program
// at them. The map's tiles come from a tile host of its own, and the device's position from a
// recorded NMEA log beside the settings (the demo branch's street).

#include "demoRole.h"
#include "kitchenFeed.h"
#include "pairingFeed.h"
#include "paymentRoutes.h"
#include "salesKeeper.h"
#include "demoWorld.h"

#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/fakeInventoryService.h"
#include "support/fakeLabelPrinter.h"
#include "support/fakeTileServer.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTcpServer>

#include <map>
#include <memory>

namespace sandbox {

class Sandbox : public QObject {
    Q_OBJECT
public:
    // A restaurant of one device.
    explicit Sandbox(DemoRole role, QObject *parent = nullptr);
    // A restaurant of one device per role (each role once), the first one's answering for a
    // device the sandbox does not know.
    explicit Sandbox(const QList<DemoRole> &roles, QObject *parent = nullptr);
    ~Sandbox() override;

    // Listens on ephemeral ports of 127.0.0.1; false (with a warning) when it cannot.
    bool start();

    QList<DemoRole> roles() const;
    // The program's settings file for a role's device (the first one's when none is named);
    // `caFile` is the PEM file of the sandbox's certificate as the program will find it.
    QJsonObject settings(const QString &caFile) const;
    QJsonObject settings(DemoRole role, const QString &caFile) const;
    // Settings of the other peers, written with the sandbox's own: for every device, or for
    // one role's (its own local service).
    void addSettings(const QJsonObject &more);
    void addSettings(DemoRole role, const QJsonObject &more);
    // Writes a device's settings to `path` (the first device's when no role is named) and the
    // certificate beside it as "sandbox-ca.pem". Each device's folder keeps a copy of the sales
    // ("sandbox-sales.json"); the chef's also keeps its labels.
    bool writeSettings(const QString &path, QString *error) const;
    bool writeSettings(DemoRole role, const QString &path, QString *error) const;

    // The next request that carries a token the sandbox issued is answered 401, and that token
    // is accepted no more: the program has to sign in again, as after a real expiry.
    void expireTokenOnce();
    // A card purchase the local service approved: the bank records it on the sale.
    void recordCardPayment(const QString &saleId, int paymentType, double amount);

    DemoWorld &world();
    kelmtest::FakeBackOffice &backOffice();
    kelmtest::FakeHub &hub();
    kelmtest::FakeInventoryService &inventoryService() { return inventory; }
    // The kitchen's order feed.
    KitchenFeed *kitchenFeed() { return m_kitchenFeed.get(); }

private:
    QList<DemoRole> m_roles;
    kelmtest::FakeBackOffice office;
    // The inventory service, on a port of its own with the same certificate.
    kelmtest::FakeInventoryService inventory;
    std::unique_ptr<kelmtest::FakeHub> hubServer;
    QTcpServer resolver;
    std::unique_ptr<kelmtest::FakeLabelPrinter> labelPrinter;
    kelmtest::FakeTileServer tileServer;
    std::unique_ptr<DemoWorld> demo;
    std::unique_ptr<SalesKeeper> m_salesKeeper;
    std::unique_ptr<KitchenFeed> m_kitchenFeed;
    std::unique_ptr<PairingFeed> m_pairingFeed;
    bool m_expireNextToken = false;
    SalePayer m_payment;
    QJsonObject m_moreSettings;
    std::map<DemoRole, QJsonObject> m_deviceSettings;

    std::optional<kelmtest::FakeResponse> expireToken(const kelmtest::RecordedRequest &request);
    void pairRunningDevice(const kelmtest::RecordedRequest &request);
};

}  // namespace sandbox
