/*
 * Edits the hours of one position and picks the request that stores them. The workplace tile and
 * the hours field write into m_edit.item, from which saveRequest builds either a weekday item or a
 * date item, depending on datePage. An item with an id is updated; one without is posted to the
 * record named by balanceId. The dialogs run as detached coroutines, so the sheet may be gone when
 * one of them resumes.
 */
#include "widgets/manager/staff/manageBalanceModal.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/textfields/numberInput.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/numberField.h"
#include "localize/lang.h"
#include "models/defaultTime.h"
#include "models/timebalance.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/manager/staff/staffNumbers.h"

#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString noBalance = u"Цагын баланс хоосон байна"_s;

// Wraps the dialog in a coroutine, so that saveRequest, which is none itself, can start it and
// return at once.
QCoro::Task<void> sayNoBalance()
{
    co_await showInfoDialog(noBalance);
}

}  // namespace

ManageBalanceModal::ManageBalanceModal(HoursEdit edit, QList<Position> positions, QPointer<StaffList> list,
                                       QWidget *parent)
    : StaffSheet(u"time_to_work"_s, std::move(list), parent), m_edit(std::move(edit)), m_positions(std::move(positions))
{
    setObjectName(u"manageBalanceModal"_s);
    m_positionName = new MyText(m_edit.item.positionName, {.textAlign = Qt::AlignRight, .maxLines = 1});
    m_positionName->setObjectName(u"positionName"_s);
    auto *workplace = new DefaultTile({.title = Lang::get(u"workplace"_s),
                                       .trailing = m_positionName,
                                       .trailingWidth = 150,
                                       .onTap = [this] { detached(choosePosition(), this); }});
    workplace->setObjectName(u"workplace"_s);
    m_workplace = workplace;
    rows()->addWidget(workplace);
    const NumberFieldValidator *hours =
        numberInput(staffNumbers::decimalRule(Lang::get(u"time_to_work"_s)).holding(m_edit.item.time));
    // A field without a number counts as 0 hours.
    addTile(u"time_to_work"_s, staffNumbers::shownDecimal(m_edit.item.time),
            numberFollower(hours, [this](std::optional<double> value) { m_edit.item.time = value.value_or(0); }),
            {.hint = u"0"_s, .inputFormatters = hours, .inputType = KeyboardKind::number});
    addSaveButton();
}

// Stored hours keep their position.
QCoro::Task<void> ManageBalanceModal::choosePosition()
{
    // The tile is tappable in either case; stored hours are turned away here.
    if (!m_edit.item.id.isEmpty()) {
        co_return;
    }
    const QPointer<ManageBalanceModal> self(this);
    if (m_positions.isEmpty()) {
        InfoDialogOptions options;
        options.title = Lang::get(u"the_position_is_currently_vacant"_s);
        co_await showInfoDialog(QString(), options);
        co_return;
    }
    const std::optional<Position> chosen =
        co_await fixedTilesModal::open(m_positions, Lang::get(u"choose_workplace"_s));
    // The sheet can be destroyed while the picker is open, so self is tested before any member is
    // touched. No choice leaves the position as it was.
    if (!self || !chosen) {
        co_return;
    }
    // Id and name change together, since saveRequest sends both.
    m_edit.item.positionId = chosen->id;
    m_edit.item.positionName = chosen->name;
    m_positionName->setText(chosen->name);
}

StaffSheet::Request ManageBalanceModal::saveRequest()
{
    const HoursEdit::Item &item = m_edit.item;
    if (!m_edit.datePage) {
        const DefaultTimeItem hours{item.id, item.positionId, item.positionName, item.time};
        if (!hours.id.isEmpty()) {
            return [hours] { return hours.requestPut(); };
        }
        // A weekday without a stored schedule still posts, with an empty id.
        return [hours, timeId = m_edit.balanceId.value_or(QString())] { return hours.requestPost(timeId); };
    }
    const TimebalanceItem hours{item.id, item.positionId, item.positionName, item.time, 0};
    // Tested before balanceId, because an update goes by the item's own id and needs no record.
    if (!hours.id.isEmpty()) {
        return [hours] { return hours.requestPut(); };
    }
    // Unlike the weekday case, a missing record stops a new date item: the user is told and the
    // empty request returned.
    if (!m_edit.balanceId) {
        detached(sayNoBalance(), this);
        return {};
    }
    return [hours, timeId = *m_edit.balanceId] { return hours.requestPost(timeId); };
}
