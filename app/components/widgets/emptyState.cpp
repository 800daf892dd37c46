/*
 * Stacks a picture, a text and an optional button in the middle of its area without a layout.
 * partsHeight measures the stack for the size hints and for place, which decides whether the
 * picture fits and sets each part's geometry. Whatever changes a part has to call place, and also
 * updateGeometry where the hints change.
 */
#include "components/widgets/emptyState.h"

#include "components/buttons/nextButton.h"
#include "components/widgets/emptyWidget.h"
#include "components/widgets/myText.h"

#include <QEvent>

namespace {

constexpr int sideMargin = 16;
constexpr int gap = 16;
constexpr int maxButtonWidth = 400;

}  // namespace

EmptyState::EmptyState(const QString &text, QWidget *parent) : QWidget(parent)
{
    m_picture = new EmptyWidget(this);
    m_text = new MyText(text, {.textAlign = Qt::AlignHCenter});
    m_text->setParent(this);
    m_text->setObjectName(QStringLiteral("emptyText"));
    m_text->setVisible(!text.isEmpty());
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
}

void EmptyState::setText(const QString &text)
{
    m_text->setText(text);
    m_text->setVisible(!text.isEmpty());
    updateGeometry();
    place();
}

QString EmptyState::text() const
{
    return m_text->text();
}

void EmptyState::setAction(const QString &title, std::function<void()> action)
{
    m_onAction = std::move(action);
    if (title.isEmpty()) {
        delete m_action;
        m_action = nullptr;
    } else if (!m_action) {
        // The click reads m_onAction when it happens, so a later call can replace the action and
        // keep the button.
        m_action = new NextButton([this] {
            if (m_onAction) {
                m_onAction();
            }
        }, title, {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt}, this);
        m_action->setObjectName(QStringLiteral("emptyAction"));
        // A child added to a parent already on screen stays hidden until it is shown.
        m_action->show();
    } else {
        m_action->setTitle(title);
    }
    updateGeometry();
    place();
}

int EmptyState::textHeight(int width) const
{
    // isVisibleTo ignores whether this widget is itself on screen, so the text is measured before
    // the first show as well.
    return m_text->isVisibleTo(this) ? m_text->heightForWidth(qMax(1, width - 2 * sideMargin)) : 0;
}

// The gap goes only between parts that have a height, plus one above and one below the stack.
// Picture 200, text 20 and button 48 give 200 + 36 + 64 + 32 = 332.
int EmptyState::partsHeight(int width, bool withPicture) const
{
    int height = 0;
    const auto add = [&height](int part) {
        if (part > 0) {
            height += (height > 0 ? gap : 0) + part;
        }
    };
    add(withPicture ? m_picture->height() : 0);
    add(textHeight(width));
    add(m_action ? m_action->sizeHint().height() : 0);
    return height + 2 * gap;
}

QSize EmptyState::sizeHint() const
{
    const int width = qMax(320, m_picture->sizeHint().width());
    return QSize(width, partsHeight(width, true));
}

QSize EmptyState::minimumSizeHint() const
{
    const int width = 2 * sideMargin + 120;
    // Measured without the picture, so a layout may shrink the widget to where place hides it. The
    // current width is used when larger, as a wider text wraps into fewer lines.
    return QSize(width, partsHeight(qMax(width, this->width()), false));
}

bool EmptyState::event(QEvent *event)
{
    // The picture sizes itself from the window: room for it is measured again.
    if (event->type() == QEvent::LayoutRequest) {
        place();
    }
    return QWidget::event(event);
}

void EmptyState::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void EmptyState::place()
{
    const int width = this->width();
    const bool withPicture = partsHeight(width, true) <= height();
    m_picture->setVisible(withPicture);
    // In a height of 400 a stack of 332 starts at 34 + 16 = 50. When the parts are taller than the
    // widget, the start stays at one gap and the overflow goes off the bottom.
    int y = qMax(gap, (height() - partsHeight(width, withPicture)) / 2 + gap);
    if (withPicture) {
        const int pictureWidth = m_picture->sizeHint().width() > 0 ? qMin(width, m_picture->sizeHint().width()) : width;
        m_picture->setGeometry((width - pictureWidth) / 2, y, pictureWidth, m_picture->height());
        y += m_picture->height() + gap;
    }
    if (const int text = textHeight(width); text > 0) {
        m_text->setGeometry(sideMargin, y, width - 2 * sideMargin, text);
        y += text + gap;
    }
    if (m_action) {
        const int buttonWidth = qMin(maxButtonWidth, width - 2 * sideMargin);
        m_action->setGeometry((width - buttonWidth) / 2, y, buttonWidth, m_action->sizeHint().height());
    }
}
