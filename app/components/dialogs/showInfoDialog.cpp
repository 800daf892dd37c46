/*
 * Pushes an alert dialog with a single button on the root navigator and suspends until its route
 * completes, handing back the route's value as a string.
 */
#include "components/dialogs/showInfoDialog.h"

#include "components/buttons/button.h"
#include "components/dialogs/myAlertDialog.h"
#include "core/navigator.h"

#include <QPointer>

using namespace Qt::StringLiterals;

QCoro::Task<QString> showInfoDialog(QString note, InfoDialogOptions options)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        qWarning().noquote() << "showInfoDialog: no navigator for" << note;
        co_return QString();
    }
    const QString done = u"Болсон"_s;
    auto *dialog = new MyAlertDialog(options.title, note);
    const QPointer<MyAlertDialog> self(dialog);
    // Both checks run at the press, not now: with the dialog destroyed or the navigator gone, the
    // button does nothing.
    const std::function<void()> close = [self, done] {
        if (self && Navigator::root()) {
            Navigator::root()->close(self, done);
        }
    };
    auto *button = new Button(options.onTap ? options.onTap : close,
                              {.title = done,
                               .backgroundColor = options.btnBackgroundColor,
                               .fontColor = options.btnTitleColor,
                               .fontWeight = QFont::Bold,
                               .mainAxisSize = MainAxisSize::max});
    button->setObjectName(u"infoDialogDone"_s);
    dialog->setActions({button});
    // A route that completes with an invalid QVariant gives an empty string, the same answer as
    // having no navigator.
    const QVariant result = co_await navigator->pushDialog(dialog);
    co_return result.toString();
}
