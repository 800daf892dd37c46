#pragma once
// The side panel in which a business chooses the groups and categories of the shared catalogue
// that it uses: a ticked group lists its categories, those in use in bold. Taking a category
// into use or out of it runs here; groups go through the page's handlers.

#include "inventory/models/iGroup.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class IconRowsView;

struct DrawerHandlers {
    std::function<QCoro::Task<void>(QString groupId, bool checked)> onGroupChanged{};
    std::function<void(const QString &categoryId, bool checked)> onCategoryChanged{};
    std::function<QCoro::Task<void>(QString groupId)> onGroupRefresh{};
};

class BuildDrawerGroup : public QWidget {
    Q_OBJECT
public:
    explicit BuildDrawerGroup(DrawerHandlers handlers, QWidget *parent = nullptr);

    // What the panel shows: the business's groups, the shared ones, and the ticks.
    void setData(const QList<IGroup> &groups, const QList<IGroup> &allGroups, const QHash<QString, bool> &groupChecks,
                 const QHash<QString, bool> &categoryChecks);
    IconRowsView *rowsView() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> tap(int row);
    QCoro::Task<void> tapCategory(QString groupId, ICategory category);

    DrawerHandlers m_handlers;
    QList<IGroup> m_groups;
    QList<IGroup> m_allGroups;
    QHash<QString, bool> m_groupChecks;
    QHash<QString, bool> m_categoryChecks;
    IconRowsView *m_view;
};
