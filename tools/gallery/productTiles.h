#pragma once
// A page of product tiles for the gallery: one tile of each template, in the simple or the
// fill form, each with two units in the cart.

class QWidget;

QWidget *productTilesPage(bool fill);
