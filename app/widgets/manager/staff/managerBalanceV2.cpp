/*
 * Shows the hours of a branch's positions in one list that serves two pages, a chosen date and the
 * seven weekdays. m_datePage picks the page, and showPage redraws it from m_balance or
 * m_defaultTimes without asking the back office. refresh fills these through loadBalance and
 * loadDefaults: both until a first load has succeeded, afterwards just the one for the page shown.
 * The loads send their requests through m_requests and stop as soon as it returns nothing, so a
 * load that was closed or overtaken does not store its late answer.
 */
#include "widgets/manager/staff/managerBalanceV2.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/customBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/timelineDate/datePicker.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/formats.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/manager/staff/manageBalanceModal.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int stripDays = 100;
constexpr int stripDaysAhead = 4;
constexpr int weekdayButtonSide = 44;
constexpr int balanceSide = 18;

// Keeps one digit even for whole hours, so 8 reads "8.0" and 7.5 reads "7.5".
QString oneDecimal(double hours)
{
    return QString::number(hours, 'f', 1);
}

// A bar with its text in white bold on the brand colour.
QWidget *listHeader(MyText **text)
{
    auto *bar = new QWidget;
    // A plain child widget does not paint its palette's window colour unless this is set; without
    // it the white text would lose its brand background.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, kitColors::brand);
    bar->setPalette(palette);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(balanceSide, 10, balanceSide, 10);
    *text = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 16, .color = QColor(Qt::white)});
    row->addWidget(*text);
    return bar;
}

// Gives the complete look for either state, not just the differences, so restyling a button with
// `selected` false also takes back the colours of an earlier selection. The radius is half the
// side, 22 for 44, which makes the button round.
ButtonOptions weekdayLook(bool selected, const QString &name)
{
    ButtonOptions look{.title = name,
                       .fontSize = 14,
                       .titlePadding = QMargins(0, 0, 0, 0),
                       .mainAxisAlignment = MainAxisAlignment::center,
                       .width = weekdayButtonSide,
                       .borderRadius = weekdayButtonSide / 2.0,
                       .borderColor = kitColors::unselected,
                       .borderWidth = 1,
                       .borderStyle = BorderStyle::solid};
    if (selected) {
        look.backgroundColor = kitColors::accent;
        look.fontColor = kitColors::brand;
        look.borderColor = kitColors::accent;
    }
    return look;
}

// Works for the items of a date and of a weekday alike; the item type only needs an id, a
// positionName and a time.
template <typename Item>
QList<StaffRow> itemRows(const QList<Item> &items)
{
    QList<StaffRow> rows;
    for (const Item &item : items) {
        rows.append({item.id, item.positionName, QString(), oneDecimal(item.time)});
    }
    return rows;
}

}  // namespace

ManagerBalanceV2::ManagerBalanceV2(QString branchId, QWidget *parent)
    : StaffList(PageAppBarOptions{.backButton = new CustomBackButton(56, 0, [this] { goBack(); })}, false, parent),
      m_branchId(std::move(branchId)), m_date(Clock::now().date())
{
    setObjectName(u"managerBalanceV2"_s);
    m_switch = new MyIconButton({.icon = Icons::calendarEdit, .iconSize = 24, .padding = QMargins(12, 12, 12, 12),
                                 .onTap = [this] { showDefaultPage(); }});
    m_switch->setObjectName(u"sevenDays"_s);
    // Stays hidden until the first load has succeeded; showPage brings it up then, and only on the
    // date page.
    m_switch->hide();
    appBar()->setActions({m_switch});

    const QDateTime now = Clock::now();
    m_strip = new DatePicker({.startDate = now.addDays(stripDaysAhead),
                              .initialSelectedDate = now,
                              .daysCount = stripDays,
                              .onDateChange = [this](const QDateTime &day) { setDate(day.date()); }});
    // rowsIndex() is asked again for each insertion and not kept in a variable, because a widget
    // put in front of the rows moves them down by one.
    column()->insertWidget(rowsIndex(), m_strip);

    m_datePart = new QWidget;
    auto *dateColumn = new QVBoxLayout(m_datePart);
    dateColumn->setContentsMargins(0, 0, 0, 0);
    dateColumn->setSpacing(0);
    auto *workingHours = new MyText(QString(), {.fontWeight = QFont::Medium, .fontSize = 16});
    auto *workingHoursRow = new QHBoxLayout;
    workingHoursRow->setContentsMargins(balanceSide, 12, balanceSide, 8);
    workingHoursRow->addWidget(workingHours);
    dateColumn->addLayout(workingHoursRow);
    dateColumn->addWidget(listHeader(&m_dayHeader));
    column()->insertWidget(rowsIndex(), m_datePart);

    m_defaultPart = new QWidget;
    auto *defaultColumn = new QVBoxLayout(m_defaultPart);
    defaultColumn->setContentsMargins(0, 8, 0, 0);
    defaultColumn->setSpacing(0);
    MyText *scheduleHeader = nullptr;
    defaultColumn->addWidget(listHeader(&scheduleHeader));
    auto *weekdays = new QHBoxLayout;
    weekdays->setContentsMargins(balanceSide, 12, balanceSide, 12);
    for (int day = 1; day <= 7; ++day) {
        // Weekdays count from 1 to 7 while the list of names counts from 0, hence the day less
        // one. The same number goes to selectWeekday and is compared with DefaultTime::weeks.
        auto *button = new Button([this, day] { selectWeekday(day); }, weekdayLook(false, utils::weekdaysMon.at(day - 1)));
        button->setFixedSize(weekdayButtonSide, weekdayButtonSide);
        button->setObjectName(u"weekday-%1"_s.arg(day));
        weekdays->addWidget(button);
        m_weekdays.append(button);
    }
    defaultColumn->addLayout(weekdays);
    column()->insertWidget(rowsIndex(), m_defaultPart);

    m_addRow = new DefaultTile({.leadingType = LeadingType::icon, .icon = Icons::plus, .onTap = [this] { openSheet(QString()); }});
    m_addRow->setObjectName(u"addHours"_s);
    column()->insertWidget(rowsIndex(), m_addRow);

    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    auto *totalRow = new QWidget;
    auto *total = new QHBoxLayout(totalRow);
    total->setContentsMargins(balanceSide, 14, balanceSide, 14);
    auto *totalTitle = new MyText(QString(), {.fontWeight = QFont::DemiBold, .fontSize = 16});
    m_total = new MyText(oneDecimal(0), {.fontWeight = QFont::DemiBold, .fontSize = 16, .textAlign = Qt::AlignRight});
    m_total->setObjectName(u"totalTime"_s);
    total->addWidget(totalTitle, 1);
    total->addWidget(m_total);
    // The separating line goes directly after the rows and the total after the line, so the two
    // offsets depend on this order.
    column()->insertWidget(rowsIndex() + 1, line);
    column()->insertWidget(rowsIndex() + 2, totalRow);

    // Comes last because showPage touches the header, the weekday buttons and the total, which
    // must all exist by then. The three labels without a member are captured, as they can be
    // reached in no other way. showPage is part of the callback because the page title is
    // translated too.
    screen::translated(this, [this, workingHours, scheduleHeader, totalTitle] {
        workingHours->setText(Lang::get(u"working_hours"_s));
        scheduleHeader->setText(Lang::get(u"7_day_work_schedule"_s));
        totalTitle->setText(Lang::get(u"total_time"_s));
        m_addRow->setTitle(Lang::get(u"balance_time_registration"_s));
        m_switch->setAccessibleName(Lang::get(u"seven_days"_s));
        showPage();
    });
}

DefaultTime ManagerBalanceV2::currentDefTime() const
{
    for (const DefaultTime &day : m_defaultTimes) {
        if (day.weeks == m_weekday) {
            return day;
        }
    }
    return {};
}

// QDate counts Monday as 1, the list of names starts at 0: for Wednesday 5 March the month is 3,
// the day 5, and dayOfWeek() 3 reads entry 2. The date must be valid, since an invalid one has
// weekday 0 and would ask for entry -1.
QString ManagerBalanceV2::getCustomDayString(QDate date)
{
    return QString::number(date.month()) + u"-р сар "_s + QString::number(date.day()) + u' '
        + utils::weekdaysFullMon.at(date.dayOfWeek() - 1).toLower();
}

void ManagerBalanceV2::setDate(QDate date)
{
    // The date is stored before the reload because refresh reads m_date to know what to load.
    // Drawing the page first lets the header change without waiting for the answer.
    m_date = date;
    showPage();
    reload();
}

void ManagerBalanceV2::showDefaultPage()
{
    // Needs no reload: the action that leads here is shown only after the first load, which has
    // already read the weekdays.
    m_datePage = false;
    showPage();
}

void ManagerBalanceV2::selectWeekday(int weekday)
{
    // The schedules of all weekdays are held in m_defaultTimes, so a redraw is enough.
    m_weekday = weekday;
    showPage();
}

// The default page goes back to today's date page; the date page leaves the screen.
void ManagerBalanceV2::goBack()
{
    if (m_datePage) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
        return;
    }
    // Must be set before setDate, whose reload picks what to load by the page shown.
    m_datePage = true;
    setDate(Clock::now().date());
}

QCoro::Task<void> ManagerBalanceV2::refresh()
{
    // The page and date of this load; a change meanwhile loads again after it.
    const bool firstLoad = m_firstLoad;
    const bool datePage = m_datePage;
    if (firstLoad || datePage) {
        const bool loaded = co_await loadBalance(m_date);
        if (!loaded) {
            co_return;
        }
    }
    if (firstLoad || !datePage) {
        const bool loaded = co_await loadDefaults(firstLoad);
        if (!loaded) {
            co_return;
        }
    }
    // Reached only when the loads above succeeded. Until then each refresh counts as a first load,
    // so it reads both the date and the weekdays again and the switch action stays hidden.
    m_firstLoad = false;
    showPage();
}

// Reads the date's hours and, when there are none, has them created and reads once more. True
// means m_balance now holds the answer for `date`; on false it was left as it was.
QCoro::Task<bool> ManagerBalanceV2::loadBalance(QDate date)
{
    const QDateTime day(date, QTime(0, 0));
    const auto read = [day, branchId = m_branchId] { return Timebalance::request(day, branchId); };
    // An answer with a failed status becomes a parse error that carries its message, so both kinds
    // of failure leave through the one check below.
    const auto parse = [](const MyResult &answer) {
        return answer.status ? dataToTimebalance(answer)
                             : Parsed<std::optional<Timebalance>>(ParseError{QString(), answer.messageWS()});
    };
    std::optional<MyResult> answer = co_await m_requests.run(read);
    if (!answer) {
        co_return false;  // closed, or a newer load took over
    }
    Parsed<std::optional<Timebalance>> balance = parse(*answer);
    const bool hasItems = balance && *balance && !(*balance)->items.isEmpty();
    // Created once: the back office keeps the date's hours from then on.
    if (!hasItems && !m_created.contains(date)) {
        // Marked before the request goes out, so another load of the same date while this one
        // waits does not create the hours a second time.
        m_created.insert(date);
        const auto create = [day, branchId = m_branchId] { return Timebalance::requestPost(day, day, branchId); };
        const std::optional<MyResult> made = co_await m_requests.run(create);
        if (!made) {
            co_return false;
        }
        // The answer to the creation is only checked for being there; what the date holds now is
        // decided by this second read.
        answer = co_await m_requests.run(read);
        if (!answer) {
            co_return false;
        }
        balance = parse(*answer);
    }
    if (!balance) {
        state()->showError(balance.error().message());
        co_return false;
    }
    // May hold no balance even after a good answer; showPage then draws no rows and a total of
    // 0.0.
    m_balance = *balance;
    co_return true;
}

// Reads the schedules, then the positions that the hours' sheet needs, and on the first load fills
// in weekdays that have none. Both members are stored at the very end, so a load that stops on the
// way leaves the earlier lists in place.
QCoro::Task<bool> ManagerBalanceV2::loadDefaults(bool firstLoad)
{
    const auto read = [branchId = m_branchId] { return DefaultTime::request(branchId); };
    std::optional<MyResult> defaults = co_await m_requests.run(read);
    if (!defaults) {
        co_return false;
    }
    if (firstLoad && !defaults->status) {
        // The date's hours show; the weekdays are read again by the next load.
        showPage();
        co_return false;
    }
    Parsed<QList<DefaultTime>> days = defaults->status ? dataToDefaultTimes(*defaults) : QList<DefaultTime>();
    const auto readPositions = [branchId = m_branchId] { return Position::request(branchId); };
    const std::optional<MyResult> positions = co_await m_requests.run(readPositions);
    if (!positions) {
        co_return false;
    }
    if (days && firstLoad) {
        // A first load whose read failed has already returned above, so a weekday absent from
        // `days` has no schedule, and is not merely one that could not be read.
        const std::optional<bool> created = co_await createMissingWeekdays(*days);
        if (!created) {
            co_return false;
        }
        if (*created) {
            // The new weekdays come with their ids, so hours can be added to them at once.
            defaults = co_await m_requests.run(read);
            if (!defaults) {
                co_return false;
            }
            // If this second read is refused, the list from the first one is still good and stays
            // in use.
            days = defaults->status ? dataToDefaultTimes(*defaults) : days;
        }
    }
    if (!days) {
        state()->showError(days.error().message());
        co_return false;
    }
    m_defaultTimes = std::move(days).value();
    // Positions that cannot be read do not fail the load; the schedules are kept and the list of
    // positions is empty.
    Parsed<QList<Position>> list = positions->status ? dataToPositions(*positions) : QList<Position>();
    m_positions = list ? std::move(list).value() : QList<Position>();
    co_return true;
}

// Goes through weekdays 1 to 7 and sends one request after another for those not in `stored`. With
// 1 to 5 stored it creates 6 and 7 and returns true; with all seven stored it sends nothing and
// returns false.
QCoro::Task<std::optional<bool>> ManagerBalanceV2::createMissingWeekdays(QList<DefaultTime> stored)
{
    bool created = false;
    for (int weekday = 1; weekday <= 7; ++weekday) {
        const bool known = std::any_of(stored.cbegin(), stored.cend(),
                                       [weekday](const DefaultTime &day) { return day.weeks == weekday; });
        if (known) {
            continue;
        }
        DefaultTime day;
        day.branchId = m_branchId;
        day.weeks = weekday;
        const auto create = [day, branchId = m_branchId] { return day.requestPost(branchId); };
        const std::optional<MyResult> made = co_await m_requests.run(create);
        if (!made) {
            co_return std::nullopt;
        }
        // Set for any answer, whatever its status, because the caller reads the schedules again
        // and sees there what was stored.
        created = true;
    }
    co_return created;
}

// Draws the current page from the members alone, so it can be called after any change of page,
// date, weekday or language. Both pages share the rows and the total, which is why these are
// filled anew each time.
void ManagerBalanceV2::showPage()
{
    appBar()->setTitle(Lang::get(m_datePage ? u"time_balance"_s : u"seven_days"_s));
    m_switch->setVisible(m_datePage && !m_firstLoad);
    m_datePart->setVisible(m_datePage);
    m_defaultPart->setVisible(!m_datePage);
    m_dayHeader->setText(getCustomDayString(m_date));
    for (int day = 1; day <= 7; ++day) {
        // All seven are restyled, so the weekday selected before loses its mark.
        m_weekdays.at(day - 1)->restyle(weekdayLook(day == m_weekday, utils::weekdaysMon.at(day - 1)));
    }
    if (m_datePage) {
        rows()->assign(m_balance ? itemRows(m_balance->items) : QList<StaffRow>());
        m_total->setText(oneDecimal(m_balance ? m_balance->balanceTotalTime : 0));
    } else {
        const DefaultTime day = currentDefTime();
        rows()->assign(itemRows(day.items));
        m_total->setText(oneDecimal(day.totalTime));
    }
    state()->showContent();
}

void ManagerBalanceV2::openRow(const QString &id)
{
    openSheet(id);
}

// Fills an edit with copies of the item's values, from the list behind the page shown. An id that
// matches no item leaves edit.item at its default, which is how the add row, passing an empty id,
// opens a sheet for new hours.
void ManagerBalanceV2::openSheet(const QString &itemId)
{
    HoursEdit edit;
    edit.datePage = m_datePage;
    if (m_datePage) {
        edit.balanceId = m_balance ? std::optional(m_balance->id) : std::nullopt;
        // The conditional yields a list by value, empty when there is no balance, and the loop
        // keeps that list alive until it ends.
        for (const TimebalanceItem &item : m_balance ? m_balance->items : QList<TimebalanceItem>()) {
            if (item.id == itemId) {
                edit.item = {item.id, item.positionId, item.positionName, item.time};
            }
        }
    } else {
        const DefaultTime day = currentDefTime();
        edit.balanceId = day.id;
        for (const DefaultTimeItem &item : day.items) {
            if (item.id == itemId) {
                edit.item = {item.id, item.positionId, item.positionName, item.time};
            }
        }
    }
    detached(StaffSheet::open(new ManageBalanceModal(edit, m_positions, this)), this);
}
