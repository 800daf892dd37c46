/*
 * Asks for a gift-card status in a sheet and hands the choice back to the awaiting caller. The
 * sheet has a single answer value: a row answers with its status number and the clear icon with a
 * fixed word, and the end of the function turns either into a StatusChoice. Rows are built by
 * counting up from 0, so a row's position is also its status number.
 */
#include "widgets/loyalty/coupons/couponChooseStatus.h"

#include "components/buttons/myIconButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/radioIcon.h"
#include "core/metrics.h"
#include "localize/lang.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Has to match the enum, whose values run from 0 to 4 without a gap: the loop uses its counter as
// the status.
constexpr int statusCount = 5;
// Tiles carry a bottom margin of 8, which leaves 60 of the 68 for the tile itself.
constexpr qreal statusRowHeight = 68;  // a row and the gap under it
constexpr int statusSheetTop = 76;  // the grab handle and the row of the clear icon
constexpr qreal statusSheetCap = 0.9;
// Cannot be mistaken for a status, whose answers read as "0" to "4" when turned into text.
const QString statusClearAnswer = u"clear"_s;

}  // namespace

namespace coupons {

QString statusKey(int status)
{
    switch (status) {
    case active: return u"active"_s;
    case locked: return u"locked"_s;
    case used: return u"used"_s;
    case invalid: return u"invalid"_s;
    case cancelled: return u"cancelled"_s;
    default: return u"none"_s;
    }
}

}  // namespace coupons

QCoro::Task<std::optional<coupons::StatusChoice>> couponChooseStatus(int current, bool showClearIcon)
{
    // The header is made before the sheet it closes.
    auto target = std::make_shared<QPointer<ListSheet>>();
    // Stays null when no clear icon is wanted, and the app bar then gets no trailing widget.
    MyIconButton *clear = nullptr;
    if (showClearIcon) {
        // The icon needs the sheet and the sheet needs the icon, so the icon captures a shared
        // holder that is filled once the sheet exists.
        clear = new MyIconButton({.icon = Icons::clear, .name = Lang::get(u"clear"_s), .onTap = [target] {
                                      if (*target) {
                                          (*target)->answer(statusClearAnswer);
                                      }
                                  }});
        clear->setObjectName(u"statusClear"_s);
    }
    auto *sheet = new ListSheet(new ModalAppBar(QString(), {.trailing = clear}), statusSheetTop);
    sheet->setObjectName(u"couponChooseStatus"_s);
    *target = sheet;
    QList<DefaultTile *> tiles;
    for (int status = 0; status < statusCount; ++status) {
        auto *tile = new DefaultTile({.title = Lang::get(coupons::statusKey(status)),
                                      .trailing = new RadioIcon(status == current),
                                      .trailingWidth = RadioIcon::iconSize,
                                      .borderRadius = {8, 8, 8, 8},
                                      .onTap = [sheet, status] { sheet->answer(status); },
                                      .margin = QMargins(0, 0, 0, 8)});
        tile->setObjectName(u"status-%1"_s.arg(status));
        sheet->rows()->addWidget(tile);
        tiles.append(tile);
    }
    sheet->rows()->addStretch();
    // The titles are looked up again by position when the language changes; the list keeps the
    // tiles in status order.
    screen::translated(sheet, [tiles] {
        for (int status = 0; status < tiles.size(); ++status) {
            tiles.at(status)->setTitle(Lang::get(coupons::statusKey(status)));
        }
    });
    // Five rows of 68 under a top of 76 describe 416 of content.
    const SheetSize size =
        listSheetSize(statusRowHeight, statusCount, statusSheetTop, utils::safeAreaHeight(), statusSheetCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // An invalid variant is a dismissed sheet, and has to be told apart here: toInt would turn it
    // into 0, which is the active status.
    if (!answer.isValid()) {
        co_return std::nullopt;
    }
    if (answer.toString() == statusClearAnswer) {
        const coupons::StatusChoice cleared{.clear = true};
        co_return cleared;
    }
    const coupons::StatusChoice chosen{.status = answer.toInt()};
    co_return chosen;
}
