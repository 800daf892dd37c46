#pragma once
// The list page every loyalty screen shares (discounts, social accounts, later gift cards and
// customers): the staff lists' page with an add action, loaded after the first frame, on a
// pull, after a change and when an opened page answers "refresh". A failed load shows its
// message in the information dialog and keeps the rows it had; an empty list says so in words.
//
//     class Discounts : public LoyaltyList {
//         QCoro::Task<MyResult> request() override;              // the list's request
//         std::optional<QString> take(const MyResult &) override; // keep the records
//         QList<StaffRow> shownRows() const override;             // and show them
//         void openRow(const QString &id) override;               // openPage(new Editor)
//     };

#include "core/myResult.h"
#include "widgets/common/staff/staffList.h"
#include "widgets/common/staff/staffRowsModel.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class MyIconButton;
class MyText;

class LoyaltyList : public StaffList {
    Q_OBJECT
public:
    MyIconButton *addAction() const { return m_add; }
    // The words shown while the list is empty; hidden otherwise.
    MyText *emptyText() const { return m_empty; }
    bool isLoaded() const { return m_loaded; }

protected:
    struct Keys {
        QString title;  // the page bar's
        QString empty;  // shown for an empty list
        bool swipeToDelete = false;
    };
    LoyaltyList(const Keys &keys, QWidget *parent = nullptr);

    virtual QCoro::Task<MyResult> request() = 0;
    // Keeps the records of a successful answer; the reader's message when they cannot be read.
    virtual std::optional<QString> take(const MyResult &result) = 0;
    virtual QList<StaffRow> shownRows() const = 0;
    virtual void openNew() = 0;

    // Pushes `page`; the list reloads when it answers "refresh", and at once when a create of
    // the page's may have been saved.
    void openPage(QWidget *page);
    // Sends a change: success reloads the list, a failure shows its message and keeps the rows;
    // one that may have landed reloads and says so.
    QCoro::Task<void> change(std::function<QCoro::Task<MyResult>()> send);
    // Draws the kept records again (after a language change).
    void showRows();

private:
    QCoro::Task<void> refresh() final;
    QString deleteQuestionKey() const override;
    QCoro::Task<void> pushAndReload(QWidget *page);

    Keys m_keys;
    bool m_loaded = false;
    MyIconButton *m_add = nullptr;
    MyText *m_empty = nullptr;
};
