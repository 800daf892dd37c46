/*
 * Builds and paints a list row that acts as one button. The constructor measures the row from its
 * options, then lays out leading, title and trailing parts in an inner row widget, with the
 * divider below it in an outer column. That inner widget's geometry decides both where the
 * background is drawn and where a press counts. Presses pass through the mouse handlers, which run
 * the long-press timer, and end in the clicked signal or the timer, which call the owner's
 * callbacks. A resize measures the row again unless a fixed width was given.
 */
#include "components/tiles/defaultTile.h"

#include "components/buttons/actAtLift.h"
#include "components/tiles/tileLeading.h"
#include "components/widgets/myText.h"
#include "components/widgets/mySwitch.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int tileLongPressMs = 500;
const QColor tileHintGrey = QColor(0xB3, 0xB3, 0xB3);

// A rectangle with its own radius at each corner; a corner of radius 0 stays square (an arc
// over an empty rectangle would leave the whole path empty).
QPainterPath tileRoundedPath(const QRectF &rect, const utils::CornerRadii &radii)
{
    QPainterPath path;
    // Each arc lies in the square of side 2 × radius whose top-left is arcOrigin, and the sweep of
    // -90 runs clockwise, since Qt counts angles counter-clockwise. The path starts just below the
    // top-left corner and goes top-right, bottom-right, bottom-left; arcTo draws the straight edge
    // from the previous corner by itself, so the four calls must keep this order.
    const auto corner = [&path](QPointF point, qreal radius, QPointF arcOrigin, qreal startAngle) {
        if (radius <= 0) {
            path.lineTo(point);
        } else {
            path.arcTo(QRectF(arcOrigin, QSizeF(2 * radius, 2 * radius)), startAngle, -90);
        }
    };
    path.moveTo(rect.left(), rect.top() + radii.topLeft);
    corner(rect.topLeft(), radii.topLeft, rect.topLeft(), 180);
    corner(rect.topRight(), radii.topRight,
           QPointF(rect.right() - 2 * radii.topRight, rect.top()), 90);
    corner(rect.bottomRight(), radii.bottomRight,
           QPointF(rect.right() - 2 * radii.bottomRight, rect.bottom() - 2 * radii.bottomRight), 0);
    corner(rect.bottomLeft(), radii.bottomLeft,
           QPointF(rect.left(), rect.bottom() - 2 * radii.bottomLeft), 270);
    path.closeSubpath();
    return path;
}

QWidget *tileFixedGap(qreal height, QWidget *parent)
{
    auto *gap = new QWidget(parent);
    gap->setFixedHeight(qRound(height));
    return gap;
}

// The hint under a rich title, which hands the row's value to its owner when tapped.
class TileHintText : public MyText {
public:
    TileHintText(const QString &text, const MyTextOptions &options,
                 std::function<void(const QVariant &)> onTap, QVariant value, QWidget *parent)
        : MyText(text, options, parent), m_onTap(std::move(onTap)), m_value(std::move(value))
    {
    }

protected:
    // With a callback the press is accepted here and does not travel up to the row, so tapping the
    // hint does not also press the tile.
    void mousePressEvent(QMouseEvent *event) override { event->setAccepted(bool(m_onTap)); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (m_onTap && rect().contains(event->position().toPoint())) {
            m_onTap(m_value);
        }
    }

private:
    std::function<void(const QVariant &)> m_onTap;
    QVariant m_value;
};

// The trailing arrow. With a tap of its own it is a small button; without one the row beneath
// takes the tap.
class TileArrow : public QAbstractButton {
public:
    TileArrow(const DefaultTileOptions &options, QWidget *parent)
        : QAbstractButton(parent),
          m_icon(options.trailingIcon),
          m_size(options.trailingIconSize),
          m_color(options.trailingIconColor)
    {
        if (options.onTrailingIconTap) {
            connect(this, &QAbstractButton::clicked, this, options.onTrailingIconTap);
        } else {
            setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        Icons::paint(painter, QRectF(rect()), m_icon, m_size,
                     m_color.value_or(Theme::colors().outlineVariant));
    }

private:
    QChar m_icon;
    qreal m_size;
    std::optional<QColor> m_color;
};

// The options with the trailing widget's room settled once, while the widget is at hand: the
// row is measured again later without it.
DefaultTileOptions withTrailingWidth(DefaultTileOptions options)
{
    options.trailingWidth = trailingWidthOf(options);
    return options;
}

}  // namespace

// Members initialise in their declared order, m_options before m_metrics, so the measurement
// already sees the settled trailing width.
DefaultTile::DefaultTile(const DefaultTileOptions &options, QWidget *parent)
    : QAbstractButton(parent),
      m_options(withTrailingWidth(options)),
      m_metrics(TileMetrics::of(m_options, utils::getSafeWidth(options.context)))
{
    // The text is never drawn, as paintEvent leaves it out; it gives the button its accessible
    // name.
    setText(options.title);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // As high as its texts at the width it gets: a title on two lines gets two lines' height.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(options.margin);
    column->setSpacing(0);
    m_row = new QWidget(this);
    column->addWidget(m_row);
    auto *row = new QHBoxLayout(m_row);
    const int border = options.borderStyle == BorderStyle::solid ? 1 : 0;
    row->setContentsMargins(border, border, border, border);
    row->setSpacing(0);
    if (options.leadingType == LeadingType::none) {
        row->addSpacing(qRound(options.noLeadingWidth));
    } else {
        m_leading = new TileLeading(options, m_metrics, m_row);
        row->addWidget(m_leading, 0, Qt::AlignVCenter);
    }
    row->addWidget(buildTitleBlock(), 1);
    row->addWidget(buildTrailingArea(), 0, Qt::AlignVCenter);
    if (options.showDivider) {
        column->addWidget(buildDivider());
    }

    if (options.onLongPress) {
        m_longPressTimer = new QTimer(this);
        m_longPressTimer->setSingleShot(true);
        m_longPressTimer->setInterval(tileLongPressMs);
        connect(m_longPressTimer, &QTimer::timeout, this, [this] {
            setDown(false);  // the release that follows is no tap
            m_options.onLongPress();
        });
    }
    // A click can also come from the keyboard, which does not pass through mousePressEvent, so the
    // loading state is checked again here. A row with only a long press reacts to presses but has
    // no onTap to call.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (reactsToTaps() && m_options.onTap) {
            m_options.onTap();
        }
    });
    // A switch at the row's end without a name of its own is read by the row's title (what
    // it turns on or off); an action button names itself.
    QWidget *trailing = m_options.trailing;
    const auto *toggle = qobject_cast<QAbstractButton *>(trailing);
    if (trailing && trailing->accessibleName().isEmpty()
        && (qobject_cast<MySwitch *>(trailing) || (toggle && toggle->isCheckable()))) {
        // Kept so that setTitle can rename the control along with the row; the QPointer turns null
        // if the control is deleted first.
        m_namedControl = trailing;
        trailing->setAccessibleName(options.title);
    }
    // Held by their parents from here on.
    m_options.leadingElement = nullptr;
    // Cleared only now, because buildTrailingArea needed the widget; trailingWidth already holds
    // its width, so later measurements do without it.
    m_options.trailing = nullptr;
}

bool DefaultTile::reactsToTaps() const
{
    return m_options.leadingType != LeadingType::loading
           && (m_options.onTap || m_options.onLongPress);
}

// Fills one of two shapes. A rich title returns early, leaving m_subTitle and its gap null, and
// only its hint receives onHintTap and value. The plain shape stacks title, gap, subtitle, gap and
// hint, and it alone uses hintSize and hintWeight.
QWidget *DefaultTile::buildTitleBlock()
{
    const DefaultTileOptions &options = m_options;
    m_titleBlock = new QWidget(m_row);
    // Large leading or trailing parts can push the computed width below zero, which is no valid
    // maximum, so it stops at 0.
    m_titleBlock->setMaximumWidth(qMax(0, qRound(m_metrics.titleWidth)));
    m_titleBlock->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(m_titleBlock);
    column->setContentsMargins(options.padding);
    column->setSpacing(0);
    const QColor hintColor = options.hintColor.value_or(tileHintGrey);
    if (!options.richTitle.isEmpty()) {
        m_title = new MyText(options.richTitle, {.maxLines = options.richTitleMaxLines}, m_titleBlock);
        column->addWidget(m_title);
        if (!options.hint.isEmpty()) {
            column->addWidget(tileFixedGap(options.gap, m_titleBlock));
            m_hint = new TileHintText(options.hint,
                                      {.fontWeight = QFont::Light, .fontSize = 12, .color = hintColor},
                                      options.onHintTap, options.value, m_titleBlock);
            column->addWidget(m_hint);
        }
        return m_titleBlock;
    }
    m_title = new MyText(options.title,
                         {.fontWeight = options.titleWeight,
                          .fontSize = options.titleSize,
                          .color = options.titleColor,
                          .maxLines = 2},
                         m_titleBlock);
    column->addWidget(m_title);
    m_subTitleGap = tileFixedGap(options.gap, m_titleBlock);
    column->addWidget(m_subTitleGap);
    m_subTitle = new MyText(QString(),
                            {.fontWeight = options.subTitleWeight,
                             .fontSize = 12,
                             .color = options.subTitleColor},
                            m_titleBlock);
    column->addWidget(m_subTitle);
    // Runs after both the subtitle and its gap exist, since it sets the text and shows or hides
    // the two together.
    setSubTitle(options.subTitle);
    if (!options.hint.isEmpty()) {
        column->addWidget(tileFixedGap(options.gap, m_titleBlock));
        m_hint = new MyText(options.hint,
                            {.fontWeight = options.hintWeight.value_or(QFont::Light),
                             .fontSize = options.hintSize,
                             .color = hintColor},
                            m_titleBlock);
        m_hint->setObjectName(QStringLiteral("tileHint"));
        column->addWidget(m_hint);
    }
    return m_titleBlock;
}

// The fixed width equals what TileMetrics subtracted from the title for this side: a trailing
// width of 24 with the default arrow (22 + 4 + 16 = 42) gives 66, and without an arrow 24 + 16 =
// 40.
QWidget *DefaultTile::buildTrailingArea()
{
    const DefaultTileOptions &options = m_options;
    auto *area = new QWidget(m_row);
    area->setFixedWidth(qRound(options.trailingWidth + m_metrics.trailingArrowWidth));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch();
    if (options.trailing) {
        auto *slot = new QWidget(area);
        slot->setFixedWidth(qRound(options.trailingWidth));
        auto *slotLayout = new QHBoxLayout(slot);
        slotLayout->setContentsMargins(0, 0, 0, 0);
        slotLayout->addWidget(options.trailing, 0, Qt::AlignCenter);
        row->addWidget(slot);
    }
    if (!options.showTrailingIcon) {
        row->addSpacing(16);
        return area;
    }
    auto *arrow = new TileArrow(options, area);
    const QMargins &padding = options.trailingIconPadding;
    arrow->setFixedSize(qRound(options.trailingIconSize + padding.left() + padding.right()),
                        qRound(options.trailingIconSize + padding.top() + padding.bottom()));
    row->addWidget(arrow);
    return area;
}

QWidget *DefaultTile::buildDivider()
{
    const DefaultTileOptions &options = m_options;
    const QColor fill = options.backgroundColor.value_or(Qt::transparent);
    QColor line = options.dividerColor.value_or(kitColors::brand);
    // A given colour keeps its own alpha; only the default brand colour is thinned.
    if (!options.dividerColor) {
        line.setAlphaF(0.08);
    }
    auto *strip = new QWidget(this);
    strip->setFixedHeight(1);
    strip->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(qRound(m_metrics.leadingWidth), 0, 0, 0);
    auto *rule = new QWidget(strip);
    m_rule = rule;
    // As long as the row it was measured for, shorter in a narrower place: never what makes
    // the tile wider than its page.
    rule->setFixedHeight(1);
    rule->setMaximumWidth(qMax(0, qRound(m_metrics.rowWidth)));
    rule->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // HexArgb keeps the alpha, which the plain colour name would drop.
    rule->setStyleSheet(QStringLiteral("background: %1;").arg(line.name(QColor::HexArgb)));
    // The rule takes the width first, up to its maximum; the stretch after it fills what is left
    // on a wider tile.
    row->addWidget(rule, 1);
    row->addStretch();
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, fill);
    strip->setPalette(palette);
    return strip;
}

QRect DefaultTile::rowRect() const
{
    return m_row->geometry();
}

void DefaultTile::setTitle(const QString &title)
{
    setText(title);
    if (m_namedControl) {
        m_namedControl->setAccessibleName(title);
    }
    // With a rich title the new title changes only the accessible names, not the visible text.
    if (m_options.richTitle.isEmpty()) {
        m_title->setText(title);
    }
}

void DefaultTile::setSubTitle(const QString &subTitle)
{
    if (!m_subTitle) {
        return;
    }
    // An empty subtitle takes no room, its gap included.
    m_subTitle->setText(subTitle);
    m_subTitle->setHidden(subTitle.isEmpty());
    m_subTitleGap->setHidden(subTitle.isEmpty());
}

void DefaultTile::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (m_options.width != 0) {
        return;
    }
    // Measured for the window: a window made larger or smaller measures its rows again.
    const TileMetrics now = TileMetrics::of(m_options, utils::getSafeWidth(m_options.context));
    // Of the widths used here, only the row width and the title width that follows from it depend
    // on the window, so an equal row width means nothing changed. It also ends the round if the
    // new maximum widths below cause another resize.
    if (now.rowWidth == m_metrics.rowWidth) {
        return;
    }
    m_metrics = now;
    m_titleBlock->setMaximumWidth(qMax(0, qRound(m_metrics.titleWidth)));
    if (m_rule) {
        m_rule->setMaximumWidth(qMax(0, qRound(m_metrics.rowWidth)));
    }
}

void DefaultTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards puts the 1-pixel pen on whole pixels, so the border is crisp and stays
    // inside the row.
    const QRectF area = QRectF(rowRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = tileRoundedPath(area, m_options.borderRadius);
    const bool solid = m_options.borderStyle == BorderStyle::solid;
    painter.setPen(solid ? QPen(m_options.borderColor, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_options.backgroundColor.value_or(Theme::colors().onBackground));
    painter.drawPath(shape);
    if (!reactsToTaps()) {
        return;
    }
    // Hover and press instead of a ripple.
    if (isDown()) {
        painter.fillPath(shape, QColor(0, 0, 0, 31));
    } else if (underMouse()) {
        painter.fillPath(shape, QColor(0, 0, 0, 10));
    }
}

bool DefaultTile::hitButton(const QPoint &position) const
{
    // Presses on the margin or the divider do not count, since both lie outside the row.
    return rowRect().contains(position);
}

void DefaultTile::mousePressEvent(QMouseEvent *event)
{
    if (!reactsToTaps()) {
        event->ignore();
        return;
    }
    QAbstractButton::mousePressEvent(event);
    // The base class sets the down state only for a left press that hitButton accepts, so the
    // long-press timer starts for no other.
    if (m_longPressTimer && isDown()) {
        m_longPressTimer->start();
    }
}

void DefaultTile::mouseReleaseEvent(QMouseEvent *event)
{
    // Stopped before the release is handled, so a lift before 500 ms cannot be followed by a long
    // press.
    if (m_longPressTimer) {
        m_longPressTimer->stop();
    }
    if (!actAtLift(*this, event, hitButton(event->position().toPoint()))) {
        QAbstractButton::mouseReleaseEvent(event);
    }
}
