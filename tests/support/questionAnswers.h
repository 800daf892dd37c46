#pragma once
// Answering the yes/no question a screen asks, as a user taps it: the dialog on top of the
// navigator, and its button titled by a translation key ("yes", "no", "login").

#include <QString>

class MyAlertDialog;
class Navigator;

namespace kelmtest {

// The question on top of the navigator, or null.
MyAlertDialog *topQuestion(const Navigator &navigator);
// Taps the button of the question on top whose title is `key`'s translation (in any letter
// case); false when there is no question or no such button.
bool answerQuestion(const Navigator &navigator, const QString &key);
// The same for a button whose title is `title` as it stands (a question's own words).
bool answerQuestionTitled(const Navigator &navigator, const QString &title);

}  // namespace kelmtest
