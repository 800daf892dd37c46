// The keystore as the program meets it on a desktop: a keyring that answers, lacks the entry,
// refuses, is missing, fails, takes its time (its user types a password) or never answers; and
// what the encrypted store makes of each.

#include "core/keyStore.h"
#include "core/keyStoreActivity.h"
#include "models/secureStorage.h"
#include "secureTestSupport.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testKeyring.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Kind = KeyStoreAnswer::Kind;
using Reason = KeyStoreError::Reason;

// The rows carry an optional answer whose empty state means that no answer comes at all, and a
// column needs its type known to Qt's meta-type system.
Q_DECLARE_METATYPE(std::optional<KeyStoreAnswer::Kind>)

namespace {

// The outcome of a read: the secret, "absent", or "error <reason>".
QString keyReadOutcome(const KeyStore &keyStore)
{
    // Set inside the coroutine through a reference. That holds because waitFor returns only when
    // the coroutine has finished, while this variable is still alive.
    QString outcome;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        try {
            const std::optional<QString> secret = co_await keyStore.read(u"aes_encryption_key"_s);
            outcome = secret.value_or(u"absent"_s);
        } catch (const KeyStoreError &error) {
            outcome = u"error %1"_s.arg(int(error.reason()));
        }
    }());
    return outcome;
}

}  // namespace

// Each test gets its own folder and its own keyring, so neither entries nor a scripted answer pass
// from one test to the next.
class TestKeyStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<kelmtest::TestKeyring> keyring;

    QString keyFile() const { return QDir(dir->path()).filePath(u".secure_cache.key"_s); }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        keyring = std::make_unique<kelmtest::TestKeyring>();
        // The delays in the tests are chosen around these two times: 150 ms is past the first,
        // which makes it a wait, but inside the second; 500 ms is past the second and ends as a
        // timeout.
        KeyStoreActivity::setTimings(20ms, 300ms);
    }

    void cleanup()
    {
        keyring.reset();
        // The timings are set through a static call and outlive this object, so the longer ones
        // are put back for whatever runs next in the process.
        KeyStoreActivity::setTimings(400ms, 60s);
    }

    void readAnswers_data()
    {
        QTest::addColumn<std::optional<Kind>>("answer");  // none: the keyring never answers
        QTest::addColumn<bool>("withFile");               // a fallback file is allowed
        QTest::addColumn<QString>("outcome");

        const auto error = [](Reason reason) { return u"error %1"_s.arg(int(reason)); };
        QTest::newRow("keyring has it") << std::optional(Kind::done) << false << u"from keyring"_s;
        QTest::newRow("keyring lacks it") << std::optional(Kind::absent) << false << u"absent"_s;
        // An entry the keyring lacks may still be in the fallback file, so the file is asked next
        // if it is allowed.
        QTest::newRow("lacks it, file kept it") << std::optional(Kind::absent) << true << u"from file"_s;
        QTest::newRow("refused") << std::optional(Kind::refused) << false << error(Reason::refused);
        // A refusal is final: the file holds a key in this row too, but it must not be used in
        // place of the user's keyring.
        QTest::newRow("refused, never the file") << std::optional(Kind::refused) << true << error(Reason::refused);
        QTest::newRow("no keyring") << std::optional(Kind::unavailable) << false << error(Reason::unavailable);
        QTest::newRow("no keyring, file allowed") << std::optional(Kind::unavailable) << true << u"from file"_s;
        // Of the answers that are errors, only "unavailable" leads to the file. A failing or
        // silent keyring is reported even though a file is allowed.
        QTest::newRow("keyring fails") << std::optional(Kind::failed) << true << error(Reason::failed);
        QTest::newRow("keyring silent") << std::optional<Kind>() << true << error(Reason::timedOut);
    }

    void readAnswers()
    {
        QFETCH(std::optional<Kind>, answer);
        QFETCH(bool, withFile);
        QFETCH(QString, outcome);
        // Keyring and file hold different texts under the same name, so the outcome tells which of
        // them was read. The keyring's entry name is the service, a slash and the key.
        keyring->entries().insert(u"KelmTest/aes_encryption_key"_s, u"from keyring"_s);
        if (answer == Kind::absent) {
            keyring->entries().clear();
        }
        // Written for all rows, also where no file is allowed. Those rows pass an empty path, and
        // the file lying on the disk must then make no difference.
        QFile file(keyFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"aes_encryption_key":"from file"})");
        file.close();
        keyring->answer(answer);

        QCOMPARE(keyReadOutcome(KeyStore(u"KelmTest"_s, withFile ? keyFile() : QString())), outcome);
    }

    // A Secret Service whose unlock prompt is dismissed says the entry is not there.
    void entryMissingAfterAPromptIsARefusal()
    {
        // After 150 ms the wait has begun, so "absent" is taken as a dismissed prompt and becomes
        // a refusal. The same answer without a delay, two lines on, stays "absent". Mixing them up
        // would make a locked keyring look like one that has lost the key.
        keyring->answer(Kind::absent, 150ms);
        QCOMPARE(keyReadOutcome(KeyStore(u"KelmTest"_s, QString())), u"error %1"_s.arg(int(Reason::refused)));
        keyring->answer(Kind::absent);
        QCOMPARE(keyReadOutcome(KeyStore(u"KelmTest"_s, QString())), u"absent"_s);
    }

    void slowKeyringIsAWait_data()
    {
        QTest::addColumn<std::optional<Kind>>("answer");
        QTest::addColumn<int>("delay");  // ms
        QTest::addColumn<bool>("waited");
        QTest::newRow("quick answer") << std::optional(Kind::done) << 0 << false;
        QTest::newRow("password typed") << std::optional(Kind::done) << 150 << true;
        QTest::newRow("left locked") << std::optional(Kind::refused) << 150 << true;
        QTest::newRow("never answers") << std::optional<Kind>() << 0 << true;
    }

    void slowKeyringIsAWait()
    {
        QFETCH(std::optional<Kind>, answer);
        QFETCH(int, delay);
        QFETCH(bool, waited);
        keyring->answer(answer, std::chrono::milliseconds(delay));
        QSignalSpy waiting(&KeyStoreActivity::instance(), &KeyStoreActivity::waitingChanged);

        // The outcome is not needed. The call blocks until the read has ended, so the signals can
        // be counted right after it.
        keyReadOutcome(KeyStore(u"KelmTest"_s, QString()));
        // One signal with true when the wait begins and one with false when it ends, whether by an
        // answer, a refusal or the timeout. A quick answer gives none.
        QCOMPARE(waiting.size(), waited ? 2 : 0);
        if (waited) {
            QCOMPARE(waiting.at(0).at(0).toBool(), true);
            QCOMPARE(waiting.at(1).at(0).toBool(), false);
        }
        QVERIFY(!KeyStoreActivity::instance().isWaiting());
    }

    void answerAfterTheTimeoutIsDropped()
    {
        // Later than the 300 ms limit set in init, so the read has already failed when the answer
        // comes.
        keyring->answer(Kind::done, 500ms);
        QCOMPARE(keyReadOutcome(KeyStore(u"KelmTest"_s, QString())), u"error %1"_s.arg(int(Reason::timedOut)));
        // The late answer arrives and changes nothing.
        QSignalSpy waiting(&KeyStoreActivity::instance(), &KeyStoreActivity::waitingChanged);
        // Without waiting for the late answer to be counted, the check for no signals would pass
        // before there was anything to react to.
        QTRY_COMPARE_WITH_TIMEOUT(keyring->answers(), 1, kelmtest::peerTimeout);
        kelmtest::settle();
        QCOMPARE(waiting.size(), 0);
    }

    // A keyring that says no must not look like a lost key: the store and its values stay.
    void refusingKeyringKeepsTheStore()
    {
        const QString store = QDir(dir->path()).filePath(u".secure_cache"_s);
        SecureStorage::setLocation(store, u"KelmTest"_s);
        // The flag is static, so one left by an earlier test would spoil the check further down.
        SecureStorage::clearCacheWasReset();
        // The keyring still answers here, so this write puts a key into it and an encrypted value
        // into the file.
        QCOMPARE(securetest::failureOf(SecureStorage::setItem(u"token"_s, u"abc"_s)), QString());
        QFile file(store);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        keyring->answer(Kind::refused);
        // The value "991" has three characters, hence the length in the pattern. An expected
        // message that never comes fails the test, so this also checks that the warning is
        // written.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"^Encryption error for text length 3: "_s));
        QVERIFY(!securetest::failureOf(SecureStorage::setItem(u"phone"_s, u"991"_s)).isEmpty());
        QVERIFY(!securetest::failureOf(SecureStorage::getItem(u"token"_s)).isEmpty());
        QVERIFY(!securetest::failureOf(SecureStorage::checkKeystore()).isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte by byte: the failed write, the failed read and the failed check must all
        // leave the file as it was.
        QCOMPARE(file.readAll(), before);
        QVERIFY(!SecureStorage::cacheWasReset());

        keyring->answer(Kind::done);
        // With the keyring answering again the old value decrypts, which proves that the key was
        // not replaced during the refusal.
        QCOMPARE(QCoro::waitFor(SecureStorage::getItem(u"token"_s)), std::optional<QString>(u"abc"_s));
    }
};

KELM_TEST(TestKeyStore)
#include "tst_keyStore.moc"
