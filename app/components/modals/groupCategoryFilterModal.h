#pragma once
// The filter sheet of the product lists: one menu group and one product category among those
// that occur in the given products, both answered by name.

#include "models/product.h"

#include <QCoroTask>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <utility>

class QWidget;

struct GroupCategoryChoice {
    std::optional<QString> group;
    std::optional<QString> category;
    bool operator==(const GroupCategoryChoice &) const = default;
};
Q_DECLARE_METATYPE(GroupCategoryChoice)

// The groups and categories of a product list and the current choices; the chips show what
// it answers.
class GroupCategoryFilter {
public:
    GroupCategoryFilter(const QList<Product> &products, GroupCategoryChoice choice);

    // Group names in their first order.
    QStringList groups() const;
    // The category names offered for the chosen group (all, one per name, without a group).
    QStringList categories() const;
    const GroupCategoryChoice &choice() const { return m_choice; }

    // A tap on a chip: chooses its name, or clears the choice when it was the chosen one. A
    // category that the new group does not offer is cleared.
    void tapGroup(const QString &name);
    void tapCategory(const QString &name);
    void clear();

private:
    std::optional<QString> selectedGroupId() const;
    void dropStaleCategory();

    QList<std::pair<QString, QString>> m_groups;      // name → id, in first order
    QList<std::pair<QString, QString>> m_categories;  // (group id, category name), distinct
    GroupCategoryChoice m_choice;
};

// The text of the chip of a category without a name.
QString groupCategoryChipText(const QString &category);

// Completes with the choice when confirmed, nothing when dismissed.
QCoro::Task<std::optional<GroupCategoryChoice>> showGroupCategoryFilterModal(
    QWidget *context, std::optional<QString> category, std::optional<QString> group,
    QList<Product> products);
