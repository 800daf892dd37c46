/*
 * Builds an app bar from the given parts and lays out its top row by hand. The constructor takes
 * over the widgets it is handed. placeTitle() sets the positions of the back button, actions and
 * title, and runs when the actions are replaced, the row resizes or a part asks for a new layout.
 * The optional bottom widget sits below the row in an ordinary column layout.
 */
#include "components/appBars/appBarFrame.h"

#include "components/buttons/myBackButton.h"
#include "core/theme.h"

#include <QGraphicsDropShadowEffect>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

AppBarFrame::AppBarFrame(Parts parts, QWidget *parent)
    : QWidget(parent),
      m_background(parts.backgroundColor),
      m_centerTitle(parts.centerTitle),
      m_elevation(parts.elevation)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_toolbar = new QWidget(this);
    m_toolbar->setFixedHeight(toolbarHeight);
    column->addWidget(m_toolbar);
    m_toolbar->installEventFilter(this);
    if (parts.showBackButton) {
        m_backButton = parts.backButton ? parts.backButton : new MyBackButton();
        m_backButton->setParent(m_toolbar);
    } else {
        // The caller has handed the button over, so one that is not shown is deleted here.
        // Deleting null does nothing.
        delete parts.backButton;
    }
    m_title = parts.title;
    if (m_title) {
        m_title->setParent(m_toolbar);
    }
    m_actions = new QWidget(m_toolbar);
    auto *actionRow = new QHBoxLayout(m_actions);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(0);
    // Ends in placeTitle(), so the toolbar, back button, title and m_actions must be set before
    // this call.
    setActions(parts.actions);

    m_bottom = parts.bottom;
    if (m_bottom) {
        column->addWidget(m_bottom);
    }
    if (m_elevation > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        // An elevation of 4 gives a blur of 16 and a drop of 2.
        shadow->setBlurRadius(m_elevation * 4);
        shadow->setOffset(0, m_elevation / 2);
        shadow->setColor(QColor(0, 0, 0, 40));
        setGraphicsEffect(shadow);
    }
    // An unset background is looked up while painting, so a repaint is enough to follow the theme.
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

void AppBarFrame::setActions(const QList<QWidget *> &actions)
{
    // Read before the row is emptied, since actions() lists what the layout holds.
    const QList<QWidget *> old = this->actions();
    auto *row = static_cast<QHBoxLayout *>(m_actions->layout());
    while (QLayoutItem *item = row->takeAt(0)) {
        // Deletes only the layout's item; the widget itself lives on until the next loop decides.
        delete item;
    }
    for (QWidget *action : old) {
        // A widget in both lists is kept and only moved. Going from A, B to B, C deletes A, keeps
        // B and adds C.
        if (!actions.contains(action)) {
            delete action;
        }
    }
    for (QWidget *action : actions) {
        row->addWidget(action);
    }
    m_actions->adjustSize();
    placeTitle();
}

QWidget *AppBarFrame::keepsPlaceWhenHidden(QWidget *action)
{
    QSizePolicy policy = action->sizePolicy();
    // The row's size hint then still counts the hidden action, and placeTitle() takes the title's
    // room from that hint.
    policy.setRetainSizeWhenHidden(true);
    action->setSizePolicy(policy);
    return action;
}

QList<QWidget *> AppBarFrame::actions() const
{
    QList<QWidget *> shown;
    const QLayout *row = m_actions->layout();
    for (int i = 0; i < row->count(); ++i) {
        // Hidden actions are listed too, which lets setActions() delete them when they are
        // replaced.
        if (QWidget *action = row->itemAt(i)->widget()) {
            shown.append(action);
        }
    }
    return shown;
}

int AppBarFrame::leadingWidth() const
{
    return m_backButton ? backSlotWidth : gapSlotWidth;
}

QColor AppBarFrame::backgroundColor() const
{
    return m_background.value_or(Theme::colors().onBackground);
}

QSize AppBarFrame::sizeHint() const
{
    const int bottom = m_bottom ? m_bottom->sizeHint().height() : 0;
    // The width is only a starting value, as the bar expands sideways. The height is fixed by the
    // size policy: a bottom widget of 48 makes it 104.
    return {toolbarHeight * 4, toolbarHeight + bottom};
}

void AppBarFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), backgroundColor());
}

bool AppBarFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The row has no layout of its own: it is arranged when it resizes or a part's size changes.
    if (watched == m_toolbar &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        placeTitle();
    }
    // The event is passed on, so the toolbar still handles it itself.
    return QWidget::eventFilter(watched, event);
}

// The leading slot at the start, the actions at the end, the title between them: from the
// slot's end, or centred on the bar when that leaves it clear of both.
void AppBarFrame::placeTitle()
{
    const int width = m_toolbar->width();
    const int leading = leadingWidth();
    if (m_backButton) {
        // A button larger than its slot is cut down to it. A smaller one is centred: 40 wide in
        // the 56 slot starts at 8.
        const QSize button = m_backButton->sizeHint().boundedTo(QSize(leading, toolbarHeight));
        m_backButton->setGeometry((leading - button.width()) / 2,
                                 (toolbarHeight - button.height()) / 2, button.width(),
                                 button.height());
    }
    const QSize actions = m_actions->sizeHint();
    m_actions->setGeometry(width - actions.width(), (toolbarHeight - actions.height()) / 2,
                          actions.width(), actions.height());
    if (!m_title) {
        return;
    }
    // Never negative, so on a very narrow bar the title shrinks to nothing.
    const int room = qMax(0, width - leading - actions.width());
    const int titleWidth = qMin(m_title->sizeHint().width(), room);
    int x = leading;
    if (m_centerTitle) {
        const int centred = (width - titleWidth) / 2;
        // Width 400, leading 56 and actions 96 leave a room of 248. A title of 200 is centred at
        // 100; one of 240 would start at 80 but is moved to 64, so it ends at 304 where the
        // actions begin. As titleWidth never exceeds room, the upper bound is never below the
        // lower.
        x = qBound(leading, centred, leading + room - titleWidth);
    }
    // A title that wraps is measured at the width it really gets, and no title grows taller than
    // the row.
    const int height = qMin(toolbarHeight, m_title->hasHeightForWidth()
                                               ? m_title->heightForWidth(titleWidth)
                                               : m_title->sizeHint().height());
    m_title->setGeometry(x, (toolbarHeight - height) / 2, titleWidth, height);
}
