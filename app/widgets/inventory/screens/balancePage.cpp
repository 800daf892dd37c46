#include "widgets/inventory/screens/balancePage.h"
