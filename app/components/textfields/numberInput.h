#pragma once
// In-page number fields of the kit: the field re-renders its number at every keystroke
// (core/numberField) and shows the rule's message under it while it holds a text the rule
// refuses, or after a refused key, until a text is taken.
//
// What a field shows is what its form saves, however the text got there (typed, pasted, set by
// the program or by a screen reader): the form follows the field's text (followNumber), and its
// save asks every number field and sends nothing while one refuses (numbersTaken). A figure the
// back office sent shows and saves as it came, however the form is touched (showStored, or a
// rule holding it): a field refuses only what is typed beyond its rule.

#include "core/numberField.h"
#include "core/typedNumber.h"

#include <QList>

#include <functional>
#include <optional>

class MyTextField;
class QLineEdit;
class QObject;

// Puts the validator of `rule` on `field`; the field owns it.
NumberFieldValidator *makeNumberField(MyTextField *field, typedNumber::Rule rule, bool keepsZero = false);

// Puts a figure the back office sent (none: no figure) into `field`, whose validator
// makeNumberField put there: shown with every decimal it has and taken as it came whatever the
// field's rule (typedNumber::Rule::held); a text typed over it goes by the rule.
void showStored(MyTextField *field, std::optional<double> figure);

// The number validator on `field` (put there by makeNumberField or as its input formatter), or
// null.
const NumberFieldValidator *numberReader(const QLineEdit *field);

// `onValue` gets the value of each text `field` comes to hold that its rule takes (none for an
// empty text), whichever way the text came. A refused text leaves the form's value as it was:
// the form's save refuses while the field shows it. The field has its number validator already.
void followNumber(MyTextField *field, std::function<void(std::optional<double>)> onValue);
// The same for a form that hears each text of its field itself (a text tile's change).
std::function<void(const QString &)> numberFollower(const NumberFieldValidator *reader,
                                                    std::function<void(std::optional<double>)> onValue);

// Hands `say` each edit `reader` refuses while a field it reads is being typed into (a form
// that says it along its bottom); a text the program puts in, or a refused text left behind as
// its field loses the focus, says nothing.
void sayRefusedKeys(const NumberFieldValidator *reader, QObject *context, std::function<void(const QString &)> say);

// How a form says a field's refusal.
using RefusalSay = std::function<void(MyTextField *field, const QString &message)>;
// Under the field, in red (an empty message takes it back); a sheet grows so that its button
// stays in sight.
void showRefusal(MyTextField *field, const QString &message);
// The kit's way at a save: under the field, and along the bottom of the window as well while
// the field is out of sight (a folded card, a part of the form that is hidden).
void sayRefusal(MyTextField *field, const QString &message);

// A form's save asks its number fields: each that shows a refusal (a text its rule refuses, or
// the message of a refused edit still under it) says why through `say`, and the form sends
// nothing while one does (false).
bool numbersTaken(const QList<MyTextField *> &fields, const RefusalSay &say = sayRefusal);
