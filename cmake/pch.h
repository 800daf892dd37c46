// Qt headers nearly every translation unit includes; compiled once per target.
#pragma once
#ifdef __cplusplus
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QList>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonValue>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>
#include <QtNetwork/QNetworkReply>
#include <QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#endif
