#include "testKeyring.h"

#include <QTimer>

#include <memory>

namespace kelmtest {

class TestKeyring::Backend : public KeyStoreBackend {
public:
    std::optional<KeyStoreAnswer::Kind> kind = KeyStoreAnswer::Kind::done;
    std::chrono::milliseconds delay{0};
    int requests = 0;
    QHash<QString, QString> entries;

    void start(const Request &request, Done done) override
    {
        ++requests;
        if (!kind) {
            return;
        }
        const KeyStoreAnswer answer = *kind == KeyStoreAnswer::Kind::done ? serve(request)
                                                                          : KeyStoreAnswer{*kind, {}, QStringLiteral("test keyring")};
        QTimer::singleShot(delay, [done = std::move(done), answer] { done(answer); });
    }

private:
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
    KeyStoreBackend::install(nullptr);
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

QHash<QString, QString> &TestKeyring::entries()
{
    return m_backend->entries;
}

}  // namespace kelmtest
