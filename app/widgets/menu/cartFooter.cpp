/*
 * Works out how tall the cart area must be for each mode and screen, then builds and updates the
 * widget to those sizes. Changes arrive by two paths: the root-line model inserts, removes and
 * redraws single cards, while refresh() takes one snapshot of the sizes and updates what shows,
 * the total, the strip's form, the toggle and the flight target. A row number means the same card
 * in the model, in m_cards and in the card layout, so the three have to change together. The
 * footer doesn't place itself: it emits geometryWanted and leaves that to whoever listens.
 */
#include "widgets/menu/cartFooter.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/lists/cartLinesModel.h"
#include "components/lists/cartRootLinesModel.h"
#include "components/lists/followRows.h"
#include "components/painting/roundedFill.h"
#include "components/screen.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/menu/cartFlyAnimation.h"
#include "widgets/menu/cartPayBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

bool isRootLine(const MemberSaleItem &line)
{
    return !line.parentId;
}

}  // namespace

// Only a portrait kiosk wider than 1200 gets 2.5: a 1080 × 1920 kiosk stays at 1.5, a 1440 × 2560
// one gets 2.5, and a landscape one gets 1.5 at any width.
double CartFooterMetrics::scale() const
{
    if (mode != AppMode::kiosk) {
        return 1;
    }
    return isPortrait() && screenWidth > 1200 ? 2.5 : 1.5;
}

// Uses the same 1200 limit as scale() but grows less: at 1440 × 2560 the contents of a card scale
// by 2, while its width, taken from scale(), grows by 2.5. Outside a kiosk it is 1.2, although the
// bar stays at 1.
double CartFooterMetrics::cardScale() const
{
    if (mode != AppMode::kiosk) {
        return 1.2;
    }
    if (!isPortrait()) {
        return 1.5;
    }
    return screenWidth > 1200 ? 2 : 1.5;
}

// The user mode comes first and overrides even an explicit choice. In the other modes the choice
// wins, and the orientation decides only while there is none.
bool CartFooterMetrics::showVertical() const
{
    if (mode == AppMode::user) {
        return false;
    }
    return footerVertical.value_or(isPortrait());
}

// The tall form grows with scale(), the short one is fixed per mode. A 1080 × 1920 kiosk gets 130
// × 1.5 = 195 when tall and 72 when short.
double CartFooterMetrics::productsHeight() const
{
    if (showVertical()) {
        return portraitProductsHeight();
    }
    return mode == AppMode::kiosk ? 72 : 56;
}

// At 1080 × 1920 on a kiosk this is 24 × 1.5 + 24 + 16 = 76; a landscape kiosk adds 80 and gets
// 156.
double CartFooterMetrics::payHeight() const
{
    return 24 * scale() + 24 + 16 + (isPortrait() ? 0 : 80);
}

// With the tall strip on a 1080 × 1920 kiosk this is 76 + 195 = 271; with nobody signed in there
// is no strip and 76 remains.
double CartFooterMetrics::footerHeight() const
{
    return signedIn ? payHeight() + productsHeight() : payHeight();
}

CartFooter::CartFooter(QWidget *screen, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_screen(screen), m_provider(provider)
{
    setObjectName(u"cartFooter"_s);
    // It paints all of its rectangle, so what lies beneath is never repainted with it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);

    m_signedIn = new QWidget(this);
    auto *signedIn = new QVBoxLayout(m_signedIn);
    signedIn->setContentsMargins(0, 0, 0, 0);
    signedIn->setSpacing(0);
    m_strip = new QScrollArea(m_signedIn);
    m_strip->setObjectName(u"cartStrip"_s);
    m_strip->setFrameShape(QFrame::NoFrame);
    m_strip->setWidgetResizable(true);
    m_strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_strip->viewport()->setAutoFillBackground(false);
    m_cardRow = new QWidget;
    m_cardRow->setAutoFillBackground(false);
    m_cardLayout = new QHBoxLayout(m_cardRow);
    // Each card 8 from the one before it, the strip 8 above the pay bar.
    m_cardLayout->setContentsMargins(8, 0, 8, 8);
    m_cardLayout->setSpacing(8);
    // The stretch stays the last item: cards are inserted at their row number, which is always in
    // front of it, so they gather at the left when they don't fill the strip.
    m_cardLayout->addStretch(1);
    m_strip->setWidget(m_cardRow);
    signedIn->addWidget(m_strip);
    m_payBar = new CartPayBar([this] { detached(clearCart(), this); },
                              [this] { Q_EMIT payRequested(); }, m_signedIn);
    auto *payRow = new QHBoxLayout;
    payRow->setContentsMargins(12, 0, 12, 0);
    payRow->addWidget(m_payBar);
    signedIn->addLayout(payRow);
    column->addWidget(m_signedIn);

    auto *login = new NextButton([this] { openLogin(); }, QString());
    login->setObjectName(u"btn-cart-login"_s);
    m_login = login;
    auto *loginRow = new QHBoxLayout;
    loginRow->setContentsMargins(16, 0, 16, 0);
    loginRow->addWidget(login);
    column->addLayout(loginRow);

    screen::translated(this, [login] { login->setTitle(Lang::get(u"login"_s)); });

    // Has to run before the models are followed: insertCards() gives each new card m_look and
    // m_cardSize, which are set here.
    shapeStrip(metrics());
    m_lines = new CartLinesModel(provider, this);
    m_roots = new CartRootLinesModel(m_lines, this);
    lists::followRows(m_roots, this, [this](int first, int last) { insertCards(first, last); },
                      [this](int first, int last) { removeCards(first, last); },
                      [this](int first, int last) { redrawCards(first, last); });
    // A card shows the menu's product of its line.
    connect(&provider, &DataProvider::menuChanged, this,
            [this] { redrawCards(0, static_cast<int>(m_cards.size()) - 1); });
}

CartFooterMetrics CartFooter::metrics() const
{
    return {.mode = Utils::appMode(),
            .screenWidth = utils::getScreenWidth(m_screen),
            .screenHeight = utils::getScreenHeight(m_screen),
            .safeWidth = utils::getSafeWidth(m_screen),
            .signedIn = !Utils::tokenIsEmpty(),
            .footerVertical = m_footerVertical};
}

// A line whose product is no longer found on the menu still gets a card, from a product built out
// of the line itself.
Product CartFooter::rootProduct(const MemberSaleItem &line)
{
    const Product *onMenu = std::as_const(m_provider).menu().findProduct(line.productId);
    return onMenu ? *onMenu : Product::fromSaleLine(line);
}

void CartFooter::setFooterVertical(std::optional<bool> vertical)
{
    m_footerVertical = vertical;
    refresh();
}

void CartFooter::refresh()
{
    // The menu does the counting, so lines in the cart aren't enough by themselves: below a total
    // of 1 the footer isn't wanted.
    m_wanted = m_provider.menu().totalQty(m_provider.saleItems()) >= 1;
    // The parts keep their last state here; the signal is still needed so that a listener can read
    // isWanted() and take the footer away.
    if (!m_wanted) {
        Q_EMIT geometryWanted();
        return;
    }
    const CartFooterMetrics sizes = metrics();
    const bool signedIn = sizes.signedIn;
    // Visibility is settled before updateFlightTarget() below, which reads it to decide whether a
    // card may be a target.
    m_signedIn->setVisible(signedIn);
    m_login->setVisible(!signedIn);
    if (signedIn) {
        shapeStrip(sizes);
        const Menu &menu = std::as_const(m_provider).menu();
        m_payBar->show(CartPayBar::barColor(menu.style.defaultColor), sizes.scale(),
                       menu.totalPrice(m_provider.saleItems()),
                       Utils::orderType() == OrderType::vip);
    }
    const bool hasRoot = std::any_of(m_provider.saleItems().cbegin(),
                                     m_provider.saleItems().cend(), isRootLine);
    // No toggle in user mode, where showVertical() ignores the choice and a tap would change
    // nothing, nor without a root line, when the strip has no card.
    const bool toggles = signedIn && hasRoot && sizes.mode != AppMode::user;
    if (!toggles || m_toggleDown != sizes.showVertical()) {
        delete m_toggle;
        m_toggle = nullptr;
    }
    if (toggles && !m_toggle) {
        buildToggle(sizes.showVertical());
    }
    // paintEvent() takes the corner radius from m_tall, so a change of form needs a repaint even
    // if the size stays the same.
    if (m_tall != sizes.showVertical()) {
        m_tall = sizes.showVertical();
        update();
    }
    placeToggle();
    updateFlightTarget();
    Q_EMIT geometryWanted();
}

// Called on each refresh, so the cards are touched only when their look or size really differs. On
// a 1080 × 1920 kiosk with the tall form the strip is 195 high and a card is 120 × 187.
void CartFooter::shapeStrip(const CartFooterMetrics &metrics)
{
    const double stripHeight = metrics.productsHeight();
    m_strip->setFixedHeight(qRound(stripHeight));
    const ProductMiniOptions look{.radius = 4, .scale = metrics.cardScale(),
                                  .portrait = metrics.showVertical()};
    // The 8 taken off is the bottom margin of m_cardLayout; without it the cards would be taller
    // than the room the strip has for them.
    const QSize cardSize(qRound(metrics.cardWidth()), qRound(stripHeight) - 8);
    if (look == m_look && cardSize == m_cardSize) {
        return;
    }
    // Another form or size: the same cards, re-formed.
    m_look = look;
    m_cardSize = cardSize;
    for (ProductMini *card : std::as_const(m_cards)) {
        card->setOptions(look);
        card->setFixedSize(cardSize);
    }
}

// Rows are added in ascending order, so each index is valid by the time it is used in the layout
// and in m_cards.
void CartFooter::insertCards(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const MemberSaleItem &line = m_roots->line(row);
        auto *card = new ProductMini(line, rootProduct(line), m_look, m_provider, m_cardRow);
        card->setFixedSize(m_cardSize);
        m_cardLayout->insertWidget(row, card);
        // Shown at once, because a layout leaves hidden widgets out of its size and the scrolling
        // below needs the width with the new card.
        card->show();
        m_cards.insert(row, card);
    }
    if (last >= first && last == m_cards.size() - 1) {
        // A new line: the strip shows its end, where the new card is.
        m_cardRow->adjustSize();
        // The maximum is read after adjustSize(); before it, the range would not yet count the new
        // card and the strip would stop short of it. Cards inserted further forward leave the
        // scroll position alone.
        m_strip->horizontalScrollBar()->setValue(m_strip->horizontalScrollBar()->maximum());
    }
}

// Goes from the back so that the rows still to be removed keep their numbers: for 1 to 2, taking 1
// first would move the old 2 to 1. Deleting a card also takes it out of the layout.
void CartFooter::removeCards(int first, int last)
{
    for (int row = last; row >= first; --row) {
        delete m_cards.takeAt(row);
    }
}

// Also called for all cards when the menu changes; with no cards the range is 0 to -1 and the loop
// does nothing.
void CartFooter::redrawCards(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const MemberSaleItem &line = m_roots->line(row);
        m_cards.at(row)->setLine(line, rootProduct(line));
    }
}

void CartFooter::updateFlightTarget()
{
    // Visibility is asked relative to the footer, so the answer depends on the sign-in and not on
    // whether the footer itself is on show yet.
    ProductMini *last = m_cards.isEmpty() || !m_signedIn->isVisibleTo(this) ? nullptr
                                                                           : m_cards.last();
    if (last) {
        CartFlyAnimation::setTarget(last, m_screen);
    } else if (CartFlyAnimation::target() && isAncestorOf(CartFlyAnimation::target())) {
        // The target is shared by the whole program, so it is cleared only when it lies inside
        // this footer; one set by another widget stays.
        CartFlyAnimation::setTarget(nullptr);
    }
}

// `down` is the form at the time of building, true for the tall one. A tap stores the opposite as
// an explicit choice, which from then on outranks the orientation.
void CartFooter::buildToggle(bool down)
{
    // Down folds a tall strip, up unfolds a short one.
    auto *toggle = new MyIconButton({.icon = down ? Icons::arrowDown : Icons::arrowUp,
                                     .name = Lang::get(u"cart_strip_size"_s),
                                     .iconColor = Theme::colors().outline,
                                     .iconSize = 18,
                                     .padding = QMargins(13, 13, 13, 13),  // 44: a finger's width
                                     .onTap = [this, down] { setFooterVertical(!down); },
                                     .backgroundColor = Theme::colors().onBackground,
                                     .borderRadius = 22},
                                    this);
    toggle->setObjectName(u"btn-cart-strip-size"_s);
    toggle->show();
    m_toggle = toggle;
    m_toggleDown = down;
}

void CartFooter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The screen's own background shows past the rounded corners.
    painter.fillRect(rect(), m_screen->palette().color(QPalette::Window));
    painter.setRenderHint(QPainter::Antialiasing);
    const double radius = m_tall ? 12 : 0;
    // Rounded at the top only: the rectangle runs past the bottom edge.
    fillRoundedRect(painter, QRectF(0, 0, width(), height() + radius), radius, Theme::colors().background);
}

bool CartFooter::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // A part that changed its size (the pay bar grown to the kiosk's scale) asks for room
    // after the footer was placed: place it again.
    if (event->type() == QEvent::LayoutRequest) {
        Q_EMIT geometryWanted();
    }
    return handled;
}

void CartFooter::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToggle();
}

// No layout manages the toggle, so it is placed by hand after each refresh and resize, 8 from the
// right edge and 4 from the top, and raised above the strip it overlaps.
void CartFooter::placeToggle()
{
    if (!m_toggle) {
        return;
    }
    const QSize size = m_toggle->sizeHint();
    m_toggle->setGeometry(width() - 8 - size.width(), 4, size.width(), size.height());
    m_toggle->raise();
}

QCoro::Task<void> CartFooter::clearCart()
{
    const QPointer<CartFooter> self(this);
    YesNoDialogOptions options;
    options.note = Lang::get(u"cancel_sale"_s);
    const QString answer = co_await showYesNoDialog(options);
    // The footer may be destroyed while the dialog is open, so `self` is tested before any member
    // is used. An answer other than "yes" leaves the order as it is.
    if (!self || answer != u"yes"_s) {
        co_return;
    }
    m_provider.initSale();
}

void CartFooter::openLogin()
{
    if (Navigator *navigator = Navigator::root()) {
        detached(navigator->push(createPage(PageKind::login)), this);
    }
}
