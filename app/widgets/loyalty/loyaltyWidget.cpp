/*
 * Builds a menu page from the table that entries returns: one tile per entry, which opens the
 * entry's screen through the root navigator. Each tile is named after its translation key, so a
 * language change can retitle the rows from m_rows alone. The provider is held by reference and
 * passed on when a row is tapped, so it has to outlive this page.
 */
#include "widgets/loyalty/loyaltyWidget.h"

#include "components/appBars/pageAppBar.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/loyalty/coupons/coupon.h"
#include "widgets/loyalty/customers/discountCustomers.h"
#include "widgets/loyalty/discount/discounts.h"
#include "widgets/loyalty/sns/masterSnsAccounts.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// The factories share one signature so that the menu can call them alike; those that need no
// provider leave that parameter unnamed. Each call makes a new page without a parent.
QList<LoyaltyWidget::Entry> LoyaltyWidget::entries()
{
    return {
        {u"product_discount"_s, Icons::star,
         [](const QString &masterId, DataProvider &provider) { return new Discounts(masterId, provider); }},
        {u"giftcard"_s, Icons::card, [](const QString &masterId, DataProvider &) { return new Coupon(masterId); }},
        {u"employee_discount"_s, Icons::people,
         [](const QString &masterId, DataProvider &) { return new DiscountCustomers(masterId); }},
        {u"sns_accounts"_s, Icons::link, [](const QString &masterId, DataProvider &) { return new MasterSnsAccounts(masterId); }},
    };
}

LoyaltyWidget::LoyaltyWidget(QString masterId, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_provider(provider)
{
    setObjectName(u"loyaltyWidget"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar();
    page->addWidget(m_bar);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(8);
    for (const Entry &entry : entries()) {
        // Copied because the list from entries() is a temporary that ends with the loop, while a
        // tap comes later; a captured reference to the entry would dangle.
        const auto open = entry.open;
        auto *row = new DefaultTile({.leadingType = LeadingType::icon,
                                     .icon = entry.icon,
                                     .title = Lang::get(entry.key),
                                     .borderRadius = {8, 8, 8, 8},
                                     .onTap = [this, open] {
                                         // The page is made only once a navigator is found, so a
                                         // tap without one leaves no ownerless page behind.
                                         if (Navigator *navigator = Navigator::root()) {
                                             // What the screen answers changes nothing here.
                                             detached(navigator->push(open(m_masterId, m_provider)), this);
                                         }
                                     },
                                     .showTrailingIcon = true});
        // The name is also the translation key that the callback below reads back, so giving a row
        // another name would change its title.
        row->setObjectName(entry.key);
        m_rows.append(row);
        column->addWidget(row);
    }
    // Takes up the spare height, so that the rows stay together at the top.
    column->addStretch();
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    screen::translated(this, [this] {
        m_bar->setTitle(Lang::get(u"loyalty"_s));
        for (DefaultTile *row : std::as_const(m_rows)) {
            row->setTitle(Lang::get(row->objectName()));
        }
    });
}
