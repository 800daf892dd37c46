/*
 * Builds a bar whose title is a fixed-width row of an optional leading widget and a TitleBlock.
 * The public constructor makes the block so that the private one can put it in the row and also
 * keep a pointer to it. That pointer is needed again when the width changes, because the row and
 * the block's limit both derive from it and must change together. A tap action, if given, is
 * attached to the title text through an event filter.
 */
#include "components/appBars/restaurantsAppBar.h"

#include "components/appBars/titleBlock.h"
#include "components/widgets/myText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>

namespace {

// Room the leading element takes from the row, and the gap between it and the name.
constexpr qreal leadingRoom = 60;
constexpr int leadingGap = 12;

// Runs an action when the watched widget is clicked.
class TapFilter : public QObject {
public:
    // The target is the filter's parent, so the filter is deleted with it and nobody has to keep a
    // pointer to it.
    TapFilter(QWidget *target, std::function<void()> action)
        : QObject(target), m_action(std::move(action))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Acts on the release, not the press, so a finger that slides off the text before lifting
        // triggers nothing. Other events go on to the widget as usual.
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            auto *widget = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton &&
                widget->rect().contains(mouse->position().toPoint())) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

// Adding the widgets to the layout makes the row their parent, so the row owns both from here on.
// Without a leading widget the name starts at the row's left edge.
QWidget *titleRow(QWidget *leading, TitleBlock *block, qreal width)
{
    auto *row = new QWidget;
    row->setFixedWidth(qRound(width));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(leadingGap);
    if (leading) {
        layout->addWidget(leading, 0, Qt::AlignVCenter);
    }
    // The name takes what the bar leaves it (less than the row when the actions are wide), so
    // it shrinks beside the logo instead of sliding under it.
    block->setSizePolicy(QSizePolicy::Ignored, block->sizePolicy().verticalPolicy());
    // For a width of 200 the name may take up to 140. For a width under 60 the limit is 0, not
    // negative.
    block->setMaximumWidth(qMax(0, qRound(width - leadingRoom)));
    layout->addWidget(block, 1, Qt::AlignVCenter);
    return row;
}

}  // namespace

RestaurantsAppBar::RestaurantsAppBar(const QList<QWidget *> &actions, QWidget *leading,
                                     const QString &title, qreal width,
                                     const RestaurantsAppBarOptions &options, QWidget *parent)
    : RestaurantsAppBar(actions, leading, new TitleBlock(title, options.subTitle), width, options,
                        parent)
{
}

RestaurantsAppBar::RestaurantsAppBar(const QList<QWidget *> &actions, QWidget *leading,
                                     TitleBlock *block, qreal width,
                                     const RestaurantsAppBarOptions &options, QWidget *parent)
    : TitledAppBar(
          {
              .title = titleRow(leading, block, width),
              .actions = actions,
              .backButton = options.backButton,
              .showBackButton = options.showBackButton,
              .backgroundColor = options.backgroundColor,
              .centerTitle = false,
              .elevation = 0,
          },
          block, parent),
      m_titleBlock(block)
{
    // The base class already holds the block here, so titleText() is valid.
    if (options.onTap) {
        new TapFilter(titleText(), options.onTap);
    }
}

// Repeats the sums of titleRow for the new width, then places the title again once both limits are
// set.
void RestaurantsAppBar::setTitleWidth(qreal width)
{
    titleWidget()->setFixedWidth(qRound(width));
    m_titleBlock->setMaximumWidth(qMax(0, qRound(width - leadingRoom)));
    placeTitle();
}
