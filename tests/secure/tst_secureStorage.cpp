/*
 * Drives the encrypted store through its public calls and checks what callers get back, what lies
 * on the disk and what is in the keystore. Each test starts with a new folder and no key, and the
 * store makes a key when a value first needs one. Damaged files, interrupted writes and lost keys
 * are set up by changing the files or the keystore behind the store's back. Restarts and machines
 * without a keystore are played by a child process. Many tests use empty values, which are stored
 * without encryption and so need no key.
 */
#include "core/cipher.h"
#include "core/keyStore.h"
#include "models/secureStorage.h"
#include "secureTestSupport.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using securetest::failureOf;

namespace {

// The entry under which the store keeps its key; the tests read, replace and remove it directly
// through a KeyStore.
const QString keyName = QStringLiteral("aes_encryption_key");

// A file that cannot be opened and an empty file both give an empty array, so tests that care
// about the difference ask QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed QVERIFY leaves this helper only: the test is marked as failed, but its next lines still
// run. The file is closed, and so flushed, when the helper returns.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// No value means the name is absent. An empty string means the stored value is empty or could not
// be decrypted.
std::optional<QString> get(const QString &name)
{
    return QCoro::waitFor(SecureStorage::getItem(name));
}

// A failed write shows as its error text in the comparison, since failureOf gives an empty string
// on success.
void set(const QString &name, const QString &value)
{
    QCOMPARE(failureOf(SecureStorage::setItem(name, value)), QString());
}

// Reads the names from the raw text because QJsonObject sorts its keys and would lose the order in
// the file. {"phone":"x","token":"y"} gives phone, token. The colon must follow the quote
// directly, so this suits the compact form the store writes and not JSON with spaces before the
// colon.
QStringList namesIn(const QByteArray &json)
{
    QStringList names;
    static const QRegularExpression member(QStringLiteral("\"([^\"]*)\":"));
    for (const auto &match : member.globalMatch(QString::fromUtf8(json))) {
        names.append(match.captured(1));
    }
    return names;
}

// The whole message, because ignoreMessage compares a plain string in full. A change of the
// wording in the store has to be made here as well.
QString lostKeyNotice(int entries)
{
    return QStringLiteral(
               "SecureStorage: platform keystore no longer has the encryption key/IV, but "
               ".secure_cache still holds %1 entrie(s) encrypted under the old one — the "
               "platform likely reset its cipher. Clearing the now-undecryptable cache and "
               "forcing re-authentication instead of silently returning empty values.")
        .arg(entries);
}

}  // namespace

class TestSecureStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Path of the store file. Its names with .key, .bak and .tmp. added are the key file, the
    // backup and the unfinished writes.
    QString store;

    // Points at the same service and fallback file as the store under test, so removing or
    // replacing the key here changes the one the store will use.
    KeyStore keyStore() const { return KeyStore(securetest::keyService, store + QStringLiteral(".key")); }

private Q_SLOTS:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        // The "support" folder is only named here, not created: the first write has to make it.
        store = QDir(dir->path()).filePath(QStringLiteral("support/.secure_cache"));
        SecureStorage::setLocation(store, securetest::keyService);
        // The reset flag is static and would otherwise carry over from the test before.
        SecureStorage::clearCacheWasReset();
        // Every test starts without key material, as on a new machine.
        QCOMPARE(failureOf(keyStore().remove(keyName)), QString());
    }

    // The keystore entry does not go away with the temporary folder, so the last key is removed
    // here.
    void cleanupTestCase() { QCoro::waitFor(keyStore().remove(keyName)); }

    void valuesSurviveARestart()
    {
        set(QStringLiteral("token"), QStringLiteral("eyJhbGciOiJIUzI1NiJ9.payload.signature"));
        set(QStringLiteral("phone"), QStringLiteral("99112233"));
        set(QStringLiteral("password"), QStringLiteral("Нууц үг 123"));

        // The child gets nothing to set, so what it prints comes from the file and the keystore
        // and not from the memory of this process. The name "topic" was never stored and must be
        // reported as absent.
        const securetest::ProbeRun run =
            securetest::runProbe(store, QString(), QStringLiteral("token,phone,password,topic"), false);
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("probe:token=eyJhbGciOiJIUzI1NiJ9.payload.signature\n")),
                 qPrintable(run.output));
        QVERIFY(run.output.contains(QStringLiteral("probe:phone=99112233\n")));
        QVERIFY(run.output.contains(QStringLiteral("probe:password=Нууц үг 123\n")));
        QVERIFY(run.output.contains(QStringLiteral("probe:topic absent\n")));
        // An ordinary restart must cause no message from the store, above all no notice of a lost
        // key.
        QVERIFY(!run.output.contains(QStringLiteral("SecureStorage:")));
    }

    void fileHoldsOnlyCiphertext()
    {
        // Stored under two names, so that equal values can be compared in their encrypted form.
        const QString secret = QStringLiteral("same secret value");
        set(QStringLiteral("phone"), secret);
        set(QStringLiteral("token"), QStringLiteral("t"));
        set(QStringLiteral("password"), secret);
        set(QStringLiteral("phone"), secret);  // a name set again keeps its place

        const QByteArray raw = readAll(store);
        QVERIFY(!raw.contains(secret.toUtf8()));
        // The second write of "phone" must not move it behind "password".
        QCOMPARE(namesIn(raw),
                 (QStringList{QStringLiteral("phone"), QStringLiteral("token"), QStringLiteral("password")}));
        const QJsonObject object = QJsonDocument::fromJson(raw).object();
        const QByteArray phone =
            QByteArray::fromBase64(object.value(QStringLiteral("phone")).toString().toLatin1());
        const QByteArray password =
            QByteArray::fromBase64(object.value(QStringLiteral("password")).toString().toLatin1());
        // Counter block, then the 17 bytes padded to two blocks, under the keystore's key.
        QCOMPARE(phone.size(), 16 + 32);
        // The value is decrypted here with the bare cipher and the key from the keystore, so the
        // check of the file format does not lean on the store's own reading.
        const std::optional<QString> key = QCoro::waitFor(keyStore().read(keyName));
        QVERIFY(key);
        QCOMPARE(cipher::decrypt(QByteArray::fromBase64(key->toLatin1()), phone.first(16), phone.sliced(16)),
                 secret.toUtf8());
        // Each value needs a counter of its own. Under one key the same counter gives the same key
        // stream, and two equal values would then look equal in the file.
        QVERIFY(phone.first(16) != password.first(16));
        QCOMPARE(get(QStringLiteral("password")), std::optional<QString>(secret));
        QVERIFY(!QFile::exists(store + QStringLiteral(".bak")));
        // A finished write leaves no temporary file. The Hidden filter is needed because the names
        // begin with a dot.
        QCOMPARE(
            QDir(QFileInfo(store).path()).entryList({QStringLiteral("*.tmp.*")}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    void emptyValueIsNotAbsent()
    {
        set(QStringLiteral("password"), QString());
        // An empty value stands in the file as an empty string, without counter or padding.
        QCOMPARE(readAll(store), QByteArray("{\"password\":\"\"}"));
        QCOMPARE(get(QStringLiteral("password")), std::optional<QString>(QString()));
        QCOMPARE(get(QStringLiteral("token")), std::nullopt);

        set(QStringLiteral("token"), QStringLiteral("abc"));
        // Removing the entry must take out the name as well. The file is then the same, byte for
        // byte, as before the entry was added.
        QCoro::waitFor(SecureStorage::removeItem(QStringLiteral("token")));
        QCOMPARE(get(QStringLiteral("token")), std::nullopt);
        QCOMPARE(readAll(store), QByteArray("{\"password\":\"\"}"));
    }

    void emptyName()
    {
        set(QStringLiteral("phone"), QStringLiteral("99112233"));
        const QByteArray before = readAll(store);

        QCOMPARE(failureOf(SecureStorage::setItem(QString(), QStringLiteral("x"))),
                 QStringLiteral("Key cannot be empty"));
        // failureOf keeps the text of an exception but not its type, so the type is caught here in
        // a second call.
        bool argumentError = false;
        QCoro::waitFor([&]() -> QCoro::Task<> {
            try {
                co_await SecureStorage::setItem(QString(), QStringLiteral("x"));
            } catch (const std::invalid_argument &) {
                argumentError = true;
            }
        }());
        QVERIFY(argumentError);
        // Only writing under an empty name is an error. Reading finds nothing and removing does
        // nothing, and the file stays as it was.
        QCOMPARE(get(QString()), std::nullopt);
        QCoro::waitFor(SecureStorage::removeItem(QString()));
        QCOMPARE(readAll(store), before);
    }

    void damagedStoreFallsBack_data()
    {
        QTest::addColumn<QByteArray>("storeText");   // null: no file
        QTest::addColumn<QByteArray>("backupText");  // null: no file
        QTest::addColumn<QString>("readable");       // the name that reads; empty: none does

        // The two files hold different names, so the one that reads tells which file was used.
        // Empty values keep the key out of these rows, which are about parsing alone.
        const QByteArray fromStore = "{\"token\":\"\"}";
        // The spaces show that valid JSON is accepted in any layout, not only in the compact form
        // the store writes.
        const QByteArray fromBackup = " { \"phone\" : \"\" } ";
        QTest::newRow("good store, backup ignored") << fromStore << fromBackup << QStringLiteral("token");
        QTest::newRow("no store") << QByteArray() << fromBackup << QStringLiteral("phone");
        // Empty but not null, so a file of zero bytes is written, unlike in the row above, where
        // there is no file.
        QTest::newRow("empty store") << QByteArray("") << fromBackup << QStringLiteral("phone");
        QTest::newRow("JSON null") << QByteArray("null") << fromBackup << QStringLiteral("phone");
        QTest::newRow("JSON list") << QByteArray("[\"token\"]") << fromBackup << QStringLiteral("phone");
        // One value that is not a string makes the whole file count as damaged; the entry is not
        // merely skipped.
        QTest::newRow("number value") << QByteArray("{\"token\":5}") << fromBackup << QStringLiteral("phone");
        QTest::newRow("cut short") << QByteArray("{\"token\":\"") << fromBackup << QStringLiteral("phone");
        QTest::newRow("damaged, no backup") << QByteArray("{\"token\":\"") << QByteArray() << QString();
        QTest::newRow("damaged, empty backup") << QByteArray("garbage") << QByteArray("") << QString();
        QTest::newRow("both damaged") << QByteArray("null") << QByteArray("{\"phone\":[]}") << QString();
    }

    void damagedStoreFallsBack()
    {
        QFETCH(QByteArray, storeText);
        QFETCH(QByteArray, backupText);
        QFETCH(QString, readable);
        // No write has gone through the store yet, so its folder does not exist.
        QVERIFY(QDir().mkpath(QFileInfo(store).path()));
        if (!storeText.isNull()) {
            writeFile(store, storeText);
        }
        if (!backupText.isNull()) {
            writeFile(store + QStringLiteral(".bak"), backupText);
        }

        for (const QString &name : {QStringLiteral("token"), QStringLiteral("phone")}) {
            // The readable name gives an empty string and the other gives no value. With an empty
            // "readable" neither name matches, so both must be absent.
            QCOMPARE(get(name), name == readable ? std::optional<QString>(QString()) : std::nullopt);
        }
        // The next write replaces the damaged file with what was read, plus the change.
        set(QStringLiteral("password"), QString());
        // What was read comes first and the new name goes to the end. For the row "cut short" that
        // is phone, password; for "both damaged" it is password alone.
        const QStringList expected = readable.isEmpty() ? QStringList{QStringLiteral("password")}
                                                        : QStringList{readable, QStringLiteral("password")};
        QCOMPARE(namesIn(readAll(store)), expected);
        // After a successful write the old backup has to be gone, or a later damaged store would
        // fall back to outdated values.
        QVERIFY(!QFile::exists(store + QStringLiteral(".bak")));
    }

    void crashBetweenRenamesReadsTheBackup()
    {
        set(QStringLiteral("token"), QStringLiteral("abc"));
        set(QStringLiteral("phone"), QStringLiteral("99112233"));
        // The state a crash leaves after the store became the backup and before the new file
        // took its place.
        QVERIFY(QFile::rename(store, store + QStringLiteral(".bak")));
        // A new file cut off in the middle of a value. Reading must pass over it and take the
        // backup.
        writeFile(store + QStringLiteral(".tmp.1700000000000.42"), "{\"token\":\"");

        QCOMPARE(get(QStringLiteral("token")), std::optional<QString>(QStringLiteral("abc")));
        set(QStringLiteral("password"), QStringLiteral("secret"));
        // The write starts from the entries of the backup, so both older names survive and keep
        // their order.
        QCOMPARE(namesIn(readAll(store)),
                 (QStringList{QStringLiteral("token"), QStringLiteral("phone"), QStringLiteral("password")}));
        QVERIFY(!QFile::exists(store + QStringLiteral(".bak")));
        QCOMPARE(get(QStringLiteral("phone")), std::optional<QString>(QStringLiteral("99112233")));
    }

    void failedWriteKeepsTheOldStore_data()
    {
        QTest::addColumn<bool>("folderBlocked");
        QTest::newRow("folder cannot be made") << true;
        QTest::newRow("backup cannot be replaced") << false;
    }

    void failedWriteKeepsTheOldStore()
    {
        QFETCH(bool, folderBlocked);
        if (folderBlocked) {
            // A file where the store's folder should be.
            writeFile(QFileInfo(store).path(), "not a folder");
        } else {
            set(QStringLiteral("token"), QStringLiteral("abc"));
            // A folder with something in it stands where the backup belongs. It can neither be
            // removed like a file nor replaced by a rename.
            QVERIFY(QDir().mkpath(store + QStringLiteral(".bak/in-the-way")));
        }

        // An empty value needs no key: only the write can fail here.
        const QString failure = failureOf(SecureStorage::setItem(QStringLiteral("token"), QString()));
        QVERIFY2(failure.startsWith(QStringLiteral("Failed to write file after 3 attempts: ")),
                 qPrintable(failure));
        // With the folder blocked there was never a store, so nothing is read. In the other case
        // the old value must still be there, not the empty one that failed to be written.
        QCOMPARE(get(QStringLiteral("token")),
                 folderBlocked ? std::nullopt : std::optional<QString>(QStringLiteral("abc")));
        // Both the temporary folder and the store's folder are searched, since a failed write must
        // clean up wherever it began. In the blocked case the second path is a file and lists
        // nothing.
        const QStringList temps =
            QDir(dir->path()).entryList({QStringLiteral("*.tmp.*")}, QDir::AllEntries | QDir::Hidden) +
            QDir(QFileInfo(store).path())
                .entryList({QStringLiteral("*.tmp.*")}, QDir::AllEntries | QDir::Hidden);
        QCOMPARE(temps, QStringList());
    }

    void lostKeyResetsTheStoreOnce_data()
    {
        QTest::addColumn<int>("encrypted");  // entries beside one empty value, which needs no key
        QTest::addColumn<bool>("byWrite");   // the first operation that needs the key writes
        QTest::newRow("read, 3 entries") << 3 << false;
        QTest::newRow("write, 3 entries") << 3 << true;
        // An empty value can be read without the key, so losing the key loses nothing here and no
        // reset may happen. The write simply gets a new key.
        QTest::newRow("write, only an empty value") << 0 << true;
    }

    void lostKeyResetsTheStoreOnce()
    {
        QFETCH(int, encrypted);
        QFETCH(bool, byWrite);
        // Whether anything in the file depended on the lost key. The empty password stored below
        // does not count.
        const bool reset = encrypted > 0;
        set(QStringLiteral("password"), QString());
        const QStringList names = {QStringLiteral("token"), QStringLiteral("currentMember"),
                                   QStringLiteral("phone")};
        for (int i = 0; i < encrypted; ++i) {
            set(names.at(i), QStringLiteral("value %1").arg(i));
        }
        // Created before the key is removed, so it sees a reset made by the first operation after
        // that.
        QSignalSpy resets(SecureStorage::instance(), &SecureStorage::cacheReset);
        // Plays a keystore that has lost its entry: the file stays and its key is gone.
        QCOMPARE(failureOf(keyStore().remove(keyName)), QString());

        if (reset) {
            // The number in the notice counts encrypted entries only: with three of them and the
            // empty password the file has four names, and the text says 3.
            QTest::ignoreMessage(QtWarningMsg, qPrintable(lostKeyNotice(encrypted)));
        }
        if (byWrite) {
            set(QStringLiteral("appMode"), QStringLiteral("3"));
            // A reset drops everything, the still readable empty password included, so only the
            // new name is left. Without a reset the new name is added behind the old one.
            const QStringList kept = reset
                                         ? QStringList{QStringLiteral("appMode")}
                                         : QStringList{QStringLiteral("password"), QStringLiteral("appMode")};
            QCOMPARE(namesIn(readAll(store)), kept);
        } else {
            QCOMPARE(get(QStringLiteral("phone")), std::nullopt);
            // A read that finds the key lost removes the file and answers "absent"; it does not
            // wait for the next write to clear it.
            QVERIFY(!QFile::exists(store));
        }
        QCOMPARE(resets.count(), reset ? 1 : 0);
        QCOMPARE(SecureStorage::cacheWasReset(), reset);

        // New key material is in place; the old values stay gone and nothing resets again.
        set(QStringLiteral("token"), QStringLiteral("after"));
        QCOMPARE(get(QStringLiteral("token")), std::optional<QString>(QStringLiteral("after")));
        QCOMPARE(get(QStringLiteral("currentMember")), std::nullopt);
        // The password is the only value that can outlive the loss of the key, and it does so only
        // where no reset took place.
        QCOMPARE(get(QStringLiteral("password")), reset ? std::nullopt : std::optional<QString>(QString()));
        // The count is the same as before the further write and reads, so one lost key is
        // announced once.
        QCOMPARE(resets.count(), reset ? 1 : 0);
        const std::optional<QString> key = QCoro::waitFor(keyStore().read(keyName));
        QVERIFY(key);
        // The key is kept as base64 text; decoded it must have the 32 bytes of AES-256.
        QCOMPARE(QByteArray::fromBase64(key->toLatin1()).size(), 32);
    }

    void concurrentWritersLoseNothing()
    {
        // No key yet: the first writer makes it while the others wait, not each its own.
        set(QStringLiteral("topic"), QString());
        // The tasks are collected and not awaited one at a time, so the calls overlap. Each write
        // changes one name in a shared file, and two that started from the same old content would
        // lose one of the names.
        std::vector<QCoro::Task<void>> running;
        for (int i = 0; i < 20; ++i) {
            running.push_back(
                SecureStorage::setItem(QStringLiteral("name%1").arg(i), QStringLiteral("value %1").arg(i)));
            // A removal in the middle of the writes, after name10: the writes behind it must not
            // bring "topic" back.
            if (i == 10) {
                running.push_back(SecureStorage::removeItem(QStringLiteral("topic")));
            }
        }
        // Waits for each task in turn. An exception from one of them would surface here.
        QCoro::waitFor([&]() -> QCoro::Task<> {
            for (auto &task : running) {
                co_await task;
            }
        }());

        for (int i = 0; i < 20; ++i) {
            QCOMPARE(get(QStringLiteral("name%1").arg(i)),
                     std::optional<QString>(QStringLiteral("value %1").arg(i)));
        }
        QCOMPARE(get(QStringLiteral("topic")), std::nullopt);
    }

    void encryptionFailureFailsTheCall_data()
    {
        QTest::addColumn<QString>("storedKey");
        // Proper base64, but 16 bytes where the cipher requires 32, so the text decodes and the
        // key is then refused.
        QTest::newRow("128-bit key") << QString::fromLatin1(QByteArray(16, 'k').toBase64());
        QTest::newRow("not base64") << QStringLiteral("%%%not base64%%%");
    }

    void encryptionFailureFailsTheCall()
    {
        QFETCH(QString, storedKey);
        set(QStringLiteral("phone"), QStringLiteral("99112233"));
        const QByteArray before = readAll(store);
        // The keystore still has an entry, only a useless one. That is not a lost key, so the
        // store must report errors and must not reset itself.
        QCOMPARE(failureOf(keyStore().write(keyName, storedKey)), QString());

        // The length is that of "abcdef", which is 6. The message carries the length of the text
        // and not the text.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^Encryption error for text length 6: .+")));
        const QString failure =
            failureOf(SecureStorage::setItem(QStringLiteral("token"), QStringLiteral("abcdef")));
        QVERIFY(!failure.isEmpty());
        // Encryption fails before anything is written, so the file keeps its bytes and "token"
        // never appears in it.
        QCOMPARE(readAll(store), before);

        // A value that cannot be decrypted reads as the empty text.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Decryption error: .+")));
        QCOMPARE(get(QStringLiteral("phone")), std::optional<QString>(QString()));
        QCOMPARE(get(QStringLiteral("token")), std::nullopt);
    }

    void keyLivesInTheKeystore()
    {
        // Without a session bus there is no Secret Service to hold the key, so the check of where
        // it went would mean nothing.
        if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
            QSKIP("no session bus: scripts/test runs the tests with a Secret Service");
        }
        set(QStringLiteral("token"), QStringLiteral("abc"));
        // The store falls back to a key file when it has no keystore, so the absence of that file
        // shows that the service took the key.
        QVERIFY2(!QFile::exists(store + QStringLiteral(".key")), "the Secret Service did not keep the key");
        const std::optional<QString> key = QCoro::waitFor(keyStore().read(keyName));
        QVERIFY(key);
        QCOMPARE(QByteArray::fromBase64(key->toLatin1()).size(), 32);
    }

    void withoutKeystoreNorSettingStoringFails()
    {
        // The two flags cut the child off from the keystore and leave the key file setting off, so
        // there is no place for a key.
        const securetest::ProbeRun run =
            securetest::runProbe(store, QStringLiteral("token=abc"), QStringLiteral("token"), true, false);
        QVERIFY2(run.exitCode != 0, qPrintable(run.output));
        QVERIFY2(run.output.contains(QStringLiteral("no system keyring is available")), qPrintable(run.output));
        // The call must fail without leaving a key on the disk, because the setting that permits a
        // key file is off.
        QVERIFY(!QFile::exists(store + QStringLiteral(".key")));
        QVERIFY(!run.output.contains(QStringLiteral("probe:token=abc")));
    }

    void withoutKeystoreTheKeyIsAPrivateFile()
    {
        // Same cut-off child, but now with the key file allowed. The two lines are two values to
        // store, and only the first is read back in this run.
        const securetest::ProbeRun first = securetest::runProbe(
            store, QStringLiteral("token=abc\nphone=99112233"), QStringLiteral("token"), true, true);
        QVERIFY2(first.exitCode == 0, qPrintable(first.output));
        QVERIFY2(first.output.contains(QStringLiteral("probe:token=abc\n")), qPrintable(first.output));
        // Using the file must be announced in the output. The reason in the brackets depends on
        // the machine, so the check stops before it.
        QVERIFY(first.output.contains(QStringLiteral("KeyStore: no platform keystore is available (")));

        const QString keyFile = store + QStringLiteral(".key");
        // All the rights of group and others. Masking with these ignores the owner's own bits, and
        // the result must be empty for both the key file and the store.
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                QFileDevice::WriteOther | QFileDevice::ExeOther;
        QVERIFY(QFile::exists(keyFile));
        QCOMPARE(QFile::permissions(keyFile) & others, QFileDevice::Permissions());
        QCOMPARE(QFile::permissions(store) & others, QFileDevice::Permissions());
        // Having the key in a file must not change how values are stored: the phone number is
        // still encrypted.
        QVERIFY(!readAll(store).contains("99112233"));

        // A restart on the same machine finds the key again.
        const securetest::ProbeRun second =
            securetest::runProbe(store, QString(), QStringLiteral("phone"), true, true);
        QVERIFY2(second.exitCode == 0, qPrintable(second.output));
        QVERIFY2(second.output.contains(QStringLiteral("probe:phone=99112233\n")), qPrintable(second.output));
        // This is how the notice of a lost key begins. It would mean that the second child had not
        // found the key and had cleared the store.
        QVERIFY(!second.output.contains(QStringLiteral("SecureStorage: platform keystore")));
    }
};

KELM_TEST(TestSecureStorage)
#include "tst_secureStorage.moc"
