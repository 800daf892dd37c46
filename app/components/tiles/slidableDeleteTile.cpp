/*
 * Slides a row sideways over a delete button that lies behind it. The row's mouse events reach
 * eventFilter() first, which turns a drag into offsets for slideTo(). Opening, closing, resizing
 * and scrolling of the list end in slideTo() as well: it alone writes m_offset, from which
 * isOpen() is derived, and moves row and action together. A click on the action either waits for
 * an answer in confirmDelete() or calls m_onDelete directly.
 */
#include "components/tiles/slidableDeleteTile.h"

#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/pullToRefresh.h"
#include "localize/lang.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

constexpr int slideStartDistance = 8;  // pixels before a press becomes a drag
const QColor slideDeleteRed = QColor(209, 6, 6, 222);  // 87 %
const QColor slideDeleteForeground = QColor(0xF7, 0xF8, 0xFA);

// The red action behind the row: an icon over the word "delete".
class SlideDeleteAction : public QAbstractButton {
public:
    explicit SlideDeleteAction(QWidget *parent) : QAbstractButton(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), slideDeleteRed);
        const QRectF area(rect());
        const qreal middle = area.center().y();
        // The icon takes the pixels from 24 to 2 above the middle and the word those from 2 to 22
        // below it, which leaves a gap of 4 between them.
        Icons::paint(painter, QRectF(area.left(), middle - 24, area.width(), 22), Icons::trashFilled,
                     22, slideDeleteForeground);
        painter.setPen(slideDeleteForeground);
        painter.drawText(QRectF(area.left(), middle + 2, area.width(), 20),
                         Qt::AlignHCenter | Qt::AlignTop, text());
    }
};

}  // namespace

SlidableDeleteTile::SlidableDeleteTile(DefaultTile *tile, std::function<void()> onDelete,
                                       const SlidableDeleteOptions &options, QWidget *parent)
    : QWidget(parent), m_tile(tile), m_action(new SlideDeleteAction(this)), m_onDelete(std::move(onDelete)),
      m_options(options)
{
    m_action->hide();
    tile->setParent(this);
    // Changing a widget's parent hides it, so it has to be shown again.
    tile->show();
    tile->installEventFilter(this);
    tile->raise();
    connect(m_action, &QAbstractButton::clicked, this, [this] {
        if (m_options.ask) {
            detached(confirmDelete(), this);
        } else if (m_onDelete) {
            m_onDelete();
        }
    });
    screen::translated(this, [this] { m_action->setText(Lang::get(u"delete"_s)); });
}

QSize SlidableDeleteTile::sizeHint() const
{
    return m_tile->sizeHint();
}

int SlidableDeleteTile::actionWidth() const
{
    // With the default share of 0.2 a row 400 wide gets an action of 80. A width given in the
    // options wins and does not follow the row's size.
    return m_options.actionWidth > 0 ? m_options.actionWidth : qRound(width() * m_options.actionShare);
}

void SlidableDeleteTile::setOpen(bool open)
{
    slideTo(open ? actionWidth() : 0);
}

void SlidableDeleteTile::slideTo(int offset)
{
    const bool wasOpen = isOpen();
    // The offset counts towards the start in both layout directions and is never negative: with an
    // action of 80, a drag of 120 stops at 80 and a drag the wrong way stays at 0.
    m_offset = qBound(0, offset, actionWidth());
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    // The row keeps its full width and is only shifted. In a row 400 wide with an offset of 80 it
    // goes to x = -80 and the action fills 320 to 400; right to left, they go to 80 and 0.
    m_tile->setGeometry((rightToLeft ? m_offset : -m_offset), 0, width(), height());
    const int shown = m_offset;
    m_action->setGeometry(rightToLeft ? 0 : width() - shown, 0, shown, height());
    m_action->setVisible(shown > 0);
    if (shown > 0) {
        closeWhenListScrolls();
    }
    // Only the step from closed to open emits, so the further moves of a drag that stays open do
    // not repeat the signal. It comes after the geometry is set.
    if (!wasOpen && isOpen()) {
        Q_EMIT opened();
    }
}

void SlidableDeleteTile::closeWhenListScrolls()
{
    // slideTo() calls this at each open offset; without the flag each call would add another
    // connection. If no scroll area is found the flag stays false, and the next slide searches
    // again.
    if (m_followsList) {
        return;
    }
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *list = qobject_cast<QAbstractScrollArea *>(up)) {
            connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { setOpen(false); });
            m_followsList = true;
            return;
        }
    }
}

void SlidableDeleteTile::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The action's width may depend on the row's: an open row growing from 400 to 500 has to move
    // from 80 to 100.
    slideTo(isOpen() ? actionWidth() : 0);
}

bool SlidableDeleteTile::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_tile) {
        return QWidget::eventFilter(watched, event);
    }
    // Makes movement towards the start positive in both layout directions.
    const int direction = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_pressed = mouse->button() == Qt::LeftButton;
        m_sliding = false;
        // Measured in the window's coordinates, because the row itself moves under the mouse
        // during a drag and positions relative to it would shift along.
        m_pressX = qRound(mouse->scenePosition().x());
        m_pressOffset = m_offset;
        m_lastX = m_pressX;
        m_lastTime = mouse->timestamp();
        m_speed = 0;
        if (isOpen()) {
            // A tap on an open row closes it instead of opening the row's page.
            setOpen(false);
            // Makes the moves that follow this press count for nothing, so the same press cannot
            // drag the row open again.
            m_pressed = false;
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (!m_pressed) {
            break;
        }
        auto *mouse = static_cast<QMouseEvent *>(event);
        const int x = qRound(mouse->scenePosition().x());
        const int moved = (m_pressX - x) * direction;
        const quint64 elapsed = mouse->timestamp() - m_lastTime;
        // Two moves may carry the same timestamp; the former speed is then kept instead of
        // dividing by zero. Otherwise 12 pixels in 8 ms give 1500 pixels a second.
        if (elapsed > 0) {
            m_speed = (m_lastX - x) * direction * 1000.0 / qreal(elapsed);
        }
        m_lastX = x;
        m_lastTime = mouse->timestamp();
        // Short moves are passed on to the row, so a slightly shaky tap still clicks. Once a drag
        // has begun the distance no longer matters, and the row can be dragged back all the way.
        if (!m_sliding && qAbs(moved) < slideStartDistance) {
            break;
        }
        if (!m_sliding) {
            m_sliding = true;
            m_tile->setDown(false);  // a drag is no tap
            PullToRefresh::cancelPullAround(this);  // nor a pull, however far down it strays
        }
        slideTo(m_pressOffset + moved);
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_pressed = false;
        if (m_sliding) {
            m_sliding = false;
            // A row held still before it is let go was not flung.
            const bool flung = m_options.flingSpeed > 0 && m_speed > m_options.flingSpeed
                && static_cast<QMouseEvent *>(event)->timestamp() - m_lastTime < 100;
            // By default an action of 80 stays open from an offset of 40, while 39 closes again. A
            // set `openPast` must be exceeded: with 40 it takes 41.
            const bool far = m_options.openPast >= 0 ? m_offset > m_options.openPast
                                                     : m_offset * 2 >= actionWidth();
            setOpen(far || flung);
            return true;
        }
        break;
    default:
        break;
    }
    // The row handles whatever was not consumed above, which is how an ordinary tap reaches it.
    return false;
}

QCoro::Task<void> SlidableDeleteTile::confirmDelete()
{
    // The row may be destroyed while the dialog is open, so no member may be touched after the
    // wait before this pointer is checked.
    const QPointer<SlidableDeleteTile> self(this);
    const YesNoDialogOptions question{.note = Lang::get(m_options.questionKey),
                                      .noBtnTitle = Lang::get(u"no"_s),
                                      .yesBtnTitle = Lang::get(u"yes"_s),
                                      .yesBtnTitleColor = slideDeleteRed};
    const QString answer = co_await showYesNoDialog(question);
    if (!self) {
        co_return;
    }
    // Closes on either answer, and before the callback, so that no member is used once the owner
    // has reacted to the deletion.
    setOpen(false);
    if (answer == u"yes"_s && m_onDelete) {
        m_onDelete();
    }
}

void SlidableDeleteTile::closeOthersOnOpen(std::function<QList<QWidget *>()> rows)
{
    connect(this, &SlidableDeleteTile::opened, this, [this, rows = std::move(rows)] {
        // The list is asked for at each opening, so rows added or removed since the connection are
        // taken into account.
        for (QWidget *widget : rows()) {
            auto *row = qobject_cast<SlidableDeleteTile *>(widget);
            // An entry may be a wrapper with the sliding row as its direct child; null entries and
            // widgets without such a row are skipped.
            if (!row && widget) {
                row = widget->findChild<SlidableDeleteTile *>(QString(), Qt::FindDirectChildrenOnly);
            }
            if (row && row != this) {
                row->setOpen(false);
            }
        }
    });
}
