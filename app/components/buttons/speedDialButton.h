#pragma once
// A round floating button in the parent's bottom-right corner that opens upwards into a short
// list of labelled choices over a veil; choosing one, or a tap on the veil or the button,
// closes it.

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

struct SpeedDialChoice {
    QChar icon;
    QString label;
};

// One choice: its label on a pale pill beside its icon in a dark round.
class SpeedDialChoiceButton : public QAbstractButton {
    Q_OBJECT
public:
    SpeedDialChoiceButton(SpeedDialChoice choice, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QChar m_icon;
};

class SpeedDialButton : public QWidget {
    Q_OBJECT
public:
    // `onChoose` gets the index of the chosen entry.
    SpeedDialButton(std::function<void(int)> onChoose, QWidget *parent);

    // The closed button's icon and what it means to a screen reader.
    void setIcon(QChar icon, const QString &name);
    void setChoices(const QList<SpeedDialChoice> &choices);
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    QAbstractButton *button() const { return m_button; }
    const QList<SpeedDialChoiceButton *> &choices() const { return m_choices; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void layOut();

    std::function<void(int)> m_onChoose;
    QAbstractButton *m_button;
    QChar m_icon;
    QList<SpeedDialChoiceButton *> m_choices;
    bool m_open = false;
};
