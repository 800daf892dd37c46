// The signed-in member across restarts: what the encrypted store keeps, what reading it back
// gives, and what signing out forgets.

#include "core/appSettings.h"
#include "core/keyStore.h"
#include "core/preferences.h"
#include "core/utils.h"
#include "models/member.h"
#include "models/secureStorage.h"
#include "providers/dataProvider.h"
#include "providers/deviceHub.h"
#include "support/testRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Differs from the service name in the sign-in tests, so removing the key here leaves theirs
// alone.
const QString keyService = u"KelmTestMember"_s;
// Must be the name SecureStorage itself uses for its key; lostKeyReadsAsSignedOut() works by
// deleting that entry.
const QString keyName = u"aes_encryption_key"_s;

// Reads one entry directly, past Member. No value means there is no such entry, while an empty
// string is an entry holding nothing. The tests rely on the difference: signing out empties the
// token but removes the member.
std::optional<QString> stored(const QString &name)
{
    return QCoro::waitFor(SecureStorage::getItem(name));
}

void store(const QString &name, const QString &value)
{
    QCoro::waitFor(SecureStorage::setItem(name, value));
}

// Holds values that do not survive storing unchanged, such as a birth date with a time and
// hasMaster set, so that asReadBack() has something to take away. The tests for signing out rely
// on its phone and password.
Member someMember()
{
    Member member;
    member.id = u"m-1"_s;
    member.code = u"C001"_s;
    member.name = u"Болд"_s;
    member.mail = u"bold@example.mn"_s;
    member.birthdate = u"1990-05-01 10:20:30.000"_s;
    member.imageUrl = u"https://img.example.mn/a.png"_s;
    member.phoneConfirmed = true;
    member.phone = u"99112233"_s;
    member.password = u"Secret123"_s;
    member.ebarimtCode = u"E-77"_s;
    member.hasMaster = true;
    member.role = MemberRole::waiter;
    return member;
}

// What reading the stored member back must give: no credentials, no businesses, the date only.
Member asReadBack(Member member)
{
    // Phone and password are kept under entries of their own, read by getSavedPhone() and
    // getSavedPassword(), and are not part of the stored member.
    member.phone.clear();
    member.password.clear();
    member.hasMaster = false;
    // The first ten characters are the date: "1990-05-01 10:20:30.000" becomes "1990-05-01".
    member.birthdate = member.birthdate.left(10);
    return member;
}

}  // namespace

// A test starts with an empty store in a new folder and a new DataProvider. State sits in three
// places that must agree: the encrypted file, the token in Utils and the member in the provider.
// The tests change one through Member and then look at the others, or empty the memory to prove
// that a value came from the file.
class TestMemberStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Owned here. Member finds it through DataProvider::setCurrent(), which is given the bare
    // pointer.
    std::unique_ptr<DataProvider> provider;
    QString file;

    // Depends on file, so it can be used once init() has set the path.
    KeyStore keyStore() const { return KeyStore(keyService, file + u".key"_s); }

private Q_SLOTS:
    void init()
    {
        // Replacing the old folder also deletes it. The path has to be known before setLocation()
        // and keyStore() use it.
        dir = std::make_unique<QTemporaryDir>();
        file = QDir(dir->path()).filePath(u".secure_cache"_s);
        SecureStorage::setLocation(file, keyService);
        // This flag is static and would carry over from a test that lost its key.
        SecureStorage::clearCacheWasReset();
        // The key may lie in a platform keystore, outside the folder, so a new folder alone does
        // not give a fresh start.
        QCoro::waitFor(keyStore().remove(keyName));
        provider = std::make_unique<DataProvider>();
        DataProvider::setCurrent(provider.get());
        // Mode and token are global as well, and signing out depends on the mode.
        Utils::setAppMode(AppMode::user);
        Utils::setToken(QString());
    }

    void cleanup() { provider.reset(); }

    void cleanupTestCase() { QCoro::waitFor(keyStore().remove(keyName)); }

    // Checks first what is in memory right after storing, then moves the store to a copy of the
    // file and empties the memory, as a restart would.
    void setThenGetAcrossAReopen()
    {
        QSignalSpy changed(provider.get(), &DataProvider::changed);
        QCoro::waitFor(Member::setToken(u"token-1"_s));
        QCoro::waitFor(Member::set(someMember()));
        // The spy saw both calls, so the one signal is from set(); storing a token does not raise
        // it.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(provider->member(), someMember());
        QCOMPARE(Member::getMember(), someMember());
        QCOMPARE(QCoro::waitFor(Member::getSavedPhone()), u"99112233"_s);
        QCOMPARE(QCoro::waitFor(Member::getSavedPassword()), u"Secret123"_s);

        // Everything lives in the file: a copy of it, opened as the store, gives it all back.
        const QString copy = QDir(dir->path()).filePath(u"copy/.secure_cache"_s);
        QVERIFY(QDir().mkpath(QFileInfo(copy).path()));
        QVERIFY(QFile::copy(file, copy));
        SecureStorage::setLocation(copy, keyService);
        // Without emptying the provider and the token, the checks below could pass on values still
        // in memory.
        provider->removeMember();
        Utils::setToken(QString());

        QCOMPARE(QCoro::waitFor(Member::getToken()), u"token-1"_s);
        // getToken() does more than return the token: it also puts it in Utils, where requests
        // take it from.
        QCOMPARE(Utils::token(), u"token-1"_s);
        const std::optional<Member> member = QCoro::waitFor(Member::get());
        QVERIFY(member);
        QCOMPARE(*member, asReadBack(someMember()));
        QCOMPARE(member->role, MemberRole::waiter);
        // In the same way get() hands the member it read to the provider.
        QCOMPARE(provider->member(), *member);
        QCOMPARE(QCoro::waitFor(Member::getSavedPhone()), u"99112233"_s);
        QVERIFY(Member::isLoggedIn());
        QCOMPARE(Member::getId(), u"m-1"_s);
    }

    void fileHoldsNoPlaintext()
    {
        QCoro::waitFor(Member::set(someMember()));
        QFile raw(file);
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray content = raw.readAll();
        // The phone and password have entries of their own, while the mail is inside the member,
        // so both kinds of entry are looked at.
        for (const QString &secret : {u"99112233"_s, u"Secret123"_s, u"bold@example.mn"_s}) {
            QVERIFY2(!content.contains(secret.toUtf8()), qPrintable(secret));
        }
    }

    // The role is stored as a number in text form. A number with no role behind it, or no number
    // at all, must give the plain user and not make the member unreadable.
    void storedRoleIndex_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<MemberRole>("role");
        QTest::newRow("waiter") << u"4"_s << MemberRole::waiter;
        QTest::newRow("7 reads as user") << u"7"_s << MemberRole::user;
        QTest::newRow("not a number") << u"four"_s << MemberRole::user;
    }

    void storedRoleIndex()
    {
        QFETCH(QString, index);
        // A stored member is an array of nine strings, found by position, with the role sixth. The
        // order is part of the file format: changing it would make members already stored read
        // wrongly.
        const QJsonArray fields = {u"m-1"_s, u"n"_s, u"c"_s, u"m"_s, u"u"_s, index, u""_s, u""_s, u"0"_s};
        store(u"currentMember"_s,
              QString::fromUtf8(QJsonDocument(QJsonObject{{u"member"_s, fields}}).toJson()));
        const std::optional<Member> member = QCoro::waitFor(Member::get());
        QVERIFY(member);
        QTEST(member->role, "role");
    }

    void damagedMemberIsRemoved_data()
    {
        QTest::addColumn<QString>("text");  // null: nothing stored
        // One element short of the nine; storedRoleIndex() shows that the same shape with nine is
        // accepted.
        QTest::newRow("eight elements")
            << u"{\"member\":[\"m-1\",\"n\",\"c\",\"m\",\"u\",\"4\",\"\",\"\"]}"_s;
        QTest::newRow("not JSON") << u"{\"member\":"_s;
        QTest::newRow("member null") << u"{\"member\":null}"_s;
        // A null string tells the test to store nothing, which must end the same way as a damaged
        // entry.
        QTest::newRow("nothing stored") << QString();
    }

    void damagedMemberIsRemoved()
    {
        QFETCH(QString, text);
        QCoro::waitFor(Member::setToken(u"token-1"_s));
        store(u"topic"_s, u"t"_s);
        store(u"phone"_s, u"99112233"_s);
        if (!text.isNull()) {
            store(u"currentMember"_s, text);
        }
        // Puts a member in memory alone, so that the check at the end can see it being cleared.
        provider->setMember(someMember());

        // Reading a member that cannot be used signs the person out: member and topic are removed,
        // the token is emptied and the provider cleared. The phone stays, so it can be offered at
        // the next sign-in.
        QCOMPARE(QCoro::waitFor(Member::get()), std::nullopt);
        QCOMPARE(stored(u"currentMember"_s), std::nullopt);
        QCOMPARE(stored(u"topic"_s), std::nullopt);
        QCOMPARE(stored(u"token"_s), std::optional<QString>(QString()));
        QCOMPARE(stored(u"phone"_s), std::optional<QString>(u"99112233"_s));
        QVERIFY(Utils::tokenIsEmpty());
        QCOMPARE(provider->member(), Member());
    }

    // Whether phone and password outlive signing out depends on the app mode. In the chef and
    // manager modes they are forgotten; in the other four listed they are kept.
    void signOutKeepsCredentials_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("kept");
        QTest::newRow("user") << AppMode::user << true;
        QTest::newRow("business") << AppMode::business << true;
        QTest::newRow("kiosk") << AppMode::kiosk << true;
        QTest::newRow("waiter") << AppMode::waiter << true;
        QTest::newRow("chef") << AppMode::chef << false;
        QTest::newRow("manager") << AppMode::manager << false;
    }

    void signOutKeepsCredentials()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, kept);
        QCoro::waitFor(Member::setToken(u"token-1"_s));
        QCoro::waitFor(Member::set(someMember()));
        store(u"topic"_s, u"t"_s);
        // Set after the member is stored, so that the mode can affect the signing out and nothing
        // before it.
        Utils::setAppMode(mode);
        // Created after set(), whose own signal would otherwise be counted. The one signal
        // expected below is the log-out's.
        QSignalSpy changed(provider.get(), &DataProvider::changed);

        QCoro::waitFor(Member::logout());

        QVERIFY(Utils::tokenIsEmpty());
        QVERIFY(!Member::isLoggedIn());
        QCOMPARE(stored(u"token"_s), std::optional<QString>(QString()));
        QCOMPARE(stored(u"currentMember"_s), std::nullopt);
        QCOMPARE(stored(u"topic"_s), std::nullopt);
        QCOMPARE(stored(u"phone"_s), kept ? std::optional<QString>(u"99112233"_s) : std::nullopt);
        QCOMPARE(stored(u"password"_s), kept ? std::optional<QString>(u"Secret123"_s) : std::nullopt);
        // An entry that is gone reads as an empty string here, not as a missing value.
        QCOMPARE(QCoro::waitFor(Member::getSavedPassword()), kept ? u"Secret123"_s : QString());
        QCOMPARE(provider->member(), Member());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(QCoro::waitFor(Member::get()), std::nullopt);
    }

    // Log-out also empties DataProvider: the next person sees none of the businesses.
    void signOutEmptiesTheProvider()
    {
        QCoro::waitFor(Member::set(someMember()));
        // Empty objects are enough, since what counts is whether the lists end up empty.
        provider->setMasters({std::make_shared<Master>()});
        provider->setNotifications({CustomNotification()});
        QCoro::waitFor(Member::logout());
        QVERIFY(provider->masters().isEmpty());
        QVERIFY(provider->notifications().isEmpty());
    }

    // A signed-out device serves customers, from the first page.
    void signOutServesCustomers()
    {
        QTemporaryDir folder;
        // Preferences are one shared object. They are moved to a temporary file for this test, and
        // open() without a path at the end leaves that file again.
        Preferences::instance().open(folder.filePath(u"shared_preferences.json"_s));
        DeviceHub hub;
        DeviceHub::setCurrent(&hub);
        // Manager mode and page 2 both differ from what signing out must leave, so neither check
        // can pass by accident.
        Utils::setAppMode(AppMode::manager);
        setSelectedPageIndex(2);
        QCoro::waitFor(Member::logout());
        // The hub is a local object and must not stay current after the function ends. This comes
        // before the checks, since a failing one returns at once.
        DeviceHub::setCurrent(nullptr);
        QCOMPARE(Utils::appMode(), AppMode::kiosk);
        // The mode is also written to the preferences, as its index, so a restart opens in kiosk
        // mode too.
        QCOMPARE(Preferences::instance().getInt(u"appMode"_s), enumIndex(AppMode::kiosk));
        QCOMPARE(selectedPageIndex(), 0);
        Preferences::instance().open();
    }

    void newPictureIsStored()
    {
        QCoro::waitFor(Member::set(someMember()));
        QSignalSpy changed(provider.get(), &DataProvider::changed);
        QCoro::waitFor(provider->setMemberImageUrl(u"https://img.example.mn/b.png"_s));
        QCOMPARE(changed.size(), 2);  // the stored member's, then the picture's
        // Has to come before get(), which fills the provider from the store and would hide a
        // picture that had reached the store alone.
        QCOMPARE(provider->member().imageUrl, u"https://img.example.mn/b.png"_s);
        const std::optional<Member> member = QCoro::waitFor(Member::get());
        QVERIFY(member);
        QCOMPARE(member->imageUrl, u"https://img.example.mn/b.png"_s);
    }

    // getMember() gives the provider's member whether or not there is a token, while getId() gives
    // an id just when there is one. Without a current provider both fall back to empty values,
    // even with a token set.
    void idOnlyWhileSignedIn()
    {
        provider->setMember(someMember());
        QCOMPARE(Member::getMember().id, u"m-1"_s);
        QCOMPARE(Member::getId(), QString());
        Utils::setToken(u"token-1"_s);
        QCOMPARE(Member::getId(), u"m-1"_s);
        DataProvider::setCurrent(nullptr);
        QCOMPARE(Member::getMember(), Member());
        QCOMPARE(Member::getId(), QString());
    }

    void setTokenChangesTheTokenAtOnce()
    {
        // The task is kept and not waited for. Its body runs at once up to the first point where
        // it has to wait, and the token must be in Utils by then, so a request made right away
        // already uses it.
        QCoro::Task<void> task = Member::setToken(u"token-2"_s);
        QCOMPARE(Utils::token(), u"token-2"_s);
        // Now the write is finished; a task can be moved but not copied.
        QCoro::waitFor(std::move(task));
        QCOMPARE(stored(u"token"_s), std::optional<QString>(u"token-2"_s));
    }

    void getTokenWithNothingStored()
    {
        // An old token in memory must not survive when the store has none: getToken() overwrites
        // it with the empty one.
        Utils::setToken(u"stale"_s);
        QCOMPARE(QCoro::waitFor(Member::getToken()), QString());
        QVERIFY(Utils::tokenIsEmpty());
    }

    void lostKeyReadsAsSignedOut()
    {
        QCoro::waitFor(Member::setToken(u"token-1"_s));
        QCoro::waitFor(Member::set(someMember()));
        // Takes the key away behind the store's back; the file with the encrypted values stays.
        QCoro::waitFor(keyStore().remove(keyName));
        QSignalSpy reset(SecureStorage::instance(), &SecureStorage::cacheReset);
        // Must be set up before the call that logs the warning. It is also a check, since QTest
        // fails the test if the message does not come.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^SecureStorage: platform keystore no longer has"_s));

        // The store finds out when a value needs the key: the sign-in of the next start does.
        QCoro::waitFor(Member::setToken(u"token-2"_s));
        QCOMPARE(reset.size(), 1);
        QVERIFY(SecureStorage::cacheWasReset());
        QCOMPARE(QCoro::waitFor(Member::getToken()), u"token-2"_s);
        QVERIFY(!SecureStorage::cacheWasReset());
        // What was encrypted with the lost key is gone for good, so the member and phone read as
        // absent, while the token written afterwards is there.
        QCOMPARE(QCoro::waitFor(Member::get()), std::nullopt);
        QCOMPARE(QCoro::waitFor(Member::getSavedPhone()), QString());
    }

    void failedWriteIsReportedNotThrown()
    {
        // A file where the store's folder should be: nothing can be written.
        const QString blocked = QDir(dir->path()).filePath(u"blocked"_s);
        QFile in(blocked);
        QVERIFY(in.open(QIODevice::WriteOnly));
        in.close();
        // "blocked" is a plain file, so no path below it can be created, whatever the rights of
        // the user running the test.
        SecureStorage::setLocation(blocked + u"/.secure_cache"_s, keyService);
        QSignalSpy changed(provider.get(), &DataProvider::changed);
        QSignalSpy failed(Member::storeEvents(), &MemberStoreEvents::failed);

        QCoro::waitFor(Member::set(someMember()));
        // The provider is changed after a successful write, so a failed one leaves it as it was
        // and raises no signal.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(provider->member(), Member());
        QCOMPARE(failed.size(), 1);
        // takeFirst() also empties the spy, so the count after setToken() is again 1 and not 2.
        QVERIFY(failed.takeFirst().at(0).toString().startsWith(u"Failed to write file after 3 attempts: "_s));

        QCoro::waitFor(Member::setToken(u"token-3"_s));
        QCOMPARE(Utils::token(), u"token-3"_s);  // the session goes on; only a restart loses it
        QCOMPARE(failed.size(), 1);
        QVERIFY(failed.takeFirst().at(0).toString().startsWith(u"Failed to write file after 3 attempts: "_s));
    }
};

KELM_TEST(TestMemberStore)
#include "tst_memberStore.moc"
