#pragma once
// Bank-card payments, apart from the screen: Golomt (type 16) and, on a kiosk, Khaan (type 24)
// terminals through the local service; on other devices type 24 runs in the card terminal's own
// application, whose approved sale is then recorded with the back office, even when the screen
// has closed meanwhile. Before a Khaan or terminal-app sale the terminal's last transaction is
// asked, so that a sale already charged is not charged again. The loading overlay shows with
// the tap and stays over every wait that follows (the check, the service coming up, the
// purchase). Results reach the user through the overlay and dialogs; the sale's new state comes
// through the payment hub.

#include "widgets/menu/payment/paymentHolders.h"

#include <QCoroTask>

// A card payment of `amount` of `sale` by payment type 16 or 24.
QCoro::Task<void> payByCard(PaymentHolders holders, int type, MemberSale sale, double amount);
