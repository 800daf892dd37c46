/*
 * Serves the program's keystore requests from a map in memory while a TestKeyring lives, and can
 * delay, fail or withhold the answers as the test asks. The Backend is handed over to
 * KeyStoreBackend::install, and TestKeyring keeps a plain pointer to steer it and read its
 * counters. When the TestKeyring goes, restingKeyring supplies the next backend.
 */
#include "testKeyring.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QObject>
#include <QTimer>

#include <memory>
#include <utility>

namespace kelmtest {

namespace {

class NoSystemKeyring : public KeyStoreBackend {
public:
    void start(const Request &, Done) override
    {
        // qFatal ends the process, so a test that forgot its keyring stops here before a real
        // entry is touched.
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
    // Unset leaves requests waiting; done serves them from the entries; another kind is answered
    // as it is, with the entries untouched.
    std::optional<KeyStoreAnswer::Kind> kind = KeyStoreAnswer::Kind::done;
    std::chrono::milliseconds delay{0};
    int requests = 0;
    int answers = 0;
    QHash<QString, QString> entries;

    // A request still waiting when the test's keyring goes is settled at once, as a time-out:
    // the program's keystore calls are serialised, and one left to its own time-out would hold
    // the next test's for a minute.
    ~Backend() override
    {
        // The map is emptied before the callbacks run, so one that starts a new request does not
        // change what is being walked.
        for (const Done &done : std::exchange(m_waiting, {})) {
            done({KeyStoreAnswer::Kind::timedOut, {}, QStringLiteral("test keyring gone")});
        }
    }

    void start(const Request &request, Done done) override
    {
        ++requests;
        const int id = m_nextId++;
        m_waiting.insert(id, std::move(done));
        if (!kind) {
            return;
        }
        // Worked out now and only delivered after the delay: a read sees an earlier write whose
        // answer is still pending, and a later change of kind does not affect this request.
        const KeyStoreAnswer answer = *kind == KeyStoreAnswer::Kind::done ? serve(request)
                                                                          : KeyStoreAnswer{*kind, {}, QStringLiteral("test keyring")};
        // Tied to the backend: once it has gone, the destructor has settled the request.
        QTimer::singleShot(delay, &m_alive, [this, id, answer] {
            ++answers;
            // Taking the callback out of the map ensures that it runs once.
            if (const Done done = m_waiting.take(id)) {
                done(answer);
            }
        });
    }

private:
    QObject m_alive;
    QHash<int, Done> m_waiting;
    int m_nextId = 0;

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
            // Removing an entry that does not exist also counts as done.
            entries.remove(entry);
            break;
        }
        return {KeyStoreAnswer::Kind::done, {}, {}};
    }
};

TestKeyring::TestKeyring()
{
    auto backend = std::make_unique<Backend>();
    // Taken before the move, which leaves the unique_ptr null.
    m_backend = backend.get();
    KeyStoreBackend::install(std::move(backend));
}

TestKeyring::~TestKeyring()
{
    KeyStoreBackend::install(restingKeyring());
}

void TestKeyring::answer(std::optional<KeyStoreAnswer::Kind> kind, std::chrono::milliseconds delay)
{
    // Applies to requests that start from now on; those already waiting keep their answer and
    // delay.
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
