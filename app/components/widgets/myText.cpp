/*
 * Shapes a paragraph of styled runs into lines and paints it, cut with an ellipsis when it needs
 * more lines than allowed. Measuring and painting share one path: heightForWidth, shownText and
 * paintEvent ask Layout::shown for a width, which returns the held layout or has layOut make a new
 * one. The store keeps one layout per widget, so asking for another width replaces it. A change of
 * runs must go through changed, which drops the held layout and the cached sizes; a change of
 * colour alone needs only a repaint.
 */
#include "components/widgets/myText.h"

#include "components/accessibility/kitAccessible.h"
#include "core/fonts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QHash>
#include <QTextLayout>

#include <cmath>
#include <limits>

namespace {

constexpr QChar ellipsis(0x2026);

MyTextSpan spanOf(const QString &text, const MyTextStyle &style)
{
    return MyTextSpan{.text = text,
                      .color = style.color,
                      .fontSize = style.fontSize,
                      .fontWeight = style.fontWeight,
                      .letterSpacing = style.letterSpacing,
                      .lineHeight = style.lineHeight};
}

MyTextStyle styleOf(const MyTextOptions &options)
{
    if (options.style) {
        return *options.style;
    }
    return MyTextStyle{.color = options.color,
                       .fontSize = options.fontSize,
                       .fontWeight = options.fontWeight,
                       .letterSpacing = options.letterSpacing,
                       .lineHeight = options.lineHeight,
                       .decoration = options.decoration,
                       .decorationThickness = options.decorationThickness,
                       .foreground = options.foreground};
}

QString lineText(const QString &text, const QTextLine &line)
{
    QString shown = text.mid(line.textStart(), line.textLength());
    // The separator is removed first: in a line that ends in a blank and then the separator, the
    // blank is at the end only once the separator is gone.
    shown.remove(QChar::LineSeparator);
    while (shown.endsWith(u' ')) {
        shown.chop(1);
    }
    return shown;
}

}  // namespace

// The lines for one width: `body` holds every line shown in full; when the text is cut, `tail`
// holds the last line, shortened to leave room for the ellipsis.
struct MyText::Layout {
    // What the runs' formats are made of: comparing these is cheap where making the formats
    // again at every paint was not.
    struct Look {
        QList<MyTextSpan> spans;
        TextDecoration decoration = TextDecoration::none;
        std::optional<QBrush> foreground;
        // This and the default colour are only compared, not drawn from: a new application font or
        // theme colour makes the look differ, and the text is laid out again.
        QFont appFont;
        QColor defaultColor;

        bool operator==(const Look &) const = default;
    };

    qreal width = 0;
    Look look;
    QList<QTextLayout::FormatRange> formats;
    QString text;
    QTextLayout body;
    // The lines of `body` that are drawn. After a cut, `body` holds one line more, the one that
    // `tail` replaces, so loops must stop here and not at the body's own line count.
    int lines = 0;
    std::unique_ptr<QTextLayout> tail;
    QString tailText;
    QTextCharFormat ellipsisFormat;
    qreal ellipsisWidth = 0;

    int shownLines() const { return lines + (tail ? 1 : 0); }

    // The line limit and the alignment are left out: the limit is set once, in setup, and the
    // alignment is applied at painting, so neither can make a held layout out of date.
    static Look lookOf(const MyText &text)
    {
        return {text.m_spans, text.m_decoration, text.m_foreground, QApplication::font(), defaultTextColor()};
    }

    // The runs as laid out: the colours are read from the theme now.
    static QList<QTextLayout::FormatRange> formatsOf(const MyText &text)
    {
        QList<QTextLayout::FormatRange> formats;
        int start = 0;
        for (const MyTextSpan &span : text.m_spans) {
            QTextCharFormat format = span.format();
            format.setFontUnderline(text.m_decoration == TextDecoration::underline);
            format.setFontStrikeOut(text.m_decoration == TextDecoration::lineThrough);
            if (text.m_foreground) {
                format.setForeground(*text.m_foreground);
            }
            formats.append({start, int(span.text.size()), format});
            start += int(span.text.size());
        }
        return formats;
    }

    // The lines each text showed last, kept until its width or runs change: a repaint (a
    // neighbour's update, a card scrolled past) draws what was shaped before. A theme switch
    // changes the look, so it lays out again.
    static QHash<const MyText *, std::shared_ptr<Layout>> &heldLayouts()
    {
        static QHash<const MyText *, std::shared_ptr<Layout>> shown;
        return shown;
    }

    static std::shared_ptr<Layout> shown(const MyText &text, qreal width)
    {
        std::shared_ptr<Layout> &held = heldLayouts()[&text];
        if (!held || held->width != width || held->look != lookOf(text)) {
            held = text.layOut(width);
        }
        // The caller gets a shared pointer of its own, so its layout lives on when a later call
        // replaces the held one.
        return held;
    }

    static void forget(const MyText *text) { heldLayouts().remove(text); }
};

MyText::MyText(const QString &text, const MyTextOptions &options, QWidget *parent)
    : QWidget(parent)
{
    const MyTextStyle style = styleOf(options);
    m_spans = {spanOf(text, style)};
    m_decoration = style.decoration;
    m_foreground = style.foreground;
    setup(options);
}

MyText::MyText(const QList<MyTextSpan> &spans, const MyTextOptions &options, QWidget *parent)
    : QWidget(parent), m_spans(spans)
{
    // An empty list becomes one empty run, since setText, layOut and naturalWidth take the first
    // run without checking.
    if (m_spans.isEmpty()) {
        m_spans = {spanOf(QString(), styleOf(options))};
    }
    setup(options);
}

MyText::~MyText()
{
    // The hash is keyed by address. An entry left behind could be found by a later widget at the
    // same address, and the comparison in shown would not notice a different line limit.
    Layout::forget(this);
}

void MyText::setup(const MyTextOptions &options)
{
    m_align = options.textAlign;
    m_maxLines = qMax(1, options.maxLines);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString MyText::text() const
{
    QString text;
    for (const MyTextSpan &span : m_spans) {
        text += span.text;
    }
    return text;
}

void MyText::setText(const QString &text)
{
    MyTextSpan span = m_spans.first();
    span.text = text;
    m_spans = {span};
    changed();
}

void MyText::setSpans(const QList<MyTextSpan> &spans)
{
    if (spans.isEmpty()) {
        setText(QString());
        return;
    }
    m_spans = spans;
    changed();
}

// Colour changes no measure, so the cached widths and height stay and no parent has to lay out
// again. A different colour makes the spans in the look differ, which has the next paint make new
// formats.
void MyText::setColor(const std::optional<QColor> &color)
{
    for (MyTextSpan &span : m_spans) {
        span.color = color;
    }
    update();
}

// The caches are dropped before updateGeometry, because the size queries it brings on would
// otherwise be answered for the old runs: m_height is checked by width alone.
void MyText::changed()
{
    Layout::forget(this);
    m_idealWidth.reset();
    m_widestWord.reset();
    m_height.reset();
    updateGeometry();
    update();
    kitAccessible::nameChanged(this);
}

qreal MyText::lineBox() const
{
    qreal box = 0;
    for (const MyTextSpan &span : m_spans) {
        box = qMax(box, span.lineHeight * textScale);
    }
    return box;
}

// Fills lines until the text ends or the limit is reached. With a limit of 2 and text for three
// lines, the second line leaves text over, so cutAt is its start and `lines` falls back to 1. The
// tail then lays out the text from cutAt on one shortened line, and shownLines is 2 again.
std::unique_ptr<MyText::Layout> MyText::layOut(qreal width) const
{
    auto layout = std::make_unique<Layout>();
    layout->width = width;
    layout->look = Layout::lookOf(*this);
    layout->formats = Layout::formatsOf(*this);
    const QList<QTextLayout::FormatRange> &formats = layout->formats;
    for (const MyTextSpan &span : m_spans) {
        layout->text += span.text;
    }
    // One character replaces one, so the starts and lengths in `formats` still fit. QTextLayout
    // breaks a line at this separator.
    layout->text.replace(u'\n', QChar::LineSeparator);

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->body.setText(layout->text);
    layout->body.setFont(formats.first().format.font());
    layout->body.setFormats(formats);
    layout->body.setTextOption(option);
    layout->body.beginLayout();
    int cutAt = -1;
    for (int count = 1;; ++count) {
        QTextLine line = layout->body.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(width);
        layout->lines = count;
        if (count == m_maxLines) {
            if (line.textStart() + line.textLength() < layout->text.size()) {
                cutAt = line.textStart();
                layout->lines = count - 1;
            }
            break;
        }
    }
    layout->body.endLayout();
    if (cutAt < 0) {
        return layout;
    }

    // The cut line: what is left, on one line with room for the ellipsis, broken anywhere.
    layout->tailText = layout->text.mid(cutAt).replace(QChar::LineSeparator, u' ');
    QList<QTextLayout::FormatRange> tailFormats;
    for (const QTextLayout::FormatRange &range : formats) {
        // Ranges are moved to count from the cut. With cutAt 10, a range from 6 of length 8
        // becomes 0 to 4; one from 0 of length 6 ends at -4 and is dropped.
        const int start = qMax(range.start - cutAt, 0);
        const int end = range.start + range.length - cutAt;
        if (end > start) {
            tailFormats.append({start, end - start, range.format});
        }
        // The run holding the first character of the cut line gives the ellipsis its font and
        // colour, even when the shortened line ends in another run.
        if (range.start <= cutAt && cutAt < range.start + range.length) {
            layout->ellipsisFormat = range.format;
        }
    }
    layout->ellipsisWidth =
        QFontMetricsF(layout->ellipsisFormat.font()).horizontalAdvance(ellipsis);
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout->tail = std::make_unique<QTextLayout>(layout->tailText, layout->body.font());
    layout->tail->setFormats(tailFormats);
    layout->tail->setTextOption(option);
    layout->tail->beginLayout();
    // Only this one line is made; what does not fit in it is not shown. The width is kept from
    // going below 0 in a widget narrower than the ellipsis.
    layout->tail->createLine().setLineWidth(qMax<qreal>(width - layout->ellipsisWidth, 0));
    layout->tail->endLayout();
    return layout;
}

qreal MyText::naturalWidth(bool wrapWords) const
{
    QTextLayout layout;
    QString text;
    QList<QTextLayout::FormatRange> formats;
    for (const MyTextSpan &span : m_spans) {
        formats.append({int(text.size()), int(span.text.size()), span.format()});
        text += span.text;
    }
    layout.setText(text.replace(u'\n', QChar::LineSeparator));
    layout.setFont(formats.first().format.font());
    layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(wrapWords ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                 : QTextOption::NoWrap);
    layout.setTextOption(option);
    // At width 0 every word takes a line of its own.
    const qreal width = wrapWords ? 0 : std::numeric_limits<qreal>::max() / 4;
    qreal widest = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        widest = qMax(widest, line.naturalTextWidth());
    }
    layout.endLayout();
    return widest;
}

qreal MyText::idealWidth() const
{
    if (!m_idealWidth) {
        m_idealWidth = naturalWidth(false);
    }
    return *m_idealWidth;
}

QSize MyText::sizeHint() const
{
    // Rounded up with one pixel to spare, so that rounding does not push the last word onto
    // another line: 57.2 becomes 59.
    const int width = int(std::ceil(idealWidth())) + 1;
    return QSize(width, heightForWidth(width));
}

QSize MyText::minimumSizeHint() const
{
    if (!m_widestWord) {
        m_widestWord = m_maxLines == 1 ? QFontMetricsF(m_spans.first().format().font())
                                             .horizontalAdvance(ellipsis)
                                       : naturalWidth(true);
    }
    // The whole text's width is the upper bound: a very short label can be narrower than the
    // ellipsis.
    const int width = int(std::ceil(qMin(*m_widestWord, idealWidth()))) + 1;
    return QSize(width, int(std::ceil(lineBox())));
}

bool MyText::hasHeightForWidth() const
{
    return true;
}

// The height is lines times line box, 72 for three lines in a box of 24. Asking for a width other
// than the painted one replaces the held layout, so the next paint shapes the text again.
int MyText::heightForWidth(int width) const
{
    // Layouts ask for the same width many times over.
    if (!m_height || m_height->first != width) {
        m_height = {width, int(std::ceil(Layout::shown(*this, width)->shownLines() * lineBox()))};
    }
    return m_height->second;
}

QFont MyText::textFont() const
{
    return m_spans.isEmpty() ? font() : m_spans.first().format().font();
}

QColor MyText::textColor() const
{
    if (m_foreground) {
        return m_foreground->color();
    }
    return m_spans.isEmpty() ? defaultTextColor() : m_spans.first().format().foreground().color();
}

QString MyText::shownText() const
{
    const std::shared_ptr<Layout> layout = Layout::shown(*this, width());
    QStringList lines;
    for (int i = 0; i < layout->lines; ++i) {
        lines.append(lineText(layout->text, layout->body.lineAt(i)));
    }
    if (layout->tail) {
        lines.append(lineText(layout->tailText, layout->tail->lineAt(0)) + ellipsis);
    }
    return lines.join(u'\n');
}

void MyText::paintEvent(QPaintEvent *)
{
    const std::shared_ptr<Layout> layout = Layout::shown(*this, width());
    const qreal box = lineBox();
    const qreal textHeight = layout->shownLines() * box;
    // Centred unless told otherwise: two lines of 24 in a height of 60 start at 6. A text taller
    // than the widget gets a negative top and overflows evenly at both ends.
    qreal top = (height() - textHeight) / 2;
    if (m_align & Qt::AlignTop) {
        top = 0;
    } else if (m_align & Qt::AlignBottom) {
        top = height() - textHeight;
    }
    const auto left = [this](qreal lineWidth) {
        if (m_align & Qt::AlignHCenter) {
            return (width() - lineWidth) / 2;
        }
        return m_align & Qt::AlignRight ? width() - lineWidth : 0.0;
    };

    QPainter painter(this);
    for (int i = 0; i < layout->lines; ++i) {
        QTextLine line = layout->body.lineAt(i);
        // The line is centred in its box: 18 high in a box of 24, it sits 3 lower.
        line.setPosition({left(line.naturalTextWidth()), top + i * box + (box - line.height()) / 2});
        line.draw(&painter, QPointF());
    }
    if (!layout->tail) {
        return;
    }
    QTextLine line = layout->tail->lineAt(0);
    const qreal x = left(line.naturalTextWidth() + layout->ellipsisWidth);
    const qreal y = top + layout->lines * box + (box - line.height()) / 2;
    line.setPosition({x, y});
    line.draw(&painter, QPointF());
    painter.setFont(layout->ellipsisFormat.font());
    painter.setPen(QPen(layout->ellipsisFormat.foreground(), 1));
    // drawText takes the baseline, whereas y is the top of the line; adding the ascent puts the
    // ellipsis on the baseline of the text before it.
    painter.drawText(QPointF(x + line.naturalTextWidth(), y + line.ascent()), QString(ellipsis));
}
