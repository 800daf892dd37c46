/*
 * Shows one month of days as a seven-column grid or a scrolling strip, and reports taps through
 * one of two callbacks. build makes a fixed set of cells once; a change of month, language,
 * selection or range then goes through refresh, which refills those cells from m_shown and markOf.
 * A tap runs select, which updates m_start and m_end when a range is being chosen and passes the
 * day to onTap for the callback. m_shown stays on the 1st of its month, which the date arithmetic
 * relies on.
 */
#include "components/dialogs/myCustomDate.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/detached.h"
#include "core/fonts.h"
#include "core/localeFormat.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>


namespace {

constexpr int calendarHeaderHeight = 56;
const QColor calendarWeekendRed(0xFF, 0x4D, 0x4D);
const QColor calendarOtherMonthGrey(0x66, 0x66, 0x66);
const QColor calendarMarkOrange(0xEF, 0x97, 0x2C);
constexpr int stripItemCount = 6 + 31;  // the first week's days before the 1st, then the month

// Days side by side across the control: a week in the month grid, two weeks in the strip.
int daysAcross(bool isMonth)
{
    return isMonth ? 7 : 14;
}

QColor markColor(MyCustomDateMark mark)
{
    switch (mark) {
    case MyCustomDateMark::end:
        return calendarMarkOrange;
    case MyCustomDateMark::inside: {
        QColor shade = calendarMarkOrange;
        // Translucent, so the days inside a range look paler than its two ends.
        shade.setAlphaF(0.6);
        return shade;
    }
    case MyCustomDateMark::none:
        break;
    }
    return Theme::colors().background;
}

QScrollArea *plainScrollArea(QWidget *content)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The area takes ownership of the content but, not being resizable, leaves its size alone. The
    // content is sized elsewhere: by buildGrid before this call, by refreshStrip after it.
    area->setWidget(content);
    area->setWidgetResizable(false);
    area->viewport()->setAutoFillBackground(false);
    return area;
}

}  // namespace

MyCustomDateCell::MyCustomDateCell(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void MyCustomDateCell::showLabel(const QString &label, QColor color)
{
    // Without a date the cell is passed over by cellOf and by the click handlers.
    m_date.reset();
    m_inShownMonth = false;
    m_mark = MyCustomDateMark::none;
    m_textColor = color;
    setText(label);
    setAccessibleName(label);
    update();
}

void MyCustomDateCell::showDay(QDate date, bool inShownMonth, MyCustomDateMark mark)
{
    m_date = date;
    m_inShownMonth = inShownMonth;
    m_mark = mark;
    m_textColor = inShownMonth ? Theme::colors().outline : calendarOtherMonthGrey;
    setText(QString::number(date.day()));
    // The grid can show two cells that both read 1, from neighbouring months; the full date tells
    // them apart for a screen reader.
    setAccessibleName(date.toString(Qt::ISODate));
    update();
}

void MyCustomDateCell::setTextSize(qreal size)
{
    m_textSize = size;
    update();
}

void MyCustomDateCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), markColor(m_mark));
    painter.setFont(appFont(m_textSize));
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

MyCustomDate::MyCustomDate(std::function<void(const QDateTime &)> onSelect,
                           const MyCustomDateOptions &options, QWidget *parent)
    : QWidget(parent), m_onSelect(std::move(onSelect)), m_options(options)
{
    build();
}

MyCustomDate::MyCustomDate(MyCustomDateReport onReport, const MyCustomDateOptions &options, QWidget *parent)
    : QWidget(parent), m_onReport(std::move(onReport)), m_options(options), m_start(options.start),
      m_end(options.end)
{
    // The range is already stored here, so the first refresh marks it.
    build();
}

void MyCustomDate::build()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 1, 0, 1);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    auto *previous = new MyIconButton({.icon = Icons::arrowLeft, .onTap = [this] { showPreviousMonth(); }});
    auto *next = new MyIconButton({.icon = Icons::arrowRight, .onTap = [this] { showNextMonth(); }});
    screen::translated(this, [previous, next] {
        previous->setAccessibleName(Lang::get(QStringLiteral("prev_month")));
        next->setAccessibleName(Lang::get(QStringLiteral("next_month")));
    });
    m_title = new MyText(QString(), {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter});
    m_title->installEventFilter(this);
    header->addWidget(previous);
    header->addWidget(m_title, 1);
    header->addWidget(next);
    auto *headerBox = new QWidget;
    headerBox->setFixedHeight(calendarHeaderHeight);
    headerBox->setLayout(header);
    column->addWidget(headerBox);
    column->addWidget(m_options.isMonth ? buildGrid() : buildStrip(), 1);
    if (m_options.isMonth) {
        setFixedSize(sizeHint());
    } else {
        // The strip scrolls its days itself: in a page narrower than the window (one with a
        // scroll bar) it shows a little less of them rather than widening the page.
        setFixedHeight(sizeHint().height());
        setMaximumWidth(sizeHint().width());
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    const QDate today = Clock::now().date();
    // refresh reads m_shown, so the month is set before refresh is registered.
    m_shown = QDate(today.year(), today.month(), 1);
    screen::translated(this, [this] { refresh(); });
}

MyCustomDateCell *MyCustomDate::newCell()
{
    auto *cell = new MyCustomDateCell;
    const int side = cellSide();
    cell->setFixedSize(side, side);
    cell->setTextSize(maxWidth() > 400 ? 18 : 16);
    return cell;
}

QWidget *MyCustomDate::buildGrid()
{
    auto *box = new QWidget;
    auto *grid = new QGridLayout(box);
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 7 + dayCellCount; ++i) {
        auto *cell = newCell();
        // The first seven cells hold the weekday names and take no taps. Day i sits at index 7 +
        // i, which refreshGrid counts on.
        if (i >= 7) {
            connect(cell, &QAbstractButton::clicked, this, [this, cell] {
                if (cell->date()) {
                    detached(select(QDateTime(*cell->date(), QTime(0, 0))), this);
                }
            });
        }
        grid->addWidget(cell, i / 7, i % 7);
        m_cells.append(cell);
    }
    // The scroll area will not resize the box, so it takes its full size from the layout now.
    box->adjustSize();
    // Where the screen is too short for the whole month, the grid scrolls under the header.
    auto *area = plainScrollArea(box);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return area;
}

// Places the cells by hand, a weekday label above each day, with no layout. With a side of 40,
// item 3 has its label at (123, 0) and its day at (123, 41). Labels and days share an index across
// m_stripLabels and m_cells.
QWidget *MyCustomDate::buildStrip()
{
    m_stripItems = new QWidget;
    const int side = cellSide();
    for (int i = 0; i < stripItemCount; ++i) {
        auto *label = newCell();
        label->setParent(m_stripItems);
        label->move(i * (side + 1), 0);
        auto *day = newCell();
        day->setParent(m_stripItems);
        day->move(i * (side + 1), side + 1);
        connect(day, &QAbstractButton::clicked, this, [this, day] {
            if (day->date()) {
                detached(select(QDateTime(*day->date(), QTime(0, 0))), this);
            }
        });
        m_stripLabels.append(label);
        m_cells.append(day);
    }
    m_strip = plainScrollArea(m_stripItems);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The month's other days are reached by its bar.
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return m_strip;
}

qreal MyCustomDate::maxWidth() const
{
    return utils::getSafeWidth(nullptr) * m_options.scale;
}

// The exact side of a cell when no scroll bar takes width; cellSide is the whole-pixel side the
// cells really get.
qreal MyCustomDate::itemSize() const
{
    const int across = daysAcross(m_options.isMonth);
    return (maxWidth() - (across - 1)) / across;
}

// Adds up the rows, the one-pixel gaps between them, the column's top and bottom margins (2), the
// header and, for the strip, its scroll bar. It uses itemSize because cellSide calls this method
// for the grid, and calling back would never end.
qreal MyCustomDate::wantedHeight() const
{
    const int rowCount = rows();
    const int bar = m_options.isMonth ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return rowCount * itemSize() + (rowCount - 1) + 2 + calendarHeaderHeight + bar;
}

qreal MyCustomDate::maxHeight() const
{
    return utils::getSafeHeight(nullptr) - 200;
}

int MyCustomDate::cellSide() const
{
    // A grid cut short by the screen leaves room for its scroll bar beside the cells.
    const bool scrolls = m_options.isMonth && wantedHeight() > maxHeight();
    const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int across = daysAcross(m_options.isMonth);
    // Rounding down keeps a row within the width. For a grid with a maxWidth of 400 the side is
    // (400 - 6) / 7, cut to 56, so a row takes 7 * 56 + 6 = 398; with a 16 pixel bar the side is
    // 54.
    return int((maxWidth() - bar - (across - 1)) / across);
}

int MyCustomDate::rows() const
{
    return m_options.isMonth ? (7 + dayCellCount) / 7 : 2;
}

// Accepts any day of the month and moves it to the 1st. Stepping by addMonths from a 1st lands on
// a 1st again, so a short month never shifts the day.
void MyCustomDate::showMonth(QDate firstDay)
{
    m_shown = QDate(firstDay.year(), firstDay.month(), 1);
    refresh();
}

void MyCustomDate::showPreviousMonth()
{
    showMonth(m_shown.addMonths(-1));
}

void MyCustomDate::showNextMonth()
{
    showMonth(m_shown.addMonths(1));
}

void MyCustomDate::showCurrentMonth()
{
    showMonth(Clock::now().date());
}

// Moves the mark without calling the opener's callback. markOf ignores this day while a range is
// being chosen.
void MyCustomDate::setSelectedDay(std::optional<QDate> day)
{
    m_options.selectedDay = day;
    refresh();
}

// In range mode the first tap sets the start (index 1) and the second the end (index 2). A tap on
// a complete range starts a new one: the day is reported as index 1, then an empty end as index 2.
// The day is taken by value because the coroutine can outlive the caller's variable.
QCoro::Task<void> MyCustomDate::select(QDateTime day)
{
    if (!between()) {
        co_await onTap(day);
        co_return;
    }
    // The range changes before the report, so a rebuild while the host works shows it already.
    if (m_start && m_end) {
        m_start = day;
        m_end.reset();
        refresh();
        // The host may destroy this widget while it handles the first report, so the second is
        // sent only if the widget still exists.
        QPointer<MyCustomDate> self(this);
        co_await onTap(day, 1);
        if (self) {
            co_await self->onTap(std::nullopt, 2);
        }
        co_return;
    }
    // The index is worked out before the assignment, which may fill m_start and would turn a first
    // tap into index 2.
    const int index = m_start ? 2 : 1;
    (m_start ? m_end : m_start) = day;
    refresh();
    co_await onTap(day, index);
}

QCoro::Task<void> MyCustomDate::onTap(std::optional<QDateTime> day, int index)
{
    if (m_onReport) {
        // The copy lives in the coroutine's frame, so the callable stays alive if the widget and
        // its m_onReport are destroyed during the wait.
        MyCustomDateReport report = m_onReport;
        co_await report(day, index);
    } else if (m_onSelect && day) {
        m_onSelect(*day);
    }
}

// An empty selectedDay, start or end equals no day, so it marks nothing.
MyCustomDateMark MyCustomDate::markOf(QDate day) const
{
    if (!between()) {
        return day == m_options.selectedDay ? MyCustomDateMark::end : MyCustomDateMark::none;
    }
    // Ends are compared as days, so an end at 23:59:59 marks its day.
    const std::optional<QDate> start = m_start ? std::optional(m_start->date()) : std::nullopt;
    const std::optional<QDate> end = m_end ? std::optional(m_end->date()) : std::nullopt;
    if (day == start || day == end) {
        return MyCustomDateMark::end;
    }
    // The ends are kept in the order they were tapped, so the end can be the earlier one. Tapping
    // the 10th and then the 5th marks both as ends and the 6th to the 9th as inside.
    if (start && end && day > std::min(*start, *end) && day < std::max(*start, *end)) {
        return MyCustomDateMark::inside;
    }
    return MyCustomDateMark::none;
}

QColor MyCustomDate::betweenItemColor(QDate day) const
{
    return markColor(markOf(day));
}

QList<MyCustomDateCell *> MyCustomDate::cells() const
{
    if (m_options.isMonth) {
        return m_cells;
    }
    QList<MyCustomDateCell *> shown;
    for (MyCustomDateCell *cell : m_cells) {
        // Asks whether the cell would show inside the strip, so the answer is right even before
        // the control itself is on screen.
        if (cell->isVisibleTo(m_stripItems)) {
            shown.append(cell);
        }
    }
    return shown;
}

// Null when the day has no cell in the month shown. A neighbouring month's day is found too if the
// grid or strip includes it.
MyCustomDateCell *MyCustomDate::cellOf(QDate date) const
{
    for (MyCustomDateCell *cell : cells()) {
        if (cell->date() == date) {
            return cell;
        }
    }
    return nullptr;
}

void MyCustomDate::refresh()
{
    m_title->setText(LocaleFormat().skeleton(m_shown, u"yMMM"));
    m_options.isMonth ? refreshGrid() : refreshStrip();
}

void MyCustomDate::refreshGrid()
{
    const QStringList weekdays = LocaleFormat().weekdays();
    for (int i = 0; i < 7; ++i) {
        m_cells[i]->showLabel(weekdays.at(i), i >= 5 ? calendarWeekendRed : Theme::colors().outline);
    }
    // The grid starts on the Monday of the week that holds the 1st.
    const QDate first = m_shown.addDays(1 - m_shown.dayOfWeek());
    for (int i = 0; i < dayCellCount; ++i) {
        const QDate day = first.addDays(i);
        m_cells[7 + i]->showDay(day, day.month() == m_shown.month(), markOf(day));
    }
}

void MyCustomDate::refreshStrip()
{
    // The days before the 1st that complete its week, then every day of the month.
    const QDate first = m_shown.addDays(1 - m_shown.dayOfWeek());
    // With a 1st on a Wednesday and 30 days, count is 2 + 30 = 32, so items 32 to 36 are hidden.
    // They still receive dates, but cells() leaves them out.
    const int count = int(first.daysTo(m_shown)) + m_shown.daysInMonth();
    const QStringList weekdays = LocaleFormat().weekdays();
    for (int i = 0; i < stripItemCount; ++i) {
        const bool shown = i < count;
        m_stripLabels[i]->setVisible(shown);
        m_cells[i]->setVisible(shown);
        const QDate day = first.addDays(i);
        m_stripLabels[i]->showLabel(weekdays.at(i % 7), i % 7 >= 5 ? calendarWeekendRed : Theme::colors().outline);
        m_cells[i]->showDay(day, day.month() == m_shown.month(), markOf(day));
    }
    const int side = cellSide();
    // The width follows count, so the scroll bar ends at the last day of the month. The step of
    // side + 1 has to match the one in buildStrip.
    m_stripItems->setFixedSize(count * (side + 1), 2 * side + 1);
}

void MyCustomDate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show asks for the scroll, so hiding and showing the control again keeps the
    // user's position.
    if (m_strip && m_options.scrollToToday && !m_scrollAsked) {
        m_scrollAsked = true;
        // After the first frame, once the strip has its size.
        QTimer::singleShot(0, this, [this] { scrollStripToToday(); });
    }
}

void MyCustomDate::scrollStripToToday()
{
    const QDate today = Clock::now().date();
    // The control may have been hidden or moved to another month before the timer fired.
    if (!isVisible() || today.year() != m_shown.year() || today.month() != m_shown.month()) {
        return;
    }
    const int firstWeekday = m_shown.dayOfWeek();
    // The cells as laid out: whole pixels, one apart.
    const qreal side = cellSide();
    const qreal step = side + 1;
    // Today's item index is firstWeekday + day - 2. With a 1st on a Wednesday, the 10th is item
    // 11; at a side of 40 and a maxWidth of 573 that gives 11 * 41 - 286.5 + 20 = 184.5, which
    // puts the middle of its cell at the middle of the view.
    const qreal centred = (firstWeekday + today.day() - 2) * step - maxWidth() / 2 + side / 2;
    // The same item count as in refreshStrip, less one view's width. The floor of 0 keeps the
    // clamp's bounds in order when the whole month fits.
    const qreal furthest = std::max(0.0, (m_shown.daysInMonth() + firstWeekday - 1) * step - maxWidth());
    m_strip->horizontalScrollBar()->setValue(qRound(std::clamp(centred, 0.0, furthest)));
}

bool MyCustomDate::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the title returns to the current month and goes no further; other events
    // pass through.
    if (watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        showCurrentMonth();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// The height stops at maxHeight, and past that limit cellSide makes room for the grid's scroll
// bar.
QSize MyCustomDate::sizeHint() const
{
    return {int(maxWidth()), int(std::min(wantedHeight(), maxHeight()))};
}

void MyCustomDate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_options.topRadius;
    QPainterPath header;
    // The shape reaches one radius below y = 58, so its lower corners begin to curve only after
    // the header has ended at 57, and just the top ones look rounded there.
    header.addRoundedRect(QRectF(0, 0, width(), calendarHeaderHeight + 2 + radius), radius, radius);
    painter.fillPath(header, Theme::colors().background);
}
