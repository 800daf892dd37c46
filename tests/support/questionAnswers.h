#pragma once
// Answering what a screen asks, as a user does: the yes/no question on top of the navigator by
// its button titled by a translation key ("yes", "no", "login"), a number dialog by typing the
// number, the e-receipt choice by continuing it.

#include <QString>

class MyAlertDialog;
class Navigator;

namespace kelmtest {

// The question on top of the navigator, or null.
MyAlertDialog *topQuestion(const Navigator &navigator);
// Taps the button of the question on top whose title is `key`'s translation (in any letter
// case); false when there is no question or no such button.
bool answerQuestion(const Navigator &navigator, const QString &key);
// The same for a button whose title is `title` as it stands (a question's own words, an
// information dialog's "Болсон").
bool answerQuestionTitled(const Navigator &navigator, const QString &title);
// Types `number` on the keyboard into the number dialog on top and confirms it; an empty number
// dismisses the dialog. False when no number dialog is on top.
bool answerNumber(Navigator &navigator, const QString &number);
// Continues (or dismisses) the e-receipt choice on top; false when it is not on top.
bool answerReceipt(Navigator &navigator, bool accept);

}  // namespace kelmtest
