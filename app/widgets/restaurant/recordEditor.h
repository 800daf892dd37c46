#pragma once
// How the owner's screens save one field of a record that several screens hold
// (std::shared_ptr): the change goes onto a copy, the copy goes to the back office under the
// loading overlay, and the shared record takes the change (with what the answer settles) only
// when the back office took it. A refusal, already shown by the overlay, leaves the record as
// it was, so every control drawn from it shows the old value again. Sheets that edit a record
// work on a copy the same way and hand it back only once it is saved.
//
//     const auto rename = [name](Branch &branch) { branch.name = name; };
//     const bool saved = co_await m_editor->save(u"name"_s, rename);
//
// Before the record exists on the back office (a branch being created) `keep` writes a change
// straight into it. Either way `changed` names the field, and the screen redraws from the
// record.

#include "components/dialogs/showLoadingWithRequest.h"
#include "core/myResult.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class RecordEditorSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

Q_SIGNALS:
    // The shared record took a change of `field`.
    void changed(const QString &field);
};

template <typename Record>
class RecordEditor : public RecordEditorSignals {
public:
    using Change = std::function<void(Record &)>;
    // What the record takes from a successful answer besides the change (hours the back
    // office settled); the answer is known to be a success.
    using Adopt = std::function<void(Record &, const MyResult &)>;
    using Request = std::function<QCoro::Task<MyResult>(const Record &)>;

    RecordEditor(std::shared_ptr<Record> record, QObject *parent)
        : RecordEditorSignals(parent), m_record(std::move(record))
    {
    }

    const std::shared_ptr<Record> &record() const { return m_record; }

    // Sends the changed copy with PUT `field=`; true when the record took it.
    QCoro::Task<bool> save(QString field, Change change)
    {
        return save(std::move(field), std::move(change), Adopt());
    }
    QCoro::Task<bool> save(QString field, Change change, Adopt adopt)
    {
        Request request = fieldRequest(field);
        return saveWith(std::move(field), std::move(change), std::move(request), std::move(adopt));
    }

    // The same through another request (a part of the record saved on its own path).
    QCoro::Task<bool> saveWith(QString field, Change change, Request request, Adopt adopt)
    {
        const QPointer<RecordEditorSignals> self(this);
        const std::shared_ptr<Record> shared = m_record;
        Record copy = *shared;
        change(copy);
        const auto send = [request, copy] { return request(copy); };
        const MyResult result = co_await showLoadingWithRequest(send);
        if (!result.status) {
            co_return false;
        }
        // The change goes onto the record as it is now, not the copy sent: what another screen
        // wrote into it meanwhile stays.
        change(*shared);
        if (adopt) {
            adopt(*shared, result);
        }
        if (self) {
            Q_EMIT changed(field);
        }
        co_return true;
    }

    // Writes a change into the record at once (nothing is sent).
    void keep(const QString &field, const Change &change)
    {
        change(*m_record);
        Q_EMIT changed(field);
    }

private:
    static Request fieldRequest(const QString &field)
    {
        return [field](const Record &record) { return record.requestUpdate(field); };
    }

    std::shared_ptr<Record> m_record;
};
