#include "components/textfields/myTextField.h"

#include "core/colorContrast.h"
#include "core/fonts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtMath>

namespace {

constexpr qreal fieldHelperFontSize = 14;
constexpr int fieldHelperMaxLines = 3;
constexpr int fieldHelperGap = 4;

QPainterPath fieldOutline(const QRectF &r, const utils::CornerRadii &c)
{
    QPainterPath path;
    path.moveTo(r.left() + c.topLeft, r.top());
    path.lineTo(r.right() - c.topRight, r.top());
    path.arcTo(r.right() - 2 * c.topRight, r.top(), 2 * c.topRight, 2 * c.topRight, 90, -90);
    path.lineTo(r.right(), r.bottom() - c.bottomRight);
    path.arcTo(r.right() - 2 * c.bottomRight, r.bottom() - 2 * c.bottomRight, 2 * c.bottomRight,
               2 * c.bottomRight, 0, -90);
    path.lineTo(r.left() + c.bottomLeft, r.bottom());
    path.arcTo(r.left(), r.bottom() - 2 * c.bottomLeft, 2 * c.bottomLeft, 2 * c.bottomLeft, 270, -90);
    path.lineTo(r.left(), r.top() + c.topLeft);
    path.arcTo(r.left(), r.top(), 2 * c.topLeft, 2 * c.topLeft, 180, -90);
    path.closeSubpath();
    return path;
}

Qt::InputMethodHints fieldInputHints(KeyboardKind kind)
{
    switch (kind) {
    case KeyboardKind::number:
        return Qt::ImhDigitsOnly;
    case KeyboardKind::phone:
        return Qt::ImhDialableCharactersOnly;
    case KeyboardKind::email:
        return Qt::ImhEmailCharactersOnly;
    case KeyboardKind::none:
        return Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText;
    case KeyboardKind::text:
    case KeyboardKind::multiline:
        break;
    }
    return Qt::ImhNone;
}

}  // namespace

MyTextField::MyTextField(const QString &hint, const MyTextFieldOptions &options, QWidget *parent)
    : QLineEdit(parent),
      m_hint(hint),
      m_label(options.labelText),
      m_helperText(options.helperText),
      m_look(options)
{
    setFrame(false);
    setAttribute(Qt::WA_Hover);
    setFont(appFont(options.labelFontSize, QFont::Medium));
    setPlaceholderText(hint.isEmpty() ? options.labelText : hint);
    // A screen reader names the field as its hint shows it; a caller may name it otherwise.
    setAccessibleName(placeholderText());
    setAlignment(options.textAlign | Qt::AlignVCenter);
    setEnabled(options.enabled);
    setInputMethodHints(fieldInputHints(options.keyboardType)
                        | (options.secureTxt ? Qt::ImhHiddenText | Qt::ImhSensitiveData
                                             : Qt::ImhNone));
    if (options.secureTxt) {
        setEchoMode(QLineEdit::Password);
        // The bullet hides what is typed whatever the style: part of what the field does.
        setStyleSheet(QStringLiteral("MyTextField { lineedit-password-character: 8226; }"));
    }
    if (options.maxLength) {
        setMaxLength(*options.maxLength);
    }
    if (options.inputFormatter) {
        setValidator(options.inputFormatter);
    }
    if (options.onChanged) {
        connect(this, &QLineEdit::textEdited, this, options.onChanged);
    }
    if (options.onSubmitted) {
        connect(this, &QLineEdit::returnPressed, this,
                [this, submitted = options.onSubmitted] { submitted(text()); });
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_prefix = options.prefixIcon;
    if (m_prefix) {
        row->addWidget(m_prefix, 0, Qt::AlignVCenter);
    }
    row->addStretch();
    setSuffixIcon(options.suffixIcon);
    placeIcons();
    applyLook();
    connect(&Theme::instance(), &Theme::changed, this, &MyTextField::applyLook);
}

void MyTextField::setSuffixIcon(QWidget *suffix)
{
    if (m_suffix == suffix) {
        return;
    }
    if (m_suffix) {
        m_suffix->hide();
        layout()->removeWidget(m_suffix);
        if (m_suffix != m_clear) {
            // Later: the old element may be the one whose tap asked for the new one.
            m_suffix->deleteLater();
        }
    }
    m_suffix = suffix;
    if (m_suffix) {
        // Aligned, it keeps its own width: stretched, it would take the field's text from it.
        layout()->addWidget(m_suffix);
        layout()->setAlignment(m_suffix, Qt::AlignRight | Qt::AlignVCenter);
        m_suffix->show();
    }
    placeIcons();
}

void MyTextField::setClearButton(const std::function<QWidget *()> &make)
{
    // Built once and kept: the first keystroke into a search does not wait for a button to be
    // made (fonts looked up, the style sheet matched), several milliseconds on a busy computer.
    m_clear = make();
    m_clear->setParent(this);
    m_clear->hide();
    const auto follow = [this] {
        if (text().isEmpty() == !m_suffix) {
            return;
        }
        setSuffixIcon(text().isEmpty() ? nullptr : m_clear);
    };
    connect(this, &QLineEdit::textChanged, this, follow);
    follow();
}

int MyTextField::lineBox() const
{
    return qCeil(24 * textScale);
}

QString MyTextField::shownHelper() const
{
    return m_errorText.isEmpty() ? m_helperText : m_errorText;
}

void MyTextField::setErrorText(const QString &message)
{
    if (message == m_errorText) {
        return;
    }
    m_errorText = message;
    setAccessibleDescription(message);
    placeIcons();
    update();
}

int MyTextField::helperHeight() const
{
    const QString helper = shownHelper();
    if (helper.isEmpty()) {
        return 0;
    }
    const QFontMetrics metrics(appFont(fieldHelperFontSize));
    const int width = qMax(1, this->width() - m_look.contentPadding.left() - m_look.contentPadding.right());
    const QRect needed = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, helper);
    const int lines = qBound(1, qCeil(qreal(needed.height()) / metrics.lineSpacing()), fieldHelperMaxLines);
    return fieldHelperGap + lines * metrics.lineSpacing();
}

QRect MyTextField::boxRect() const
{
    return rect().adjusted(0, 0, 0, -m_helperHeight);
}

void MyTextField::placeIcons()
{
    m_helperHeight = helperHeight();
    const QMargins pad = m_look.contentPadding;
    // A plain box of a fixed size has no size hint: its minimum size stands for it.
    const auto widthOf = [](const QWidget *w) { return qMax(w->sizeHint().width(), w->minimumWidth()); };
    const int left = m_prefix ? widthOf(m_prefix) : pad.left();
    const int right = m_suffix ? widthOf(m_suffix) : pad.right();
    setTextMargins(left, pad.top(), right, pad.bottom() + m_helperHeight);
    layout()->setContentsMargins(0, 0, 0, m_helperHeight);
    updateGeometry();
}

void MyTextField::applyLook()
{
    // The field paints its own fill and outline; the line edit only draws the text. The
    // application's sheet says the same (see the theme); the palette holds it where no sheet is.
    const ColorScheme &colors = Theme::colors();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, colors.outline);
    palette.setColor(QPalette::Highlight, colors.textSelection);
    setPalette(palette);
    applyHintColor();
    update();
}

void MyTextField::applyHintColor()
{
    // A style sheet's text colour makes the hint that colour at half strength whenever it polishes
    // the field: the hint's own colour goes back on after every polish. While focused the line
    // edit's own hint is hidden: it would sit under the cursor, so the field paints it further in.
    const QColor hint = hasFocus() ? QColor(Qt::transparent)
                                   : m_look.hintColor.value_or(Theme::colors().outlineVariant);
    if (palette().color(QPalette::PlaceholderText) == hint) {
        return;
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, hint);
    setPalette(palette);
}

void MyTextField::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        applyHintColor();
    }
}

void MyTextField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    applyHintColor();
}

void MyTextField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    applyHintColor();
}

// Where the line edit puts its hint, moved right by the cursor's width and a small gap.
void MyTextField::paintHintPastCursor(QPainter &painter) const
{
    constexpr int lineEditInset = 2;  // the line edit's own margin before its text
    constexpr int gap = 4;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    const QFontMetrics metrics = fontMetrics();
    const int top = contents.y() + (contents.height() - metrics.height() + 1) / 2;
    const int left = contents.x() + lineEditInset + qMax(0, -metrics.minLeftBearing())
                     + qMax(m_look.cursorWidth, style()->pixelMetric(QStyle::PM_TextCursorWidth))
                     + gap;
    const QRect line(left, top, contents.right() - lineEditInset - left, metrics.height());
    painter.setFont(font());
    painter.setPen(m_look.hintColor.value_or(Theme::colors().outlineVariant));
    painter.drawText(line, QStyle::visualAlignment(layoutDirection(), alignment()),
                     metrics.elidedText(placeholderText(), Qt::ElideRight, line.width()));
}

QSize MyTextField::sizeHint() const
{
    const QMargins pad = m_look.contentPadding;
    return {200, lineBox() + pad.top() + pad.bottom() + m_helperHeight};
}

QSize MyTextField::minimumSizeHint() const
{
    return {64, sizeHint().height()};
}

void MyTextField::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    if (!shownHelper().isEmpty() && helperHeight() != m_helperHeight) {
        placeIcons();
    }
}

void MyTextField::paintEvent(QPaintEvent *event)
{
    {
        const ColorScheme &colors = Theme::colors();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const InputBorderStyle &border = m_look.inputBorder;
        const qreal inset = border.width / 2;
        const QPainterPath outline =
            fieldOutline(QRectF(boxRect()).adjusted(inset, inset, -inset, -inset), border.radii);
        if (m_look.filled) {
            painter.fillPath(outline, m_look.fillColor.value_or(colors.*m_look.fillRole));
            if (isEnabled() && underMouse()) {
                QColor hover = kitColors::brand;
                hover.setAlphaF(0.08);
                painter.fillPath(outline, hover);
            }
        }
        const std::optional<QColor> line =
            hasFocus() && border.focusedColor ? border.focusedColor : border.color;
        if (line) {
            painter.strokePath(outline, QPen(*line, border.width));
        }
        if (m_helperHeight > 0) {
            painter.setFont(appFont(fieldHelperFontSize));
            // The error's red gives way to a lighter one where it would not stand out (a dark page).
            const QColor errorInk = readableOn(colors.onBackground, kitColors::destructive, QColor(0xFF, 0x8A, 0x80));
            painter.setPen(m_errorText.isEmpty() ? colors.outline : errorInk);
            const QMargins pad = m_look.contentPadding;
            painter.drawText(QRect(pad.left(), boxRect().bottom() + 1 + fieldHelperGap,
                                   width() - pad.left() - pad.right(), m_helperHeight - fieldHelperGap),
                             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, shownHelper());
        }
    }
    QLineEdit::paintEvent(event);
    // A centred field shows no hint while focused, as the line edit does.
    if (hasFocus() && text().isEmpty() && !(alignment() & Qt::AlignHCenter)) {
        QPainter painter(this);
        paintHintPastCursor(painter);
    }
}
