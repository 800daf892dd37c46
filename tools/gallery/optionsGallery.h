#pragma once
// The option selector and the fly-to-cart animation on the sandbox's demo products, before the
// ordering screen exists: a page of the products that have options and a stand-in cart card.
//     kelm_gallery --options            a window to tap through
//     kelm_gallery --options <folder>   each product's selector, a nested choice and the
//                                       flight as PNG files

#include <QStringList>

int runOptionsGallery(const QStringList &arguments);
