/*
 * Builds the widgets of one option group once and afterwards only brings them up to date. A tap on
 * a card or on a row's button starts an action of the selection, and refresh then reads the
 * group's units back from it, so the section keeps no counts of its own. The cards live as long as
 * the section, while the rows of chosen units are thrown away and built again on each refresh.
 */
#include "widgets/menu/products/subProduct/optionGroupSection.h"

#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"
#include "widgets/menu/products/subProduct/optionCard.h"
#include "components/widgets/optionFlowLayout.h"
#include "widgets/menu/products/subProduct/optionSelection.h"
#include "widgets/menu/products/subProduct/optionSelectorLook.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The group is moved into m_group first, and the two-line test reads m_group rather than the
// emptied parameter. This relies on m_group being declared before m_twoLineNames, since members
// are initialised in declaration order.
OptionGroupSection::OptionGroupSection(OptionSelection *selection, SubProductGroup group,
                                       double cardWidth, const optionLook::Colors &colors,
                                       QWidget *parent)
    : QWidget(parent),
      m_selection(selection),
      m_group(std::move(group)),
      m_colors(colors),
      m_twoLineNames(optionLook::groupNeedsTwoLineNames(m_group, cardWidth))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);
    column->addWidget(titleRow());

    auto *flowBox = new QWidget;
    auto *flow = new OptionFlowLayout(flowBox, 10);
    const OptionCard::Kind kind =
        m_group.isMultiple ? OptionCard::Kind::multiple : OptionCard::Kind::single;
    // Each handler holds its own copy of the option, so it does not depend on the loop variable.
    // The cards are appended in the order of the group's items.
    for (const SubProduct &item : m_group.items) {
        const OptionCard::Actions actions{
            .select = [this, item] { detached(m_selection->selectSingle(m_group, item), this); },
            .increase = [this, item] { detached(m_selection->increase(m_group, item), this); },
            .decrease = [this, item] { detached(m_selection->decrease(m_group, item), this); },
        };
        auto *card = new OptionCard(kind, item, cardWidth, m_twoLineNames, m_colors, actions);
        flow->addWidget(card);
        m_cards.append(card);
    }
    column->addWidget(flowBox);

    // For a single-choice group m_unitRows stays null, which is how refresh knows to stop after
    // the cards.
    if (m_group.isMultiple) {
        m_unitRows = new QVBoxLayout;
        m_unitRows->setSpacing(4);
        column->addLayout(m_unitRows);
    }
    // HexArgb keeps the alpha of the border colour in the style sheet; the default name format
    // would drop it.
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFixedHeight(1);
    divider->setStyleSheet(u"background: %1; border: none;"_s.arg(
        m_colors.unselectedBorder.name(QColor::HexArgb)));
    column->addSpacing(2);
    column->addWidget(divider);
    // Comes last because it fills the cards and the row layout made above; until then each card
    // stands at a count of 0.
    refresh();
}

QWidget *OptionGroupSection::titleRow()
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *title = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 15});
    auto *limits = new MyText(QString(), {.fontSize = 12,
                                          .color = m_colors.softText,
                                          .textAlign = Qt::AlignRight,
                                          .lineHeight = 16});
    screen::translated(row, [this, title, limits] {
        title->setText(optionLook::groupTitle(m_group));
        limits->setText(optionLook::limitsText(m_group));
    });
    // The stretch of 1 gives the title the spare width and keeps the limits at the right edge.
    layout->addWidget(title, 1);
    layout->addWidget(limits);
    return row;
}

// Shows the current units: first each card's count and nested label, then the rows. It can be
// called repeatedly, as it replaces the earlier state rather than adding to it.
void OptionGroupSection::refresh()
{
    const QList<SelectedUnit> units = m_selection->units(m_group);
    for (OptionCard *card : std::as_const(m_cards)) {
        // A card has room for one label, so it gets that of a single found unit even when the
        // option was chosen several times with different nested choices. The rows below tell those
        // units apart.
        const std::optional<SelectedUnit> unit = optionUnits::findUnit(units, card->item().id);
        card->setChoice(optionUnits::countOf(units, card->item()),
                        unit ? OptionSelection::nestedLabel(*unit) : std::nullopt);
    }
    if (!m_unitRows) {
        return;
    }
    // A row's own button may be the one that changed the selection: it goes after its click.
    while (QLayoutItem *old = m_unitRows->takeAt(0)) {
        // Deletion waits for the event loop, so the row is hidden at once; otherwise it would stay
        // on screen beside its replacement. The layout item taken out belongs to the caller and
        // does not own the widget, hence the separate delete.
        old->widget()->hide();
        old->widget()->deleteLater();
        delete old;
    }
    // The index passed to a row counts all units of the group, including those skipped here. With
    // units cola, burger, burger, where only the burger has sub-products, the rows get 1 and 2,
    // not 0 and 1.
    for (qsizetype i = 0; i < units.size(); ++i) {
        const SelectedUnit &unit = units.at(i);
        if (!unit.subItem.hasSubProducts) {
            continue;
        }
        QString text = unit.subItem.subProductName;
        // A burger whose nested label is "Cheese" reads "Burger · Cheese"; without a label the
        // name stands alone.
        if (const std::optional<QString> label = OptionSelection::nestedLabel(unit)) {
            text += u" · "_s + *label;
        }
        m_unitRows->addWidget(unitRow(i, text, unit.subItem.isLocked));
    }
}

// The buttons capture the index by value, so it fits only the list of units the row was built
// from; after a change of the units the rows must be rebuilt through refresh. A locked unit can
// still be edited, but its remove button is inactive.
QWidget *OptionGroupSection::unitRow(qsizetype index, const QString &text, bool locked)
{
    const optionLook::Colors &colors = m_colors;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(new MyText(text, {.fontSize = 13, .maxLines = 2, .lineHeight = 18}), 1);
    auto *edit = new MyIconButton({.icon = Icons::pencil,
                                   .name = Lang::get(u"edit"_s),
                                   .iconColor = colors.selection,
                                   .iconSize = 20,
                                   .padding = QMargins(8, 8, 8, 8),
                                   .onTap = [this, index] {
                                       detached(m_selection->editUnit(m_group, index), this);
                                   }});
    auto *remove = new MyIconButton({.icon = Icons::close,
                                     .name = Lang::get(u"remove"_s),
                                     .iconColor = colors.error,
                                     .iconSize = 20,
                                     .padding = QMargins(8, 8, 8, 8),
                                     .onTap = [this, index] {
                                         detached(m_selection->removeUnit(m_group, index), this);
                                     },
                                     .isActive = !locked});
    layout->addWidget(edit);
    layout->addWidget(remove);
    return row;
}
