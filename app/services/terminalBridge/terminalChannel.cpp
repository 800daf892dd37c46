/*
 * Keeps the process's one terminal channel in a static owner. Installing another destroys the held
 * one, so a reference from current() must not be kept across install().
 */
#include "services/terminalBridge/terminalChannel.h"

using namespace Qt::StringLiterals;

namespace {

class DesktopTerminalChannel : public TerminalChannel {
public:
    QCoro::Task<TerminalAnswer> invoke(QString method, std::optional<QString> argument) override
    {
        Q_UNUSED(argument);
        // The text stays unset and the kind is missingHandler, so isPlatformError() is false for
        // this answer.
        TerminalAnswer answer;
        answer.error = TerminalChannelError{.kind = TerminalChannelError::Kind::missingHandler,
                                            .message = u"No implementation found for method "_s + method};
        co_return answer;
    }
};

std::unique_ptr<TerminalChannel> &installedTerminalChannel()
{
    static std::unique_ptr<TerminalChannel> channel;
    return channel;
}

}  // namespace

TerminalChannel &TerminalChannel::current()
{
    std::unique_ptr<TerminalChannel> &channel = installedTerminalChannel();
    // Empty at first use and after install(nullptr); both cases get a new desktop channel.
    if (!channel) {
        channel = std::make_unique<DesktopTerminalChannel>();
    }
    return *channel;
}

void TerminalChannel::install(std::unique_ptr<TerminalChannel> channel)
{
    installedTerminalChannel() = std::move(channel);
}
