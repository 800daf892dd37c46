/*
 * Keeps a plain text edit as tall as the lines it shows. Typing or a new width changes the
 * layout's size, which runs fit(); that sets the scroll bar and makes the parent layout ask
 * sizeHint() again, which counts the wrapped lines anew.
 */
#include "components/textfields/myTextArea.h"

#include "core/fonts.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>

#include <algorithm>

namespace {

// The style's padding (10 px above and below) and its 1 px border.
constexpr int verticalChrome = 2 * (10 + 1);

}  // namespace

MyTextArea::MyTextArea(const QString &hint, int maxLines, std::function<void(const QString &)> onChanged,
                       QWidget *parent)
    : QPlainTextEdit(parent), m_maxLines(std::max(1, maxLines)), m_onChanged(std::move(onChanged))
{
    setFont(appFont(16));
    setPlaceholderText(hint);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // setPlainText also emits textChanged, so m_setting keeps a text set by the program from
    // reaching the handler.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_setting && m_onChanged) {
            m_onChanged(toPlainText());
        }
    });
    // A wrapped line counts as a line: the height follows the layout, not the line breaks.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fit(); });
    fit();
}

void MyTextArea::fit()
{
    setVerticalScrollBarPolicy(shownLines() < m_maxLines ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    updateGeometry();
}

void MyTextArea::setText(const QString &text)
{
    // Setting an equal text again would still move the cursor to the start and drop the undo
    // history.
    if (text == toPlainText()) {
        return;
    }
    m_setting = true;
    setPlainText(text);
    m_setting = false;
}

int MyTextArea::shownLines() const
{
    int lines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        // An empty block, or one not laid out yet, still takes up one line.
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    }
    return std::clamp(lines, 1, m_maxLines);
}

// With a line spacing of 20 and a document margin of 4, three lines need 60 + 8 + 22 = 90 pixels.
int MyTextArea::heightFor(int lines) const
{
    const int margins = int(2 * document()->documentMargin());
    return lines * fontMetrics().lineSpacing() + margins + verticalChrome;
}

QSize MyTextArea::sizeHint() const
{
    return {QPlainTextEdit::sizeHint().width(), heightFor(shownLines())};
}

QSize MyTextArea::minimumSizeHint() const
{
    return {QPlainTextEdit::minimumSizeHint().width(), heightFor(1)};
}
