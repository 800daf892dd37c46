/*
 * Lets the user change a floor's number and table range in a sheet, then saves or deletes the
 * floor. The rows open small modals whose results go into the sheet's own copy, and showFloor
 * redraws the texts after each change. Saving first passes refusal, then sends a snapshot of the
 * copy. Only a request that succeeds answers the sheet; a refusal or a failure leaves it open with
 * the edits kept. Each coroutine of the sheet takes a QPointer to it before its first co_await,
 * because the sheet may be gone when the coroutine resumes.
 */
#include "widgets/restaurant/branch/modals/floorDetailModal.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/deleteColour.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/restaurant/branch/branchValues.h"
#include "widgets/restaurant/branch/modals/tableNoRangeModal.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

constexpr int floorHeaderHeight = 64;

class FloorSheet : public ListSheet {
public:
    // The delete button is made from `floor` before it is moved into m_floor. At that point the
    // sheet is not yet built, so deleteButton may store `this` for a later tap but must not use
    // it.
    FloorSheet(BranchFloor floor, QList<BranchFloor> others)
        : ListSheet(new ModalAppBar(QString(), {.leading = deleteButton(floor, this)}), floorHeaderHeight),
          m_floor(std::move(floor)), m_others(std::move(others))
    {
        setSurface(&ColorScheme::onBackground);
        m_numberText = new TileTrailingText(QString());
        m_rangeText = new TileTrailingText(QString());
        m_numberText->setObjectName(u"floorNoValue"_s);
        m_rangeText->setObjectName(u"tableRangeValue"_s);
        rows()->addWidget(valueRow(u"floor_no"_s, m_numberText, [this] { detached(editNumber(), this); }));
        rows()->addWidget(valueRow(u"table_number"_s, m_rangeText, [this] { detached(editRange(), this); }));
        rows()->addSpacing(16);
        rows()->addWidget(new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper()));
        // Needs both value texts to exist, and also gives the bar its title, which was built
        // empty.
        showFloor();
    }

private:
    // Only a floor the back office has can be deleted.
    static MyIconButton *deleteButton(const BranchFloor &floor, FloorSheet *sheet)
    {
        auto *button = new MyIconButton({.icon = Icons::trash,
                                         .name = Lang::get(u"delete"_s),
                                         .iconColor = kitColors::accent,
                                         .onTap = [sheet] { detached(sheet->deleteFloor(), sheet); },
                                         .isActive = !floor.id.isEmpty()});
        button->setObjectName(u"floorDelete"_s);
        return button;
    }

    // The key serves twice: it is looked up for the title, and it is the tile's object name.
    DefaultTile *valueRow(const QString &key, TileTrailingText *value, std::function<void()> onTap)
    {
        auto *tile = new DefaultTile({.title = Lang::get(key),
                                .trailing = value,
                                .trailingWidth = 120,
                                .onTap = std::move(onTap),
                                      .showTrailingIcon = true,
                                      .margin = QMargins(0, 0, 0, 8)});
        tile->setObjectName(key);
        return tile;
    }

    // Call this after each change to m_floor, as nothing else refreshes the texts. A floor without
    // an id is titled as new, whatever its number.
    void showFloor()
    {
        auto *bar = static_cast<ModalAppBar *>(header());
        bar->setTitle(m_floor.id.isEmpty() ? Lang::get(u"new_floor"_s)
                                           : Lang::get(u"floor"_s) + u' ' + QString::number(m_floor.floorNo));
        m_numberText->setText(QString::number(m_floor.floorNo));
        m_rangeText->setText(branchValues::rangeText(m_floor.startTableNo, m_floor.endTableNo));
    }

    QCoro::Task<void> editNumber()
    {
        const QPointer<FloorSheet> self(this);
        TextFieldModalOptions options;
        options.text = QString::number(m_floor.floorNo);
        options.keyboardType = KeyboardKind::number;
        options.inputFormatter = utils::inputPinMask();
        const std::optional<QString> typed = co_await textFieldModal(u"0"_s, Lang::get(u"floor_no"_s), options);
        // Nothing typed back means the modal was cancelled, and the number stays.
        if (!self || !typed) {
            co_return;
        }
        // Text that is not a number, or is empty, becomes 0. It is shown as such and turned down
        // by refusal when saving, since floor numbers begin at 1.
        m_floor.floorNo = typed->toInt();
        showFloor();
    }

    QCoro::Task<void> editRange()
    {
        const QPointer<FloorSheet> self(this);
        const std::optional<QString> range = co_await tableNoRangeModal(
            Lang::get(u"table_number"_s), QString::number(m_floor.startTableNo), QString::number(m_floor.endTableNo));
        // The modal's answer holds two parts around a colon. "1:20" splits into two and is read;
        // "20" gives one part and is ignored, leaving the old range.
        if (!self || !range || range->split(u':').size() < 2) {
            co_return;
        }
        std::tie(m_floor.startTableNo, m_floor.endTableNo) = branchValues::readRange(*range);
        showFloor();
    }

    // Why the floor cannot be saved as it is; empty when it can.
    QString refusal() const
    {
        if (!branchValues::isTableRange(m_floor.startTableNo, m_floor.endTableNo)) {
            return Lang::get(u"table_range_invalid"_s);
        }
        // m_others must not hold the floor being edited, or its own unchanged number would count
        // as taken. With floors 1 and 2 among the others, 2 is refused and 3 passes; 0 is refused
        // with the same message.
        const bool taken = std::any_of(m_others.cbegin(), m_others.cend(),
                                       [this](const BranchFloor &other) { return other.floorNo == m_floor.floorNo; });
        if (m_floor.floorNo < 1 || taken) {
            return Lang::getDynamic(u"floor_no_taken"_s, QString::number(m_floor.floorNo));
        }
        // One table number on two floors would name two tables.
        if (const std::optional<int> shared = branchValues::overlappingFloor(m_floor, m_others)) {
            return Lang::getDynamic(u"floor_tables_overlap"_s, QString::number(*shared));
        }
        return {};
    }

    QCoro::Task<void> save()
    {
        const QPointer<FloorSheet> self(this);
        if (const QString why = refusal(); !why.isEmpty()) {
            co_await showInfoDialog(why);
            co_return;
        }
        // A copy, so the request and the fallback answer below use the same values, whatever
        // happens to the sheet in the meantime.
        const BranchFloor sent = m_floor;
        // The id alone decides between creating and updating.
        const auto request = [sent] { return sent.id.isEmpty() ? sent.requestCreate() : sent.requestUpdate(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
        // An answer without the floor keeps what was sent.
        const Parsed<BranchFloor> kept = result.hasData() ? dataToBranchFloor(result) : Parsed<BranchFloor>(sent);
        // An answer that holds data but cannot be parsed also falls back to what was sent, so a
        // successful save always closes the sheet with a floor.
        answer(QVariant::fromValue(FloorSheetAnswer{.kind = FloorSheetAnswer::Kind::saved, .floor = kept ? *kept : sent}));
    }

    QCoro::Task<void> deleteFloor()
    {
        const QPointer<FloorSheet> self(this);
        YesNoDialogOptions question;
        question.note = Lang::getDynamic(u"are_you_remove_floor"_s, QString::number(m_floor.floorNo));
        question.yesBtnTitle = Lang::get(u"delete"_s);
        question.yesBtnTitleColor = branchColours::deleteRed();
        const QString sure = co_await showYesNoDialog(question);
        // Any reply but "yes", a dismissed question included, leaves the floor alone.
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        // The request captures its own copy, so it does not depend on the sheet while it runs.
        const BranchFloor gone = m_floor;
        const auto request = [gone] { return gone.requestDelete(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
        answer(QVariant::fromValue(FloorSheetAnswer{.kind = FloorSheetAnswer::Kind::deleted, .floor = gone}));
    }

    BranchFloor m_floor;
    // Fixed when the sheet opens and used for the checks before saving; it does not follow later
    // changes to the branch.
    QList<BranchFloor> m_others;
    TileTrailingText *m_numberText = nullptr;
    TileTrailingText *m_rangeText = nullptr;
};

}  // namespace

QCoro::Task<std::optional<FloorSheetAnswer>> floorDetailModal(BranchFloor floor, QList<BranchFloor> others)
{
    auto *sheet = new FloorSheet(std::move(floor), std::move(others));
    // No size is passed, unlike the list sheets, which work theirs out from their rows.
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // Dismissing the sheet leaves no FloorSheetAnswer, and the caller gets nullopt.
    if (!answer.canConvert<FloorSheetAnswer>()) {
        co_return std::nullopt;
    }
    co_return answer.value<FloorSheetAnswer>();
}
