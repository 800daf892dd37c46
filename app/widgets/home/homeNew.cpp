/*
 * Builds the home page and keeps it in step with the provider's banners, the branch's titles, the
 * language and the support phone. Banners go into a row model; a change in their number resets the
 * pager and runs applyMetrics, which sizes the tiles and the carousel. On a kiosk, refresh signs
 * in as the device's role, loads the banners and starts the timer that turns the pages. A settled
 * page stores its banner index and restarts that timer. Coroutines may resume after the page is
 * gone, so they test a QPointer or the request's result before using it again.
 */
#include "widgets/home/homeNew.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/homeButton.h"
#include "components/icons/myIconItem.h"
#include "components/lists/bannersModel.h"
#include "components/lists/followRows.h"
#include "components/modals/languageModal.h"
#include "components/screen.h"
#include "components/snackBar/snackBar.h"
#include "components/widgets/logoWithNamed.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/svgIcon.h"
#include "core/config.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "core/utilsNotifier.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/appVersion.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"
#include "widgets/common/scanDevice.h"
#include "widgets/common/tableLink.h"
#include "widgets/home/bannerDetail.h"
#include "widgets/home/bannerImage.h"
#include "widgets/home/endlessPager.h"
#include "widgets/home/pageDots.h"
#include "widgets/masters/mastersOpeners.h"
#include "widgets/menu/menuOpeners.h"

#include <QAbstractButton>
#include <QCoroTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Shared by all home pages. A change takes effect at the next start of a timer; one that is
// running keeps its old interval.
std::chrono::milliseconds carouselIntervalValue = 5s;
constexpr auto invalidCodeNotice = 2s;
constexpr int homeTabBarClearance = 86;

// The constant is there for its initialiser, which registers the page's maker while the program's
// static objects are set up.
const bool homeNewRegistered = [] {
    registerPage(PageKind::homeNew,
                 [] { return new HomeNew(DataProvider::required(), DeviceHub::current()); });
    return true;
}();

// The kiosk's language button: the flag and the language code on a light grey box, of the
// language in use.
class HomeLanguageButton : public QAbstractButton {
public:
    HomeLanguageButton()
    {
        setCursor(Qt::PointingHandCursor);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(8, 8, 8, 8);
        row->setSpacing(6);
        m_flag = new SvgIcon(flagOf(currentLanguageCode()), false, 24);
        m_code = new MyText(QString(), {.fontWeight = QFont::ExtraBold, .fontSize = 22, .lineHeight = 28});
        for (QWidget *part : {static_cast<QWidget *>(m_flag), static_cast<QWidget *>(m_code)}) {
            // Presses pass through the flag and the code to the button beneath, so the whole box
            // can be clicked.
            part->setAttribute(Qt::WA_TransparentForMouseEvents);
            row->addWidget(part);
        }
        showLanguage();
    }

    void showLanguage()
    {
        const QString code = currentLanguageCode();
        m_flag->setPath(flagOf(code));
        m_code->setText(code.toUpper());
        // The button's own text is not drawn, since paintEvent paints only the box; m_code is what
        // shows.
        setText(code.toUpper());
        setAccessibleName(Lang::get(u"change_language"_s));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(box, isDown() ? QColor(0xD6, 0xD6, 0xD6) : QColor(0xEE, 0xEE, 0xEE));
    }

private:
    static QString flagOf(const QString &code) { return u"assets/icons/flag-"_s + code + u".svg"_s; }

    SvgIcon *m_flag = nullptr;
    MyText *m_code = nullptr;
};

// The provider's banners; a provider gone meanwhile fails the load.
QCoro::Task<MyResult> loadBanners(QPointer<DataProvider> provider)
{
    // The pointer is passed by value and so lives in the coroutine's frame, where it turns null if
    // the provider is deleted before the load begins.
    if (!provider) {
        co_return MyResult::error(std::nullopt);
    }
    co_return co_await provider->reqAppBanners();
}

// An empty widget in place of fixed layout spacing: applyMetrics can change its height or hide it
// later.
QWidget *homeSpace()
{
    auto *space = new QWidget;
    space->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    space->setFixedHeight(0);
    return space;
}

}  // namespace

std::chrono::milliseconds HomeNew::carouselInterval()
{
    return carouselIntervalValue;
}

void HomeNew::setCarouselInterval(std::chrono::milliseconds interval)
{
    carouselIntervalValue = interval;
}

HomeNew::HomeNew(DataProvider &provider, DeviceHub *hub, QWidget *parent)
    : QWidget(parent), m_provider(provider), m_hub(hub), m_banners(new BannersModel(this)),
      m_timer(new QTimer(this))
{
    setObjectName(u"HomeNew"_s);
    connect(m_timer, &QTimer::timeout, this, &HomeNew::tick);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    buildAppBar();
    root->addWidget(m_appBar);
    m_refresh = new PullToRefresh([this] { return refresh(); });
    m_refresh->setWidgetResizable(true);
    root->addWidget(m_refresh, 1);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    // Other modes show the page under the shell's floating tab bar: the footer stays clear of it.
    column->setContentsMargins(0, 0, 0, isKiosk() ? 10 : 10 + homeTabBarClearance);
    column->setSpacing(0);
    m_logoSpace = homeSpace();
    column->addWidget(m_logoSpace);
    m_logo = new LogoWithNamed(QMargins(), u"kelm"_s, QString());
    column->addWidget(m_logo);
    m_tileSpace = homeSpace();
    column->addWidget(m_tileSpace);
    m_tileRow = new QHBoxLayout;
    m_tileRow->setSpacing(8);
    // The tiles go between these two stretches, at places 1 and 2 of the row, which keeps the pair
    // centred.
    m_tileRow->addStretch(1);
    m_tileRow->addStretch(1);
    column->addLayout(m_tileRow);
    // The side is not worked out yet; applyMetrics at the end of the constructor sets it and has
    // the tiles made again if it differs.
    showTiles();
    column->addStretch(1);
    // Makes the pager, the dots, the credit and the phone row. The followers set up below write to
    // them, so the footer has to come first.
    column->addWidget(makeFooter());
    m_refresh->setWidget(body);

    screen::translated(this, [this] { retranslate(); });
    // The carousel shows a banner's picture, which is its row's key: a changed row shows the same.
    lists::followRows(m_banners, this, [this](int, int) { countBanners(); },
                      [this](int, int) { countBanners(); }, [](int, int) {});
    screen::bind(this, &m_provider, &DataProvider::homeChanged, [this] { followBanners(); });
    screen::bind(this, AppVersion::notifier(), &AppVersionNotifier::supportPhoneChanged,
                 [this] { followPhone(); });
    if (m_hub) {
        // Later changes only: the first refresh below signs in as the role of now.
        connect(m_hub.data(), &DeviceHub::membersChanged, this, &HomeNew::followRole);
    }
    applyMetrics();
    // After the first frame the control shows its spinner and refreshes: the one load of the
    // start (a second run beside it would sign in and read the banners twice).
    QTimer::singleShot(0, m_refresh, [refresh = m_refresh] { refresh->refresh(); });
}

HomeNew::~HomeNew() = default;

bool HomeNew::isKiosk() const
{
    return Utils::appMode() == AppMode::kiosk;
}

QWidget *HomeNew::makeFooter()
{
    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_carouselBox = new QWidget;
    m_carouselBox->setObjectName(u"homeCarousel"_s);
    // The item asked for is a row of the model, because countBanners keeps the pager's count equal
    // to the number of rows.
    m_pager = new EndlessPager(
        [this](int item) -> QWidget * { return new BannerImage(m_banners->banner(item).imgUrl, 8); }, 0,
        m_carouselBox);
    m_dots = new PageDots(m_carouselBox);
    connect(m_pager, &EndlessPager::pageChanged, this, &HomeNew::carouselPageChanged);
    connect(m_pager, &EndlessPager::tapped, this, &HomeNew::showBannerDetail);
    column->addWidget(m_carouselBox, 0, Qt::AlignHCenter);
    m_carouselGap = homeSpace();
    column->addWidget(m_carouselGap);

    m_credit = new MyText(QString(),
                          {.fontWeight = QFont::DemiBold, .fontSize = 16, .textAlign = Qt::AlignHCenter});
    column->addWidget(m_credit, 0, Qt::AlignHCenter);
    m_phoneRow = new QWidget;
    auto *phoneLine = new QHBoxLayout(m_phoneRow);
    phoneLine->setContentsMargins(0, 0, 0, 0);
    phoneLine->setSpacing(4);
    auto *glyph = new QLabel(QString::fromUcs4(&Icons::kelmPhone, 1));
    glyph->setFont(Icons::kelmFont(16));
    phoneLine->addWidget(glyph);
    m_phone = new MyText(QString(), {.fontWeight = QFont::DemiBold, .fontSize = 16});
    phoneLine->addWidget(m_phone);
    column->addWidget(m_phoneRow, 0, Qt::AlignHCenter);
    return footer;
}

void HomeNew::followPhone()
{
    const std::optional<QString> phone = AppVersion::supportPhone();
    m_phone->setText(phone.value_or(QString()));
    // Hides the whole row, so the phone glyph does not stand there without a number.
    m_phoneRow->setHidden(!phone);
}

void HomeNew::buildAppBar()
{
    QList<QWidget *> actions;
    // No language button is made in other modes, which is why retranslate tests the pointer.
    if (isKiosk()) {
        m_languageButton = makeLanguageButton();
        auto *action = new QWidget;
        auto *row = new QHBoxLayout(action);
        row->setContentsMargins(0, 0, 12, 0);
        row->addWidget(m_languageButton);
        actions.append(action);
    }
    m_appBar = new PageAppBar({.actions = actions, .showBackButton = false});
}

QWidget *HomeNew::makeLanguageButton()
{
    auto *button = new HomeLanguageButton;
    button->setObjectName(u"btn-home-language"_s);
    connect(button, &QAbstractButton::clicked, this, [this] { detached(openLanguage(), this); });
    return button;
}

QCoro::Task<void> HomeNew::openLanguage()
{
    // A chosen language reaches the flag and code through the language change.
    co_await languageModal();
}

// The two tiles for the branch's titles and the screen's size (their words and pictures scale
// with the screen). The branch is read during the start-up, often after the page is made: the
// tiles are made again only when the titles or the size are not those they show.
void HomeNew::showTiles()
{
    const Branch &branch = Branch::current();
    const QStringList titles{branch.restaurantTitle, branch.pickupTitle};
    // Returning early spares the tiles on the many resizes and language changes that alter neither
    // titles nor side.
    if (m_firstTile && titles == m_tileTitles && m_tileSide == m_firstTile->width()) {
        return;
    }
    m_tileTitles = titles;
    // Deleting a widget also takes it out of its layout, so the inserts at 1 and 2 below land
    // between the stretches again.
    delete m_firstTile;
    delete m_secondTile;
    const int side = std::max(1, m_tileSide);
    // A branch without a title of its own gets the icon with the translated words; a branch title
    // stands alone, larger and bolder. The second tile follows the same rule.
    if (branch.restaurantTitle.isEmpty()) {
        m_firstTile = new HomeButton(QFont::Normal, u":/assets/icons/menu1.svg"_s, [this] { tapFirstTile(); },
                                     Lang::get(u"view_menu"_s), 14, side, side);
    } else {
        m_firstTile = new HomeButton(QFont::ExtraBold, std::nullopt, [this] { tapFirstTile(); },
                                     branch.restaurantTitle, 18, side, side);
    }
    const auto tapSecond = [this] { detached(route(), this); };
    if (branch.pickupTitle.isEmpty()) {
        m_secondTile = new HomeButton(QFont::Normal, u":/assets/icons/takeaway.svg"_s, tapSecond,
                                      Lang::get(u"pickup"_s), 14, side, side);
    } else {
        m_secondTile = new HomeButton(QFont::ExtraBold, std::nullopt, tapSecond, branch.pickupTitle, 18, side, side);
    }
    m_firstTile->setObjectName(u"homeFirstTile"_s);
    m_secondTile->setObjectName(u"homeSecondTile"_s);
    m_tileRow->insertWidget(1, m_firstTile);
    m_tileRow->insertWidget(2, m_secondTile);
}

// The texts that follow the language, set on the widgets there are.
void HomeNew::retranslate()
{
    // The cast holds because makeLanguageButton, which makes this button, always creates a
    // HomeLanguageButton.
    if (auto *language = static_cast<HomeLanguageButton *>(m_languageButton)) {
        language->showLanguage();
    }
    showTiles();
    const Config &config = Config::current();
    // A tagline or credit from the configuration wins over the translation and so reads the same
    // in each language.
    m_logo->setTagline(config.brandTagline.isEmpty() ? Lang::get(u"home_tagline"_s) : config.brandTagline);
    m_credit->setText(config.homeCredit.isEmpty() ? Lang::get(u"developed_by"_s) : config.homeCredit);
    const Branch &branch = Branch::current();
    // showTiles returns early when only the language has changed, so the translated words are set
    // here. A branch's own title is left as it is.
    if (branch.restaurantTitle.isEmpty()) {
        m_firstTile->setTitle(Lang::get(u"view_menu"_s));
    }
    if (branch.pickupTitle.isEmpty()) {
        m_secondTile->setTitle(Lang::get(u"pickup"_s));
    }
}

void HomeNew::followBanners()
{
    // The assignment reports inserted and removed rows to countBanners, so the pager's count is
    // not set here.
    m_banners->assign(bannerRows(m_provider.appBanners()));
    const int count = m_banners->rowCount();
    // With one banner or none the stored index is ignored and the dots stand at 0.
    m_dots->setDots(count, count > 1 ? int(m_provider.bannerIndex()) : 0);
}

void HomeNew::countBanners()
{
    m_pager->setCount(m_banners->rowCount());
    // Whether there are banners decides if the carousel shows and how far down the tiles start.
    applyMetrics();
}

void HomeNew::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyMetrics();
}

// Works out each size that depends on the screen. It runs at construction, on a resize and when
// the number of banners changes, so it may set only what can be set again.
void HomeNew::applyMetrics()
{
    const double width = utils::getScreenWidth(this);
    const double height = utils::getScreenHeight(this);
    const bool portrait = utils::isPortrait(this);
    const bool hasBanners = m_banners->rowCount() > 0;

    const double logoTop = isKiosk() ? (portrait ? Utils::dynamicSize1(30) : 0) : Utils::dynamicSize1(40);
    m_logoSpace->setFixedHeight(qRound(logoTop));
    // Banners in the footer need height, so the tiles move up when there are some: 90 instead of
    // 200 in portrait, 60 instead of 90 in landscape, before scaling.
    const double tileTop = portrait ? (hasBanners ? 90 : 200) : (hasBanners ? 60 : 90);
    m_tileSpace->setFixedHeight(qRound(Utils::dynamicSize1(tileTop)));
    // A third of the shorter side less 4: a portrait screen 1080 wide gives 1080 / 3 - 4 = 356.
    // The lower bound keeps a tiny window from giving 0 or less.
    m_tileSide = std::max(1, int((portrait ? width : height) / 3 - 4));
    showTiles();

    // The carousel needs a clearly upright screen: 1080 by 1920 passes, as 1920 / 1.2 = 1600 is
    // more than 1080, while 800 by 900 gives 750 and hides it.
    const bool tall = portrait && height / 1.2 > width;
    m_carouselBox->setHidden(!tall || !hasBanners);
    m_carouselGap->setHidden(!tall);
    if (tall) {
        // Nine tenths of the width and a third of the height: 1080 by 1920 gives a box of 972 by
        // 640.
        const QSize box(qRound(width / 3 * 2.7), qRound(height / 3));
        m_carouselBox->setFixedSize(box);
        // The box has no layout, so the pager and the dots are placed by hand each time its size
        // changes.
        m_pager->setGeometry(QRect(QPoint(), box));
        m_dots->resize(m_dots->sizeHint());
        m_dots->move((box.width() - m_dots->width()) / 2, box.height() - m_dots->height());
        m_dots->raise();
        // At 1080 by 1920, 1920 / 1.5 = 1280 is more than 1080, so the gap is 1920 / 12 = 160 less
        // the scaled 64. At 1080 by 1500 the second form applies: 270 - 150 = 120 less the same.
        const double gap = height / 1.5 > width ? height / 12 - Utils::dynamicSize1(64)
                                                : width / 4 - height / 10 - Utils::dynamicSize1(64);
        // The scaled part may be larger than the rest, and a height cannot be negative.
        m_carouselGap->setFixedHeight(std::max(0, qRound(gap)));
    }
    followPhone();
}

QCoro::Task<void> HomeNew::refresh()
{
    // Elsewhere pulling the page down ends at once: neither the sign-in nor the banner load runs.
    if (!isKiosk()) {
        co_return;
    }
    QPointer<HomeNew> self(this);
    if (DeviceHub *hub = m_hub) {
        const BranchMember member = hub->currentDeviceMember();
        // Noted before the wait, so that a membersChanged during the sign-in does not make
        // followRole start a second refresh for the same role.
        m_roleId = member.id;
        const BranchMember::RemoveRole removeRole = DeviceHub::roleRemover(hub);
        // The member and the remover are locals of this coroutine, so both last until the awaited
        // sign-in has ended.
        QCoro::Task<MyResult> signingIn = member.setMember(removeRole);
        const MyResult signIn = co_await std::move(signingIn);
        Q_UNUSED(signIn);  // a refused role is taken off by setMember; the banners come anyway
        // The members must not be touched once the page is gone; the local QPointer can still be
        // read because it lives in the coroutine's frame.
        if (!self) {
            co_return;
        }
    }
    // A guarded pointer instead of the reference, so that loadBanners can tell when the provider
    // has gone.
    const QPointer<DataProvider> provider = &m_provider;
    const auto request = [provider] { return loadBanners(provider); };
    const std::optional<MyResult> banners = co_await m_requests.run(request);
    // A failure keeps the banners held before, silently.
    if (!banners) {
        co_return;  // closed, or a later refresh took over
    }
    if (m_banners->rowCount() > 0) {
        // Starts the interval afresh, so the banner in view gets its full time after a load.
        cancelCarouselTimer();
        startCarouselTimer();
    }
}

// A kiosk's home tab opens while the start-up still asks for the device's role (or before the
// device is paired): it signs in as the role once the role is known.
void HomeNew::followRole()
{
    const DeviceHub *hub = m_hub;
    if (!isKiosk() || !hub) {
        return;
    }
    const BranchMember role = hub->currentDeviceMember();
    // Skips a device without a role and the role that the last refresh already used, so repeated
    // membersChanged signals do not load again.
    if (role.isAdded() && role.id != m_roleId) {
        detached(refresh(), this);
    }
}

void HomeNew::startCarouselTimer()
{
    // Every start goes through this test, so callers need not check the mode or the number of
    // banners themselves.
    if (isKiosk() && m_banners->rowCount() > 0) {
        m_timer->start(carouselIntervalValue);
    }
}

void HomeNew::cancelCarouselTimer()
{
    m_timer->stop();
}

bool HomeNew::isCarouselTimerRunning() const
{
    return m_timer->isActive();
}

void HomeNew::tick()
{
    // A page move still under way finishes first.
    if (m_banners->rowCount() > 1 && !m_carouselBox->isHidden() && !m_pager->isMoving()) {
        // The page number simply grows: with 3 banners, page 2 is followed by page 3, which shows
        // item 0, so the carousel moves forward from the last banner to the first.
        m_pager->animateToPage(m_pager->page() + 1);
    }
}

void HomeNew::carouselPageChanged(int page)
{
    // Stopped and started around each settled page, so a banner reached by a swipe also stays for
    // the full interval.
    cancelCarouselTimer();
    if (m_banners->rowCount() > 0) {
        // Pages count without end but the provider holds a banner's index: page 7 of 3 banners is
        // stored as 1. The test above also keeps the remainder from dividing by 0.
        m_provider.setBannerIndex(page % m_banners->rowCount());
    }
    startCarouselTimer();
}

void HomeNew::showBannerDetail(int index)
{
    cancelCarouselTimer();
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        return;
    }
    QPointer<HomeNew> self(this);
    // The detail calls back on later page moves, so the callback holds the home page by QPointer.
    auto *detail = new BannerDetail(m_provider, index, [self](int page) {
        if (self) {
            // The detail starts at the item's index and counts on from there, and the pager here
            // takes the same numbers, as both use the provider's banners. The jump ends in
            // carouselPageChanged, which stores the index that the detail's dots read.
            self->m_pager->jumpToPage(page);
            // The jump has just started the timer through carouselPageChanged. It is stopped again
            // so the carousel does not turn pages beneath the open detail.
            self->cancelCarouselTimer();
        }
    });
    detached(navigator->push(detail, RouteTransition::SlideDown), this,
             [this](const QVariant &) { startCarouselTimer(); });
}

void HomeNew::tapFirstTile()
{
    detached(openFirstTile(), this);
}

QCoro::Task<void> HomeNew::openFirstTile()
{
    QPointer<HomeNew> self(this);
    if (m_banners->rowCount() > 0) {
        cancelCarouselTimer();
    }
    // Set before any menu opens, and also ahead of the scan, so the order is already a restaurant
    // order when the menu page is made.
    Utils::setSelectedOrderType(OrderType::restaurant);
    if (isKiosk()) {
        co_await openKioskMenu();
        co_return;
    }
    const std::optional<QString> code = co_await openScanDevice();
    // Without a scanned code the tap ends here and no menu opens.
    if (!self || !code) {
        co_return;
    }
    co_await openTableLink(*code);
}

// Takes the code by value: the coroutine's frame then keeps its own copy across the waits below.
QCoro::Task<void> HomeNew::openTableLink(QString code)
{
    QPointer<HomeNew> self(this);
    co_await pauseAfterScan();
    if (!self) {
        co_return;
    }
    m_scanText = code;
    const std::optional<TableLink> link = parseTableLink(code, Config::current().webMenuHost);
    if (!link) {
        // The same member holds the scanned text first and then the notice, so after a refused
        // code it no longer has what was scanned.
        m_scanText = Lang::get(u"invalid_QR_code"_s);
        SnackBar::show(this, m_scanText, invalidCodeNotice);
        co_return;
    }
    Utils::setSelectedOrderType(OrderType::restaurant);
    // The number comes as parseTableLink shortened it: "007" arrives as "07", "123" unchanged.
    setCurrentTableNo(link->tableNo);
    MenuWidgetOptions options{.branchId = link->branchId, .showBackButton = true, .kioskHeader = true};
    const QVariant result = co_await openMenuPage(std::move(options));
    if (self && result.isValid()) {
        co_await refresh();
    }
}

QCoro::Task<void> HomeNew::route()
{
    QPointer<HomeNew> self(this);
    if (m_banners->rowCount() > 0) {
        cancelCarouselTimer();
    }
    if (isKiosk()) {
        // Only the kiosk's path sets the order type here; in other modes the tile opens the master
        // list and leaves the type as it was.
        Utils::setSelectedOrderType(OrderType::pickup);
        co_await openKioskMenu();
        co_return;
    }
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(makeMasterList(m_provider));
    }
}

// Shared by both tiles, so the caller must have set the order type before this opens the menu.
QCoro::Task<void> HomeNew::openKioskMenu()
{
    QPointer<HomeNew> self(this);
    MenuWidgetOptions options{.branchId = QString(), .showBackButton = true, .kioskHeader = true};
    const QVariant result = co_await openMenuPage(std::move(options));
    if (self && result.isValid()) {
        // On a kiosk this signs in as the role again, reloads the banners and restarts the
        // carousel that the tap on the tile had stopped.
        co_await refresh();
    }
}
