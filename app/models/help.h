#pragma once
// The help topics of the help page, each with its pages in order.

#include "core/myResult.h"
#include "core/parsed.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct HelpItem {
    QString note;
    std::optional<QString> imgUrl;  // none: a page without image

    static Parsed<HelpItem> fromJson(const QJsonObject &json);
};

struct Help {
    QString name;
    QList<HelpItem> items;

    static Parsed<Help> fromJson(const QJsonObject &json);

    static QCoro::Task<MyResult> request();
};

Parsed<QList<Help>> dataToHelps(const MyResult &result);
