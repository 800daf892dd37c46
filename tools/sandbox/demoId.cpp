#include "demoId.h"

#include <QUuid>

namespace sandbox {

QString demoId(const QString &kind, const QString &key)
{
    // Any fixed namespace will do; this one is only the sandbox's own.
    static const QUuid space(QStringLiteral("6f1c7a52-3a0e-4d3b-9d59-5a4e1c0b7e21"));
    return QUuid::createUuidV5(space, kind + QLatin1Char('/') + key).toString(QUuid::WithoutBraces);
}

}  // namespace sandbox
