#pragma once
// A new business: its name, contacts, social accounts and logo gathered on a record of its own,
// the terms approved, then the creation page on top. A failed creation comes back here with
// everything that was entered. Opened by Utils::routeRestaurantCreate above whatever is shown.

#include <QCoroTask>
#include <QWidget>

#include <chrono>
#include <memory>

struct Master;
class Button;
class DataProvider;
class DefaultTile;
class LogoBox;
class MyText;
class MyIconButton;
class NextButton;
class TileTrailingText;

class RestaurantCreate : public QWidget {
    Q_OBJECT
public:
    // `settle`: how long the creation page waits before it congratulates. The provider, when
    // there is one, learns that the member owns a business once it is made.
    explicit RestaurantCreate(DataProvider *provider, std::chrono::milliseconds settle = std::chrono::seconds(1),
                              QWidget *parent = nullptr);

    const std::shared_ptr<Master> &master() const { return m_master; }
    bool termsApproved() const { return m_approved; }

    QCoro::Task<void> onImageButtonPressed();
    QCoro::Task<void> editName();
    QCoro::Task<void> editContact();
    QCoro::Task<void> editMail();
    QCoro::Task<void> editAccounts();
    QCoro::Task<void> approveTerms();
    // The checks of the create button, then the creation page.
    QCoro::Task<void> create();

private:
    DefaultTile *addTile(const QString &key, TileTrailingText *value, std::function<void()> onTap);
    void showMaster();
    void retranslate();

    DataProvider *m_provider = nullptr;
    std::shared_ptr<Master> m_master;
    std::chrono::milliseconds m_settle;
    bool m_approved = false;
    bool m_picking = false;
    MyIconButton *m_close = nullptr;
    LogoBox *m_logo = nullptr;
    QList<DefaultTile *> m_tiles;
    MyText *m_logoNeeded = nullptr;
    TileTrailingText *m_nameText = nullptr;
    TileTrailingText *m_contactText = nullptr;
    TileTrailingText *m_mailText = nullptr;
    TileTrailingText *m_accountsText = nullptr;
    Button *m_terms = nullptr;
    NextButton *m_create = nullptr;
};
