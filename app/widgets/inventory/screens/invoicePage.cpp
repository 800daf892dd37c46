#include "widgets/inventory/screens/invoicePage.h"
