#pragma once
// The owner's page of one branch: its name, location, floors and table numbers, opening
// hours, pickup and delivery with their hours and prices, pager numbers and the titles of the
// home tab's two buttons. An existing branch saves each change at once, field by field, through
// the editor (widgets/restaurant/recordEditor.h) on the branch the business list holds, so the
// lists see it too; a new branch keeps its changes until "create_branch" sends it whole.
//
// Leaving by the back button answers "refresh" (nothing for a branch not yet created), and so
// does a deletion from the branch's "more" sheet.

#include "components/screen.h"
#include "models/branch.h"
#include "widgets/restaurant/recordEditor.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class DataProvider;
class DefaultTile;
class DefaultTileGrouped;
class MySwitch;
class NextButton;
class PageAppBar;
class PullToRefresh;
class QVBoxLayout;
class ScreenState;
class TileTrailingText;

class BranchWidget : public QWidget {
    Q_OBJECT
public:
    // `masterId` is the business of a new branch; an existing branch keeps its own.
    BranchWidget(QString branchId, QString masterId, bool isNew, DataProvider &provider,
                 QWidget *parent = nullptr);

    const Branch &branch() const { return *m_editor->record(); }
    bool isCreateMode() const { return m_createMode; }
    bool hasFloors() const { return m_hasFloors; }
    RecordEditor<Branch> *editor() const { return m_editor; }

    // Loads the branch again (also a pull on the page). A failure keeps what is shown.
    QCoro::Task<void> refreshData();
    // The pager numbers, and the table numbers of a branch with one floor.
    QCoro::Task<void> showConusRangeModal();
    QCoro::Task<void> showTableNoRangeModal();

private:
    using Change = RecordEditor<Branch>::Change;

    void buildPage();
    QWidget *buildRows();
    DefaultTile *valueRow(const QString &key, std::function<QCoro::Task<void>()> edit);
    DefaultTile *switchRow(const QString &key, std::function<void(bool)> onChanged);
    DefaultTileGrouped *group(const QString &key, QList<QWidget *> rows);
    DefaultTileGrouped *section(const QString &groupKey, const QString &key, QList<QWidget *> rows);
    void retranslate();
    void showBranch();
    void setValue(const QString &key, const QString &text);
    void setSwitch(const QString &key, bool on);
    void goBack();

    // Saves `field` with the change (a new branch only keeps it); false when nothing changed.
    QCoro::Task<bool> apply(QString field, Change change);
    QCoro::Task<void> editName();
    QCoro::Task<void> editLocation();
    QCoro::Task<void> editPrice(QString key);
    QCoro::Task<void> editTitle(QString key);
    QCoro::Task<void> editHours(QString field);
    QCoro::Task<void> editRange(QString key, QString field);
    QCoro::Task<void> switchFloors(bool on);
    QCoro::Task<void> floorsOff();
    QCoro::Task<void> openFloors();
    QCoro::Task<void> openMore();
    QCoro::Task<void> create();
    // The page reads the branch again as soon as a floor's create of it may have landed.
    void followFloorCreates();

    QString m_branchId;
    DataProvider &m_provider;
    RecordEditor<Branch> *m_editor = nullptr;
    screen::RequestSlot m_requests{this};
    bool m_createMode;
    bool m_hasFloors = false;
    PageAppBar *m_bar = nullptr;
    QWidget *m_more = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    NextButton *m_create = nullptr;
    QWidget *m_createBar = nullptr;  // the create button's strip
    QHash<QString, DefaultTile *> m_rows;  // by the row's translation key
    QHash<QString, TileTrailingText *> m_values;
    QHash<QString, MySwitch *> m_switches;
    QHash<QString, DefaultTileGrouped *> m_groups;  // by the caption's key
};
