#pragma once
// The gallery's page of the payment flows' own dialogs: wallet QR codes and the gift-card keypad.

class QWidget;

QWidget *paymentDialogsPage();
