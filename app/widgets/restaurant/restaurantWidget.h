#pragma once
// The owner's page of the current business: its logo and name in the bar (both can be changed
// there), where its review by the back office stands (send for review, withdraw), the entries
// to every administration screen of the business, and deleting it. It always shows the app
// state's default business and redraws whenever the businesses change; the bar's switcher
// chooses another one. Opened after its first frame it reloads the businesses, as a pull does.

#include "components/screen.h"
#include "models/master.h"

#include <QCoroTask>
#include <QHash>
#include <QWidget>

#include <memory>

class Button;
class DataProvider;
class DefaultTile;
class LogoWidget;
class MyIconButton;
class MyText;
class NextButton;
class PullToRefresh;
class RestaurantsAppBar;
class ScreenState;

class RestaurantWidget : public QWidget {
    Q_OBJECT
public:
    explicit RestaurantWidget(DataProvider &provider, QWidget *parent = nullptr);

    // The business shown (the app state's record itself).
    const std::shared_ptr<Master> &master() const { return m_master; }
    PullToRefresh *refreshArea() const { return m_refresh; }
    ScreenState *state() const { return m_state; }

    // The businesses again from the back office; a failure changes nothing and says nothing.
    QCoro::Task<void> refresh();
    QCoro::Task<void> onEditName();
    QCoro::Task<void> onImageButtonPressed();
    QCoro::Task<void> sendForReview();
    QCoro::Task<void> cancelReview();
    QCoro::Task<void> deleteMaster();
    // The bank account sheet; the businesses are reloaded after a save.
    QCoro::Task<void> openBankInfo();
    // The e-receipt registration sheet, which saves each change itself.
    QCoro::Task<void> openVatInfo();
    // A new branch of this business; the businesses are reloaded when its page closes.
    QCoro::Task<void> routeRestaurantCreate();
    // The switcher; the businesses are reloaded once it has finished, chosen or not.
    QCoro::Task<void> switchRestaurant();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildStatusRow();
    QWidget *buildEntries();
    DefaultTile *addEntry(const QString &key, QChar icon, std::function<void()> onTap);
    // Draws the page from the default business again.
    void showDefaultMaster();
    void showStatus();
    void showEntries();
    void retranslate();
    void openEntry(const QString &key);
    // Saves the business's review state through the back office; true when it took it.
    QCoro::Task<void> changeStatus(MasterStatus asked);

    DataProvider &m_provider;
    std::shared_ptr<Master> m_master;
    screen::RequestSlot m_requests;
    RestaurantsAppBar *m_bar = nullptr;
    LogoWidget *m_logo = nullptr;
    MyIconButton *m_switcher = nullptr;
    PullToRefresh *m_refresh = nullptr;
    ScreenState *m_state = nullptr;
    MyText *m_statusNote = nullptr;
    Button *m_statusChip = nullptr;
    MyIconButton *m_cancel = nullptr;
    NextButton *m_createBranch = nullptr;
    QHash<QString, DefaultTile *> m_entries;
};
