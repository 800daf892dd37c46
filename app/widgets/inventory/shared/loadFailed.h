#pragma once

#include <QString>

// What a failed stock load says: the back office's words are not the user's.
inline QString inventoryLoadFailed()
{
    return QStringLiteral("Алдаа гарлаа");
}
