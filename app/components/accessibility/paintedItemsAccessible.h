#pragma once
// A view that paints its items itself (a grid's tiles, a sheet's rows) offers them to screen
// readers (and tests) as children: first its own widgets, then an item per entry it offers (a
// tile in view, every row), then the texts it paints, so that the layout check measures them
// where they are drawn. An item keeps its interface while its key lasts.
//
//     class RowsAccessible : public PaintedItemsAccessible {
//         int itemCount() const override { return view->rowCount(); }
//         QString itemKey(int position) const override { return view->keyAt(position); }
//         int itemPosition(const QString &key) const override { return view->rowOf(key); }
//         QAccessibleInterface *makeItem(const QString &key) const override { return new RowItem(view, key); }
//         QList<PaintedText> paintedTexts() const override { return view->paintedTexts(); }
//     };

#include "components/accessibility/kitAccessible.h"
#include "components/accessibility/paintedTexts.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class PaintedItemsAccessible : public QAccessibleWidget, public PaintedTexts {
public:
    PaintedItemsAccessible(QWidget *view, QAccessible::Role role);
    ~PaintedItemsAccessible() override;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

protected:
    // The items offered now, in order: how many, the key at a place, the place of a key (-1
    // when it is not offered now), and a new interface for a key.
    virtual int itemCount() const = 0;
    virtual QString itemKey(int position) const = 0;
    virtual int itemPosition(const QString &key) const = 0;
    virtual QAccessibleInterface *makeItem(const QString &key) const = 0;

private:
    QAccessibleInterface *itemInterface(const QString &key) const;

    mutable QHash<QString, QAccessible::Id> m_itemIds;
    mutable kitAccessible::PaintedTextParts m_texts;
};

// One painted item: no object or children of its own, its view's window and interface as its
// parent, actions through QAccessibleActionInterface. A subclass says what it is and does.
class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    explicit PaintedItemAccessible(QWidget *view) : m_itemView(view) {}

    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString &) override {}
    void *interface_cast(QAccessible::InterfaceType type) override;
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<QWidget> m_itemView;
};
