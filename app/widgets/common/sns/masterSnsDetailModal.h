#pragma once
// The sheet of one social account: its kind and link, edited on the sheet's own copy and
// written into the account only by save; an account that exists (it has a link) can be
// deleted after a question. The sheet sends nothing: callers save or delete on the server.

#include "models/masterSns.h"

#include <QCoroTask>

#include <optional>

struct SnsDetailAnswer {
    enum class Kind { saved, deleted };
    Kind kind = Kind::saved;
    MasterSns account;  // saved: with the chosen kind and the trimmed link; deleted: as given
};

// Nothing when the sheet is dismissed.
QCoro::Task<std::optional<SnsDetailAnswer>> masterSnsDetailModal(MasterSns account);
