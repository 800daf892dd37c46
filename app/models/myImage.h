#pragma once
// One image stored on the server: an icon of its SVG list, or the answer of an upload.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

struct MyImage {
    QString name;
    QString url;

    bool operator==(const MyImage &) const = default;

    static Parsed<MyImage> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> requestSvgs();
};

Parsed<QList<MyImage>> dataToMyImages(const MyResult &result);
Parsed<MyImage> dataToMyImage(const MyResult &result);
