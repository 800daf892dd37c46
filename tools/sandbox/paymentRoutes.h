#pragma once
// The demo back office's payments: sales created from a cart, a table's next rounds added,
// paid (by hand, or by a card terminal's record), cancelled, their table number and e-receipt
// changed, payments taken back. Every change of a sale is announced with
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

// Pays `amount` (none: what is left) of an open sale by a payment type and announces it;
// false when the sale is unknown or not open.
using SalePayer = std::function<bool(const QString &saleId, int paymentType, std::optional<double> amount)>;

// `customerPays`: a new kiosk sale is paid by QPay after this long, as a customer would.
// `kitchenChanged` is called when an order reaches the kitchen (paid, or a table order taken)
// or leaves it (cancelled).
SalePayer installPaymentRoutes(kelmtest::FakeBackOffice &office, kelmtest::FakeHub &hub, DemoWorld &world,
                               QObject *context, std::optional<std::chrono::milliseconds> customerPays,
                               std::function<void()> kitchenChanged);

// The wallet apps' invoices (a demo QR text each; the customer "scans" it and the invoice is
// paid `scanDelay` later), the member's wallet balance and the gift card "A1B2C3".
void installWalletRoutes(kelmtest::FakeBackOffice &office, QObject *context, SalePayer pay,
                         std::chrono::milliseconds scanDelay);

}  // namespace sandbox
