#pragma once
// The sandbox back office: the fake back office (HTTPS) and the fake hub server on 127.0.0.1
// serving the demo business to one device role, plus a TCP listener that stands in for the
// public DNS resolver of the program's internet check, and for the chef the kitchen's label
// printer, which saves each label as a PNG beside the settings file (labels/). `settings` is what points the program
// at them. The map's tiles come from a tile host of its own, and the device's position from a
// recorded NMEA log beside the settings (the demo branch's street).

#include "demoRole.h"
#include "kitchenFeed.h"
#include "pairingFeed.h"
#include "paymentRoutes.h"
#include "demoWorld.h"

#include "support/fakeBackOffice.h"
#include "support/fakeHub.h"
#include "support/fakeInventoryService.h"
#include "support/fakeLabelPrinter.h"
#include "support/fakeTileServer.h"

#include <QJsonObject>
#include <QObject>
#include <QTcpServer>

#include <memory>

namespace sandbox {

class Sandbox : public QObject {
    Q_OBJECT
public:
    explicit Sandbox(DemoRole role, QObject *parent = nullptr);
    ~Sandbox() override;

    // Listens on ephemeral ports of 127.0.0.1; false (with a warning) when it cannot.
    bool start();

    // The program's settings file for this sandbox; `caFile` is the PEM file of the
    // sandbox's certificate as the program will find it.
    QJsonObject settings(const QString &caFile) const;
    // Settings of the other peers (the local service), written with the sandbox's own.
    void addSettings(const QJsonObject &more);
    // Writes the settings to `path` and the certificate beside it as "sandbox-ca.pem". The
    // chef's sandbox keeps its labels and today's sales in the same folder, the device's.
    bool writeSettings(const QString &path, QString *error) const;

    // The next request that carries a token the sandbox issued is answered 401, and that token
    // is accepted no more: the program has to sign in again, as after a real expiry.
    void expireTokenOnce();
    // A card purchase the local service approved: the bank records it on the sale.
    void recordCardPayment(const QString &saleId, int paymentType, double amount);

    DemoWorld &world();
    kelmtest::FakeBackOffice &backOffice();
    kelmtest::FakeHub &hub();
    kelmtest::FakeInventoryService &inventoryService() { return inventory; }
    // The chef role's order feed; none for the other roles.
    KitchenFeed *kitchenFeed() { return m_kitchenFeed.get(); }

private:
    DemoRole role;
    kelmtest::FakeBackOffice office;
    // The inventory service, on a port of its own with the same certificate.
    kelmtest::FakeInventoryService inventory;
    std::unique_ptr<kelmtest::FakeHub> hubServer;
    QTcpServer resolver;
    std::unique_ptr<kelmtest::FakeLabelPrinter> labelPrinter;
    kelmtest::FakeTileServer tileServer;
    std::unique_ptr<DemoWorld> demo;
    std::unique_ptr<KitchenFeed> m_kitchenFeed;
    std::unique_ptr<PairingFeed> m_pairingFeed;
    bool m_expireNextToken = false;
    SalePayer m_payment;
    QJsonObject m_moreSettings;

    std::optional<kelmtest::FakeResponse> expireToken(const kelmtest::RecordedRequest &request);
};

}  // namespace sandbox
