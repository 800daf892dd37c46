#pragma once
// What every staff list of the manager shares (employees, positions, required hours): the page
// bar, the pull area that loads the list after the first frame and again on a pull, the state
// view, and a column of rows that follow a keyed model of ready-made rows. Rows may be swiped
// open to a delete action over 30 % of their width, one row open at a time. A sheet that edits a
// record of the list reaches the live list by a QPointer and asks it to reload once it saved.
//
//     class Positions : public StaffList {
//         QCoro::Task<void> refresh() override;       // load, then rows()->assign(...)
//         void openRow(const QString &id) override;    // a row was tapped
//     };

#include "components/screen.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class PageAppBar;
class PullToRefresh;
class QBoxLayout;
class QVBoxLayout;
class ScreenState;
class StaffRowsModel;
struct PageAppBarOptions;

class StaffList : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal actionShare = 0.3;

    PageAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    StaffRowsModel *rows() const { return m_rows; }
    // The widget of the row with that id; null when it is not shown.
    QWidget *rowWidget(const QString &id) const;

    // The list's records changed on the back office: load them again (after a load that runs).
    void reload();

protected:
    // With `swipeToDelete` rows can be swiped open to their delete action.
    StaffList(const PageAppBarOptions &bar, bool swipeToDelete, QWidget *parent = nullptr);

    virtual QCoro::Task<void> refresh() = 0;
    virtual void openRow(const QString &id) = 0;
    // A row's delete action was confirmed.
    virtual void deleteRow(const QString &id);
    // The translation key of the question a row's delete action asks.
    virtual QString deleteQuestionKey() const;

    // The column inside the pull area: the rows stand at rowsIndex(); screens put their
    // headers above and their footers below.
    QVBoxLayout *column() const { return m_column; }
    int rowsIndex() const;

    screen::RequestSlot m_requests{this};

private:
    QWidget *makeRow(int row);

    bool m_swipeToDelete;
    PageAppBar *m_appBar = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_rowsBox = nullptr;
    StaffRowsModel *m_rows = nullptr;
    std::shared_ptr<const QList<QWidget *>> m_rowWidgets;
};
