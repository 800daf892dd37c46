#include "widgets/inventory/widgets/invoiceItemDetailDialog.h"
