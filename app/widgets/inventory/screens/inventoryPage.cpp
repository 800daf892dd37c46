/*
 * Decides between signing in and registering, and opens the business's home afterwards. check()
 * runs once the event loop turns and may run again from the ScreenState; it asks the service about
 * the business and calls showForm(), which builds one of the two forms. Both forms get the same
 * callback into signIn(). From there openHome() is reached directly when the page was given a
 * business, or through chooseMaster() when staff came without one.
 */
#include "widgets/inventory/screens/inventoryPage.h"

#include "components/appBars/pageAppBar.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/screenState.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "inventory/inventoryLogin.h"
#include "inventory/inventoryProvider.h"
#include "models/master.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "widgets/inventory/screens/inventoryHomePage.h"
#include "widgets/inventory/widgets/chooseRadioButtonModal.h"
#include "widgets/inventory/widgets/createForm.h"
#include "widgets/inventory/widgets/loginForm.h"

#include <QPointer>
#include <QHBoxLayout>
#include <QTimer>

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A form as wide as the page, up to the program's content width (as the other sign-in forms),
// in the middle of a wide window.
QWidget *keepToColumn(QWidget *form)
{
    // The form has all the stretch, so it takes the width until its maximum is reached; what is
    // left then goes to the two empty stretches in equal parts. With a maximum of 600 in a band of
    // 1000, 200 stay free on each side.
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    form->setMaximumWidth(int(utils::getScreenMaxWidth(form)));
    auto *band = new QWidget;
    auto *row = new QHBoxLayout(band);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(0);
    row->addWidget(form, 1);
    row->addStretch(0);
    return band;
}

}  // namespace

InventoryPage::InventoryPage(std::shared_ptr<Master> master, DataProvider &data, InventoryProvider &inventory,
                             QWidget *parent)
    : QWidget(parent), m_master(std::move(master)), m_data(data), m_inventory(inventory), m_requests(this),
      m_bar(new PageAppBar({.title = u"Бараа материал"_s})), m_forms(new QWidget),
      m_title(new MyText(m_master ? m_master->name : u"Ажилтаны нэвтрэх хэсэг"_s,
                         {.fontWeight = QFont::Bold, .fontSize = 20, .textAlign = Qt::AlignHCenter}))
{
    // On the cards' surface, so that the fields (filled with the theme's background) stand out.
    m_forms->setAutoFillBackground(true);
    screen::bind(m_forms, &Theme::instance(), &Theme::changed, [forms = m_forms] {
        QPalette surface = forms->palette();
        surface.setColor(QPalette::Window, Theme::colors().onBackground);
        forms->setPalette(surface);
    });
    auto *forms = new QVBoxLayout(m_forms);
    forms->setContentsMargins(16, 16, 16, 16);
    // The title sits at index 1 between two stretches; showForm() inserts the form at index 2,
    // which puts it under the title and above the last stretch.
    forms->addStretch(1);
    forms->addWidget(m_title);
    forms->addStretch(1);
    m_state = new ScreenState(m_forms, [this] { detached(check(), this); });
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_bar);
    column->addWidget(m_state, 1);
    m_state->showLoading();
    // After the first frame, as the page comes up.
    QTimer::singleShot(0, this, [this] { detached(check(), this); });
}

// m_phone has to be set before showForm(), because the registration form takes its member when it
// is built. The stored phone is read only when that form is coming and the held member has none.
QCoro::Task<void> InventoryPage::check()
{
    if (!m_master) {
        showForm(true);
        co_return;
    }
    m_state->showLoading();
    const auto request = [code = m_master->code] { return IMaster::checkMaster(code); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;
    }
    // A failed check offers the registration, which goes on to the sign-in when it finds the
    // person registered already.
    const bool hasInventory = result->status && result->data[u"hasInventory"].toBool();
    if (!hasInventory && m_data.member().phone.isEmpty()) {
        // The member read back at start carries no phone: it is kept apart in the store.
        const QPointer<InventoryPage> page(this);
        const QString phone = co_await Member::getSavedPhone();
        if (!page) {
            co_return;
        }
        m_phone = phone;
    }
    showForm(hasInventory);
}

// A form is built once. When check() runs again the form first chosen stays, whatever the new
// answer, so what was typed into it is not lost.
void InventoryPage::showForm(bool hasInventory)
{
    if (!m_login && !m_create) {
        const InventorySignIn signIn = [page = QPointer(this)](QString phone, QString password) -> QCoro::Task<bool> {
            if (!page) {
                return [] () -> QCoro::Task<bool> { co_return false; }();
            }
            return page->signIn(std::move(phone), std::move(password));
        };
        auto *forms = static_cast<QVBoxLayout *>(m_forms->layout());
        if (hasInventory) {
            m_login = new LoginForm(signIn);
            forms->insertWidget(2, keepToColumn(m_login));
        } else {
            m_title->hide();
            Member member = m_data.member();
            if (member.phone.isEmpty()) {
                member.phone = m_phone;
            }
            m_create = new CreateForm(member, signIn);
            forms->insertWidget(2, keepToColumn(m_create));
        }
    }
    m_state->showContent();
}

// True tells of the sign-in alone: it is also the result when staff then choose no business, or
// when the page went away during the request. After openHome() the page is closing, so no member
// is touched.
QCoro::Task<bool> InventoryPage::signIn(QString phone, QString password)
{
    const QPointer<InventoryPage> page(this);
    const auto request = [phone, password] { return InventoryLogin::authenticate(phone, password); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status || !page) {
        co_return result.status;
    }
    if (m_master) {
        openHome(m_master);
    } else {
        co_await chooseMaster();
    }
    co_return true;
}

// A list that is refused or cannot be read ends here with the page as it was. The return on an
// empty list has to stay ahead of first(), which needs at least one element.
QCoro::Task<void> InventoryPage::chooseMaster()
{
    const auto request = [] { return IMaster::getDependentMasters(); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result || !result->status) {
        co_return;
    }
    const Parsed<QList<IMaster>> masters = dataToIMasters(*result);
    if (!masters) {
        co_return;
    }
    if (masters->isEmpty()) {
        InfoDialogOptions look;
        look.title = u"Бүртгэлтэй мастер олдсонгүй"_s;
        co_await showInfoDialog(u"Та аль нэг мастерт байж бараа материалыг ашиглах боломжтойбайна."_s, look);
        co_return;
    }
    QList<radioChoice::RadioItem> items;
    for (const IMaster &master : *masters) {
        items << radioChoice::RadioItem{master.oid, master.name};
    }
    const QPointer<InventoryPage> page(this);
    const std::optional<QString> first = masters->first().oid;
    const QString title = u"Мастер сонгох"_s;
    const std::optional<QString> chosen =
        co_await radioChoice::chooseRadioButtonModal(items, first, title);
    if (!page || !chosen) {
        co_return;
    }
    for (const IMaster &master : *masters) {
        if (master.oid == *chosen) {
            // Only the code and the name are filled in. The home page therefore finds an empty id
            // in this business and does not ask for the administrator's tiles.
            auto business = std::make_shared<Master>();
            business->code = master.code;
            business->name = master.name;
            openHome(business);
            co_return;
        }
    }
}

// The push is tied to the navigator and not to this page, which the last line closes. The home
// shares the Master object instead of copying it. Without a root navigator nothing is built.
void InventoryPage::openHome(std::shared_ptr<Master> master)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        return;
    }
    // The home takes the page's place: going back from it returns to the opener.
    detached(navigator->push(new InventoryHomePage(std::move(master), m_data, m_inventory)), navigator);
    navigator->close(this);
}
