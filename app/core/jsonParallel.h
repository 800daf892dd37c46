#pragma once
// Big answers on several threads: the parse of a body whose longest list is long, and the
// reading of a long list of records. Results and error reports are those of json::parse and
// json::readList.

#include "core/json.h"
#include "core/keptRecords.h"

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

// Keeps every record read.
struct KeepAll {
    template <typename T>
    bool operator()(const T &) const
    {
        return true;
    }
};

namespace detail {

template <typename T>
struct ReadSlice {
    ListSlice range;
    QList<T> items;  // those kept, in order
};

// A list's elements (Qt's values, or Nodes) read as T in slices, taken in turn by every processor;
// `keep` sees each record where it was read, may settle in it what the rest of the answer decides,
// and says whether it stays: the kept ones are moved only once.
template <typename T, typename Elements, typename Keep, typename ReadAt>
Parsed<QList<T>> readSlices(const Elements &elements, qsizetype minimumSlice, const Keep &keep, const ReadAt &readAt)
{
    std::vector<ReadSlice<T>> slices;
    for (const ListSlice &range : sliceList(elements.size(), minimumSlice)) {
        slices.push_back({range, {}});
    }
    const auto readSlice = [&keep, &readAt](ReadSlice<T> &slice) {
        slice.items.reserve(slice.range.end - slice.range.begin);
        for (qsizetype i = slice.range.begin; i < slice.range.end; ++i) {
            Parsed<T> item = readAt(i);
            if (!item) {
                slice.range.failure = item.error().under(itemKey(i));
                return;
            }
            if (keep(item.value())) {
                slice.items.append(std::move(item).value());
            }
        }
    };
    if (slices.size() == 1) {
        readSlice(slices.front());
    } else {
        QtConcurrent::blockingMap(slices, readSlice);
    }
    qsizetype kept = 0;
    for (const ReadSlice<T> &slice : slices) {
        if (slice.range.failure) {
            return *slice.range.failure;
        }
        kept += slice.items.size();
    }
    if (slices.size() == 1) {
        return std::move(slices.front().items);
    }
    QList<T> items;
    items.reserve(kept);
    for (ReadSlice<T> &slice : slices) {
        items.append(std::move(slice.items));
    }
    // What the moves left behind goes on every processor too: each record's memory is read again.
    QtConcurrent::blockingMap(slices, [](ReadSlice<T> &slice) { slice.items = QList<T>(); });
    return items;
}

}  // namespace detail

// For records whose reading touches nothing shared but settings read at the time (a menu's
// products). Only the records `keep` accepts are in the list; it runs on every processor and
// must be safe to call from several threads at once.
template <typename T, typename Keep = KeepAll>
Parsed<QList<T>> readListInParallel(const QJsonValue &value, qsizetype minimumSlice = 1000, const Keep &keep = {})
{
    Parsed<QJsonArray> array = detail::readArray(value);
    if (!array) {
        return array.error();
    }
    const QJsonArray &elements = *array;
    return detail::readSlices<T>(elements, minimumSlice, keep, [&elements](qsizetype i) { return read<T>(elements.at(i)); });
}

// The same over a list of a body parsed by the fast parser.
template <typename T, typename Keep = KeepAll>
Parsed<QList<T>> readListInParallel(const Node &value, qsizetype minimumSlice = 1000, const Keep &keep = {})
{
    if (!value.isArray()) {
        return detail::readArray(value.toJsonValue()).error();
    }
    const QList<Node> elements = value.elements();
    return detail::readSlices<T>(elements, minimumSlice, keep, [&elements](qsizetype i) { return read<T>(elements.at(i)); });
}

// The same with the records kept from the last read of the list (core/keptRecords.h).
template <typename T, typename Keep>
Parsed<QList<T>> readListInParallel(const Node &value, qsizetype minimumSlice, const Keep &keep, KeptRecords<T> &kept,
                                    int context)
{
    if (!value.isArray()) {
        return detail::readArray(value.toJsonValue()).error();
    }
    const QList<Node> elements = value.elements();
    typename KeptRecords<T>::Reading reading(kept, context, elements.size());
    return detail::readSlices<T>(elements, minimumSlice, keep, [&elements, &reading](qsizetype i) {
        return reading.read(i, elements.at(i), [&elements, i] { return read<T>(elements.at(i)); });
    });
}

}  // namespace json
