/*
 * The scripting calls and the installed channel share one State: the tests write answers, hangs
 * and delays into it, and each call through the channel appends itself there and looks up its
 * answer. Both sides hold it by shared_ptr. Only one channel is installed at a time, so two of
 * these objects should not overlap: the end of either uninstalls whatever is current.
 */
#include "fakeTerminal.h"

#include <QCoroTimer>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

class FakeTerminalChannel : public TerminalChannel {
public:
    explicit FakeTerminalChannel(std::shared_ptr<FakeTerminal::State> state) : m_state(std::move(state)) {}

    QCoro::Task<TerminalAnswer> invoke(QString method, std::optional<QString> argument) override
    {
        // This copy lives in the coroutine's frame, so the state outlasts the wait below even when
        // the channel is destroyed meanwhile.
        const std::shared_ptr<FakeTerminal::State> state = m_state;
        state->calls.append({method, argument});
        // Only the part after the last dot counts: "a.b.SALE" is looked up as "SALE", and a name
        // without dots as a whole.
        const QString suffix = method.section(u'.', -1);
        if (state->hanging.contains(suffix) || state->delays.contains(suffix)) {
            // A hanging call waits long past any test's end: it simply never completes.
            QTimer wait;
            wait.setSingleShot(true);
            // A method that is both hung and delayed takes its delay, since the 24 hours are only
            // the fallback.
            wait.start(state->delays.value(suffix, std::chrono::hours(24)));
            co_await wait;
        }
        // Looked up after the wait, so an answer scripted during a delay still counts.
        co_return state->answers.value(suffix, FakeTerminal::null());
    }

private:
    std::shared_ptr<FakeTerminal::State> m_state;
};

}  // namespace

FakeTerminal::FakeTerminal() : m_state(std::make_shared<State>())
{
    TerminalChannel::install(std::make_unique<FakeTerminalChannel>(m_state));
}

FakeTerminal::~FakeTerminal()
{
    TerminalChannel::install(nullptr);
}

void FakeTerminal::on(const QString &suffix, TerminalAnswer answer)
{
    m_state->answers.insert(suffix, std::move(answer));
}

void FakeTerminal::hang(const QString &suffix)
{
    m_state->hanging.insert(suffix);
}

void FakeTerminal::delay(const QString &suffix, std::chrono::milliseconds wait)
{
    m_state->delays.insert(suffix, wait);
}

QList<FakeTerminal::Call> FakeTerminal::calls() const
{
    return m_state->calls;
}

TerminalAnswer FakeTerminal::text(const QString &json)
{
    return {.text = json};
}

TerminalAnswer FakeTerminal::null()
{
    return {};
}

TerminalAnswer FakeTerminal::platformError(const QString &code, const QString &message)
{
    return {.error = TerminalChannelError{.kind = TerminalChannelError::Kind::platform, .code = code, .message = message}};
}

TerminalAnswer FakeTerminal::notText()
{
    return {.error = TerminalChannelError{.kind = TerminalChannelError::Kind::notText}};
}

TerminalAnswer FakeTerminal::missingHandler()
{
    return {.error = TerminalChannelError{.kind = TerminalChannelError::Kind::missingHandler}};
}

}  // namespace kelmtest
