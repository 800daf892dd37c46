/*
 * Builds a fixed row of four kitchen order cards in a window of its own. galleryChefLine makes the
 * lines, galleryChefOrder wraps them into an order, and chefCardsPage gives each order to a
 * ChefOrderWidget. Lines refer to one another by plain string ids, so an id changed in one line
 * must change in those that name it.
 */
#include "chefCards.h"

#include "core/metrics.h"
#include "providers/deviceHub.h"
#include "widgets/chef/chefOrderWidget.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// An id left empty keeps its field as ChefOrderItem made it.
ChefOrderItem galleryChefLine(const QString &id, const QString &name, double qty,
                              const QString &setId = QString(), const QString &parentId = QString(),
                              const QString &subSetId = QString())
{
    ChefOrderItem item;
    item.memberSaleItemId = id;
    item.name = name;
    item.qty = qty;
    item.orderStatus = OrderStatus::paid;
    if (!setId.isEmpty()) {
        item.setId = setId;
    }
    // A parent makes the line an option, so typeOrder is set together with parentId.
    if (!parentId.isEmpty()) {
        item.parentId = parentId;
        item.typeOrder = 1;
    }
    if (!subSetId.isEmpty()) {
        item.subSetId = subSetId;
    }
    return item;
}

ChefOrder galleryChefOrder(const QString &no, int dayNo, OrderType type, const QString &table,
                           QList<ChefOrderItem> items)
{
    ChefOrder order;
    order.no = no;
    order.dayNo = dayNo;
    order.orderType = type;
    order.tableNo = table;
    order.address = u"3-р хороо, 12-р байр"_s;
    order.arrivalTime = std::chrono::minutes(65);
    // Counted back from now: the order is 12 min 34 s old (754 s) whenever the page is built.
    order.date = QDateTime::currentDateTime().addSecs(-754);
    order.items = std::move(items);
    return order;
}

}  // namespace

// The window has no parent, so the caller owns it.
QWidget *chefCardsPage()
{
    auto *window = new QWidget;
    window->setAutoFillBackground(true);
    window->resize(1280, 640);
    utils::setRootWindow(window);
    auto *row = new QHBoxLayout(window);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(8);
    const QList<ChefOrder> orders = {
        galleryChefOrder(u"A-101"_s, 101, OrderType::restaurant, u"12"_s,
                         {galleryChefLine(u"1"_s, u"Бургер сет"_s, 1, u"s1"_s),
                          galleryChefLine(u"2"_s, u"Кетчуп"_s, 1, u"s1"_s, u"1"_s),
                          galleryChefLine(u"3"_s, u"Кетчуп"_s, 1, u"s1"_s, u"1"_s),
                          galleryChefLine(u"4"_s, u"Ундаа"_s, 1, u"s1"_s, u"1"_s, u"ss"_s),
                          galleryChefLine(u"5"_s, u"Кола"_s, 1, u"s1"_s, u"ss"_s, u"ss"_s),
                          galleryChefLine(u"6"_s, u"Цай"_s, 2)}),
        galleryChefOrder(u"A-102"_s, 102, OrderType::pickup, u"PK4821XY"_s,
                         {galleryChefLine(u"7"_s, u"Бууз"_s, 10), galleryChefLine(u"8"_s, u"Хуушуур"_s, 1.5)}),
        galleryChefOrder(u"A-103"_s, 103, OrderType::delivery, u"Д-7"_s,
                         {galleryChefLine(u"9"_s, u"Пицца"_s, 1)}),
        galleryChefOrder(u"A-104"_s, 104, OrderType::vip, u"45"_s,
                         {galleryChefLine(u"10"_s, u"Стейк"_s, 1),
                          galleryChefLine(u"11"_s, u"Соус"_s, 1, u"s9"_s, u"x"_s)}),
    };
    // The cards read the device's roles only when tapped: a hub of no roles serves them.
    auto *deviceHub = new DeviceHub(window);
    // Aligned to the top, a card is not stretched to the row's height.
    for (const ChefOrder &order : orders) {
        row->addWidget(new ChefOrderWidget(order, OrderStatus::paid, {}, std::nullopt, *deviceHub, window), 0,
                       Qt::AlignTop);
    }
    row->addStretch();
    return window;
}
