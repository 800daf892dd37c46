#pragma once
// The inventory service's sign-in page. For a business that the service knows, or for staff
// without a business, the sign-in form; for a business it does not know yet, the owner's
// registration as its administrator. After the sign-in the business's home takes the page's
// place; staff without a business first choose one of theirs.

#include "components/screen.h"
#include "inventory/models/iMaster.h"

#include <QCoroTask>
#include <QWidget>

#include <memory>

class CreateForm;
class DataProvider;
class InventoryProvider;
class LoginForm;
class MyText;
class PageAppBar;
class QStackedLayout;
class ScreenState;
struct Master;

class InventoryPage : public QWidget {
    Q_OBJECT
public:
    InventoryPage(std::shared_ptr<Master> master, DataProvider &data, InventoryProvider &inventory,
                  QWidget *parent = nullptr);

    ScreenState *state() const { return m_state; }
    MyText *title() const { return m_title; }
    // Null until the check has chosen the form.
    LoginForm *loginForm() const { return m_login; }
    CreateForm *createForm() const { return m_create; }

    // Signs in; true when it succeeded (the page then gives way to the home).
    QCoro::Task<bool> signIn(QString phone, QString password);

private:
    QCoro::Task<void> check();
    void showForm(bool hasInventory);
    QCoro::Task<void> chooseMaster();
    void openHome(std::shared_ptr<Master> master);

    std::shared_ptr<Master> m_master;
    DataProvider &m_data;
    InventoryProvider &m_inventory;
    screen::RequestSlot m_requests;
    PageAppBar *m_bar;
    ScreenState *m_state;
    QWidget *m_forms;
    MyText *m_title;
    QString m_phone;  // the stored phone, when the held member has none
    LoginForm *m_login = nullptr;
    CreateForm *m_create = nullptr;
};
