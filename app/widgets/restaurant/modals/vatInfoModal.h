#pragma once
// Whether a business issues VAT receipts and under which registered taxpayer: a company (seven
// digits) or a person (two Cyrillic letters and eight digits, shown upper-cased). A complete
// number is looked up in the e-receipt registry and, when known there, saved with what the
// registry says. The kind and the typed numbers stay in the sheet until such a save succeeds;
// the shared business takes only what the back office saved, and an answer for a number no
// longer in the field is dropped.

#include "models/master.h"

#include <QCoroTask>

#include <memory>

// Completes when the sheet is dismissed.
QCoro::Task<void> vatInfoModal(std::shared_ptr<Master> master);
