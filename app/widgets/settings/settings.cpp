/*
 * Shows the settings page as a column of rows driven by a model. refresh() is the centre: it works
 * out the layout from the sign-in state, the app mode and the member, remakes the bar's actions
 * when needed, and assigns fresh row views to the model. The model's changes come back through
 * insertRows(), removeRows() and redrawRows(), which keep m_rows and m_rowWidgets at the same
 * indexes as the model. Handlers on the rows therefore change the underlying setting first and
 * then call refresh(), or leave that to a change signal, instead of editing widgets.
 */
#include "widgets/settings/settings.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/chefPressArea.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/destructiveText.h"
#include "components/dialogs/databankDialog.h"
#include "components/lists/followRows.h"
#include "components/modals/languageModal.h"
#include "components/screen.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/copyRight.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "core/preferences.h"
#include "core/theme.h"
#include "core/utils.h"
#include "core/utilsNotifier.h"
#include "inventory/inventoryProvider.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/device.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "providers/themeChanger.h"
#include "shell/pageFactory.h"
#include "widgets/androidPrinter/androidPrinterOpeners.h"
#include "widgets/iconBrowser/iconBrowserOpeners.h"
#include "widgets/inventory/inventoryOpeners.h"
#include "widgets/manager/managerOpeners.h"
#include "widgets/profile/profileOpeners.h"
#include "widgets/settings/contact.h"
#include "widgets/settings/dtbAndroidEx.h"
#include "widgets/settings/privacy.h"
#include "widgets/settings/remoteSupport.h"
#include "widgets/settings/settingsRowsModel.h"
#include "widgets/settings/support.h"
#include "widgets/settings/vatSettings.h"
#include "widgets/settings/wallet.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The page registers itself while this constant is initialised. The providers are looked up inside
// the inner function, so they are needed when a page is made, not at registration. A page made
// this way has no back button and an empty branch id.
const bool settingsRegistered = [] {
    registerPage(PageKind::settings, [] {
        return new Settings(false, QString(), DataProvider::required(), DeviceHub::current(),
                            ThemeChanger::required());
    });
    return true;
}();

constexpr int maxColumnWidth = 720;
constexpr int columnPadding = 16;
// The rows are laid out for the widest column; a narrower window gives their titles less room.
constexpr qreal tileWidth = maxColumnWidth - 2 * columnPadding + 32;
constexpr int tabBarClearance = 120;  // the root shell's floating tab bar covers the page's foot

// The member row falls back to the phone number with its country prefix when the name is empty.
// The orientation row is named after the current state, so its title changes with its switch.
QString rowTitle(SettingsRow row, const Member &member, bool vertical)
{
    switch (row) {
    case SettingsRow::member:
        return member.name.isEmpty() ? u"(+976) "_s + member.phone : member.name;
    case SettingsRow::login: return Lang::get(u"login"_s).toUpper();
    case SettingsRow::orderHistory: return Lang::get(u"order_history"_s);
    case SettingsRow::wallet: return Lang::get(u"wallet"_s);
    case SettingsRow::vatConnect: return Lang::get(u"vat_connect"_s);
    case SettingsRow::changeLanguage: return Lang::get(u"change_language"_s);
    case SettingsRow::darkMode: return Lang::get(u"dark_mode"_s);
    case SettingsRow::animation: return Lang::get(u"animation"_s);
    case SettingsRow::terminalSettings: return Lang::get(u"databank_ippos_settings"_s);
    case SettingsRow::menuOrientation: return vertical ? Lang::get(u"vertical_menu"_s) : Lang::get(u"horizontal_menu"_s);
    case SettingsRow::unlink: return Lang::get(u"unlink_device"_s);
    case SettingsRow::terms: return Lang::get(u"term_and_condition"_s);
    case SettingsRow::support: return Lang::get(u"support"_s);
    case SettingsRow::contact: return Lang::get(u"contact"_s);
    case SettingsRow::createRestaurant: return Lang::get(u"create_restaurant"_s).toUpper();
    case SettingsRow::logout: return Lang::get(u"logout"_s);
    case SettingsRow::footer: return {};
    }
    // Reached only by a value outside the enum; the switch has no default.
    return {};
}

// A null character means no icon, and makeTile() then leaves the leading part of the tile alone.
// The unlink row gets none through the default case.
QChar rowIcon(SettingsRow row)
{
    switch (row) {
    case SettingsRow::member: return Icons::person;
    case SettingsRow::orderHistory: return Icons::history;
    case SettingsRow::wallet: return Icons::payments;
    case SettingsRow::vatConnect: return Icons::receipt;
    case SettingsRow::changeLanguage: return Icons::language;
    case SettingsRow::darkMode: return Icons::darkMode;
    case SettingsRow::animation: return Icons::cart;
    case SettingsRow::terminalSettings: return Icons::card;
    case SettingsRow::menuOrientation: return Icons::dashboard;
    case SettingsRow::terms: return Icons::lock;
    case SettingsRow::support: return Icons::info;
    case SettingsRow::contact: return Icons::phone;
    case SettingsRow::logout: return Icons::logout;
    default: return {};
    }
}

// These rows become a NextButton in makeRow() and never reach makeTile(), so they have no title
// label in their RowWidgets.
bool isButtonRow(SettingsRow row)
{
    return row == SettingsRow::login || row == SettingsRow::createRestaurant;
}

// Makes the title red, and the icon too where the row has one.
bool isRedRow(SettingsRow row)
{
    return row == SettingsRow::unlink || row == SettingsRow::logout;
}

}  // namespace

// `hub` may be null; the code that uses m_hub here tests it. m_vertical is read from the device
// once and from then on follows the switch. The bar and the row layout are made before the
// bindings at the end, because refresh() and the row callbacks use them.
Settings::Settings(bool showBack, QString branchId, DataProvider &provider, DeviceHub *hub,
                   ThemeChanger &theme, QWidget *parent)
    : QWidget(parent), m_showBack(showBack), m_branchId(std::move(branchId)), m_provider(provider),
      m_hub(hub), m_theme(theme), m_vertical(Device::isVertical()),
      m_model(new SettingsRowsModel(this))
{
    Q_UNUSED(settingsRegistered);
    setObjectName(u"settings"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // The kiosk's way back tells the ordering screen to read its settings again.
    QWidget *back = m_showBack ? new MyBackButton([] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->pop(u"refresh"_s);
        }
    })
                               : nullptr;
    m_bar = new PageAppBar({.backButton = back, .showBackButton = m_showBack});
    page->addWidget(m_bar);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *body = new QWidget;
    auto *centre = new QHBoxLayout(body);
    // A page with a back button needs only the normal padding of 16 at its foot; the one without
    // leaves 120 for the tab bar.
    centre->setContentsMargins(0, 8, 0, m_showBack ? columnPadding : tabBarClearance);
    m_column = new QWidget;
    m_column->setMaximumWidth(maxColumnWidth);
    m_rows = new QVBoxLayout(m_column);
    m_rows->setContentsMargins(columnPadding, 0, columnPadding, 0);
    m_rows->setSpacing(8);
    // This stretch stays last, since rows are inserted by index in front of it. It keeps a short
    // list at the top.
    m_rows->addStretch(1);
    // The column takes the width up to its maximum; what is left shows evenly at its sides.
    centre->addStretch(1);
    // In a body 1120 wide the column stops at 720 and the remaining 400 is split into 200 on each
    // side.
    centre->addWidget(m_column, 100);
    centre->addStretch(1);
    scroll->setWidget(body);
    // Nothing to load: the page is its content from the start.
    page->addWidget(new ScreenState(scroll, [] {}), 1);

    // From here on the model alone decides which rows exist; the three callbacks repeat its
    // changes on the widgets.
    lists::followRows(m_model, this, [this](int first, int last) { insertRows(first, last); },
                      [this](int first, int last) { removeRows(first, last); },
                      [this](int first, int last) { redrawRows(first, last); });
    screen::bind(this, &provider, &DataProvider::memberChanged, [this] { refresh(); });
    screen::bind(this, Utils::notifier(), &UtilsNotifier::appModeChanged, [this] { refresh(); });
    // Colours are read when a row is made: another theme makes the rows anew.
    connect(&theme, &ThemeChanger::themeModeChanged, this, [this] { m_model->reset(m_model->records()); });
    // The reset above makes the rows from the old records, so refresh() is still needed to bring
    // in the new value of the dark mode switch.
    screen::bind(this, &theme, &ThemeChanger::themeModeChanged, [this] { refresh(); });
    screen::translated(this, [this] { refresh(); });
    if (m_hub) {
        screen::bind(this, m_hub.data(), &DeviceHub::membersChanged, [this] { refresh(); });
    }
}

// Null when the row is not in the current layout. The model's index can be used for m_rowWidgets
// because the two lists are kept in step.
QWidget *Settings::rowWidget(SettingsRow row) const
{
    const int index = m_model->rowOf(enumName(row));
    return index < 0 ? nullptr : m_rowWidgets.at(index).widget;
}

// Null when the bar does not show this action now.
QWidget *Settings::actionWidget(SettingsAction action) const
{
    return m_actions.value(action);
}

// Reads everything anew, so it can be called after any change, and it must be called after a
// change that sends no signal, such as the menu orientation.
void Settings::refresh()
{
    const bool signedIn = !Utils::tokenIsEmpty();
    const SettingsLayout layout = settingsLayout(signedIn, Utils::appMode(), m_provider.member().hasMaster);
    m_bar->setTitle(Lang::get(Utils::appMode() == AppMode::kiosk ? u"settings"_s : u"user"_s).toUpper());
    // Made anew for another language too: their titles are set when they are made.
    if (layout.actions != m_shown.actions || m_actions.isEmpty() || m_actionsLanguage != currentLanguageCode()) {
        // Done only when the set of actions or the language differs, or when none has been made
        // yet, so other refreshes leave the bar's buttons in place.
        showActions(layout.actions);
        m_actionsLanguage = currentLanguageCode();
    }
    // Stored after the comparison above, which needs the previous layout.
    m_shown = layout;
    m_model->assign(rowViews(layout));
}

// Turns the layout into plain values for the model. An unset `switchOn` means the row has no
// switch, while false means a switch that is off; an empty `trailing` means no text at the right.
QList<SettingsRowView> Settings::rowViews(const SettingsLayout &layout) const
{
    const Member &member = m_provider.member();
    QList<SettingsRowView> views;
    for (const SettingsRow row : layout.rows) {
        SettingsRowView view;
        view.row = row;
        view.title = rowTitle(row, member, m_vertical);
        switch (row) {
        case SettingsRow::member: view.image = member.imageUrl; break;
        case SettingsRow::changeLanguage: view.trailing = currentLanguageCode().toUpper(); break;
        case SettingsRow::darkMode: view.switchOn = m_theme.isDark(); break;
        case SettingsRow::animation: view.switchOn = cartAnimationEnabled(); break;
        case SettingsRow::menuOrientation: view.switchOn = m_vertical; break;
        default: break;
        }
        views << view;
    }
    return views;
}

// Replaces the whole set: the old pointers leave m_actions before the new widgets are made, so
// actionWidget() finds only the current ones.
void Settings::showActions(const QList<SettingsAction> &actions)
{
    QList<QWidget *> widgets;
    m_actions.clear();
    for (const SettingsAction action : actions) {
        QWidget *widget = makeAction(action);
        widget->setObjectName(u"settings-action-"_s + enumName(action));
        m_actions.insert(action, widget);
        widgets << widget;
    }
    m_bar->setActions(widgets);
}

// The titles are fixed when the widget is made, which is why refresh() calls showActions() again
// for another language.
QWidget *Settings::makeAction(SettingsAction action)
{
    const auto textButton = [](const QString &title, std::function<void()> onTap) {
        return new Button(std::move(onTap), {.title = title,
                                             .fontSize = 14,
                                             .titlePadding = QMargins(8, 10, 8, 10),
                                             .hideShape = true});
    };
    switch (action) {
    case SettingsAction::anyDesk:
        return new Button([this] { detached(openRemoteSupport(this), this); },
                          {.title = u"AnyDesk"_s, .fontSize = 14, .titlePadding = QMargins(4, 10, 8, 10),
                           .leadingIcon = Icons::link, .leadingPadding = QMargins(8, 10, 0, 10),
                           .hideShape = true});
    case SettingsAction::downloadReport:
        return textButton(Lang::get(u"download_report"_s), [this] { detached(downloadReport(), this); });
    case SettingsAction::settlement:
        return textButton(Lang::get(u"settlement"_s), [this] { detached(settle(), this); });
    case SettingsAction::switchMode:
        return new MyIconButton({.icon = Icons::switchMode,
                                 .name = Lang::get(u"switch_system_mode"_s),
                                 .onTap = [this] { detached(switchMode(), this); }});
    }
    // For a value outside the enum; showActions() names the result at once and so needs a widget,
    // not null.
    return new QWidget;
}

// Goes upwards, so each row lands at its final index. For rows 2 to 3, the new row 2 pushes the
// old one to 3, and the new row 3 then pushes it to 4.
void Settings::insertRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        RowWidgets parts = makeRow(m_model->record(row));
        m_rows->insertWidget(row, parts.widget);
        m_rowWidgets.insert(row, parts);
    }
}

// Goes downwards, so the indexes still to come stay valid. For rows 1 to 3 it takes 3, 2, 1; going
// upwards, taking 1 would move row 2 to index 1 and the next step would take the wrong row.
void Settings::removeRows(int first, int last)
{
    for (int row = last; row >= first; --row) {
        dropRow(m_rowWidgets.takeAt(row).widget);
    }
}

// Updates the existing widgets where it can, so a switch is not replaced while it is being used.
void Settings::redrawRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const SettingsRowView &view = m_model->record(row);
        RowWidgets &parts = m_rowWidgets[row];
        // The picture is given to the tile only when it is made, so a changed one needs a new row.
        // `parts` is a reference into m_rowWidgets: the assignment replaces the stored entry, and
        // the new widget takes the same index in the column.
        if (parts.image != view.image) {
            dropRow(parts.widget);
            parts = makeRow(view);
            m_rows->insertWidget(row, parts.widget);
            continue;
        }
        if (parts.title) {
            parts.title->setText(view.title);
        }
        // Button rows have no title label in `parts`, so their title is set on the widget itself.
        if (auto *button = qobject_cast<Button *>(parts.widget)) {
            button->setTitle(view.title);
        }
        if (parts.trailing) {
            parts.trailing->setText(view.trailing);
        }
        if (parts.toggle && view.switchOn) {
            parts.toggle->setValue(*view.switchOn);
        }
    }
}

void Settings::dropRow(QWidget *widget)
{
    // Out of the column at once, so the rows after it keep their places; deleted later, as a
    // switch may be dropped from inside its own tap.
    m_rows->removeWidget(widget);
    // Taken out of the layout, the widget is still a child of the column and would stay visible
    // until its deletion.
    widget->hide();
    widget->deleteLater();
}

// Makes the widget for one row in one of three shapes: footer, button or tile. The picture's
// address is kept in the result so that redrawRows() can tell later whether it has changed.
Settings::RowWidgets Settings::makeRow(const SettingsRowView &view)
{
    RowWidgets parts;
    parts.image = view.image;
    const SettingsRow row = view.row;
    if (row == SettingsRow::footer) {
        auto *footer = new ChefPressArea([] {}, [this] { open(makeIconBrowserPage()); });
        footer->setAccessibleName(u"Kelm"_s);
        auto *layout = new QVBoxLayout(footer);
        layout->setContentsMargins(0, 16, 0, 16);
        layout->addWidget(new CopyRight);
        parts.widget = footer;
    } else if (isButtonRow(row)) {
        // Both branches are wrapped in std::function because two lambdas have different types and
        // could not share one conditional expression.
        const auto onTap = row == SettingsRow::login ? std::function<void()>([this] { open(createPage(PageKind::login)); })
                                                     : std::function<void()>([this] {
                                                           // The sign-in state is read at the tap, not when the
                                                           // row is made, so a row made earlier still leads to
                                                           // the right page.
                                                           if (Utils::tokenIsEmpty()) {
                                                               open(createPage(PageKind::login));
                                                           } else {
                                                               Utils::routeRestaurantCreate();
                                                           }
                                                       });
        parts.widget = new NextButton(onTap, view.title);
    } else {
        parts.widget = makeTile(view, parts);
    }
    // Named after the enum value and not the title, so the name is the same in each language.
    parts.widget->setObjectName(u"settings-row-"_s + enumName(row));
    return parts;
}

// Fills the options first and makes the tile last. The switch, the text at the right and the title
// label are also stored in `parts`, where redrawRows() finds them; a part the row lacks stays
// unset.
QWidget *Settings::makeTile(const SettingsRowView &view, RowWidgets &parts)
{
    const SettingsRow row = view.row;
    DefaultTileOptions options{.title = view.title, .borderRadius = {8, 8, 8, 8}, .width = tileWidth};
    if (const QChar icon = rowIcon(row); !icon.isNull()) {
        options.leadingType = LeadingType::icon;
        options.icon = icon;
        options.leadingSize = 48;
        options.iconColor = isRedRow(row) ? destructiveText() : kitColors::accent;
    }
    // Must come after the icon block, as it replaces the person icon's leading type with the
    // member's picture. Without a picture the icon stays.
    if (row == SettingsRow::member && !view.image.isEmpty()) {
        options.leadingType = LeadingType::networkImage;
        options.image = view.image;
    }
    if (isRedRow(row)) {
        options.titleColor = destructiveText();
    }
    if (view.switchOn) {
        // The dark mode branch ignores `on` and toggles; its refresh comes from the theme's change
        // signal. The last branch serves the menu orientation and catches any other row with a
        // switch, so a new switch row needs a branch of its own before it.
        parts.toggle = new MySwitch(*view.switchOn, [this, row](bool on) {
            if (row == SettingsRow::darkMode) {
                m_theme.toggleTheme();
            } else if (row == SettingsRow::animation) {
                setCartAnimation(on);
            } else {
                m_vertical = on;
                Device::saveVertical(on);
                refresh();
            }
        });
        parts.toggle->setAccessibleName(view.title);
        options.trailing = parts.toggle;
        options.trailingWidth = parts.toggle->sizeHint().width();
    }
    // Would replace a switch set just above, but rowViews() gives no row both a switch and a
    // trailing text.
    if (!view.trailing.isEmpty()) {
        parts.trailing = new MyText(view.trailing, {.fontWeight = QFont::Bold, .textAlign = Qt::AlignRight, .maxLines = 1});
        options.trailing = parts.trailing;
        options.trailingWidth = 40;
    }
    // The handlers have to be set before the tile is made from the options. The dark mode,
    // animation and orientation rows fall to the default and react only through their switch.
    switch (row) {
    case SettingsRow::member:
        options.onTap = [this] { open(makeProfilePage(m_provider)); };
        // The stock features of the default business.
        options.onLongPress = [this] {
            detached(functions::openInventory(m_provider, InventoryProvider::required()), this);
        };
        break;
    case SettingsRow::orderHistory: options.onTap = [this] { open(makeMemberSales(QString(), false, m_provider, m_hub.data())); }; break;
    case SettingsRow::wallet: options.onTap = [this] { open(new Wallet); }; break;
    case SettingsRow::vatConnect: options.onTap = [this] { open(new VatSettings); }; break;
    case SettingsRow::changeLanguage:
        options.onTap = [this] { detached(changeLanguage(), this); };
        options.onLongPress = [this] {
            if (languageLongPressOpensPrinterTest(Utils::appMode())) {
                open(makeAndroidPrinterPage());
            }
        };
        break;
    case SettingsRow::terminalSettings:
        options.onTap = [this] { detached(openTerminalSettings(), this); };
        options.onLongPress = [this] { open(new DTBAndroidEx); };
        break;
    case SettingsRow::unlink:
        // Only a long press unlinks; a tap must not.
        options.onTap = [] {};
        options.onLongPress = [this] { detached(unlink(), this); };
        break;
    case SettingsRow::terms: options.onTap = [this] { open(new Privacy(true, false)); }; break;
    case SettingsRow::support: options.onTap = [this] { open(new Support(m_provider)); }; break;
    case SettingsRow::contact: options.onTap = [this] { open(new Contact(m_provider.member())); }; break;
    case SettingsRow::logout: options.onTap = [this] { detached(signOut(), this); }; break;
    default: break;
    }
    auto *tile = new DefaultTile(options);
    // Kept so that a new title can be set without making the tile again.
    parts.title = tile->titleText();
    return tile;
}

// Takes over `page`: it is pushed on the root navigator, or deleted when there is none. Callers
// can therefore pass a newly made page and must not use it afterwards.
void Settings::open(QWidget *page)
{
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->push(page), navigator);
    } else {
        delete page;
    }
}

// The page may be destroyed while the language dialog is open, hence the guard. The refresh runs
// whatever was chosen; the bar's actions are remade only if the language code has changed.
QCoro::Task<void> Settings::changeLanguage()
{
    const QPointer<Settings> self(this);
    co_await languageModal();
    if (self) {
        refresh();
    }
}

// Sets the running value and the stored preference before refreshing, because rowViews() reads the
// value back through cartAnimationEnabled() and would otherwise return the switch to its old
// position.
void Settings::setCartAnimation(bool on)
{
    setCartAnimationEnabled(on);
    Preferences::instance().setBool(preferenceKeys::cartAnimation, on);
    refresh();
}

// Without a device hub the tap does nothing; the hub is tested at the tap because it may be null.
QCoro::Task<void> Settings::openTerminalSettings()
{
    if (m_hub) {
        co_await showDatabankDialog(*m_hub);
    }
}
