// The child half of the tests that need a second process (see securetest::runProbe).

#include "core/config.h"
#include "models/secureStorage.h"
#include "secureTestSupport.h"
#include "support/loopbackConfig.h"
#include "support/testRegistry.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTest>

#include <cstdio>

namespace securetest {

// Runs this same executable a second time with TestSecureStorageProbe as its argument, so probe()
// works in a process of its own, and hands it the inputs as environment variables. `set` holds
// name=value pairs parted by newlines and `get` holds names parted by commas, so neither separator
// can be part of what it parts.
ProbeRun runProbe(const QString &file, const QString &set, const QString &get, bool noKeystore,
                  bool keyFileAllowed)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KELM_SECURE_PROBE"), file);
    environment.insert(QStringLiteral("KELM_SECURE_PROBE_SET"), set);
    environment.insert(QStringLiteral("KELM_SECURE_PROBE_GET"), get);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("KELM_KEY_FILE_FALLBACK"), keyFileAllowed ? QStringLiteral("1") : QStringLiteral("0"));
    // For the file "s" the bus address becomes "unix:path=s.no-bus", a socket that nothing here
    // creates, so a keystore reached over the session bus is not found.
    if (noKeystore) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           QStringLiteral("unix:path=") + file + QStringLiteral(".no-bus"));
        environment.remove(QStringLiteral("DISPLAY"));
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    // Standard error joins standard output, so the caller has to pick the "probe:" lines out of
    // the test framework's own output.
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("TestSecureStorageProbe")});
    child.waitForFinished(60000);
    // An exit code means something only after a normal exit; a crashed child reports -1 instead.
    return {child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1,
            QString::fromUtf8(child.readAll())};
}

}  // namespace securetest

class TestSecureStorageProbe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void probe()
    {
        const QString file = qEnvironmentVariable("KELM_SECURE_PROBE");
        // The class is registered like the others, so an ordinary run reaches it too; without the
        // file variable it has nothing to work on.
        if (file.isEmpty()) {
            QSKIP("runs only as the child process of TestSecureStorage");
        }
        // The store's setting as the program reads it, from the environment only.
        Config config = kelmtest::loopbackConfig();
        config.keyFileFallback = Config::load(QString()).keyFileFallback;
        Config::install(config);
        // Set before the first setItem() or getItem(), so that both work on the file the parent
        // named.
        SecureStorage::setLocation(file, securetest::keyService);
        const QStringList pairs =
            qEnvironmentVariable("KELM_SECURE_PROBE_SET").split(u'\n', Qt::SkipEmptyParts);
        for (const QString &pair : pairs) {
            // Only the first equals sign parts the pair: "a=b=c" stores "b=c" under "a".
            const qsizetype equals = pair.indexOf(u'=');
            QCOMPARE(securetest::failureOf(SecureStorage::setItem(pair.left(equals), pair.mid(equals + 1))),
                     QString());
        }
        const QStringList names =
            qEnvironmentVariable("KELM_SECURE_PROBE_GET").split(u',', Qt::SkipEmptyParts);
        for (const QString &name : names) {
            const std::optional<QString> value = QCoro::waitFor(SecureStorage::getItem(name));
            // A stored empty value prints "name=" and a missing one "name absent", so the parent
            // can tell them apart. The writes above come first, so a name in both lists shows its
            // new value.
            const QString line = value ? name + u'=' + *value : name + QStringLiteral(" absent");
            std::printf("probe:%s\n", line.toUtf8().constData());
        }
        std::fflush(stdout);
    }
};

KELM_TEST(TestSecureStorageProbe)
#include "tst_secureStorageProbe.moc"
