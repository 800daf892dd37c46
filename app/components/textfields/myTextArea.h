#pragma once
// A text field of a few lines (a document's note): it grows with its text from one line up to
// `maxLines`, then scrolls. Enter starts a new line; Tab moves on to the next field.

#include <QPlainTextEdit>

#include <functional>

class MyTextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    MyTextArea(const QString &hint, int maxLines, std::function<void(const QString &)> onChanged,
               QWidget *parent = nullptr);

    QString text() const { return toPlainText(); }
    // Shows `text` without calling the change handler (it is not an edit).
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void fit();
    int heightFor(int lines) const;
    int shownLines() const;

    int m_maxLines;
    std::function<void(const QString &)> m_onChanged;
    bool m_setting = false;
};
