#include "widgets/inventory/screens/inventoriesPage.h"
