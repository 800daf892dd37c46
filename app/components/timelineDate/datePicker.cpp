/*
 * Shows a scrolling strip of day cells that ends on the right with the start date, and keeps one
 * day selected. m_cells runs from the newest day to the oldest, while the layout is filled in
 * reverse. A click on a cell goes to select(), which reports the day and then recolours the cells.
 * The hidden scroll bar still carries range and position, and m_keepAtEnd uses it to hold the
 * strip at its right end until it is scrolled away.
 */
#include "components/timelineDate/datePicker.h"

#include "core/fonts.h"
#include "core/localeFormat.h"
#include "core/theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>


DateWidget::DateWidget(qreal width, QDate date, QColor background, bool isSelected, QWidget *parent)
    : QAbstractButton(parent), m_width(width), m_date(date), m_background(background), m_selected(isSelected)
{
    // paintEvent() draws this text as the large middle line.
    setText(QString::number(date.day()));
    setAccessibleName(date.toString(Qt::ISODate));
    setCursor(Qt::PointingHandCursor);
}

QString DateWidget::monthText() const
{
    return LocaleFormat().pattern(m_date, u"MMM").toUpper();
}

QString DateWidget::weekdayText() const
{
    return LocaleFormat().pattern(m_date, u"E").toUpper();
}

void DateWidget::setSelected(bool selected, QColor background)
{
    m_selected = selected;
    m_background = background;
    update();
}

QSize DateWidget::sizeHint() const
{
    return {int(m_width), 66};
}

void DateWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(box, m_background);
    painter.setPen(m_selected ? QColor(Qt::white) : Theme::colors().outline);
    const QRect inner = rect().adjusted(8, 8, -8, -8);
    // At a height of 66 the inner box is 50 high and a third is 16; the last line gets the
    // remaining 18, so rounding loses no pixels.
    const int third = inner.height() / 3;
    painter.setFont(appFont(10, QFont::Medium));
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), third), Qt::AlignCenter, monthText());
    painter.setFont(appFont(24, m_selected ? QFont::Bold : QFont::Medium));
    painter.drawText(QRect(inner.left(), inner.top() + third, inner.width(), third), Qt::AlignCenter, text());
    painter.setFont(appFont(11, QFont::Medium));
    painter.drawText(QRect(inner.left(), inner.top() + 2 * third, inner.width(), inner.height() - 2 * third),
                     Qt::AlignCenter, weekdayText());
}

DatePicker::DatePicker(const DatePickerOptions &options, QWidget *parent)
    : QScrollArea(parent), m_options(options), m_current(options.initialSelectedDate.date())
{
    setFixedHeight(int(options.height));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    auto *strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    const QDate start = options.startDate.date();
    for (int i = 0; i < options.daysCount; ++i) {
        // Counts backwards: a start on 10 March with 3 days gives 10, 9 and 8 March. A count of 0
        // leaves the strip empty.
        const QDate day = start.addDays(-i);
        const bool selected = day == m_current;
        auto *cell = new DateWidget(options.width, day, selected ? options.selectionColor : Qt::transparent, selected);
        cell->setFixedSize(int(options.width), int(options.height));
        connect(cell, &QAbstractButton::clicked, this, [this, day] { select(day); });
        m_cells.append(cell);
    }
    // The oldest day on the left.
    for (auto cell = m_cells.crbegin(); cell != m_cells.crend(); ++cell) {
        // The cells were made without a parent; adding them to the strip's layout makes the strip
        // their owner.
        row->addWidget(*cell);
    }
    setWidget(strip);
    QScrollBar *bar = horizontalScrollBar();
    // The range is settled only when the strip has been laid out, and changes again on resizing,
    // so the jump to the right end is made here and not once in the constructor.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (m_keepAtEnd) {
            bar->setValue(max);
        }
    });
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (value != bar->maximum()) {
            m_keepAtEnd = false;
        }
    });
}

bool DatePicker::compareDate(const QDateTime &a, const QDateTime &b)
{
    // The time of day does not count: 08:00 and 23:00 of one day are equal.
    return a.date() == b.date();
}

void DatePicker::select(QDate day)
{
    if (m_options.onDateChange) {
        // Called before the selection changes, so during the callback the cells still show the
        // previous day. A click on the day already selected reports it again, with midnight as its
        // time.
        m_options.onDateChange(QDateTime(day, QTime(0, 0)));
    }
    m_current = day;
    // Setting every cell again clears the old highlight without having to look up which cell had
    // it.
    for (DateWidget *cell : std::as_const(m_cells)) {
        const bool selected = cell->date() == day;
        cell->setSelected(selected, selected ? m_options.selectionColor : QColor(Qt::transparent));
    }
}
