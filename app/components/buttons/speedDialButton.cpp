/*
 * Turns a list of choices into the dial's entries and reports a click as the index of its choice.
 * The entries are owned and laid out by SpeedDial; the list kept here only points to them.
 */
#include "components/buttons/speedDialButton.h"

#include "components/icons/icons.h"

#include <QPainter>

SpeedDialChoiceButton::SpeedDialChoiceButton(SpeedDialChoice choice, QWidget *parent)
    : QAbstractButton(parent), m_icon(choice.icon)
{
    setText(choice.label);
    setCursor(Qt::PointingHandCursor);
}

QSize SpeedDialChoiceButton::sizeHint() const
{
    return speedDialEntrySize(text());
}

void SpeedDialChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF round = paintSpeedDialEntry(painter, rect(), text());
    Icons::paint(painter, round, m_icon, 24, Qt::white);
}

SpeedDialButton::SpeedDialButton(std::function<void(int)> onChoose, QWidget *parent)
    : SpeedDial(parent), m_onChoose(std::move(onChoose))
{
}

void SpeedDialButton::setChoices(const QList<SpeedDialChoice> &choices)
{
    // Emptied first, because setEntries below deletes the buttons it points to.
    m_choices.clear();
    QList<QAbstractButton *> entries;
    for (qsizetype index = 0; index < choices.size(); ++index) {
        auto *choice = new SpeedDialChoiceButton(choices.at(index), this);
        // The index is captured by value, so it stays the place in this list. The dial closes
        // before the owner is called, which therefore finds it closed.
        connect(choice, &QAbstractButton::clicked, this, [this, index] {
            setOpen(false);
            m_onChoose(static_cast<int>(index));
        });
        m_choices.append(choice);
        entries.append(choice);
    }
    setEntries(entries);
}
