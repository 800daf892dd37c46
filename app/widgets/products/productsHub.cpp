/*
 * Builds the page that leads from one business to its product list, its option links and its
 * choice limits, and pushes it on the root navigator. A tap on a row starts that row's opener as a
 * detached task tied to the page. The page loads nothing itself and just hands its stored business
 * id on. Row and bar titles are set in one callback given to screen::translated, which is why the
 * tiles are built without any.
 */
#include "widgets/products/productsHub.h"

#include "components/appBars/pageAppBar.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/centredColumn.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/products/modals/productAddingTypeLimitsModal.h"
#include "widgets/products/products.h"
#include "widgets/products/subProducts/subProducts.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QCoro::Task<void> openProductsHub(QString masterId, QString branchId)
{
    if (Navigator *navigator = Navigator::root()) {
        co_await navigator->push(new ProductsHub(std::move(masterId), std::move(branchId)));
    }
}

ProductsHub::ProductsHub(QString masterId, QString branchId, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_branchId(std::move(branchId))
{
    setObjectName(u"productsHub"_s);
    setAutoFillBackground(true);
    auto *bar = new PageAppBar(PageAppBarOptions{});
    // The row's onTap keeps its own copy of `open`, since this helper is gone once the constructor
    // returns. The callbacks are no coroutines themselves: they return the task of an opener that
    // takes its ids by value, so no running task reads a lambda's captures.
    const auto tile = [this](QChar icon, const QString &name, std::function<QCoro::Task<void>()> open) {
        auto *row = new DefaultTile({.leadingType = LeadingType::icon,
                                     .icon = icon,
                                     .borderRadius = {8, 8, 8, 8},
                                     .onTap = [this, open] { detached(open(), this); },
                                     .showTrailingIcon = true});
        row->setObjectName(name);
        return row;
    };
    m_products = tile(Icons::store, u"hubProducts"_s, [this] { return openProducts(m_masterId, QString()); });
    m_subProducts = tile(Icons::plus, u"hubSubProducts"_s, [this] { return openSubProducts(m_masterId); });
    m_limits = tile(Icons::sort, u"hubTypeLimits"_s, [this] { return openProductAddingTypeLimits(m_masterId); });

    const CentredColumn column = centredColumn({.top = 16, .spacing = 8});
    column.rows->addWidget(m_products);
    column.rows->addWidget(m_subProducts);
    column.rows->addWidget(m_limits);
    // The stretch takes the spare height, so the rows stay together at the top of a tall window.
    column.rows->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(column.body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
    screen::translated(this, [this, bar] {
        bar->setTitle(Lang::get(u"products"_s));
        m_products->setTitle(Lang::get(u"products"_s));
        m_subProducts->setTitle(Lang::get(u"sub_products"_s));
        m_limits->setTitle(Lang::get(u"type_limits"_s));
    });
}
