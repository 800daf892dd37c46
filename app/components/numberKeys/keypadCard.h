#pragma once
// The card every keypad dialog is drawn on: a fixed width, the theme's background with round
// corners, the keyboard focus while it is shown, and the way it closes with its answer.

#include <QColor>
#include <QVariant>
#include <QWidget>

#include "components/buttons/dialogButton.h"

#include <functional>

class QVBoxLayout;

class KeypadCard : public QWidget {
    Q_OBJECT
public:
    explicit KeypadCard(int width, QWidget *parent = nullptr);

    // The red of a keypad's error texts.
    static QColor errorColor();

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

private:
    QVBoxLayout *m_column;
};
