/*
 * Asks for a branch and passes on the one picked. choose() turns the branches into radio items
 * keyed by id, waits for the sheet and looks the answered key up in its own list. It then updates
 * m_current, the provider and the caller, in that order, so the callback already finds the new
 * branch chosen.
 */
#include "widgets/inventory/widgets/chooseBranchButton.h"

#include "components/buttons/myIconButton.h"
#include "components/icons/icons.h"
#include "core/detached.h"
#include "inventory/inventoryProvider.h"
#include "widgets/inventory/widgets/chooseRadioButtonModal.h"

#include <QHBoxLayout>
#include <QPointer>

using namespace Qt::StringLiterals;

ChooseBranchButton::ChooseBranchButton(QList<IBranch> branches, std::optional<IBranch> current,
                                       InventoryProvider &inventory, OnChange onChange, QWidget *parent)
    : QWidget(parent), m_branches(std::move(branches)), m_current(std::move(current)), m_inventory(inventory),
      m_onChange(std::move(onChange))
{
    m_button = new MyIconButton({.icon = Icons::filter,
                                 .name = u"Салбар сонгох"_s,
                                 .onTap = [this] { detached(choose(), this); }});
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_button);
}

QCoro::Task<void> ChooseBranchButton::choose()
{
    // The button may be destroyed while the sheet is open; no member is read after the wait until
    // this has been checked.
    const QPointer<ChooseBranchButton> self(this);
    QList<radioChoice::RadioItem> items;
    for (const IBranch &branch : m_branches) {
        items << radioChoice::RadioItem{branch.id(), branch.name.value_or(QString())};
    }
    const std::optional<QString> current = m_current ? std::optional(m_current->id()) : std::nullopt;
    const QString title = u"Салбар сонгох"_s;
    const std::optional<QString> picked =
        co_await radioChoice::chooseRadioButtonModal(items, current, title);
    if (!self || !picked || picked == current) {
        co_return;
    }
    for (const IBranch &branch : m_branches) {
        if (branch.id() == *picked) {
            m_current = branch;
            m_inventory.setBranch(branch);
            // The callback may rebuild the screen and delete this button, so a copy of it is run
            // and no member is used afterwards.
            const OnChange onChange = m_onChange;
            co_await onChange(branch);
            co_return;
        }
    }
}
