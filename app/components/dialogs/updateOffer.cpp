/*
 * Turns a version check into an installation or a visit to the version's page.
 * checkForUpdateAndOffer passes an offered entry to offerUpdate, which picks one of four paths
 * from two facts: whether the launcher's form is scripts, and whether the entry is forced.
 */
#include "components/dialogs/updateOffer.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/dialogs/updateDialog.h"
#include "core/updateLauncher.h"
#include "core/utils.h"
#include "localize/lang.h"

#include <QDebug>

using namespace Qt::StringLiterals;

QCoro::Task<void> checkForUpdateAndOffer()
{
    // The offer is awaited inside the try too, so a std::exception from the dialogs or the
    // installation also ends here as a warning.
    try {
        const std::optional<AppVersion> offered = co_await AppVersion::checkForUpdate();
        if (offered) {
            co_await offerUpdate(*offered);
        }
    } catch (const std::exception &error) {
        qWarning().noquote() << "Update check ended:" << error.what();
    }
}

QCoro::Task<void> offerUpdate(AppVersion entry)
{
    const bool installsItself = UpdateLauncher::current().form == UpdateLauncher::Form::scripts;
    const QString offer = Lang::get(u"new_version_info"_s);
    const QString page = UpdateLauncher::pageUrl(entry.trackViewUrl);
    if (entry.force) {
        if (installsItself) {
            co_await runUpdate(entry.version, entry.archive);
        } else {
            co_await Utils::launchURL(page);
            co_await showInfoDialog(offer + u"\n"_s + entry.version);
        }
        co_return;
    }
    YesNoDialogOptions question;
    question.note = installsItself ? offer : offer + u"\n"_s + entry.version;
    question.yesBtnTitle = Lang::get(u"update"_s);
    question.noBtnTitle = Lang::get(u"no"_s);
    const QString answer = co_await showYesNoDialog(question);
    // Any other answer counts as a refusal; the comparison is with a fixed word, not with the
    // translated button title.
    if (answer != u"yes"_s) {
        co_return;
    }
    if (installsItself) {
        co_await runUpdate(entry.version, entry.archive);
    } else {
        co_await Utils::launchURL(page);
    }
}
