#pragma once
// Big answers on several threads: the parse of a body whose longest list is long, and the
// reading of a long list of records. Results and error reports are those of json::parse and
// json::readList.

#include "core/json.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <optional>
#include <vector>

namespace json {

namespace detail {

// Consecutive slices of a list; each remembers the first element it could not read.
struct ListSlice {
    qsizetype begin = 0;
    qsizetype end = 0;
    std::optional<ParseError> failure;
};

// [0, count) in slices of `minimum` elements or a little more. Many small slices rather than one
// per processor: on a busy machine a thread that gets less time leaves its share to the others.
std::vector<ListSlice> sliceList(qsizetype count, qsizetype minimum);

// The body's longest list parsed in slices of about `sliceBytes` on several threads, the rest
// around it as one; none when the body does not split so (small, no long list, or not valid
// JSON: json::parse then reads it whole and words the error).
std::optional<QJsonValue> parseInSlices(const QByteArray &body, qsizetype sliceBytes);

}  // namespace detail

namespace detail {

// A list's elements (Qt's values, or Nodes) read as T in slices, taken in turn by every processor.
template <typename T, typename Elements>
Parsed<QList<T>> readSlices(const Elements &elements, qsizetype minimumSlice)
{
    QList<T> items(elements.size());
    T *const places = items.data();
    std::vector<ListSlice> slices = sliceList(elements.size(), minimumSlice);
    QtConcurrent::blockingMap(slices, [&elements, places](ListSlice &slice) {
        for (qsizetype i = slice.begin; i < slice.end; ++i) {
            Parsed<T> item = read<T>(elements.at(i));
            if (!item) {
                slice.failure = item.error().under(itemKey(i));
                return;
            }
            places[i] = std::move(item).value();
        }
    });
    const auto failed = std::find_if(slices.cbegin(), slices.cend(),
                                     [](const ListSlice &slice) { return slice.failure.has_value(); });
    if (failed != slices.cend()) {
        return *failed->failure;
    }
    return items;
}

}  // namespace detail

// For records whose reading touches nothing shared but settings read at the time (a menu's
// products).
template <typename T>
Parsed<QList<T>> readListInParallel(const QJsonValue &value, qsizetype minimumSlice = 1000)
{
    Parsed<QJsonArray> array = detail::readArray(value);
    if (!array) {
        return array.error();
    }
    if (array->size() < 2 * minimumSlice) {
        return readList<T>(value);
    }
    return detail::readSlices<T>(*array, minimumSlice);
}

// The same over a list of a body parsed by the fast parser.
template <typename T>
Parsed<QList<T>> readListInParallel(const Node &value, qsizetype minimumSlice = 1000)
{
    if (!value.isArray()) {
        return detail::readArray(value.toJsonValue()).error();
    }
    const QList<Node> elements = value.elements();
    if (elements.size() < 2 * minimumSlice) {
        return readList<T>(value);
    }
    return detail::readSlices<T>(elements, minimumSlice);
}

}  // namespace json
