#include "widgets/inventory/screens/invoicesPage.h"
