#pragma once
// A reference page of the app's icon font: every glyph in a grid, filtered by name as the user
// types, and a glyph's name in a dialog on a tap. It reads nothing from the back office.

#include "components/icons/myIconItem.h"

#include <QWidget>

class IconGridModel;
class MyTextField;
class QListView;
class SearchAppBar;

class IconBrowserWidget : public QWidget {
    Q_OBJECT
public:
    explicit IconBrowserWidget(QWidget *parent = nullptr);

    // The entries the grid shows: those whose name contains the search text, ignoring case.
    QList<MyIconItem> searched() const;
    MyTextField *searchField() const;
    QListView *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void searchControllerListener();
    void showName(int row);
    void layOutColumns();

    SearchAppBar *m_searchBar;
    QListView *m_grid;
    IconGridModel *m_model;
    QString m_search;
};
