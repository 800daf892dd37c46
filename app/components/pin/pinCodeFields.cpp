/*
 * Keeps a row of drawn cells in step with a hidden line edit. A change of the input's text arrives
 * in textChanged, which may report a completed entry and then has setTextToInput copy the
 * characters into the cells. That restarts the animations of the cells that changed, and each
 * animation tick stores a progress value in its cell and asks for a repaint. Focus changes reach
 * the borders through the event filter. Painting only reads the cells, so the state lives in the
 * input's text, the cells and the current index.
 */
#include "components/pin/pinCodeFields.h"

#include "core/fonts.h"
#include "core/theme.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int pinAnimationMs = 180;
constexpr int pinFixedMargin = 4;
constexpr int pinRowPadding = 8;
constexpr int pinMinRowHeight = 30;

// Mixes each channel in a straight line, alpha included: from alpha 0.38 to 1, t = 0.5 gives 0.69.
// The border's InOutCubic curve does not overshoot, so t stays within 0 to 1.
QColor pinMixedColor(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

}  // namespace

// Holds the raw character and the animation state of one cell. The animations are children of the
// widget, which deletes them; the cell only points to them.
struct PinCodeFields::Cell {
    QString text;
    QString leaving;  // the character that shrinks away while the new one grows in
    // Linear progress of the character change; paintCell applies the easing. At 1 the new
    // character has its full size and the old one is gone, so a fresh cell starts at rest.
    qreal grow = 1;
    // Which way the border change runs: towards the highlighted look when true, back to the plain
    // one when false.
    bool active = false;
    qreal border = 1;  // progress of the border change, 0 to 1
    QVariantAnimation *growAnimation = nullptr;
    QVariantAnimation *borderAnimation = nullptr;
};

// Adopts the input as a child, builds two animations per cell, and connects to the input last. A
// negative length gives no cells.
PinCodeFields::PinCodeFields(QLineEdit *input, const PinCodeFieldsOptions &options, QWidget *parent)
    : QWidget(parent), m_options(options), m_input(input), m_cells(size_t(qMax(0, options.length)))
{
    // The input shows nothing and takes no taps: the cells are what the user sees.
    m_input->setParent(this);
    // One pixel is enough: the input has to be a visible widget to hold the focus, not to be seen.
    m_input->setGeometry(0, 0, 1, 1);
    m_input->lower();
    m_input->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_input->setContextMenuPolicy(Qt::NoContextMenu);
    m_input->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; border: none; padding: 0px; color: transparent;"
        " selection-background-color: transparent; selection-color: transparent; font-size: 1px; }"));
    m_input->setInputMethodHints(options.keyboard | Qt::ImhNoPredictiveText
                                 | (options.obscure ? Qt::ImhSensitiveData : Qt::ImhNone));
    if (options.obscure) {
        m_input->setEchoMode(QLineEdit::Password);  // what a screen reader reads, too
    }
    m_input->setEnabled(options.enabled);
    m_input->installEventFilter(this);
    // setParent hides a widget, and a hidden one could not take the focus.
    m_input->show();
    setFocusProxy(m_input);
    setAttribute(Qt::WA_OpaquePaintEvent, false);

    // The handlers below keep a reference to their cell, so m_cells must not be resized or
    // reordered after this loop: moved cells would leave those references dangling.
    for (Cell &cell : m_cells) {
        cell.growAnimation = new QVariantAnimation(this);
        cell.growAnimation->setDuration(pinAnimationMs);
        cell.growAnimation->setStartValue(0.0);
        cell.growAnimation->setEndValue(1.0);
        connect(cell.growAnimation, &QVariantAnimation::valueChanged, this,
                [this, &cell](const QVariant &value) {
                    cell.grow = value.toReal();
                    update();
                });
        cell.borderAnimation = new QVariantAnimation(this);
        cell.borderAnimation->setDuration(pinAnimationMs);
        cell.borderAnimation->setStartValue(0.0);
        cell.borderAnimation->setEndValue(1.0);
        cell.borderAnimation->setEasingCurve(QEasingCurve::InOutCubic);
        connect(cell.borderAnimation, &QVariantAnimation::valueChanged, this,
                [this, &cell](const QVariant &value) {
                    cell.border = value.toReal();
                    update();
                });
    }
    connect(m_input, &QLineEdit::textChanged, this, &PinCodeFields::textChanged);
    animateBorders();
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

PinCodeFields::~PinCodeFields()
{
    // The input goes with the cells; its last changes must not reach them.
    m_input->disconnect(this);
}

// Changes only what is displayed; the cells and onCompleted keep the characters as typed.
// Obscuring keeps the length, so an empty cell stays empty instead of showing a bullet.
QString PinCodeFields::shownText(const QString &text) const
{
    if (m_options.obscure) {
        return QString(text.size(), m_options.obscuringCharacter);
    }
    return m_options.upperCase ? text.toUpper() : text;
}

QString PinCodeFields::shownCell(int index) const
{
    // The checked access throws for an index outside the row, a negative one included.
    return shownText(m_cells.at(size_t(index)).text);
}

QStringList PinCodeFields::shownCells() const
{
    QStringList cells;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        cells.append(shownCell(i));
    }
    return cells;
}

// The entry as the cells last took it, which textChanged compares with the new text to tell a real
// change from a repeat.
QString PinCodeFields::joinedCells() const
{
    QString joined;
    for (const Cell &cell : m_cells) {
        joined += cell.text;
    }
    return joined;
}

void PinCodeFields::textChanged(const QString &text)
{
    const int length = int(m_cells.size());
    if (text.size() > length) {
        // The cells are emptied before the input: the nested call then finds its empty text equal
        // to the cells, and so neither completes nor drops the focus.
        setTextToInput(QString());
        m_input->setText(QString());  // comes back here with the empty text
        return;
    }
    // A text the cells already hold is not reported again. The cells still show the previous entry
    // here, so onCompleted runs before the last character appears in its cell.
    if (m_options.enabled && text != joinedCells()) {
        if (text.size() >= length) {
            if (m_options.onCompleted) {
                m_options.onCompleted(text.left(length));
            }
            if (m_options.hideKeyboard) {
                m_input->clearFocus();
            }
        } else if (text.isEmpty() && m_options.hideKeyboard) {
            m_input->clearFocus();
        }
    }
    // The completion may have changed the text already.
    setTextToInput(m_input->text());
}

// Compares cell by cell, so only those that differ animate: going from "12" to "123" touches the
// third alone and sets the current index to 3. Cells past the end of the text become empty.
void PinCodeFields::setTextToInput(const QString &text)
{
    for (int i = 0; i < int(m_cells.size()); ++i) {
        Cell &cell = m_cells[size_t(i)];
        const QString next = i < text.size() ? QString(text.at(i)) : QString();
        if (next == cell.text) {
            continue;
        }
        // The old character has to be saved before it is overwritten, since paintCell draws both
        // during the change.
        cell.leaving = cell.text;
        cell.text = next;
        cell.growAnimation->stop();
        cell.growAnimation->start();
    }
    m_currentIndex = int(qMin(text.size(), qsizetype(m_cells.size())));
    animateBorders();
}

// No cell is active without the focus. With four cells filled the current index is 4, past the
// last cell, so cell 3 stays highlighted.
bool PinCodeFields::isActiveCell(int index) const
{
    if (!m_options.enabled || !m_input->hasFocus()) {
        return false;
    }
    const int last = int(m_cells.size()) - 1;
    return index == m_currentIndex || (index == last && m_currentIndex > last);
}

void PinCodeFields::animateBorders()
{
    for (int i = 0; i < int(m_cells.size()); ++i) {
        Cell &cell = m_cells[size_t(i)];
        const bool active = isActiveCell(i);
        // Only a flip restarts the border; otherwise each typed character would replay the change
        // on cells whose state is the same.
        if (active != cell.active) {
            cell.active = active;
            cell.borderAnimation->stop();
            cell.borderAnimation->start();
        }
    }
    update();
}

bool PinCodeFields::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        animateBorders();
    }
    // The event is only observed here: the base class lets it through, so the input still handles
    // its own focus change.
    return QWidget::eventFilter(watched, event);
}

// The input ignores the mouse, so a press on any cell lands here. Which cell was hit does not
// matter: typing goes on in the input.
void PinCodeFields::mousePressEvent(QMouseEvent *)
{
    // Focus again; the on-screen keyboard a phone would ask for has no desktop counterpart.
    if (m_input->hasFocus()) {
        m_input->clearFocus();
    }
    m_input->setFocus(Qt::MouseFocusReason);
}

// Centres the row, or starts it at the left edge when the widget is too narrow. With the default
// options a step is 56 + 8 + 1 + 1 = 66 and four cells take 264; in a width of 300 the row starts
// at 18 and cell 1 at 18 + 66 + 4 + 1 = 89.
QRectF PinCodeFields::cellRect(int index) const
{
    const QMargins &margin = m_options.cellMargin;
    const int step = m_options.cellSize.width() + 2 * pinFixedMargin + margin.left() + margin.right();
    const int rowWidth = step * int(m_cells.size());
    const int x0 = qMax(0, (width() - rowWidth) / 2);
    const int y = (height() - m_options.cellSize.height()) / 2;
    return QRectF(x0 + index * step + pinFixedMargin + margin.left(), y, m_options.cellSize.width(),
                  m_options.cellSize.height());
}

// Uses the same step as cellRect, and the two must agree for the row to fit. The defaults give 264
// by 56 + 16 = 72.
QSize PinCodeFields::sizeHint() const
{
    const QMargins &margin = m_options.cellMargin;
    const int step = m_options.cellSize.width() + 2 * pinFixedMargin + margin.left() + margin.right();
    return {step * int(m_cells.size()),
            qMax(pinMinRowHeight, m_options.cellSize.height()) + 2 * pinRowPadding};
}

void PinCodeFields::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < int(m_cells.size()); ++i) {
        paintCell(painter, i);
    }
}

void PinCodeFields::paintCell(QPainter &painter, int index) const
{
    const Cell &cell = m_cells.at(size_t(index));
    const QColor outline = Theme::colors().outline;
    QColor plain = outline;
    plain.setAlphaF(0.38);
    plain = m_options.borderColor.value_or(plain);
    const QColor active = m_options.activeBorderColor.value_or(outline);
    const qreal t = cell.border;
    // Both directions run t from 0 to 1, so a cell losing the highlight swaps the two colours, and
    // its width goes from 2 back to 1.
    const QColor color = cell.active ? pinMixedColor(plain, active, t) : pinMixedColor(active, plain, t);
    const qreal width = cell.active ? 1 + t : 2 - t;
    // Pulled in by half the pen's width, as a stroke is centred on its line: a 2 pixel border
    // stays inside the cell.
    const QRectF rect = cellRect(index).adjusted(width / 2, width / 2, -width / 2, -width / 2);

    painter.setPen(QPen(color, width));
    painter.setBrush(Qt::NoBrush);
    switch (m_options.borderStyle) {
    case FieldBorderStyle::square:
        painter.drawRoundedRect(rect, m_options.borderRadius, m_options.borderRadius);
        break;
    case FieldBorderStyle::bottom:
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        break;
    case FieldBorderStyle::top:
        painter.drawLine(rect.topLeft(), rect.topRight());
        break;
    case FieldBorderStyle::left:
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        break;
    case FieldBorderStyle::right:
        painter.drawLine(rect.topRight(), rect.bottomRight());
        break;
    case FieldBorderStyle::topBottom:
        painter.drawLine(rect.topLeft(), rect.topRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
        break;
    case FieldBorderStyle::leftRight:
        painter.drawLine(rect.topLeft(), rect.bottomLeft());
        painter.drawLine(rect.topRight(), rect.bottomRight());
        break;
    }

    QFont font = appFont(m_options.fontSize, QFont::Bold);
    painter.setPen(m_options.textColor.value_or(outline));
    const auto drawScaled = [&](const QString &text, qreal scale) {
        if (text.isEmpty() || scale <= 0) {
            return;
        }
        painter.save();
        // With the origin at the cell's centre, scaling shrinks and grows the character in place.
        painter.translate(rect.center());
        painter.scale(scale, scale);
        painter.setFont(font);
        painter.drawText(QRectF(-rect.width() / 2, -rect.height() / 2, rect.width(), rect.height()),
                         Qt::AlignCenter, text);
        painter.restore();
    };
    // The old character shrinks fast at first and the new one grows slowly at first: at half
    // progress both are at 0.125 of their size, so they hardly overlap.
    drawScaled(shownText(cell.leaving), 1 - QEasingCurve(QEasingCurve::OutCubic).valueForProgress(cell.grow));
    drawScaled(shownText(cell.text), QEasingCurve(QEasingCurve::InCubic).valueForProgress(cell.grow));
}
