#pragma once
// The owner's entry to the look of one business's customer menu: the template choosers, the
// colours, the gaps and radii, the menu order of a branch and a live look at a branch's menu.
// Every page it opens gets the very record it holds, so each sees the others' changes at once.
// It shows no values and sends nothing itself.

#include "models/master.h"

#include <QWidget>

#include <memory>

class DataProvider;
class DefaultTile;

class MenuSettings : public QWidget {
    Q_OBJECT
public:
    MenuSettings(std::shared_ptr<Master> master, DataProvider &provider, QWidget *parent = nullptr);

    // The row of a translation key ("padding", "color", ...).
    DefaultTile *row(const QString &key) const;

private:
    void open(const QString &key);

    std::shared_ptr<Master> _master;
    DataProvider &m_provider;
};
