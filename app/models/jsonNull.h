#pragma once
// Writers send a missing optional value as JSON null.

#include <QJsonValue>

#include <optional>

namespace json {

template <typename T>
QJsonValue orNull(const std::optional<T> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

}  // namespace json
