#include "components/dialogs/showYesNoDialog.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<QString> showYesNoDialog(YesNoDialogOptions options)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        qWarning().noquote() << "showYesNoDialog: no navigator for" << options.note;
        co_return QString();
    }
    auto *dialog = new MyAlertDialog(options.title, options.note);
    const QPointer<MyAlertDialog> guard(dialog);
    const auto answer = [guard](const QString &value) {
        return [guard, value] {
            if (guard && Navigator::root()) {
                Navigator::root()->close(guard, value);
            }
        };
    };
    QColor noColor = Theme::colors().outline;
    noColor.setAlphaF(noColor.alphaF() * 0.64);
    const QString no = options.noBtnTitle.isEmpty() ? Lang::get(u"no"_s) : options.noBtnTitle;
    const QString yes = options.yesBtnTitle.isEmpty() ? Lang::get(u"yes"_s) : options.yesBtnTitle;
    dialog->setActions({
        new DialogButton(answer(u"no"_s), no, {.fontColor = noColor, .fontSize = 20}),
        new DialogButton(answer(u"yes"_s), yes,
                         {.fontColor = options.yesBtnTitleColor, .fontSize = 20}),
    });
    DialogOptions dialogOptions;
    dialogOptions.dismissible = options.barrierDismissible;
    const QVariant result = co_await navigator->pushDialog(dialog, dialogOptions);
    co_return result.toString();
}
