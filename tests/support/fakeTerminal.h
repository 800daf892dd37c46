#pragma once
// An in-process card terminal: while it lives it is the process-wide terminal channel, records
// every call and answers each method (by its suffix: "SALE", "PING", …) as scripted; an
// unscripted method answers null. The desktop channel comes back when it ends.
//
//     FakeTerminal terminal;
//     terminal.on(u"SALE"_s, FakeTerminal::text(R"({"status_code":"ok",...})"));
//     terminal.on(u"PING"_s, FakeTerminal::platformError());
//     terminal.hang(u"VOID"_s);                       // never answers
//     terminal.delay(u"SALE"_s, 200ms);               // answers later
//     QCOMPARE(terminal.calls().first().argument, u"{\"amount\":\"15000\"}"_s);

#include "services/terminalBridge/terminalChannel.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace kelmtest {

class FakeTerminal {
public:
    struct Call {
        QString method;  // the whole name, prefix included
        std::optional<QString> argument;
    };

    FakeTerminal();
    ~FakeTerminal();
    FakeTerminal(const FakeTerminal &) = delete;
    FakeTerminal &operator=(const FakeTerminal &) = delete;

    void on(const QString &suffix, TerminalAnswer answer);
    void hang(const QString &suffix);
    // Answers that method only after `wait`.
    void delay(const QString &suffix, std::chrono::milliseconds wait);
    QList<Call> calls() const;

    static TerminalAnswer text(const QString &json);
    static TerminalAnswer null();
    static TerminalAnswer platformError(const QString &code = QStringLiteral("ERROR"),
                                        const QString &message = QStringLiteral("terminal error"));
    static TerminalAnswer notText();
    static TerminalAnswer missingHandler();

    struct State {
        QList<Call> calls;
        QMap<QString, TerminalAnswer> answers;
        QSet<QString> hanging;
        QMap<QString, std::chrono::milliseconds> delays;
    };

private:
    std::shared_ptr<State> m_state;
};

}  // namespace kelmtest
