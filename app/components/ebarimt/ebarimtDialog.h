#pragma once
// The two ways the e-receipt choice opens: a centred dialog before payment, and a bottom sheet
// where a sale's receipt kind is changed. Both complete with true once the choice is stored,
// and with false when closed without it.

#include "core/enums.h"

#include <QCoroTask>
#include <QString>

QCoro::Task<bool> showEbarimtDialog(bool hideForeign);
QCoro::Task<bool> ebarimtModal(EbarimtType type, QString customerNo, bool hasInvoice = false,
                               bool hideForeign = false);
