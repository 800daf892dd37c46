#pragma once
// The card every keypad dialog is drawn on: a fixed width, the theme's background with round
// corners, the keyboard focus while it is shown, and the way it closes with its answer. A keypad
// taller than the window (the gift card's seven rows on a 1024 x 768 screen) scrolls inside the
// card, so its last keys and buttons stay reachable.

#include <QColor>
#include <QVariant>
#include <QWidget>

#include "components/buttons/dialogButton.h"

#include <functional>

class QScrollArea;
class QVBoxLayout;

class KeypadCard : public QWidget {
    Q_OBJECT
public:
    explicit KeypadCard(int width, QWidget *parent = nullptr);

    // The red of a keypad's error texts.
    static QColor errorColor();

    // The whole keypad's size; the route shows less of it when the window is shorter.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    QVBoxLayout *column() const { return m_column; }
    // Adds the bold title, the translation of `key`, centred.
    void addTitle(const QString &key);
    // Adds the row of Close and Done at the bottom; returns Done.
    DialogButton *addCloseDone(std::function<void()> onClose, std::function<void()> onDone,
                               const DialogButtonOptions &close = {},
                               const DialogButtonOptions &done = {});
    // Closes this dialog's own route with `value` (nothing: the caller gets no value).
    void answer(const QVariant &value = {});

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QScrollArea *m_scroll;
    QWidget *m_body;
    QVBoxLayout *m_column;
};
