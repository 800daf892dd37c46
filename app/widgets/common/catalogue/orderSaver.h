#pragma once
// Sends the records of a renumbered list. A renumbering sends every record again without waiting
// for the answers, and two quick renumberings could race on the wire and leave an older order
// last on the server. The saver keeps at most one update in flight per record; what is asked
// for meanwhile waits, and only the latest of it is sent once the update in flight is answered.
// Answers are not read: the next opening sorts by what the server keeps. Updates still go out
// after the saver (and its sheet) is gone. At most `maxInFlight` records are sent at once, the
// others wait their turn in the order asked: a renumbering of hundreds of products does not
// start hundreds of requests (and freeze the page) at the moment of the drop.

#include "core/myResult.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class OrderSaver {
public:
    // One whole-record update, carrying the record as it was when it was asked for.
    using Update = std::function<QCoro::Task<MyResult>()>;

    // As many as the network layer talks to one host at once; more would only queue there.
    static constexpr int maxInFlight = 6;

    OrderSaver();
    OrderSaver(const OrderSaver &) = delete;
    OrderSaver &operator=(const OrderSaver &) = delete;

    // Sends the update of the record `id` now, or after the one in flight for it, replacing
    // any update still waiting for that record.
    void save(const QString &id, Update update);
    // The updates of every record, in list order; `update` makes one record's.
    template <typename Record, typename MakeUpdate>
    void saveAll(const QList<Record> &records, MakeUpdate update)
    {
        for (const Record &record : records) {
            save(record.id, [record, update] { return update(record); });
        }
    }

private:
    struct Sending {
        std::optional<Update> waiting;
    };
    // Shared with the sends in flight, which outlive the saver.
    struct InFlight {
        QHash<QString, Sending> sending;
        QList<QString> turns;          // records waiting for a free place, in order
        QHash<QString, Update> queued;  // their latest updates
    };
    static void start(const std::shared_ptr<InFlight> &inFlight, const QString &id, Update update);
    static QCoro::Task<void> send(std::shared_ptr<InFlight> inFlight, QString id, Update update);

    std::shared_ptr<InFlight> m_inFlight;
};
