#pragma once
// A branch's sale plan of one day for its manager: for each product, how many the branch plans
// to sell that day, how many it has sold and what is left. A day is picked on the date strip
// (today at the start), the day's plan is created or deleted from the bars, and a row opens the
// sheet that changes its planned quantity. The plan's products are browsed by group and
// category as on the menu.

#include "components/screen.h"
#include "models/menu.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QWidget>

#include <optional>

class CategoryBar;
class GroupBand;
class MyCustomDate;
class MyIconButton;
class MyText;
class PageAppBar;
class PlanRowsModel;
class PullToRefresh;
class QVBoxLayout;
class SalesCardList;
class ScreenState;

// The day as the plan requests send it: local "yyyy-MM-dd HH:mm:ss.zzz", no zone mark.
QString planDateText(const QDateTime &date);
// The delete question for that day: "Та 2026.03.05-ны төлөвлөгөөг устгах уу?".
QString planDeleteQuestion(const QDateTime &date);

class ProductPlan : public QWidget {
    Q_OBJECT
public:
    explicit ProductPlan(QString branchId, QWidget *parent = nullptr);

    // The chosen day: now at the start, then the local midnight of the day picked.
    const QDateTime &date() const { return m_date; }
    // The plan shown; none before the first load answered with one.
    const std::optional<Menu> &planMenu() const { return m_planMenu; }
    // The first load has not answered yet (its state view shows the spinner).
    bool isLoading() const;

    PageAppBar *appBar() const { return m_appBar; }
    PullToRefresh *pull() const { return m_pull; }
    ScreenState *state() const { return m_state; }
    MyCustomDate *dates() const { return m_dates; }
    GroupBand *groups() const { return m_groups; }
    CategoryBar *categories() const { return m_categories; }
    PlanRowsModel *rows() const { return m_rows; }
    SalesCardList *rowList() const { return m_rowList; }
    MyText *emptyText() const { return m_empty; }
    MyIconButton *createButton() const { return m_create; }
    MyIconButton *deleteButton() const { return m_delete; }

    // The date strip's selection: loads the plan of that day.
    void setDate(const QDateTime &date);

private:
    QCoro::Task<void> refresh();
    void showPlan();
    void chooseGroup(const QString &groupId);
    void chooseCategory(const QString &categoryId);
    // Creates or deletes the plan of `day` (Menu::requestPlanCreate, Menu::requestPlanDelete).
    using PlanChange = QCoro::Task<MyResult> (*)(const QString &branchId, const QString &date);
    QCoro::Task<void> changeDay(PlanChange change, QDateTime day);
    QCoro::Task<void> remove();
    QCoro::Task<void> changeQuantity(QString rowId);
    void retranslate();

    QString m_branchId;
    QDateTime m_date;
    std::optional<Menu> m_planMenu;
    QString m_planDate;  // the date text the shown plan was loaded for
    screen::RequestSlot m_requests{this};

    PageAppBar *m_appBar = nullptr;
    MyIconButton *m_create = nullptr;
    PullToRefresh *m_pull = nullptr;
    ScreenState *m_state = nullptr;
    MyCustomDate *m_dates = nullptr;
    GroupBand *m_groups = nullptr;
    CategoryBar *m_categories = nullptr;
    PlanRowsModel *m_rows = nullptr;
    SalesCardList *m_rowList = nullptr;
    MyText *m_empty = nullptr;
    QVBoxLayout *m_emptyColumn = nullptr;
    QWidget *m_bottom = nullptr;
    MyIconButton *m_delete = nullptr;
};
