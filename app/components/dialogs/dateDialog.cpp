/*
 * Shows two calendar dialogs: one for a single day, answered with "yes" or "no", and one for a
 * range, answered with its start and end. DateDialog passes each chosen day to the caller's
 * callback at once, so its answer tells only which button closed it. MonthDialogBetween gathers
 * days through setDates, which keeps the start from falling after the end, and its button fills in
 * a missing end before it hands both over. The two show functions push their dialog on the root
 * navigator, wait, and convert the answer.
 */
#include "components/dialogs/dateDialog.h"

#include "components/buttons/nextButton.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "components/dialogs/myCustomDate.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal dateDialogRadius = 22;
// 24 × 3600 - 1: added to midnight it gives 23:59:59 of the same day.
constexpr int lastSecondOfDay = 86'399;

// Qt lets a painter open on a widget only during that widget's paint event, so call this from
// paintEvent alone.
void paintDialogSurface(QWidget *dialog)
{
    QPainter painter(dialog);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(dialog->rect()), dateDialogRadius, dateDialogRadius);
    painter.fillPath(surface, Theme::colors().background);
}

}  // namespace

DateDialog::DateDialog(std::function<void(const QDateTime &)> onSelect, std::optional<QDate> selectedDay,
                       QWidget *parent)
    : QWidget(parent), m_onSelect(std::move(onSelect)), m_selectedDay(selectedDay)
{
    // A screen exactly 500 wide still gets the larger factor.
    const qreal scale = utils::screenWidth() > 500 ? 0.4 : 0.8;
    m_calendar = new MyCustomDate(
        [this](const QDateTime &day) {
            // Calling an empty std::function would throw, so a dialog without a callback just
            // moves its selection.
            if (m_onSelect) {
                // The caller hears of the day before any button is pressed, and "no" does not take
                // it back: a caller that must undo the choice has to keep the earlier day itself.
                m_onSelect(day);
            }
            m_selectedDay = day.date();
            m_calendar->setSelectedDay(m_selectedDay);
        },
        {.scale = scale, .selectedDay = selectedDay, .topRadius = dateDialogRadius});
    const NextButtonOptions plain{.leadingIcon = std::nullopt, .trailingIcon = std::nullopt};
    NextButtonOptions light = plain;
    light.backgroundColor = Qt::white;
    light.fontColor = kitColors::brand;
    light.borderStyle = BorderStyle::solid;
    light.borderWidth = 1;
    m_no = new NextButton([this] { Navigator::root()->close(this, u"no"_s); }, Lang::get(u"no"_s), light);
    m_yes = new NextButton([this] { Navigator::root()->close(this, u"yes"_s); }, Lang::get(u"yes"_s), plain);
    screen::translated(this, [this] {
        m_no->setTitle(Lang::get(u"no"_s).toUpper());
        m_yes->setTitle(Lang::get(u"yes"_s).toUpper());
    });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(12);
    column->addWidget(m_calendar, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(12, 0, 12, 0);
    buttons->setSpacing(8);
    buttons->addWidget(m_no);
    buttons->addWidget(m_yes);
    column->addLayout(buttons);
}

void DateDialog::paintEvent(QPaintEvent *)
{
    paintDialogSurface(this);
}

QCoro::Task<QString> showDateDialog(std::function<void(const QDateTime &)> onSelect,
                                    std::optional<QDate> selectedDay)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        // A null text is neither "yes" nor "no", so callers can tell that no question was asked.
        co_return QString();
    }
    const QVariant answer = co_await navigator->pushDialog(new DateDialog(std::move(onSelect), selectedDay));
    co_return answer.toString();
}

MonthDialogBetween::MonthDialogBetween(std::optional<QDateTime> start, std::optional<QDateTime> end,
                                       const QString &title, QWidget *parent)
    : QWidget(parent), m_start(start), m_end(end)
{
    const qreal scale = utils::screenWidth() > 500 ? 0.6 : 0.8;
    m_calendar = new MyCustomDate(
        [this](std::optional<QDateTime> day, int index) -> QCoro::Task<void> {
            setDates(day, index);
            co_return;
        },
        {.scale = scale, .topRadius = dateDialogRadius, .start = start, .end = end});
    NextButtonOptions filled{.leadingIcon = std::nullopt, .trailingIcon = std::nullopt};
    QColor accent = kitColors::accent;
    accent.setAlphaF(0.8);
    filled.backgroundColor = accent;
    m_done = new NextButton(
        [this] {
            // Has to come before the close: the list below reads *m_end whenever a start is set,
            // and with one day chosen the end would still be empty.
            validateDates();
            Navigator::root()->close(this, m_start ? QVariant::fromValue(QList<QDateTime>{*m_start, *m_end})
                                                   : QVariant());
        },
        title, filled);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 12);
    column->setSpacing(12);
    column->addWidget(m_calendar, 0, Qt::AlignHCenter);
    if (auto *label = m_done->findChild<MyText *>()) {
        label->setObjectName(u"rangeDone"_s);  // the layout check's allowance names it
    }
    // Leaves 12 on either side of the centred button, like the side margins of DateDialog's button
    // row.
    m_done->setFixedWidth(m_calendar->width() - 24);
    column->addWidget(m_done, 0, Qt::AlignHCenter);
}

void MonthDialogBetween::setDates(std::optional<QDateTime> day, int index)
{
    // A complete range, including one given to the constructor, is dropped first, so the next
    // choice begins a new one.
    if (m_start && m_end) {
        m_start.reset();
        m_end.reset();
    }
    if (index == 1) {
        m_start = day;
    } else if (index == 2 && day) {
        // The end covers its whole day: 10 May 00:00 becomes 10 May 23:59:59. An empty day leaves
        // the end as it was, while an empty day with index 1 clears the start.
        m_end = day->addSecs(lastSecondOfDay);
    }
    switchDates();
}

void MonthDialogBetween::switchDates()
{
    // Rebuilt from the dates, as a plain swap would leave 23:59:59 at the start. A start of 10 May
    // 00:00 with an end of 4 May 23:59:59 becomes 4 May 00:00 to 10 May 23:59:59.
    if (m_start && m_end && *m_start > *m_end) {
        const QDate earlier = m_end->date();
        const QDate later = m_start->date();
        m_start = QDateTime(earlier, QTime(0, 0));
        m_end = QDateTime(later, QTime(0, 0)).addSecs(lastSecondOfDay);
    }
}

void MonthDialogBetween::validateDates()
{
    if (m_start && !m_end) {
        m_end = m_start;
    }
}

void MonthDialogBetween::paintEvent(QPaintEvent *)
{
    paintDialogSurface(this);
}

namespace node {

QCoro::Task<std::optional<DateRange>> monthDialogBetween(std::optional<QDateTime> start,
                                                         std::optional<QDateTime> end,
                                                         std::optional<QString> title)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    auto *dialog = new MonthDialogBetween(start, end, title.value_or(Lang::get(u"done"_s)));
    const QList<QDateTime> range = (co_await navigator->pushDialog(dialog)).value<QList<QDateTime>>();
    // An answer without a value converts to an empty list, so closing with no start chosen gives
    // no range. Past this check both positions can be read.
    if (range.size() != 2) {
        co_return std::nullopt;
    }
    co_return DateRange{range.at(0), range.at(1)};
}

}  // namespace node
