#pragma once
// The branches of the business, each with a mark that links a stored employee to it (a plus)
// or unlinks it (the link), and a "remove all" that unlinks every branch. Both lists load together when the
// sheet opens; each change is sent at once under the loading overlay and shows once the back
// office took it, or, when its answer was lost, as the employee's branches read again then
// show it. The employees list is not reloaded when it closes.

#include "models/branch.h"
#include "models/employee.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class Button;
class MyIconButton;
class QVBoxLayout;

class ManageEmployeeBranchesModal : public QWidget {
    Q_OBJECT
public:
    ManageEmployeeBranchesModal(Employee employee, QString masterId, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<Branch> &branches() const { return m_branches; }
    const QSet<QString> &linkedIds() const { return m_linked; }
    // The mark of a branch's row; null when the branch is not shown.
    MyIconButton *mark(const QString &branchId) const { return m_marks.value(branchId); }
    Button *removeAllLink() const { return m_removeAll; }

Q_SIGNALS:
    void loaded();

private:
    QCoro::Task<void> load();
    // The employee's branches as `links` answered them; a failed answer changes nothing.
    void takeLinks(const MyResult &links);
    QCoro::Task<void> readLinks();
    void showBranches();
    void showLinks();
    QCoro::Task<void> toggle(Branch branch, bool link);
    QCoro::Task<void> removeAll();

    Employee m_employee;
    QString m_masterId;
    bool m_loading = true;
    QList<Branch> m_branches;
    QSet<QString> m_linked;
    QVBoxLayout *m_rows = nullptr;
    QWidget *m_spinner = nullptr;
    QWidget *m_empty = nullptr;
    QHash<QString, MyIconButton *> m_marks;
    Button *m_removeAll = nullptr;
};

// Opens the sheet for the employee; completes when it closes.
QCoro::Task<void> manageEmployeeBranchesModal(Employee employee, QString masterId);
