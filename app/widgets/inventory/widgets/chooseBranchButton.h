#pragma once
// The stock screens' branch filter: a filter icon that opens the branch choice and makes the
// branch picked the InventoryProvider's chosen one. Picking the branch already chosen, or
// closing the choice, changes nothing.

#include "inventory/models/iBranch.h"

#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class InventoryProvider;
class MyIconButton;

class ChooseBranchButton : public QWidget {
    Q_OBJECT
public:
    using OnChange = std::function<QCoro::Task<void>(IBranch branch)>;

    ChooseBranchButton(QList<IBranch> branches, std::optional<IBranch> current, InventoryProvider &inventory,
                       OnChange onChange, QWidget *parent = nullptr);

    MyIconButton *button() const { return m_button; }
    QCoro::Task<void> choose();

private:
    QList<IBranch> m_branches;
    std::optional<IBranch> m_current;
    InventoryProvider &m_inventory;
    OnChange m_onChange;
    MyIconButton *m_button;
};
