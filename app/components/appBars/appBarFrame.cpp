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
      background_(parts.backgroundColor),
      centerTitle_(parts.centerTitle),
      elevation_(parts.elevation)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    toolbar_ = new QWidget(this);
    toolbar_->setFixedHeight(toolbarHeight);
    column->addWidget(toolbar_);
    toolbar_->installEventFilter(this);
    if (parts.showBackButton) {
        backButton_ = parts.backButton ? parts.backButton : new MyBackButton();
        backButton_->setParent(toolbar_);
    } else {
        delete parts.backButton;
    }
    title_ = parts.title;
    if (title_) {
        title_->setParent(toolbar_);
    }
    actions_ = new QWidget(toolbar_);
    auto *actionRow = new QHBoxLayout(actions_);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->setSpacing(0);
    for (QWidget *action : std::as_const(parts.actions)) {
        actionRow->addWidget(action);
    }

    bottom_ = parts.bottom;
    if (bottom_) {
        column->addWidget(bottom_);
    }
    if (elevation_ > 0) {
        auto *shadow = new QGraphicsDropShadowEffect(this);
        shadow->setBlurRadius(elevation_ * 4);
        shadow->setOffset(0, elevation_ / 2);
        shadow->setColor(QColor(0, 0, 0, 40));
        setGraphicsEffect(shadow);
    }
    connect(&Theme::instance(), &Theme::changed, this, qOverload<>(&QWidget::update));
}

int AppBarFrame::leadingWidth() const
{
    return backButton_ ? backSlotWidth : gapSlotWidth;
}

QColor AppBarFrame::backgroundColor() const
{
    return background_.value_or(Theme::colors().onBackground);
}

QSize AppBarFrame::sizeHint() const
{
    const int bottom = bottom_ ? bottom_->sizeHint().height() : 0;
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
    if (watched == toolbar_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
        placeTitle();
    }
    return QWidget::eventFilter(watched, event);
}

// The leading slot at the start, the actions at the end, the title between them: from the
// slot's end, or centred on the bar when that leaves it clear of both.
void AppBarFrame::placeTitle()
{
    const int width = toolbar_->width();
    const int leading = leadingWidth();
    if (backButton_) {
        const QSize button = backButton_->sizeHint().boundedTo(QSize(leading, toolbarHeight));
        backButton_->setGeometry((leading - button.width()) / 2,
                                 (toolbarHeight - button.height()) / 2, button.width(),
                                 button.height());
    }
    const QSize actions = actions_->sizeHint();
    actions_->setGeometry(width - actions.width(), (toolbarHeight - actions.height()) / 2,
                          actions.width(), actions.height());
    if (!title_) {
        return;
    }
    const int room = qMax(0, width - leading - actions.width());
    const int titleWidth = qMin(title_->sizeHint().width(), room);
    int x = leading;
    if (centerTitle_) {
        const int centred = (width - titleWidth) / 2;
        x = qBound(leading, centred, leading + room - titleWidth);
    }
    const int height = qMin(toolbarHeight, title_->hasHeightForWidth()
                                               ? title_->heightForWidth(titleWidth)
                                               : title_->sizeHint().height());
    title_->setGeometry(x, (toolbarHeight - height) / 2, titleWidth, height);
}
