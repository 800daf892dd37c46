#include "components/dialogs/showYesNoDialog.h"

#include "components/buttons/dialogButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/screen.h"
#include "core/colorContrast.h"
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
    const QPointer<MyAlertDialog> self(dialog);
    const auto answer = [self](const QString &value) {
        return [self, value] {
            if (self && Navigator::root()) {
                Navigator::root()->close(self, value);
            }
        };
    };
    QColor noColor = Theme::colors().outline;
    noColor.setAlphaF(noColor.alphaF() * 0.64);
    // Made with their titles: a button made without one has no room to show a later one.
    const QString noTitle = options.noBtnTitle.isEmpty() ? Lang::get(u"no"_s) : options.noBtnTitle;
    const QString yesTitle = options.yesBtnTitle.isEmpty() ? Lang::get(u"yes"_s) : options.yesBtnTitle;
    auto *no = new DialogButton(answer(u"no"_s), noTitle, {.fontColor = noColor, .fontSize = 20});
    // A caller's colour (the menu's brand colour) that would vanish on the card, as the dark
    // theme's teal does, gives way to the theme's outline: large bold text needs 3:1. A red
    // that warns stays a red: the lighter one of the dark theme.
    std::optional<QColor> yesColor = options.yesBtnTitleColor;
    const bool warns = yesColor && isWarningRed(*yesColor);
    if (yesColor) {
        const QColor fallback = warns ? destructiveText() : Theme::colors().outline;
        yesColor = readableOn(Theme::colors().background, *yesColor, fallback, 3.0);
    }
    auto *yes = new DialogButton(answer(u"yes"_s), yesTitle, {.fontColor = yesColor, .fontSize = 20});
    if (warns) {
        markWarning(yes);
    }
    // Titles of the caller's own stay; the default ones follow the language.
    screen::translated(dialog, [no, yes, options] {
        if (options.noBtnTitle.isEmpty()) {
            no->setTitle(Lang::get(u"no"_s));
        }
        if (options.yesBtnTitle.isEmpty()) {
            yes->setTitle(Lang::get(u"yes"_s));
        }
    });
    dialog->setActions({no, yes});
    DialogOptions dialogOptions;
    dialogOptions.dismissible = options.barrierDismissible;
    const QVariant result = co_await navigator->pushDialog(dialog, dialogOptions);
    co_return result.toString();
}
