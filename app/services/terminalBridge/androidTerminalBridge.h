#pragma once
// One operation per function of the card terminal's payment application, each sending one JSON
// text (or nothing) over the process-wide terminal channel and giving back its answer as it
// came: a text, null, or the channel's error. No time-out, no retry.

#include "core/orderedJson.h"
#include "services/terminalBridge/terminalChannel.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// A terminal request: each field is written only when set, in this order.
struct AndroidTerminalRequest {
    std::optional<QString> amount{};
    std::optional<QString> traceNo{};
    std::optional<QString> paymentToken{};

    OrderedJson toJson() const;
    QString toRawJson() const;
};

class AndroidTerminalBridge {
public:
    QCoro::Task<TerminalAnswer> sale(QString request);
    QCoro::Task<TerminalAnswer> voidOperation(QString request);
    QCoro::Task<TerminalAnswer> settlement();
    QCoro::Task<TerminalAnswer> lastTransaction();
    QCoro::Task<TerminalAnswer> ping();
    QCoro::Task<TerminalAnswer> passCpm(QString request);
    QCoro::Task<TerminalAnswer> passMpm(QString request);
    QCoro::Task<TerminalAnswer> tblpInit(QString request);

    // "<vendor prefix>.<suffix>", the name a native side answers to.
    static QString methodName(const QString &suffix);
};
