#pragma once
// A diagnostic line posted to the back office's "log" (the payment hub's start failures).

#include "core/orderedJson.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QString>

struct RequestLog {
    QString username;
    QString note;
    QString url;

    // {"username", "note", "url"}.
    OrderedJson toMap() const;

    // Posts the line with its own single header, through the API client's certificate policy
    // but without the API headers or time-outs. The outcome is only printed.
    QCoro::Task<void> requestLogCreate() const;
};
