#pragma once
// The dense order of a catalogue list (groups, categories, adding types): a record's `order` is
// its position, 0 for the first.

#include <QList>

#include <algorithm>

// Sorts by ascending `order`; records with the same order keep the order they came in.
template <typename Record>
void sortByOrder(QList<Record> &records)
{
    std::stable_sort(records.begin(), records.end(),
                     [](const Record &a, const Record &b) { return a.order < b.order; });
}

// Numbers the records 0..n-1 in list order.
template <typename Record>
void normalizeOrders(QList<Record> &records)
{
    for (qsizetype i = 0; i < records.size(); ++i) {
        records[i].order = static_cast<int>(i);
    }
}
