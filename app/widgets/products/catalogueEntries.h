#pragma once
// Until the product screens land, the restaurant page's "products" entry opens a page of the
// catalogue's sheets the way those screens will: the groups, the categories of a chosen group
// and the adding types to manage, the product, option and container pickers over the loaded
// catalogue, the branch chooser, and the first product's picture and ingredient icons.

#include <QCoroTask>

QCoro::Task<void> openCatalogueEntries();
