#pragma once
// In-page number fields of the kit: the field re-renders its number at every keystroke
// (core/numberField) and an edit its rule refuses shows the rule's message under the field until
// the next edit that is taken.

#include "core/numberField.h"
#include "core/typedNumber.h"

class MyTextField;

// Puts the validator of `rule` on `field`; the field owns it.
NumberFieldValidator *makeNumberField(MyTextField *field, typedNumber::Rule rule, bool keepsZero = false);
// Shows the refusals of a validator already on `field`.
void showRefusals(MyTextField *field, const NumberFieldValidator *validator);
