// The process-wide values of the sale in progress on this device.

#include "models/memberSale.h"

namespace {

struct CurrentSale {
    QString tableNo;
    std::optional<int> customerNo;
    QString invoiceAccountCode;
    QString invoiceAccountName;
};

// Builds the record on the first call, so code running during static initialisation already finds
// it ready. The getters and setters below share this one object, which lives until the process
// ends.
CurrentSale &currentSale()
{
    static CurrentSale sale;
    return sale;
}

}  // namespace

QString currentTableNo()
{
    return currentSale().tableNo;
}

void setCurrentTableNo(const QString &tableNo)
{
    currentSale().tableNo = tableNo;
}

std::optional<int> currentCustomerNo()
{
    return currentSale().customerNo;
}

void setCurrentCustomerNo(std::optional<int> customerNo)
{
    currentSale().customerNo = customerNo;
}

QString currentInvoiceAccountCode()
{
    return currentSale().invoiceAccountCode;
}

void setCurrentInvoiceAccountCode(const QString &code)
{
    currentSale().invoiceAccountCode = code;
}

QString currentInvoiceAccountName()
{
    return currentSale().invoiceAccountName;
}

void setCurrentInvoiceAccountName(const QString &name)
{
    currentSale().invoiceAccountName = name;
}

// Clears code and name together and leaves the table and customer number alone. Their setters are
// separate, so changing one keeps the other.
void forgetInvoiceAccount()
{
    currentSale().invoiceAccountCode.clear();
    currentSale().invoiceAccountName.clear();
}
