#pragma once
// The paged sales of a branch with date, status and type filters and a search: staff (the
// manager and waiter modes) read where each sale is and what it paid; anyone else reads their
// own purchases, by business. A row opens the sale.

#include "components/screen.h"
#include "widgets/common/sales/salesPages.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class DataProvider;
class DeviceHub;
class PageAppBar;
class QTimer;
class QVariantAnimation;
class SearchInputField;

class ManagerMemberSales : public QWidget {
    Q_OBJECT
public:
    static constexpr int searchDelayMs = 500;

    // `branchId` empty: no branch named (a customer's purchases); `isManager` goes on to the sale.
    // `devices`: none on a device without roles.
    ManagerMemberSales(QString branchId, bool isManager, DataProvider &provider, DeviceHub *devices,
                       QWidget *parent = nullptr);

    // The manager and waiter modes.
    static bool isEmployee();
    // The first query of the view: today, and paid sales for staff, any status otherwise.
    static SalesQuery firstQuery(const QString &branchId);

    PageAppBar *appBar() const { return m_appBar; }
    SearchInputField *search() const { return m_search; }
    SalesPages *pages() const { return m_pages; }
    // The search waits this long after the last edit; tests shorten it.
    QTimer *searchTimer() const { return m_debounce; }

private:
    void retranslate();
    void showSearch();
    void searchNow();
    void scrollToTop();
    QCoro::Task<void> openSale(QString id);

    QString m_branchId;
    bool m_isManager;
    DataProvider &m_provider;
    DeviceHub *m_devices;
    PageAppBar *m_appBar = nullptr;
    SearchInputField *m_search = nullptr;
    SalesPages *m_pages = nullptr;
    QTimer *m_debounce = nullptr;
    QVariantAnimation *m_scroll = nullptr;
};
