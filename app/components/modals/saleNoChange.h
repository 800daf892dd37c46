#pragma once
// The table number sheet of the manager's screens. In the two returning modes (moving a sale
// to another table, combining sales at one table) it answers the typed number and sends
// nothing; otherwise it stores the sale's table number itself and answers "refresh".

#include <QCoroTask>
#include <QString>
#include <QVariant>

struct SaleNoChangeOptions {
    bool changeTable = false;
    bool onlyReturn = false;
};

// The typed text, "refresh", or nothing (an invalid QVariant) when dismissed.
QCoro::Task<QVariant> saleNoChange(QString tableNo, QString saleId, SaleNoChangeOptions options = {});
