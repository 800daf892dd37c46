#pragma once
// Until the ordering screen can fill a cart and open the payment screen, the stand-in menu
// page offers a "pay" button that puts two products in the cart and opens it.

class QWidget;

QWidget *paymentDemoButton();
