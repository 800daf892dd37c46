#pragma once
// The one settings page of every mode: the member (or the way to sign in), language, theme, the
// kiosk's own options, the unlink of the device, terms and help, sign-out and the version
// footer; in its app bar remote support, the sales download, the card terminal's settlement and
// the role switch. Which of them show follows the sign-in, the app mode and whether the member
// has a business (settingsLayout), row by row as those change.

#include "widgets/settings/settingsRows.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

class DataProvider;
class DeviceHub;
class MySwitch;
class MyText;
class PageAppBar;
class QVBoxLayout;
class SettingsRowsModel;
class ThemeChanger;
struct SettingsRowView;

class Settings : public QWidget {
    Q_OBJECT
public:
    // `branchId`: the branch whose sales the download asks for; empty: the member's businesses.
    // Without a device hub (a device with no roles) the page shows no kiosk roles to unlink.
    Settings(bool showBack, QString branchId, DataProvider &provider, DeviceHub *hub,
             ThemeChanger &theme, QWidget *parent = nullptr);

    PageAppBar *appBar() const { return m_bar; }
    // What the page shows now.
    SettingsLayout shown() const { return m_shown; }
    // The widget of a row or an action; null when it does not show.
    QWidget *rowWidget(SettingsRow row) const;
    QWidget *actionWidget(SettingsAction action) const;
    const QString &branchId() const { return m_branchId; }

private:
    struct RowWidgets {
        QWidget *widget = nullptr;
        MyText *title = nullptr;
        MyText *trailing = nullptr;
        MySwitch *toggle = nullptr;
        QString image;
    };

    void refresh();
    QList<SettingsRowView> rowViews(const SettingsLayout &layout) const;
    void showActions(const QList<SettingsAction> &actions);
    QWidget *makeAction(SettingsAction action);
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    void redrawRows(int first, int last);
    void dropRow(QWidget *widget);
    RowWidgets makeRow(const SettingsRowView &view);
    QWidget *makeTile(const SettingsRowView &view, RowWidgets &parts);
    void open(QWidget *page);

    QCoro::Task<void> changeLanguage();
    void setCartAnimation(bool on);
    QCoro::Task<void> openTerminalSettings();
    QCoro::Task<void> signOut();
    QCoro::Task<void> unlink();
    QCoro::Task<void> settle();
    QCoro::Task<void> switchMode();
    QCoro::Task<void> downloadReport();

    bool m_showBack;
    QString m_branchId;
    DataProvider &m_provider;
    QPointer<DeviceHub> m_hub;
    ThemeChanger &m_theme;
    bool m_vertical = false;  // the kiosk menu's orientation flag, from the page's creation
    SettingsLayout m_shown;
    PageAppBar *m_bar = nullptr;
    SettingsRowsModel *m_model = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<RowWidgets> m_rowWidgets;
    QHash<SettingsAction, QWidget *> m_actions;
    QString m_actionsLanguage;  // of the actions' titles
};
