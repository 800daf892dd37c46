/*
 * The dialog answers with a string, and any value but "yes" ends the coroutine without calling the
 * action, so the caller cannot tell which happened.
 */
#include "widgets/inventory/shared/askYesNo.h"

#include "components/dialogs/showYesNoDialog.h"

using namespace Qt::StringLiterals;

namespace inventoryAsk {

QCoro::Task<void> askYesNo(std::function<QCoro::Task<void>()> action, QString title)
{
    YesNoDialogOptions question;
    question.title = title;
    const QString answer = co_await showYesNoDialog(question);
    if (answer == u"yes"_s) {
        co_await action();
    }
}

}  // namespace inventoryAsk
