#pragma once
// The records of a big answer's long list, kept from one read of it to the next: a branch's
// menu is read again at each order, and most of its products come back as they were. A record
// whose value has the fingerprint of one read last time is that record again, copied instead of
// read: looked for first at its own place in the list, then anywhere in it.
//
//     json::readListInParallel<Product>(products, productSlice, keep, Product::keptReads(), Product::readContext());
//
// One list is read with kept records at a time (a second read meanwhile reads every record);
// a read under another `context` (what reading depends on beside the value, such as the app
// mode) drops the records kept under the last one.

#include "core/json.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace json {

template <typename T>
class KeptRecords {
    struct Entry {
        Fingerprint fingerprint;
        std::shared_ptr<const T> record;
    };

public:
    // One read of the list: `read(i, node)` may be called for each place once, on any thread.
    class Reading {
    public:
        Reading(KeptRecords &records, int context, qsizetype count) : m_records(records)
        {
            m_open = !records.m_reading.exchange(true);
            if (!m_open) {
                return;
            }
            if (records.m_context != context) {
                records.m_kept = {};
                records.m_places = {};
                records.m_context = context;
            }
            m_met.resize(std::size_t(count));
        }
        ~Reading()
        {
            if (!m_open) {
                return;
            }
            // Only the records this read met are kept: a product taken off the menu goes.
            m_met.erase(std::remove_if(m_met.begin(), m_met.end(), [](const Entry &entry) { return !entry.record; }),
                        m_met.end());
            m_records.m_places.clear();
            m_records.m_places.reserve(qsizetype(m_met.size()));
            for (std::size_t place = 0; place < m_met.size(); ++place) {
                m_records.m_places.insert(m_met[place].fingerprint, place);
            }
            m_records.m_kept = std::move(m_met);
            m_records.m_reading.store(false);
        }
        Reading(const Reading &) = delete;
        Reading &operator=(const Reading &) = delete;

        // The record at `place`: the kept one with its fingerprint, else `readAnew()`'s.
        template <typename ReadAnew>
        Parsed<T> read(qsizetype place, const Node &node, const ReadAnew &readAnew)
        {
            if (!m_open) {
                return readAnew();
            }
            const Fingerprint fingerprint = node.fingerprint();
            std::shared_ptr<const T> record = m_records.kept(std::size_t(place), fingerprint);
            if (!record) {
                Parsed<T> read = readAnew();
                if (!read) {
                    return read;
                }
                record = std::make_shared<const T>(std::move(read).value());
            }
            m_met[std::size_t(place)] = {fingerprint, record};
            return *record;
        }

    private:
        KeptRecords &m_records;
        bool m_open = false;
        std::vector<Entry> m_met;
    };

    qsizetype keptCount() const { return qsizetype(m_kept.size()); }

private:
    // Read only while a read is open: no lock.
    std::shared_ptr<const T> kept(std::size_t place, const Fingerprint &fingerprint) const
    {
        if (place < m_kept.size() && m_kept[place].fingerprint == fingerprint) {
            return m_kept[place].record;
        }
        const auto found = m_places.constFind(fingerprint);
        return found == m_places.cend() ? nullptr : m_kept[*found].record;
    }

    std::atomic<bool> m_reading{false};
    int m_context = -1;
    std::vector<Entry> m_kept;
    QHash<Fingerprint, std::size_t> m_places;
};

}  // namespace json
