#pragma once
// Link schemes of outside programs that the program itself opens (besides web, telephone and
// e-mail links and the wallet apps named in the settings).

#include <QString>

namespace launchSchemes {
// "anydesk:" starts the remote-support tool, which asks the user before anyone connects.
inline const QString remoteSupport = QStringLiteral("anydesk");
}  // namespace launchSchemes
