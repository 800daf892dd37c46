#include "support/questionAnswers.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/tap.h"

namespace kelmtest {

MyAlertDialog *topQuestion(const Navigator &navigator)
{
    return qobject_cast<MyAlertDialog *>(navigator.top());
}

bool answerQuestion(const Navigator &navigator, const QString &key)
{
    return answerQuestionTitled(navigator, Lang::get(key));
}

bool answerQuestionTitled(const Navigator &navigator, const QString &title)
{
    MyAlertDialog *dialog = topQuestion(navigator);
    if (!dialog) {
        return false;
    }
    for (DialogButton *button : dialog->findChildren<DialogButton *>()) {
        if (button->text().compare(title, Qt::CaseInsensitive) == 0) {
            return tap(button);
        }
    }
    return false;
}

}  // namespace kelmtest
