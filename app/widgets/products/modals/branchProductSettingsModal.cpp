/*
 * Builds a sheet over one `BranchProduct` owned by the caller, lets taps change that row in place
 * and sends it with separate requests for the switch, the window and the removal.
 * `branchProductSettingsModal` opens the sheet and waits; the tap handlers run as detached
 * coroutines bound to the sheet, and a successful save or removal calls `answer`, whose text
 * becomes the modal's result. A picked time goes through `pickWindowEnd` into the row and stays
 * unsent until the save button is tapped. The sheet can close during a wait, so handlers check
 * that it still stands before they touch the row or the widgets again.
 */
#include "widgets/products/modals/branchProductSettingsModal.h"

#include "components/buttons/button.h"
#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPointer>
#include <QVBoxLayout>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int branchProductHeaderHeight = 56;

// Hour 24 with minute 0 wraps to midnight; without the remainder `QTime` would be invalid and
// print nothing. An absent time gives an empty text.
QString windowTimeText(const std::optional<TimeOfDay> &time)
{
    if (!time) {
        return {};
    }
    return QLocale().toString(QTime(time->hour % 24, time->minute), QLocale::ShortFormat);
}

// Holds a reference to the row, not a copy, so picked times remain in the caller's record even
// when the sheet is dismissed. Requests work on copies taken just before sending.
class BranchProductSheet : public ListSheet {
public:
    explicit BranchProductSheet(BranchProduct &row)
        : ListSheet(new ModalAppBar(row.branchName.toUpper()), branchProductHeaderHeight), m_row(row)
    {
        setObjectName(u"branchProductSettingsModal"_s);
        m_active = new MySwitch(m_row.isActive, [this](bool on) { detached(switchActive(on), this); });
        m_active->setObjectName(u"branchProductActive"_s);
        m_active->setAccessibleName(Lang::get(u"active"_s));
        rows()->addWidget(new DefaultTile({.leadingType = LeadingType::none,
                                           .title = Lang::get(u"active"_s),
                                           .trailing = m_active,
                                           .trailingWidth = qreal(m_active->sizeHint().width()),
                                           .borderRadius = {8, 8, 8, 8},
                                           .margin = QMargins(0, 0, 0, 8)}));
        // Builds the tile of one end: `start` decides the title, the object name, which label
        // pointer is kept for `showWindow` and which end a tap edits.
        const auto timeTile = [this](bool start) {
            auto *text = new TileTrailingText(QString());
            auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                          .icon = Icons::clock,
                                          .title = Lang::get(start ? u"time_limit_start"_s : u"time_limit_end"_s),
                                          .trailing = text,
                                          .trailingWidth = 96,
                                          .borderRadius = {8, 8, 8, 8},
                                          .onTap = [this, start] { detached(pickTime(start), this); },
                                          .margin = QMargins(0, 0, 0, 8)});
            tile->setObjectName(start ? u"timeLimitStart"_s : u"timeLimitEnd"_s);
            (start ? m_startText : m_endText) = text;
            rows()->addWidget(tile);
        };
        timeTile(true);
        timeTile(false);
        m_hint = new MyText(Lang::get(u"time_limit_requires_active_hint"_s), {.fontSize = 12});
        rows()->addWidget(m_hint);
        auto *buttons = new QWidget;
        auto *row2 = new QHBoxLayout(buttons);
        row2->setContentsMargins(0, 8, 0, 8);
        m_clear = new Button([this] { detached(clearWindow(), this); },
                             {.title = Lang::get(u"clear"_s), .fontColor = destructiveText()});
        m_clear->setObjectName(u"branchProductClear"_s);
        auto *save = new NextButton([this] { detached(saveWindow(), this); }, Lang::get(u"save"_s).toUpper(),
                                    {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
        save->setObjectName(u"branchProductSave"_s);
        row2->addWidget(m_clear);
        row2->addWidget(save, 1);
        rows()->addWidget(buttons);
        auto *remove = new Button([this] { detached(removeFromBranch(), this); },
                                  removalButtonOptions(Lang::get(u"remove_product_from_branch"_s)));
        remove->setObjectName(u"branchProductRemove"_s);
        rows()->addWidget(remove);
        // Comes last because it writes to both time labels, the hint and the clear button, which
        // all have to exist by then.
        showWindow();
    }

private:
    // Redraws the window from the row. The hint and the clear button appear only when both ends
    // are set; a row with a single end shows that time and neither of them. The refit follows the
    // visibility changes, so it works with the final set of rows.
    void showWindow()
    {
        m_startText->setText(windowTimeText(m_row.startTimeOfDay()));
        m_endText->setText(windowTimeText(m_row.endTimeOfDay()));
        const bool both = m_row.startTime && m_row.endTime;
        m_hint->setVisible(both);
        m_clear->setVisible(both);
        refit(this);
    }

    // Shown at once; a refusal (shown by the overlay) brings the switch back.
    QCoro::Task<void> switchActive(bool on)
    {
        const QPointer<BranchProductSheet> self(this);
        const bool before = m_row.isActive;
        m_row.isActive = on;
        // The copy is taken after the new value is in the row, so the request carries it and does
        // not depend on the caller's row while it runs.
        const auto request = [sent = m_row] { return sent.requestUpdate(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        // The caller's wait ends with the sheet, so the row behind the reference may be gone as
        // well; neither is touched.
        if (!self) {
            co_return;
        }
        // Switched from off to on and refused, both the row and the switch go back to off.
        if (!result.status) {
            m_row.isActive = before;
            m_active->setValue(before);
        }
    }

    QCoro::Task<void> pickTime(bool start)
    {
        const QPointer<BranchProductSheet> self(this);
        const std::optional<TimeOfDay> current = start ? m_row.startTimeOfDay() : m_row.endTimeOfDay();
        const QTime now = QTime::currentTime();
        // The picker starts at the end already set, or at the present time when there is none.
        const std::optional<TimeOfDay> picked =
            co_await showTimeOfDayPicker(current.value_or(TimeOfDay{now.hour(), now.minute()}));
        if (!self || !picked) {
            co_return;
        }
        // Fills the opposite end too if it is absent, so a single pick completes the window and
        // `showWindow` reveals the clear button.
        pickWindowEnd(m_row, start, *picked);
        showWindow();
    }

    // Both ends are emptied before `saveWindow` copies the row, so the request carries no window.
    // Success closes the sheet with the same answer as a save.
    QCoro::Task<void> clearWindow()
    {
        m_row.startTime.reset();
        m_row.endTime.reset();
        showWindow();
        co_await saveWindow();
    }

    QCoro::Task<void> saveWindow()
    {
        const QPointer<BranchProductSheet> self(this);
        const auto request = [sent = m_row] { return sent.requestUpdateTimeLimit(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        // A refused save leaves the sheet open with the window still in the row, so the save
        // button can send it again.
        if (self && result.status) {
            answer(u"saved"_s);
        }
    }

    QCoro::Task<void> removeFromBranch()
    {
        const QPointer<BranchProductSheet> self(this);
        YesNoDialogOptions question;
        question.title = m_row.branchName;
        question.note = Lang::get(u"remove_product_from_branch"_s);
        question.yesBtnTitle = Lang::get(u"remove"_s);
        question.yesBtnTitleColor = kitColors::accent;
        const QString sure = co_await showYesNoDialog(question);
        // Any answer other than `yes` ends here with nothing sent.
        if (!self || sure != u"yes"_s) {
            co_return;
        }
        const auto request = [sent = m_row] { return sent.requestDelete(); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (self && result.status) {
            answer(u"removed"_s);
        }
    }

    BranchProduct &m_row;
    MySwitch *m_active = nullptr;
    TileTrailingText *m_startText = nullptr;
    TileTrailingText *m_endText = nullptr;
    MyText *m_hint = nullptr;
    Button *m_clear = nullptr;
};

}  // namespace

void pickWindowEnd(BranchProduct &row, bool start, TimeOfDay time)
{
    if (start) {
        row.setStartTimeOfDay(time);
    } else {
        row.setEndTimeOfDay(time);
    }
    // Only an absent end is filled. Picking 09:00 as the start of an empty window gives an end of
    // 86340, which is 23 × 3600 + 59 × 60, or 23:59; picking only an end gives a start of 0,
    // midnight.
    row.startTime = row.startTime.value_or(0);
    row.endTime = row.endTime.value_or(lastMinuteOfDay);
}

QCoro::Task<std::optional<QString>> branchProductSettingsModal(BranchProduct &row)
{
    auto *sheet = new BranchProductSheet(row);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // A null answer means that the sheet was dismissed; otherwise it is the text a handler passed
    // to `answer`, `saved` or `removed`.
    if (answer.isNull()) {
        co_return std::nullopt;
    }
    co_return answer.toString();
}
