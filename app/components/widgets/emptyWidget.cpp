/*
 * Shows a tinted animation across the width at a fixed height computed from the screen's size. An
 * event filter on the root window recomputes that height on each resize, since the widget's own
 * resize events don't tell of the window's height.
 */
#include "components/widgets/emptyWidget.h"

#include "components/widgets/lottieView.h"
#include "core/metrics.h"

#include <QEvent>
#include <QVBoxLayout>

namespace {

const QString animationAsset = QStringLiteral("assets/json/empty-comp.json");
constexpr qreal maxWidth = 600;

}  // namespace

EmptyWidget::EmptyWidget(QWidget *parent) : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_animation = new LottieView(animationAsset, this);
    m_animation->setTint(QColor(255, 255, 255, qRound(255 * 0.12)));
    column->addWidget(m_animation);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Without a root window at this moment no filter is installed, and the height stays as set
    // below.
    if (QWidget *root = utils::rootWindow()) {
        root->installEventFilter(this);
    }
    updateHeight();
}

qreal EmptyWidget::heightFor(const QSizeF &screen)
{
    const qreal capped = std::min(screen.width(), maxWidth);
    // 1280×800 caps the width to 600 and gives 420; 1024×600 is not taller than the cap, so it
    // gives 300.
    return screen.height() > capped ? 0.7 * capped : 0.5 * screen.height();
}

bool EmptyWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == utils::rootWindow()) {
        updateHeight();
    }
    return QWidget::eventFilter(watched, event);
}

void EmptyWidget::updateHeight()
{
    setFixedHeight(qRound(heightFor(QSizeF(utils::screenWidth(), utils::screenHeight()))));
}
