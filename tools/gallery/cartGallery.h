#pragma once
// The cart page on the sandbox's demo menu, before the ordering screen opens it: a few demo
// products in the cart, the page of the role's branch, and its confirm chain.
//     kelm_gallery --cart <kiosk|kiosk-pickup|waiter|vip>            a window to tap through
//     kelm_gallery --cart <kiosk|kiosk-pickup|waiter|vip> <folder>   each step as a PNG file,
//                                                                     answered as a user would

#include <QStringList>

int runCartGallery(const QStringList &arguments);
