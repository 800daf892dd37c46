#include "testKeyring.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QTimer>

#include <memory>

namespace kelmtest {

namespace {

class NoSystemKeyring : public KeyStoreBackend {
public:
    void start(const Request &, Done) override
    {
        qFatal("%s uses the system keyring: run it with the throw-away one of scripts/test "
               "(KELM_JOBS=2 scripts/test -R <area>)",
               qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }
};

}  // namespace

std::unique_ptr<KeyStoreBackend> restingKeyring()
{
    if (qEnvironmentVariableIsSet("KELM_TEST_KEYRING")) {
        return nullptr;
    }
    return std::make_unique<NoSystemKeyring>();
}

class TestKeyring::Backend : public KeyStoreBackend {
public:
    std::optional<KeyStoreAnswer::Kind> kind = KeyStoreAnswer::Kind::done;
    std::chrono::milliseconds delay{0};
    int requests = 0;
    int answers = 0;
    QHash<QString, QString> entries;

    void start(const Request &request, Done done) override
    {
        ++requests;
        if (!kind) {
            return;
        }
        const KeyStoreAnswer answer = *kind == KeyStoreAnswer::Kind::done ? serve(request)
                                                                          : KeyStoreAnswer{*kind, {}, QStringLiteral("test keyring")};
        // Tied to the backend: an answer still due when a test's keyring goes is never given.
        QTimer::singleShot(delay, &m_alive, [this, done = std::move(done), answer] {
            ++answers;
            done(answer);
        });
    }

private:
    QObject m_alive;

    KeyStoreAnswer serve(const Request &request)
    {
        const QString entry = request.service + u'/' + request.name;
        switch (request.operation) {
        case Operation::read:
            if (entries.contains(entry)) {
                return {KeyStoreAnswer::Kind::done, entries.value(entry), {}};
            }
            return {KeyStoreAnswer::Kind::absent, {}, QStringLiteral("no such entry")};
        case Operation::write:
            entries.insert(entry, request.secret);
            break;
        case Operation::remove:
            entries.remove(entry);
            break;
        }
        return {KeyStoreAnswer::Kind::done, {}, {}};
    }
};

TestKeyring::TestKeyring()
{
    auto backend = std::make_unique<Backend>();
    m_backend = backend.get();
    KeyStoreBackend::install(std::move(backend));
}

TestKeyring::~TestKeyring()
{
    KeyStoreBackend::install(restingKeyring());
}

void TestKeyring::answer(std::optional<KeyStoreAnswer::Kind> kind, std::chrono::milliseconds delay)
{
    m_backend->kind = kind;
    m_backend->delay = delay;
}

int TestKeyring::requests() const
{
    return m_backend->requests;
}

int TestKeyring::answers() const
{
    return m_backend->answers;
}

QHash<QString, QString> &TestKeyring::entries()
{
    return m_backend->entries;
}

}  // namespace kelmtest
