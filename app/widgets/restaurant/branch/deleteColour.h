#pragma once
// The red of the branch screens' delete buttons and questions: RGB 209, 6, 6 at 87 %.

#include <QColor>

namespace branchColours {
inline const QColor deleteRed = QColor(209, 6, 6, 222);
}  // namespace branchColours
