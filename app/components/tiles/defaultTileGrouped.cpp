/*
 * Stacks rows in a body widget under a caption, in one of two forms chosen once in the constructor
 * by whether onExpansionChanged is set. Without it a plain header is built and the rows stay
 * visible. With it the caption becomes a button whose clicks go through setExpanded, which stores
 * the state, shows or hides the body, asks for a repaint and then tells the owner. Painting
 * depends on the same state.
 */
#include "components/tiles/defaultTileGrouped.h"

#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The caption row of an expandable section: taps open and fold it.
class GroupedSectionCaption : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

protected:
    // QAbstractButton leaves paintEvent pure virtual, so it must be defined; the caption's child
    // widgets draw everything visible.
    void paintEvent(QPaintEvent *) override {}
};

class GroupedIcon : public QWidget {
public:
    GroupedIcon(QChar icon, qreal size, QWidget *parent) : QWidget(parent), m_icon(icon), m_size(size) {}
    void setIcon(QChar icon)
    {
        m_icon = icon;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Icons::paint(painter, QRectF(rect()), m_icon, m_size, Theme::colors().outline);
    }

private:
    QChar m_icon;
    qreal m_size;
};

}  // namespace

DefaultTileGrouped::DefaultTileGrouped(const DefaultTileGroupedOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options), m_expanded(options.initiallyExpanded)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(options.margin);
    column->setSpacing(0);
    m_body = new QWidget(this);
    auto *rows = new QVBoxLayout(m_body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (QWidget *child : options.children) {
        rows->addWidget(child);
    }
    if (isExpandable()) {
        buildSection();
    } else {
        buildHeader();
    }
    // Added after the header or caption, which puts the rows beneath it.
    column->addWidget(m_body);
    // By now these widgets belong to a parent or were deleted, so the stored pointers are dropped.
    m_options.action = nullptr;
    m_options.children.clear();
}

void DefaultTileGrouped::buildHeader()
{
    if (m_options.title.isEmpty()) {
        // The action was taken over, so without a header to hold it, it is deleted rather than
        // leaked.
        delete m_options.action;
        return;
    }
    auto *header = new QWidget(this);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(24, 0, m_options.action ? 8 : 18, 8);
    m_caption = new MyText(m_options.upperCase ? m_options.title.toUpper() : m_options.title,
                           {.fontWeight = m_options.titleWeight,
                            .fontSize = m_options.titleSize,
                            .color = Theme::colors().outlineVariant,
                            .lineHeight = m_options.titleLineHeight},
                           header);
    row->addWidget(m_caption, 1);
    if (m_options.action) {
        row->addWidget(m_options.action);
    }
    layout()->addWidget(header);
}

void DefaultTileGrouped::buildSection()
{
    // An expandable section has no place for an action, but still owns it.
    delete m_options.action;
    if (m_options.title.isEmpty()) {
        // A section without a caption has nothing to open it by, so nothing shows.
        m_body->hide();
        hide();
        return;
    }
    auto *caption = new GroupedSectionCaption(this);
    caption->setText(m_options.title);
    auto *row = new QHBoxLayout(caption);
    row->setContentsMargins(18, 8, 18, 8);
    row->setSpacing(12);
    if (m_options.showIcon) {
        auto *icon = new GroupedIcon(m_options.icon, 20, caption);
        icon->setFixedSize(30, 30);
        row->addWidget(icon);
    }
    m_caption = new MyText(m_options.title,
                           {.fontWeight = QFont::Normal,
                            .fontSize = m_options.titleSize,
                            .lineHeight = m_options.titleLineHeight},
                           caption);
    row->addWidget(m_caption, 1);
    auto *arrow = new GroupedIcon(trailingIcon(), 22, caption);
    arrow->setFixedSize(30, 30);
    row->addWidget(arrow);
    layout()->addWidget(caption);
    connect(caption, &QAbstractButton::clicked, this, [this] { setExpanded(!m_expanded); });
    m_body->setVisible(m_expanded);
}

QChar DefaultTileGrouped::trailingIcon() const
{
    // The arrow does not turn with the state: down beside an icon, up without one.
    return m_options.showIcon ? Icons::arrowDown : Icons::arrowUp;
}

void DefaultTileGrouped::setExpanded(bool expanded)
{
    // An unchanged state returns early, so an owner that sets the same value from its callback
    // does not loop.
    if (!isExpandable() || expanded == m_expanded) {
        return;
    }
    m_expanded = expanded;
    m_body->setVisible(expanded);
    // The folded card is drawn by paintEvent, so a change of state needs a repaint.
    update();
    // Told last, once the state and the body agree; the check above guarantees that the callback
    // is set.
    m_options.onExpansionChanged(expanded);
}

void DefaultTileGrouped::paintEvent(QPaintEvent *)
{
    if (!isExpandable() || m_expanded) {
        return;
    }
    // A folded section sits on a card of its own.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().onBackground);
    // The outer margin stays free of the card.
    painter.drawRoundedRect(QRectF(rect()).marginsRemoved(m_options.margin.toMarginsF()),
                            m_options.borderRadius, m_options.borderRadius);
}
