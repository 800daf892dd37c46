#pragma once
// The text element of every screen: Nunito, the theme's outline colour unless told otherwise,
// a fixed line box, wrapping up to `maxLines` and an ellipsis where the text is cut. It shows a
// plain text or a paragraph of styled runs (MyTextSpan, toInlineSpan). The number and date
// formats that screens show through it come with this header.

#include "components/widgets/myTextSpan.h"
#include "core/myTextFormats.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class QTextLayout;

enum class TextDecoration { none, underline, lineThrough };

// A complete text style: given to MyText it stands in for every style option.
struct MyTextStyle {
    std::optional<QColor> color{};  // none: defaultTextColor(), unless a foreground is given
    qreal fontSize = 16;
    QFont::Weight fontWeight = QFont::Normal;
    qreal letterSpacing = 0.1;
    qreal lineHeight = 24;
    TextDecoration decoration = TextDecoration::none;
    qreal decorationThickness = 1;
    std::optional<QBrush> foreground{};  // drawn instead of the colour
};

// Options of MyText, in the order they are usually written:
//     new MyText(title, {.fontWeight = QFont::Bold, .fontSize = 20, .textAlign = Qt::AlignHCenter})
struct MyTextOptions {
    QFont::Weight fontWeight = QFont::Normal;
    qreal fontSize = 16;
    std::optional<QColor> color{};
    qreal letterSpacing = 0.1;
    Qt::Alignment textAlign = Qt::AlignLeft;  // the vertical part defaults to centred
    int maxLines = 100;
    std::optional<MyTextStyle> style{};  // replaces every style option when given
    TextDecoration decoration = TextDecoration::none;
    std::optional<QBrush> foreground{};
    qreal lineHeight = 24;  // logical pixels, scaled with the text
    // The font's own underline and strike-out lines are drawn; their thickness is the font's.
    qreal decorationThickness = 1;
};

class MyText : public QWidget {
    Q_OBJECT
public:
    explicit MyText(const QString &text, const MyTextOptions &options = {},
                    QWidget *parent = nullptr);
    // One paragraph of runs; the options give the alignment and the line limit.
    explicit MyText(const QList<MyTextSpan> &spans, const MyTextOptions &options = {},
                    QWidget *parent = nullptr);
    ~MyText() override;

    QString text() const;
    // Replaces the text, keeping the style of the first run.
    void setText(const QString &text);
    void setSpans(const QList<MyTextSpan> &spans);
    // none: back to the default colour.
    void setColor(const std::optional<QColor> &color);

    // What shows at the current width: the lines, joined by "\n", the last one ending in "…"
    // when the text is cut.
    QString shownText() const;
    // The line cap (100 unless a screen cuts the text on purpose), and the first run's font and
    // colour as painted now.
    int maxLines() const { return m_maxLines; }
    QFont textFont() const;
    QColor textColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout;

    void setup(const MyTextOptions &options);
    void changed();
    std::unique_ptr<Layout> layOut(qreal width) const;
    qreal lineBox() const;
    qreal naturalWidth(bool wrapWords) const;
    qreal idealWidth() const;

    QList<MyTextSpan> m_spans;
    Qt::Alignment m_align;
    int m_maxLines = 100;
    TextDecoration m_decoration = TextDecoration::none;
    std::optional<QBrush> m_foreground;
    mutable std::optional<qreal> m_idealWidth;
    mutable std::optional<qreal> m_widestWord;
    mutable std::optional<std::pair<int, int>> m_height;  // width → height
};
