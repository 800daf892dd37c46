#pragma once
// What the inventory service's look-ups share: reading its records as they come (texts and
// numbers, either of which may be null), finding a list's records by what a create sent, and
// finding the business a link belongs to.

#include "core/myResult.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace inventoryCreated {

// A text, or "" for anything else.
QString textOf(const QJsonValue &value);
// A number, or its text; none for anything else.
std::optional<double> numberOf(const QJsonValue &value);
// The same text, without regard to case and outer blanks; null and "" are the same.
bool sameText(const QJsonValue &a, const QJsonValue &b);
// The same number (a number or its text); two missing ones are the same.
bool sameNumber(const QJsonValue &a, const QJsonValue &b);

// The records of `list` that hold, in `field`, the text each entry of `sent` holds there, in
// the order sent; none when one of them is not there.
std::optional<QJsonValue> everyOne(const QJsonValue &list, const QJsonArray &sent, const QString &field);

// A record of `now` that `before` did not have and that is `like` the one sent.
std::optional<QJsonValue> newRecordLike(const MyResult &now, const MyResult &before,
                                        const std::function<bool(const QJsonObject &)> &like);

// A link's id names no business: what `read` answers for the signed-in person's business whose
// records `holds` the link, read business by business; success without data when none does.
QCoro::Task<MyResult> readOfLinkedBusiness(std::function<QCoro::Task<MyResult>(QString masterId)> read,
                                           std::function<bool(const QJsonValue &records)> holds);

}  // namespace inventoryCreated
