#pragma once
// Helpers shared by the secure-store tests: waiting on tasks that may fail, and running this
// test executable again as a separate process (a restart, or a machine without a keystore).

#include <QByteArray>
#include <QCoroTask>
#include <QProcess>
#include <QString>

#include <exception>

namespace securetest {

// The keystore service the tests keep their key under, apart from the program's own.
inline const QString keyService = QStringLiteral("KelmTest");

// The text a task failed with; empty when it completed.
template <typename T>
QString failureOf(QCoro::Task<T> task)
{
    QString failure;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            co_await task;
        } catch (const std::exception &error) {
            failure = QString::fromUtf8(error.what());
        }
    }());
    return failure;
}

struct ProbeRun {
    int exitCode = -1;
    QString output;  // stdout and stderr together
};

// Runs TestSecureStorageProbe in a child process on the store `file`: it stores `set`
// ("name=value" lines) and then prints "probe:name=value" or "probe:name absent" for every
// name of `get` (comma-separated). `noKeystore` cuts the child off from any session bus;
// `keyFileAllowed` turns on the setting that keeps the key in a file when there is no keystore.
ProbeRun runProbe(const QString &file, const QString &set, const QString &get, bool noKeystore,
                  bool keyFileAllowed = false);

}  // namespace securetest
