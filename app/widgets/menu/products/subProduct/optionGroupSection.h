#pragma once
// One option group of the selector: its title with the limits, a card per option in wrapping
// rows, and, for a multiple-choice group, one row per chosen unit that carries options of its
// own (its choices, an edit and a remove button). Taps go to the selection; `refresh` shows
// what the selection holds now.

#include "models/subProduct.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QList>
#include <QWidget>

class OptionCard;
class OptionSelection;
class QVBoxLayout;

class OptionGroupSection : public QWidget {
    Q_OBJECT
public:
    OptionGroupSection(OptionSelection *selection, SubProductGroup group, double cardWidth,
                       const optionLook::Colors &colors, QWidget *parent = nullptr);

    const SubProductGroup &group() const { return m_group; }
    const QList<OptionCard *> &cards() const { return m_cards; }
    bool hasTwoLineNames() const { return m_twoLineNames; }
    void refresh();

private:
    QWidget *titleRow();
    QWidget *unitRow(qsizetype index, const QString &text, bool locked);

    OptionSelection *m_selection;
    const SubProductGroup m_group;
    const optionLook::Colors m_colors;
    const bool m_twoLineNames;
    QList<OptionCard *> m_cards;
    QVBoxLayout *m_unitRows = nullptr;
};
