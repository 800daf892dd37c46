/*
 * Lists a branch's attendance periods within a chosen range of days and lets the user add, open
 * and delete them. m_range is what the parts share: the range dialog and setRange change it, the
 * card displays it and refresh requests by it. Loaded periods go into m_periods, and makeRow turns
 * each record into a swipeable row that is found again by period id. Adding and deleting leave the
 * model alone and reload instead. Coroutines that wait on a dialog, a pushed screen or a delete
 * hold a QPointer, because this widget may be gone when they resume.
 */
#include "widgets/manager/attendance/managerAttendenceV2.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/dateDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/lists/followRows.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/slidableDeleteTile.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/employee.h"
#include "widgets/manager/attendance/attendancePages.h"
#include "widgets/manager/attendance/managerAttendanceV1.h"
#include "widgets/manager/attendance/periodSheet.h"

#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal periodTrailingWidth = 200;
// Both halves of the new-period sheet's answer are parsed with this pattern, so the sheet has to
// write its times the same way.
const QString periodTextFormat = u"yyyy-MM-dd HH:mm"_s;

QString periodDates(const Attendance &period)
{
    // A date not set leaves only its symbol on the line, as with the end of a period still open.
    const QString start = period.startDate ? ExtendedDateTime::toMMddHHmmSlash(*period.startDate) : QString();
    const QString end = period.endDate ? ExtendedDateTime::toMMddHHmmSlash(*period.endDate) : QString();
    return u"▶ "_s + start + u"\n■ "_s + end;
}

// The note is taken by value so that it lives in the coroutine's frame; a reference could dangle
// once the caller has detached this and returned.
QCoro::Task<void> tellPeriods(QString note)
{
    co_await showInfoDialog(std::move(note));
}

}  // namespace

QHash<int, QByteArray> AttendancePeriodsModel::roleNames() const
{
    return {{Qt::DisplayRole, "branchName"}, {PeriodRole, "period"}};
}

QVariant AttendancePeriodsModel::value(const Attendance &period, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return period.branchName;
    case PeriodRole: return QVariant::fromValue(period);
    default: return {};
    }
}

ManagerAttendenceV2::ManagerAttendenceV2(QString branchId, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId))
{
    setObjectName(u"managerAttendenceV2"_s);
    setAutoFillBackground(true);
    const QDateTime now = Clock::now();
    // The first range runs from the current moment to the coming midnight, so the card opens with
    // today's and tomorrow's dates.
    m_range.start = now;
    m_range.end = QDateTime(now.date().addDays(1), QTime(0, 0));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_appBar = new PageAppBar();
    page->addWidget(m_appBar);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 24);
    column->setSpacing(8);
    m_rangeCard = new DefaultTile({.leadingType = LeadingType::icon,
                                   .icon = Icons::calendar,
                                   .onTap = [this] { detached(chooseRange(), this); },
                                   .showTrailingIcon = true});
    m_rangeCard->setObjectName(u"rangeCard"_s);
    column->addWidget(m_rangeCard);
    auto *rowsBox = new QWidget;
    auto *rows = new QVBoxLayout(rowsBox);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    column->addWidget(rowsBox);
    column->addStretch();

    const AttendanceArea area = attendanceArea(content, [this] { return refresh(); }, this);
    m_pull = area.pull;
    m_state = area.state;
    page->addWidget(m_pull, 1);

    m_footer = new NextButton([this] { detached(newPeriod(), this); }, QString(),
                              {.backgroundColor = kitColors::accent});
    m_footer->setObjectName(u"newPeriod"_s);
    page->addWidget(attendanceBottomBar({m_footer}));

    m_periods = new AttendancePeriodsModel(this);
    // The model is still empty here, so makeRow first runs after m_rowWidgets has been assigned.
    // That order matters, because makeRow copies the pointer into every row.
    m_rowWidgets = lists::followRowsInColumn(m_periods, rows, this, [this](int row) { return makeRow(row); });
    screen::translated(this, [this] {
        m_appBar->setTitle(Lang::get(u"time_registration"_s));
        m_footer->setTitle(Lang::get(u"time_register"_s).toUpper());
        showRange();
    });
    // The first load after the first frame.
    QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);
}

// Gives null for an id no longer listed, which can happen when a reload falls between an action
// and its answer, so callers must test the result.
SlidableDeleteTile *ManagerAttendenceV2::rowWidget(const QString &periodId) const
{
    const int row = m_periods->rowOf(periodId);
    return row >= 0 ? qobject_cast<SlidableDeleteTile *>(m_rowWidgets->value(row)) : nullptr;
}

QString ManagerAttendenceV2::lengthOf(const Attendance &period)
{
    if (!period.startDate || !period.endDate) {
        return QString();
    }
    // Integer division drops the seconds: 09:00:00 to 18:30:59 is 34259 s, which gives 570 minutes
    // and the text " 9ц 30м".
    return attendanceTimes::lengthText(period.startDate->secsTo(*period.endDate) / 60);
}

QString ManagerAttendenceV2::salaryOf(const Attendance &period)
{
    // A period without logs sums to 0, just like one whose logs all have a zero salary, and both
    // get the text for zero.
    double salary = 0.0;
    for (const AttendanceItem &log : period.items) {
        salary += log.salary;
    }
    return attendanceTimes::periodSalaryText(salary);
}

void ManagerAttendenceV2::setRange(QDate first, QDate last)
{
    // The range is replaced before the reload, since refresh copies m_range when it starts.
    m_range = attendanceTimes::PeriodRange::fromDays(first, last);
    showRange();
    m_pull->reload();
}

QCoro::Task<void> ManagerAttendenceV2::chooseRange()
{
    const QPointer<ManagerAttendenceV2> self(this);
    const std::optional<node::DateRange> picked = co_await node::monthDialogBetween(m_range.start, m_range.end);
    // The screen may have been destroyed while the dialog was open, so no member may be touched
    // before this test.
    if (!self) {
        co_return;
    }
    if (picked) {
        // Only the dates of the pick count; fromDays sets both to 00:00, and one day picked twice
        // runs to the next midnight.
        setRange(picked->first.date(), picked->second.date());
    } else {
        // Closed without a pick: complete leaves a range with both ends unchanged, so the same
        // days are loaded again.
        m_range.complete(Clock::now());
        showRange();
        m_pull->reload();
    }
}

QCoro::Task<void> ManagerAttendenceV2::refresh()
{
    // The load works on its own copies of range and branch, so a range chosen while the request
    // runs cannot alter it. An end not set is sent as a null QDateTime.
    const attendanceTimes::PeriodRange range = m_range;
    const auto read = [range, branchId = m_branchId] {
        return Attendance::request(range.start.value_or(QDateTime()), range.end.value_or(QDateTime()), branchId);
    };
    const std::optional<MyResult> answer = co_await m_requests.run(read);
    if (!answer) {
        co_return;  // closed, or a newer load took over
    }
    // A refusal is folded into the parse error, so both kinds of failure take the same path below.
    Parsed<QList<Attendance>> periods =
        answer->status ? dataToAttendances(*answer) : Parsed<QList<Attendance>>(ParseError{QString(), answer->messageWS()});
    if (!periods) {
        // The periods shown stay; the first load shows the failure in place.
        if (m_periods->rowCount() == 0) {
            m_state->showError(periods.error().message());
        } else {
            // Detached, so that the load ends now instead of lasting until the note is closed.
            detached(tellPeriods(periods.error().message()), this);
        }
        co_return;
    }
    m_periods->assign(std::move(periods).value());
    // Needed even when rows were filled, because an earlier first load may have left its error in
    // their place.
    m_state->showContent();
}

QCoro::Task<void> ManagerAttendenceV2::newPeriod()
{
    const QPointer<ManagerAttendenceV2> self(this);
    const std::optional<QString> answer = co_await startAndEndDatePickerModal();
    if (!self || !answer) {
        co_return;
    }
    // The sheet answers both times in one text, such as "2024-03-05 08:00---2024-03-05 17:30". A
    // text without the separator yields one part and is dropped without a note.
    const QStringList parts = answer->split(u"---"_s);
    if (parts.size() < 2) {
        co_return;
    }
    const QDateTime start = QDateTime::fromString(parts.at(0), periodTextFormat);
    const QDateTime end = QDateTime::fromString(parts.at(1), periodTextFormat);
    // fromString gives an invalid date for text that does not fit the pattern; stopping here keeps
    // such a date out of the comparison and the request.
    if (!start.isValid() || !end.isValid()) {
        co_await tellPeriods(Lang::get(u"field_incorrect_value"_s));
        co_return;
    }
    // Equal times are let through; only an end before the start is turned down.
    if (end < start) {
        co_await tellPeriods(Lang::get(u"end_time_must_be_after_start_time"_s));
        co_return;
    }
    // No id is set here: the period enters the list only through the reload below, not from this
    // object.
    Attendance period;
    period.branchId = m_branchId;
    period.startDate = start;
    period.endDate = end;
    const auto request = [period] { return period.requestPost(); };
    co_await showLoadingWithRequest(request);
    if (self) {
        m_pull->reload();  // after a refusal too: the list shows what the back office keeps
    }
}

QCoro::Task<void> ManagerAttendenceV2::openPeriod(QString periodId)
{
    // The row is looked up from the id at the moment of the tap, because row numbers shift when a
    // reload adds or removes periods.
    const int row = m_periods->rowOf(periodId);
    Navigator *navigator = Navigator::root();
    if (row < 0 || !navigator) {
        co_return;
    }
    const QPointer<ManagerAttendenceV2> self(this);
    // The detail screen takes the record by value, so a reload of this list does not change the
    // period it shows.
    const QVariant answer = co_await navigator->push(new ManagerAttendanceV1(m_periods->record(row)));
    // Any other answer leaves the list as it is; the text must match the one ManagerAttendanceV1
    // closes with.
    if (self && answer.toString() == u"refresh") {
        m_pull->reload();
    }
}

QCoro::Task<void> ManagerAttendenceV2::deletePeriod(QString periodId)
{
    const QPointer<ManagerAttendenceV2> self(this);
    const auto request = [periodId] { return Attendance::requestDelete(periodId); };
    const std::optional<MyResult> result = co_await m_requests.runBeside(request);
    if (!self || !result) {
        co_return;
    }
    if (!result->status) {
        // The row is fetched by id after the wait instead of being kept across it, since a reload
        // meanwhile may have removed its widget. The period still exists, so its swipe is closed
        // again.
        if (SlidableDeleteTile *row = rowWidget(periodId)) {
            row->setOpen(false);
        }
        // Nothing touches the screen after this wait, so self needs no second test.
        co_await tellPeriods(result->messageWS());
        co_return;
    }
    // The row is not removed by hand; it goes when the reloaded list no longer contains the
    // period.
    m_pull->reload();
}

SlidableDeleteTile *ManagerAttendenceV2::makeRow(int row)
{
    // A copy, so the texts and id below do not depend on the model's later changes.
    const Attendance period = m_periods->record(row);
    const QString id = period.Oid;
    auto *trailing = new QWidget;
    auto *trailingColumn = new QVBoxLayout(trailing);
    trailingColumn->setContentsMargins(0, 0, 0, 0);
    trailingColumn->setSpacing(2);
    auto *length = new MyText(lengthOf(period), {.fontWeight = QFont::Bold, .fontSize = 15, .textAlign = Qt::AlignRight});
    length->setObjectName(u"length"_s);
    auto *salary = new MyText(salaryOf(period), {.fontSize = 14, .textAlign = Qt::AlignRight, .maxLines = 2});
    salary->setObjectName(u"salary"_s);
    trailingColumn->addWidget(length);
    trailingColumn->addWidget(salary);
    // The tap and delete handlers carry the period's id and not `row`, which would point at
    // another period once an earlier one is deleted.
    auto *tile = new DefaultTile({.title = period.branchName,
                                  .titleWeight = QFont::Bold,
                                  .subTitle = periodDates(period),
                                  .trailing = trailing,
                                  .trailingWidth = periodTrailingWidth,
                                  .borderRadius = {8, 8, 8, 8},
                                  .onTap = [this, id] { detached(openPeriod(id), this); },
                                  .showTrailingIcon = true});
    tile->setObjectName(u"period-"_s + id);
    auto *swiped = new SlidableDeleteTile(tile, [this, id] { detached(deletePeriod(id), this); },
                                          {.actionShare = actionShare, .questionKey = u"be_sure_to_delete"_s});
    swiped->setObjectName(u"swipe-"_s + id);
    // The list is read through the shared pointer each time it is asked for, so rows made after
    // this one are closed as well.
    swiped->closeOthersOnOpen([rows = m_rowWidgets] { return *rows; });
    return swiped;
}

void ManagerAttendenceV2::showRange()
{
    // The card does not follow m_range by itself, so this must be called after each change. An end
    // not set leaves its side of the arrow blank.
    m_rangeCard->setTitle(attendanceTimes::dateToString(m_range.start) + u"  →  "_s
                          + attendanceTimes::dateToString(m_range.end));
}
