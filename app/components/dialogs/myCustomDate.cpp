#include "components/dialogs/myCustomDate.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/clock.h"
#include "core/fonts.h"
#include "core/formats.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "localize/currentLanguage.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int calendarHeaderHeight = 56;
const QColor calendarWeekendRed(0xFF, 0x4D, 0x4D);
const QColor calendarOtherMonthGrey(0x66, 0x66, 0x66);
const QColor calendarMarkOrange(0xEF, 0x97, 0x2C);

}  // namespace

MyCustomDateCell::MyCustomDateCell(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void MyCustomDateCell::showLabel(const QString &label, QColor color)
{
    m_date.reset();
    m_inShownMonth = false;
    m_marked = false;
    m_textColor = color;
    setText(label);
    setAccessibleName(label);
    update();
}

void MyCustomDateCell::showDay(QDate date, bool inShownMonth, bool marked)
{
    m_date = date;
    m_inShownMonth = inShownMonth;
    m_marked = marked;
    m_textColor = inShownMonth ? Theme::colors().outline : calendarOtherMonthGrey;
    setText(QString::number(date.day()));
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
    painter.fillRect(rect(), m_marked ? calendarMarkOrange : Theme::colors().background);
    painter.setFont(appFont(m_textSize));
    painter.setPen(m_textColor);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

MyCustomDate::MyCustomDate(std::function<void(const QDateTime &)> onSelect,
                           const MyCustomDateOptions &options, QWidget *parent)
    : QWidget(parent), m_onSelect(std::move(onSelect)), m_options(options)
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

    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    const int side = int(itemSize());
    const qreal textSize = maxWidth() > 400 ? 18 : 16;
    for (int i = 0; i < 7 + dayCellCount; ++i) {
        auto *cell = new MyCustomDateCell;
        cell->setFixedSize(side, side);
        cell->setTextSize(textSize);
        if (i >= 7) {
            connect(cell, &QAbstractButton::clicked, this, [this, cell] {
                if (cell->date() && m_onSelect) {
                    m_onSelect(QDateTime(*cell->date(), QTime(0, 0)));
                }
            });
        }
        grid->addWidget(cell, i / 7, i % 7);
        m_cells.append(cell);
    }
    column->addLayout(grid);
    const QDate today = Clock::now().date();
    m_shown = QDate(today.year(), today.month(), 1);
    screen::translated(this, [this] { refresh(); });
}

qreal MyCustomDate::maxWidth() const
{
    return utils::getSafeWidth(nullptr) * m_options.scale;
}

qreal MyCustomDate::itemSize() const
{
    return (maxWidth() - 6) / 7;
}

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

void MyCustomDate::setSelectedDay(std::optional<QDate> day)
{
    m_options.selectedDay = day;
    refresh();
}

MyCustomDateCell *MyCustomDate::cellOf(QDate date) const
{
    for (MyCustomDateCell *cell : m_cells) {
        if (cell->date() == date) {
            return cell;
        }
    }
    return nullptr;
}

void MyCustomDate::refresh()
{
    const QLocale locale(currentLanguageCode());
    m_title->setText(locale.toString(m_shown, u"yyyy MMM"_s));
    for (int i = 0; i < 7; ++i) {
        m_cells[i]->showLabel(utils::weekdays.at(i), i >= 5 ? calendarWeekendRed : Theme::colors().outline);
    }
    // The grid starts on the Monday of the week that holds the 1st.
    const QDate first = m_shown.addDays(1 - m_shown.dayOfWeek());
    for (int i = 0; i < dayCellCount; ++i) {
        const QDate day = first.addDays(i);
        m_cells[7 + i]->showDay(day, day.month() == m_shown.month(), day == m_options.selectedDay);
    }
}

bool MyCustomDate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonDblClick) {
        showCurrentMonth();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QSize MyCustomDate::sizeHint() const
{
    const int rows = (7 + dayCellCount) / 7;
    const qreal height = rows * itemSize() + (rows - 1) + 2 + calendarHeaderHeight;
    return {int(maxWidth()), int(height)};
}

void MyCustomDate::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = m_options.topRadius;
    QPainterPath header;
    header.addRoundedRect(QRectF(0, 0, width(), calendarHeaderHeight + 2 + radius), radius, radius);
    painter.fillPath(header, Theme::colors().background);
}
