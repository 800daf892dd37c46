#pragma once
// The door to a card terminal's own payment application: a named method with an optional text
// argument, answered by a text, nothing, or an error. One channel serves the whole process.
// This desktop build has no native side: its channel answers every call with the
// missing-handler error. Tests install a channel of their own.

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

struct TerminalChannelError {
    enum class Kind {
        platform,        // the native side reported a failure
        missingHandler,  // nothing answers the channel on this device
        notText,         // an answer that is not a text
    };
    Kind kind = Kind::platform;
    QString code{};
    QString message{};
    QString details{};
};

struct TerminalAnswer {
    std::optional<QString> text{};  // none: the native side answered null
    std::optional<TerminalChannelError> error{};

    bool isPlatformError() const { return error && error->kind == TerminalChannelError::Kind::platform; }
};

class TerminalChannel {
public:
    virtual ~TerminalChannel() = default;
    virtual QCoro::Task<TerminalAnswer> invoke(QString method, std::optional<QString> argument) = 0;

    // The process-wide channel: the desktop one until another is installed.
    static TerminalChannel &current();
    // Puts `channel` in place (for tests); null puts the desktop one back.
    static void install(std::unique_ptr<TerminalChannel> channel);
};
