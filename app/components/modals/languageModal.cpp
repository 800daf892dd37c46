/*
 * Lists the supported languages in a sheet and switches to the one tapped. languageModal() builds
 * one tile per language, registers the texts that follow the language and opens the sheet. A tap
 * goes to chooseLanguage(), which does all the work while the sheet is still open, so the sheet's
 * answer carries nothing and is not read.
 */
#include "components/modals/languageModal.h"

#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/radioIcon.h"
#include "core/appSettings.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int languageHeaderHeight = 76;
constexpr int languageBottomSpace = 0;
// Goes into the calculation of the sheet's height only; the tiles are not forced to it.
constexpr qreal languageRowHeight = 72;
constexpr qreal languageSheetCap = 0.9;

// A kiosk on a wide window keeps its rows to the capped width.
qreal languageRowWidth()
{
    const qreal width = utils::screenWidth();
    return Utils::appMode() == AppMode::kiosk && width > utils::screenMaxWidth()
               ? utils::screenMaxWidth()
               : width;
}

void chooseLanguage(ListSheet *sheet, const QString &code)
{
    // A write that fails ends the tap here: the sheet stays and nothing changes.
    if (!Preferences::instance().setString(preferenceKeys::language, code)) {
        return;
    }
    // The code is stored before the callback runs, so whatever the callback reloads can already
    // read the new preference. Without a callback the choice is still stored and the sheet still
    // closes.
    if (const std::function<void()> changed = languageChangeCallback()) {
        changed();
    }
    sheet->answer({});
}

DefaultTile *languageTile(ListSheet *sheet, const Language &language, bool current)
{
    // The current language has no second line of text, and its row makes up for part of that with
    // 8 px more padding in all (16 + 16 against 12 + 12).
    const int vertical = current ? 16 : 12;
    const QString code = language.code;
    return new DefaultTile({.leadingType = LeadingType::svg,
                            .svg = u"flag-"_s + language.code,
                            .title = language.displayName,
                            .trailing = new RadioIcon(current),
                            .trailingWidth = RadioIcon::iconSize,
                            .borderRadius = {8, 8, 8, 8},
                            .onTap = [sheet, code] { chooseLanguage(sheet, code); },
                            .margin = QMargins(0, 0, 0, 8),
                            .padding = QMargins(0, vertical, 0, vertical),
                            .width = languageRowWidth()});
}

}  // namespace

QCoro::Task<void> languageModal()
{
    // The title starts empty; the translated callback below sets it, together with the subtitles.
    auto *sheet = new ListSheet(new ModalAppBar(QString()), languageHeaderHeight);
    sheet->setCentredColumn(false);
    // The cast holds because the sheet was given a ModalAppBar just above; another header type
    // there would break it.
    auto *header = static_cast<ModalAppBar *>(sheet->header());
    const QString current = currentLanguageCode();
    QList<std::pair<DefaultTile *, QString>> rows;
    for (const Language &language : languagesa) {
        const bool isCurrent = language.code == current;
        auto *tile = languageTile(sheet, language, isCurrent);
        sheet->rows()->addWidget(tile);
        // The current language needs no name in itself.
        rows.append({tile, isCurrent ? QString() : language.nameKey});
    }
    // Takes up spare height below the last tile, so that a short list stays at the top instead of
    // spreading out.
    sheet->rows()->addStretch();
    screen::translated(sheet, [header, rows] {
        header->setTitle(Lang::get(u"change_language"_s));
        for (const auto &[tile, key] : rows) {
            tile->setSubTitle(key.isEmpty() ? QString() : Lang::get(key));
        }
    });
    // The count comes from the list itself, so an added language changes the sheet's size without
    // an edit here.
    const SheetSize size =
        listSheetSize(languageRowHeight, int(languagesa.size()),
                      languageHeaderHeight + languageBottomSpace, utils::safeAreaHeight(),
                      languageSheetCap);
    co_await ListSheet::open(sheet, size);
}
