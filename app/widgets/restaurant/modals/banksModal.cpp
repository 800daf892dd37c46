/*
 * Builds a list sheet with one row per bank, waits for a tap and turns the tapped row's position
 * back into a bank. Rows are added in the order of the given list, so a row number is also an
 * index into it. The list is taken by value, which keeps it alive in the coroutine while the sheet
 * is open.
 */
#include "widgets/restaurant/modals/banksModal.h"

#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int banksRowHeight = 60;
constexpr int banksHeaderHeight = 76;
constexpr qreal banksSheetCap = 0.95;

}  // namespace

QCoro::Task<std::optional<Bank>> banksModal(QList<Bank> banks, QString chosenName)
{
    auto *sheet = new ListSheet(new ModalAppBar(Lang::get(u"banks"_s).toUpper()), banksHeaderHeight);
    auto *view = new IconRowsView(banksRowHeight, true);
    view->setObjectName(u"banks"_s);
    view->setAccessibleName(Lang::get(u"banks"_s));
    QList<IconRow> listed;
    for (qsizetype i = 0; i < banks.size(); ++i) {
        // Banks are matched by name, so two with the same name would both be marked; an empty name
        // marks none.
        const bool chosen = !chosenName.isEmpty() && banks.at(i).name == chosenName;
        listed << IconRow{.id = QString::number(i),
                          .title = banks.at(i).name,
                          .trailing = chosen ? std::optional(Icons::tickCircle) : std::nullopt,
                          .trailingColor = kitColors::accent};
    }
    view->rowsModel()->assign(listed);
    sheet->rows()->addWidget(view);
    sheet->rows()->addStretch();
    QObject::connect(view->cards(), &CardDelegate::tapped, sheet,
                     [sheet](const QModelIndex &card) { sheet->answer(card.row()); });
    const SheetSize size = listSheetSize(banksRowHeight, int(banks.size()), banksHeaderHeight,
                                         utils::safeAreaHeight(), banksSheetCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    // Covers a dismissal, which gives an invalid variant, and keeps the index within the list
    // before it is read.
    if (!answer.isValid() || answer.toInt() < 0 || answer.toInt() >= banks.size()) {
        co_return std::nullopt;
    }
    co_return banks.at(answer.toInt());
}
