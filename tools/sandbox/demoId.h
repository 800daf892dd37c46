#pragma once
// Ids of the demo records: name-based UUIDs, so every start of the sandbox gives each record
// the same id and what a device cached on an earlier run still matches.

#include <QString>

namespace sandbox {

// The same kind and key always give the same UUID text (without braces).
QString demoId(const QString &kind, const QString &key);

}  // namespace sandbox
