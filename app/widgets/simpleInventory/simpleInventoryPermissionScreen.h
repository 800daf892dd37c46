#pragma once
// The branch's members with their stock rights as switches. Each change is saved at once; a
// save that fails puts the switch back and reloads the members, so the switches show what the
// server holds.

#include "components/screen.h"
#include "models/branch.h"
#include "models/simpleInventory.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class MyText;
class PageAppBar;
class QStackedLayout;
class QVBoxLayout;
class ScreenState;

class SimpleInventoryPermissionScreen : public QWidget {
    Q_OBJECT
public:
    explicit SimpleInventoryPermissionScreen(Branch branch, QWidget *parent = nullptr);

    const QList<SimpleInventoryPermissionMember> &members() const { return m_members; }
    ScreenState *state() const { return m_state; }

private:
    using Flag = bool SimpleInventoryPermissionMember::*;

    void showMembers();
    QWidget *memberCard(int row);
    QCoro::Task<void> load();
    QCoro::Task<void> save(QString memberId, Flag flag, bool value);

    Branch m_branch;
    screen::RequestSlot m_requests;
    QList<SimpleInventoryPermissionMember> m_members;
    PageAppBar *m_bar = nullptr;
    ScreenState *m_state = nullptr;
    QVBoxLayout *m_cards = nullptr;
    QList<QWidget *> m_cardWidgets;
};
