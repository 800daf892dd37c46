/*
 * Moves a header up and down over a scroll area by the distance scrolled, and reports through a
 * callback how much room the content must leave for it. Scrolling changes the offset in follow(),
 * while resizing, showing or hiding only places the header again.
 */
#include "widgets/menu/floatingHeader.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

FloatingHeader::FloatingHeader(QWidget *header, QAbstractScrollArea *area,
                               std::function<void(int)> setInset)
    : QObject(area), m_header(header), m_area(area), m_setInset(std::move(setInset))
{
    header->setParent(area);
    header->installEventFilter(this);
    area->installEventFilter(this);
    m_last = area->verticalScrollBar()->value();
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, &FloatingHeader::follow);
    place();
}

bool FloatingHeader::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        place();
        break;
    default:
        break;
    }
    return false;
}

void FloatingHeader::follow(int scrolled)
{
    // The offset follows the movement, not the position: with a header of 60, scrolling from 100
    // to 140 hides 40 of it, and going back to 130 leaves 30 hidden.
    const int moved = scrolled - std::exchange(m_last, scrolled);
    const int height = m_header ? m_header->height() : 0;
    // At the top of the content the header always shows.
    m_hidden = scrolled <= 0 ? 0 : std::clamp(m_hidden + moved, 0, height);
    place();
}

void FloatingHeader::place()
{
    if (!m_header) {
        return;
    }
    const QWidget *view = m_area->viewport();
    m_header->setGeometry(view->x(), view->y() - m_hidden, view->width(), m_header->height());
    m_header->raise();
    m_setInset(m_header->isVisibleTo(m_area) ? m_header->height() : 0);
}
