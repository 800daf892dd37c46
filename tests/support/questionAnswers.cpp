/*
 * Operates the dialog on top of the navigator through its buttons and the keyboard. Each answer
 * first casts the top widget to the dialog it expects and returns false when something else is
 * there, so a caller can tell that the question is not up. answerQuestion translates its key and
 * goes on through answerQuestionTitled.
 */
#include "support/questionAnswers.h"

#include "components/dialogs/myAlertDialog.h"
#include "components/ebarimt/ebarimtContent.h"
#include "components/numberKeys/numberEntryDialog.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/tap.h"

#include <QAbstractButton>
#include <QTest>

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
    // A question's buttons, or an information dialog's one.
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->text().compare(title, Qt::CaseInsensitive) == 0) {
            // The first button with a matching title decides; the result is whether the tap
            // succeeded.
            return tap(button);
        }
    }
    return false;
}

bool answerNumber(Navigator &navigator, const QString &number)
{
    auto *dialog = qobject_cast<NumberEntryDialog *>(navigator.top());
    if (!dialog) {
        return false;
    }
    if (number.isEmpty()) {
        // Dismissing types nothing, and the result is that of the pop.
        return navigator.pop();
    }
    QTest::keyClicks(dialog, number);
    QTest::keyClick(dialog, Qt::Key_Enter);
    // True says that the keys were sent, not that the dialog accepted the number.
    return true;
}

bool answerReceipt(Navigator &navigator, bool accept)
{
    auto *receipt = qobject_cast<EbarimtContent *>(navigator.top());
    if (!receipt) {
        return false;
    }
    if (!accept) {
        return navigator.pop();
    }
    for (QAbstractButton *button : receipt->findChildren<QAbstractButton *>()) {
        // Matched by its translated title, so the button is found in whatever letter case it is
        // drawn.
        if (button->text().compare(Lang::get(QStringLiteral("continue")), Qt::CaseInsensitive) == 0) {
            return tap(button);
        }
    }
    return false;
}

}  // namespace kelmtest
