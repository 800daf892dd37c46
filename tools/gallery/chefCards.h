#pragma once
// The gallery's page of kitchen order cards: dine-in, pickup, delivery and VIP orders, with
// options, sub-sets and an order whose options came without their root.

class QWidget;

QWidget *chefCardsPage();
