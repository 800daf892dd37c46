#pragma once
// Until the restaurant page, the product editor and the devices and discount screens land, the
// owner's businesses page opens the catalogue's sheets the way they will: the groups, the
// categories of a chosen group and the adding types to manage, the product, option and
// container pickers over the loaded catalogue, the branch chooser, and the first product's
// picture and ingredient icons.

class QBoxLayout;

void addCatalogueEntries(QBoxLayout *layout);
