/*
 * Presents a self-painting view as one list of children: its widgets, its items, then its painted
 * texts. Item interfaces are made on first request and kept by key, so an item that moves keeps
 * its interface, while text parts are kept by place. child() and indexOfChild() must agree on the
 * order.
 */
#include "components/accessibility/paintedItemsAccessible.h"

#include <QWindow>

PaintedItemsAccessible::PaintedItemsAccessible(QWidget *view, QAccessible::Role role)
    : QAccessibleWidget(view, role)
{
}

PaintedItemsAccessible::~PaintedItemsAccessible()
{
    // Registered items belong to Qt's registry, not to the hash, so they are deleted by id.
    // m_texts clears its own parts.
    for (const QAccessible::Id id : std::as_const(m_itemIds)) {
        QAccessible::deleteAccessibleInterface(id);
    }
}

int PaintedItemsAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + itemCount() + static_cast<int>(paintedTexts().size());
}

QAccessibleInterface *PaintedItemsAccessible::child(int index) const
{
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) {
        return QAccessibleWidget::child(index);
    }
    const int items = itemCount();
    // With 1 widget, 4 items and 2 texts, index 0 is the widget, 1 to 4 the items, 5 and 6 the
    // texts, and 7 gives null.
    if (index - widgets < items) {
        return itemInterface(itemKey(index - widgets));
    }
    const int text = index - widgets - items;
    if (text >= paintedTexts().size()) {
        return nullptr;
    }
    auto *self = const_cast<PaintedItemsAccessible *>(this);
    // Passed twice because this object is both the parts' owner and the source of their texts.
    return m_texts.part(self, self, text);
}

int PaintedItemsAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const int widgets = QAccessibleWidget::childCount();
    for (auto found = m_itemIds.cbegin(); found != m_itemIds.cend(); ++found) {
        if (QAccessible::accessibleInterface(found.value()) == child) {
            const int position = itemPosition(found.key());
            // An item whose key is no longer offered keeps its interface but has no index.
            return position < 0 ? -1 : widgets + position;
        }
    }
    if (const int text = m_texts.indexOf(child); text >= 0) {
        return widgets + itemCount() + text;
    }
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface *PaintedItemsAccessible::itemInterface(const QString &key) const
{
    const auto found = m_itemIds.constFind(key);
    if (found != m_itemIds.constEnd()) {
        return QAccessible::accessibleInterface(*found);
    }
    QAccessibleInterface *item = makeItem(key);
    m_itemIds.insert(key, QAccessible::registerAccessibleInterface(item));
    return item;
}

QWindow *PaintedItemAccessible::window() const
{
    return m_itemView ? m_itemView->window()->windowHandle() : nullptr;
}

QAccessibleInterface *PaintedItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_itemView.data());
}

void *PaintedItemAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The action base sits at another address than `this`, so the cast must come before the
    // pointer becomes void.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
}
