#pragma once
// The payment screen's world for tests: a shown window with the root navigator, the data
// provider and the payment hub made current, a fake back office with its hub and a fake local
// receipt service, all on loopback. Sales are the back office's answers (saleSamples), kept in
// `sales` by id and served by "member/sale/get".

#include "core/enums.h"
#include "support/screenFixture.h"

#include <QHash>
#include <QJsonObject>
#include <QWidget>

#include <memory>

// Answers of the fake peers as test data.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

class DeviceHub;
class PaymentHub;

namespace paymentTest {

// Order statuses as the back office numbers them.
inline constexpr int underPayment = 4;
inline constexpr int paid = 5;

// A sale as the back office sends it, unpaid with one cash payment, one line and one method.
QJsonObject saleJson(const QString &id, int orderStatus);
// A payment of `type` at `date` ("" for none).
QJsonObject paymentJson(const QString &id, int type, const QString &date, double price = 500.0);

// A device role's kiosk settings: its receipt printer and card terminal.
struct KioskSettings {
    QString printerName = {};
    bool isNoVat = false;
    QString terminalId = {};
    QString devport = {};
};
QJsonObject kioskJson(const KioskSettings &settings);

class PaymentWorld : public kelmtest::ScreenFixture {
public:
    PaymentWorld();
    ~PaymentWorld();

    // Serves `sale` and makes it the provider's current sale.
    void useSale(const QJsonObject &sale);
    // Sends "OnPaymentChanged" to the group of the sale.
    void notifyPaymentChanged(const QString &saleId);
    int saleFetches() const;
    // Runs as this device's role of `type` (its app mode too), signed in as "kiosk1" with
    // password "secret", with these kiosk settings; the roles come through a device hub.
    void useDeviceRole(BranchMemberType type, const QJsonObject &kiosk);

    QHash<QString, QJsonObject> sales;
    PaymentHub *hub = nullptr;

private:
    std::unique_ptr<DeviceHub> m_deviceHub;
};

}  // namespace paymentTest
