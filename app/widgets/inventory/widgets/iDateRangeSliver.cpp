/*
 * Draws two dates with an arrow between them in a rounded box and reports a tap through a
 * callback. The constructor builds empty labels and then fills them through setRange(), the same
 * path a later change of range takes. The widget stores no dates: they live on just as label text,
 * and the caller keeps the range itself.
 */
#include "widgets/inventory/widgets/iDateRangeSliver.h"

#include "components/icons/icons.h"
#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

using namespace Qt::StringLiterals;

IDateRangeSliver::IDateRangeSliver(std::optional<QDate> start, std::optional<QDate> end, std::function<void()> onTap,
                                   QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap)), m_start(new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 18})),
      m_end(new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 18}))
{
    setFixedHeight(height);
    setAccessibleName(u"Огноо"_s);
    auto *box = new QWidget;
    box->setObjectName(u"dateRangeBox"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#dateRangeBox { background: %1; border-radius: 8px; }"_s.arg(Theme::colors().onBackground.name()));
    auto *arrow = new QLabel(QString(Icons::arrowForward));
    arrow->setFont(Icons::font(20));
    auto *row = new QHBoxLayout(box);
    row->addStretch(1);
    row->addWidget(m_start);
    row->addWidget(arrow);
    row->addWidget(m_end);
    row->addStretch(1);
    auto *outer = new QHBoxLayout(this);
    // Of the fixed height of 95, these margins take 32 and leave 63 for the box.
    outer->setContentsMargins(16, 16, 16, 16);
    outer->addWidget(box);
    setRange(start, end);
}

void IDateRangeSliver::setRange(std::optional<QDate> start, std::optional<QDate> end)
{
    m_start->setText(dateText(start));
    m_end->setText(dateText(end));
}

QString IDateRangeSliver::dateText(const std::optional<QDate> &date)
{
    return date ? u"%1-%2-%3"_s.arg(date->year()).arg(date->month()).arg(date->day()) : QString();
}

void IDateRangeSliver::mouseReleaseEvent(QMouseEvent *event)
{
    // The tap counts on release, so a press dragged off the widget is dropped. The area tested is
    // the whole widget, margins included, and an empty callback is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
    QWidget::mouseReleaseEvent(event);
}
