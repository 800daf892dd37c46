#pragma once
// A row of one-character cells over a hidden text input: what is typed into the input (by the
// caller's code or on a keyboard) shows one character per cell, the current cell highlighted.
// The caller hands its QLineEdit over as the input (this widget adopts it) and changes the
// entry only through it. The cells start empty whatever the input holds and follow it from
// its next change. A text longer than the cells is dropped as a whole.

#include "core/enums.h"

#include <QColor>
#include <QLineEdit>
#include <QMargins>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

struct PinCodeFieldsOptions {
    int length = 4;
    FieldBorderStyle borderStyle = FieldBorderStyle::square;
    std::optional<QColor> borderColor{};        // none: the outline at 38 %
    std::optional<QColor> activeBorderColor{};  // none: the outline
    QSize cellSize = QSize(56, 56);
    qreal borderRadius = 0;
    bool enabled = true;  // off: the cells only show the text; nothing completes
    bool upperCase = false;
    bool obscure = true;
    QChar obscuringCharacter = QChar(0x2022);  // "•"
    QMargins cellMargin = QMargins(1, 0, 1, 0);  // besides a fixed 4 on the left and right
    qreal fontSize = 30;
    std::optional<QColor> textColor{};  // none: the outline
    Qt::InputMethodHints keyboard = Qt::ImhNone;
    bool hideKeyboard = false;  // drop the focus when the entry completes or empties
    std::function<void(const QString &)> onCompleted{};  // the entry, cut to the length
};

class PinCodeFields : public QWidget {
    Q_OBJECT
public:
    PinCodeFields(QLineEdit *input, const PinCodeFieldsOptions &options, QWidget *parent = nullptr);
    ~PinCodeFields() override;

    QLineEdit *input() const { return m_input; }
    // What cell `index` shows now (obscured or upper-cased as set); "" for an empty cell.
    QString shownCell(int index) const;
    QStringList shownCells() const;
    // The number of characters entered: the cell that is highlighted.
    int currentIndex() const { return m_currentIndex; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Cell;

    void textChanged(const QString &text);
    void setTextToInput(const QString &text);
    QString joinedCells() const;
    QString shownText(const QString &text) const;
    bool isActiveCell(int index) const;
    void animateBorders();
    QRectF cellRect(int index) const;
    void paintCell(QPainter &painter, int index) const;

    PinCodeFieldsOptions m_options;
    QLineEdit *m_input;
    std::vector<Cell> m_cells;
    int m_currentIndex = 0;
};
