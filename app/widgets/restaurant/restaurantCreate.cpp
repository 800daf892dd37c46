/*
 * Gathers what a new business needs on one shared Master record and shows it as a form. Each tile
 * starts a coroutine that opens a sheet, and the answer goes onto the record before rebuild draws
 * the form again from the record and two flags, one for an open picker and one for approved terms.
 * A coroutine can outlive the widget, so those that touch the form after a wait check a QPointer
 * first. The create button asks for approved terms, then a name, then a logo, and pushes the
 * creation page with a copy of the record.
 */
#include "widgets/restaurant/restaurantCreate.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/imageActionSheet.h"
#include "components/modals/textFieldModal.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/utilsImages.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/master.h"
#include "shell/pageFactory.h"
#include "widgets/restaurant/logoBox.h"
#include "widgets/restaurant/modals/masterSnsModal.h"
#include "widgets/restaurant/restaurantCreated.h"
#include "widgets/settings/settingsOpeners.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The bool exists only so that the lambda runs while this source's globals are initialised. The
// page kind is registered then; a form is built only when the registered factory is called, a new
// one for each call.
const bool restaurantCreateRegistered = [] {
    registerPage(PageKind::restaurantCreate, [] { return new RestaurantCreate(); });
    return true;
}();

}  // namespace

RestaurantCreate::RestaurantCreate(std::chrono::milliseconds settle, QWidget *parent)
    : QWidget(parent), m_master(std::make_shared<Master>()), m_settle(settle)
{
    // Refers to the constant so that the compiler does not report it as unused.
    Q_UNUSED(restaurantCreateRegistered);
    setObjectName(u"RestaurantCreate"_s);
    setAutoFillBackground(true);
    // No tile edits the type, so it is settled here and travels with the copy handed to the
    // creation page.
    m_master->bussinessType = BussinessType::restaurant();

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto *top = new QHBoxLayout;
    top->setContentsMargins(8, 8, 8, 0);
    top->addStretch(1);
    // Without a root navigator there is nothing to close the page from, and the tap does nothing.
    m_close = new MyIconButton({.icon = Icons::close, .onTap = [this] {
                                    if (Navigator *navigator = Navigator::root()) {
                                        navigator->close(this);
                                    }
                                }});
    m_close->setObjectName(u"createClose"_s);
    top->addWidget(m_close);
    page->addLayout(top);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The helper gives two handles: rows is the layout filled below, body the widget handed to the
    // scroll area once it is filled.
    const CentredColumn column = centredColumn({.top = 8, .bottom = 24});
    QVBoxLayout *rows = column.rows;
    // A tap callback cannot await, so it starts the coroutine and leaves it to detached with the
    // form as its context. The tiles and buttons below do the same.
    m_logo = new LogoBox([this] { detached(onImageButtonPressed(), this); });
    m_logo->setObjectName(u"createLogo"_s);
    rows->addWidget(m_logo, 0, Qt::AlignHCenter);
    // Create asks for a logo after the name: the form says so before it is pressed.
    m_logoNeeded = new MyText(QString(), {.fontSize = 13, .textAlign = Qt::AlignHCenter});
    m_logoNeeded->setObjectName(u"createLogoNeeded"_s);
    rows->addWidget(m_logoNeeded);
    rows->addSpacing(8);
    // The value texts start empty; rebuild is the one place that fills them from the record.
    m_nameText = new TileTrailingText(QString());
    m_nameText->setObjectName(u"createNameValue"_s);
    m_contactText = new TileTrailingText(QString());
    m_contactText->setObjectName(u"createContactValue"_s);
    m_mailText = new TileTrailingText(QString());
    m_mailText->setObjectName(u"createMailValue"_s);
    m_accountsText = new TileTrailingText(QString());
    m_accountsText->setObjectName(u"createAccountsValue"_s);
    // The order of these four calls matters: addTile appends to m_tiles, and retranslate pairs
    // titles with tiles by position. A tile added or moved here needs the same change in the key
    // list there.
    rows->addWidget(addTile(u"bussiness_name"_s, m_nameText, [this] { detached(editName(), this); }));
    rows->addWidget(addTile(u"emergency_contact"_s, m_contactText, [this] { detached(editContact(), this); }));
    rows->addWidget(addTile(u"mail"_s, m_mailText, [this] { detached(editMail(), this); }));
    rows->addWidget(addTile(u"sns_accounts"_s, m_accountsText, [this] { detached(editAccounts(), this); }));
    rows->addSpacing(8);
    // The button's parts are made with it: a title and an icon, which rebuild restyles.
    m_terms = new Button([this] { detached(approveTerms(), this); },
                         {.title = Lang::get(u"terms_approve"_s),
                          .leadingIcon = Icons::emptySquare,
                          .mainAxisAlignment = MainAxisAlignment::start});
    m_terms->setObjectName(u"createTerms"_s);
    rows->addWidget(m_terms);
    rows->addSpacing(8);
    m_create = new NextButton([this] { detached(create(), this); }, QString(), {.isActive = false});
    m_create->setObjectName(u"createRestaurant"_s);
    rows->addWidget(m_create);
    rows->addStretch(1);
    scroll->setWidget(column.body);
    page->addWidget(scroll, 1);

    // Stays last, because retranslate and rebuild use the widgets made above without testing for
    // null.
    screen::translated(this, [this] { retranslate(); });
}

// One key does three jobs: it finds the translated title, names the object, and decides the
// trailing icon, which only the social accounts tile gets. A tile with a value widget reserves a
// width of 220 for it, one without reserves none.
DefaultTile *RestaurantCreate::addTile(const QString &key, TileTrailingText *value, std::function<void()> onTap)
{
    auto *tile = new DefaultTile({.title = Lang::get(key),
                                  .trailing = value,
                                  .trailingWidth = value ? 220.0 : 0.0,
                                  .borderRadius = {8, 8, 8, 8},
                                  .onTap = std::move(onTap),
                                  .showTrailingIcon = key == u"sns_accounts"});
    tile->setObjectName(key);
    m_tiles << tile;
    return tile;
}

// Renews the fixed titles, then lets rebuild renew the texts that depend on both the language and
// the record, such as the one for no accounts.
void RestaurantCreate::retranslate()
{
    m_close->setAccessibleName(Lang::get(u"close"_s));
    const QStringList keys{u"bussiness_name"_s, u"emergency_contact"_s, u"mail"_s, u"sns_accounts"_s};
    // Stops at the shorter of the two lists, so a tile without a key keeps its title and no index
    // runs past the end.
    for (qsizetype i = 0; i < m_tiles.size() && i < keys.size(); ++i) {
        m_tiles.at(i)->setTitle(Lang::get(keys.at(i)));
    }
    m_terms->setTitle(Lang::get(u"terms_approve"_s));
    m_create->setTitle(Lang::get(u"create_restaurant"_s).toUpper());
    rebuild();
}

// Draws the form from the record and the flags and writes to neither, so it can be called after
// any change and as often as needed. Fields never filled in show as empty text.
void RestaurantCreate::rebuild()
{
    const Master &master = *m_master;
    m_logo->setCaption(u"Зураг"_s);
    m_logo->setFile(master.logoFile.value_or(QString()));
    m_logo->setReacting(!m_picking);
    m_logoNeeded->setText(Lang::get(u"logo_required"_s));
    // The same test as in create(): the hint goes away exactly when the logo check there would
    // pass.
    m_logoNeeded->setVisible(!master.logoFile);
    m_nameText->setText(master.nameForCreate.value_or(QString()));
    m_contactText->setText(master.emergencyContact.value_or(QString()));
    m_mailText->setText(master.mail.value_or(QString()));
    // Shows a count, not the accounts: none gives the "not set" text, two give "2".
    m_accountsText->setText(master.snsAccounts.isEmpty() ? Lang::get(u"not_set"_s)
                                                         : QString::number(master.snsAccounts.size()));
    ButtonOptions look{.title = Lang::get(u"terms_approve"_s),
                       .leadingIcon = m_approved ? Icons::tickSquare : Icons::emptySquare,
                       .mainAxisAlignment = MainAxisAlignment::start};
    m_terms->restyle(look);
    m_terms->setTitle(look.title);
    // Only the approval makes the button active. A missing name or logo is reported by create()
    // when it is pressed.
    m_create->setActive(m_approved);
}

// Asks for a source, then for a picture. m_picking is raised once a source is chosen and lowered
// when the picker answers; a press in between returns at once, and the logo box does not react
// meanwhile.
QCoro::Task<void> RestaurantCreate::onImageButtonPressed()
{
    const QPointer<RestaurantCreate> self(this);
    if (m_picking) {
        co_return;
    }
    const std::shared_ptr<Master> master = m_master;
    const QVariant source = co_await ImageActionSheet::open();
    // The camera and the gallery go on; the drive, "delete" and a dismissed sheet change nothing.
    if (!self || source.metaType() != QMetaType::fromType<ImageSource>()) {
        co_return;
    }
    m_picking = true;
    rebuild();
    const std::optional<QString> file = co_await pickImage(source.value<ImageSource>());
    // The form may have been closed while the picker was open, so this comes before any member is
    // touched.
    if (!self) {
        co_return;
    }
    m_picking = false;
    // A picker left without a picture keeps the logo chosen before.
    if (file) {
        master->logoFile = *file;
        try {
            master->logoBase64 = Utils::setFileToBase64(*file);
        } catch (const std::exception &) {
            // The new path is already on the record here. Clearing the data keeps the previous
            // picture's bytes from staying beside it.
            master->logoBase64.clear();
        }
    }
    // Needed without a new picture too, since the logo box has to react again.
    rebuild();
}

// A dismissed sheet gives no value and leaves the name alone. An empty answer would be stored as
// it is, and create() treats it like a missing name.
QCoro::Task<void> RestaurantCreate::editName()
{
    const QPointer<RestaurantCreate> self(this);
    const std::shared_ptr<Master> master = m_master;
    TextFieldModalOptions options;
    options.text = master->nameForCreate.value_or(QString());
    options.keyboardType = KeyboardKind::text;
    const QString label = Lang::get(u"bussiness_name"_s);
    const std::optional<QString> typed = co_await textFieldModal(label, label, options);
    if (!self || !typed) {
        co_return;
    }
    master->nameForCreate = *typed;
    rebuild();
}

// Works as editName does, with a numeric keyboard and the phone mask on the input. The answer is
// stored without a further check.
QCoro::Task<void> RestaurantCreate::editContact()
{
    const QPointer<RestaurantCreate> self(this);
    const std::shared_ptr<Master> master = m_master;
    TextFieldModalOptions options;
    options.text = master->emergencyContact.value_or(QString());
    options.keyboardType = KeyboardKind::number;
    options.inputFormatter = utils::inputPhoneMask();
    const QString label = Lang::get(u"emergency_contact"_s);
    const std::optional<QString> typed = co_await textFieldModal(label, label, options);
    if (!self || !typed) {
        co_return;
    }
    master->emergencyContact = *typed;
    rebuild();
}

// This sheet takes the current address as an argument, not through options. create() does not ask
// for a mail, so it may stay unset.
QCoro::Task<void> RestaurantCreate::editMail()
{
    const QPointer<RestaurantCreate> self(this);
    const std::shared_ptr<Master> master = m_master;
    const QString label = Lang::get(u"mail"_s);
    const std::optional<QString> typed = co_await textFieldEmailModal(label, master->mail.value_or(QString()), label);
    if (!self || !typed) {
        co_return;
    }
    master->mail = *typed;
    rebuild();
}

// The sheet is given the shared record itself and returns no answer, so the form redraws however
// the sheet was closed.
QCoro::Task<void> RestaurantCreate::editAccounts()
{
    const QPointer<RestaurantCreate> self(this);
    co_await masterSnsModal(m_master);
    if (self) {
        rebuild();
    }
}

// The page's answer arrives as a QVariant, so its type is tested before its value: toBool alone
// would also accept a non-zero number as a yes.
QCoro::Task<void> RestaurantCreate::approveTerms()
{
    const QPointer<RestaurantCreate> self(this);
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    const QVariant answer = co_await navigator->push(makePrivacyPage(false, true));
    // Only the approve button answers true; an approval is never withdrawn.
    if (self && answer.metaType() == QMetaType::fromType<bool>() && answer.toBool()) {
        m_approved = true;
        rebuild();
    }
}

// Each failed check shows one dialog and stops, so a form with neither name nor logo asks for the
// name first and for the logo on a later press. The approval is tested here as well as on the
// button, because the method is public and can be called without it.
QCoro::Task<void> RestaurantCreate::create()
{
    const QPointer<RestaurantCreate> self(this);
    if (!m_approved) {
        co_return;
    }
    if (m_master->nameForCreate.value_or(QString()).isEmpty()) {
        co_await showInfoDialog(Lang::get(u"enter_restaurant_name"_s) + u'!');
        co_return;
    }
    if (!m_master->logoFile) {
        co_await showInfoDialog(Lang::get(u"enter_restaurant_logo"_s) + u'!');
        co_return;
    }
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    // The creation works on a copy: after a failure this form still holds what was entered.
    co_await navigator->push(new RestaurantCreated(*m_master, m_settle), RouteTransition::None);
}
