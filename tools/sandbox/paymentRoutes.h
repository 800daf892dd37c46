#pragma once
// The demo back office's payments: sales created from a cart, paid, cancelled, their table
// number and e-receipt changed, payments taken back. Every change of a sale is announced with
// "OnPaymentChanged" to that sale's payment group on the hub.

#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace kelmtest {
class FakeBackOffice;
class FakeHub;
}  // namespace kelmtest

namespace sandbox {

struct DemoWorld;

// Pays a sale from outside the routes: a card purchase that the terminal's service approved.
using PaymentRecorder = std::function<void(const QString &saleId, int paymentType, double amount)>;

// `customerPays`: a new kiosk sale is paid by QPay after this long, as a customer would.
PaymentRecorder installPaymentRoutes(kelmtest::FakeBackOffice &office, kelmtest::FakeHub &hub, DemoWorld &world,
                          QObject *context, std::optional<std::chrono::milliseconds> customerPays);

}  // namespace sandbox
