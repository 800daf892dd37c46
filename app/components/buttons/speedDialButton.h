#pragma once
// A speed dial whose entries are fixed choices, each an icon and a label; choosing one closes
// the dial and hands its index to the owner.

#include "components/buttons/speedDial.h"

#include <functional>

struct SpeedDialChoice {
    QChar icon;
    QString label;
};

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

class SpeedDialButton : public SpeedDial {
    Q_OBJECT
public:
    // `onChoose` gets the index of the chosen entry.
    SpeedDialButton(std::function<void(int)> onChoose, QWidget *parent);

    void setChoices(const QList<SpeedDialChoice> &choices);
    const QList<SpeedDialChoiceButton *> &choices() const { return m_choices; }

private:
    std::function<void(int)> m_onChoose;
    QList<SpeedDialChoiceButton *> m_choices;
};
