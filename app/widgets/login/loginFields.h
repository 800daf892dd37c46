#pragma once
// The fields the login screen's forms share: the phone number of eight digits.

#include <QWidget>

class MyTextField;

// The phone field: hint "phone_number", the eight-digit mask, a phone icon in front; with
// `clearButton` a button behind the text empties the field and focuses it.
MyTextField *makePhoneField(bool clearButton);
