#pragma once
// The owner's entry to the look of one business's customer menu: the template choosers, the
// colours, the gaps and radii, the menu order of a branch and a live look at a branch's menu.
// Every page it opens gets the very record it holds, so each sees the others' changes at once.
// It shows no values and sends nothing itself.

#include "components/lists/iconRowsModel.h"
#include "models/master.h"
#include "widgets/menuSettings/menuSettingsOpeners.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>
#include <optional>
#include <utility>

class DefaultTileGrouped;

class MenuSettings : public QWidget {
    Q_OBJECT
public:
    MenuSettings(std::shared_ptr<Master> master, MenuBranchesSheet branches, QWidget *parent = nullptr);

    static constexpr int rowHeight = 56;

    // The list and index of a row by its translation key ("padding", "color", ...).
    std::optional<std::pair<IconRowsView *, QModelIndex>> row(const QString &key) const;

private:
    struct Entry {
        QString key;  // the row's translation key and what it opens
        QChar icon;
    };
    struct Section {
        QString titleKey;
        QList<Entry> entries;
        DefaultTileGrouped *group;
        IconRowsView *view;
    };

    static QList<IconRow> rowsOf(const QList<Entry> &entries);
    QWidget *section(const QString &titleKey, const QList<Entry> &entries);
    void open(const QString &key);

    QList<Section> m_sections;

    std::shared_ptr<Master> m_business;
    MenuBranchesSheet m_branches;
};
