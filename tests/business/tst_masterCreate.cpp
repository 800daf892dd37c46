// Creating a business against the fake back office: the business first, then its logo, then
// one social account after another, and what each failure stops or forgets.

#include "businessData.h"
#include "models/masterCreate.h"
#include "support/testRegistry.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace businessTest;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace {

// The length is given by hand: 8 bytes up to the last newline and 4 for "logo" make 12. It must be
// changed together with the text. The escape \x89 ends at P, which is not a hex digit.
const QByteArray logoBytes("\x89PNG\r\n\x1a\nlogo", 12);

// The account's own id and its business id stay unset. The business has no id yet at this point;
// createMaster() fills it in when the account is sent.
MasterSns account(SnsType type, const QString &url)
{
    MasterSns sns;
    sns.type = type;
    sns.url = url;
    return sns;
}

// "POST master, POST master/logo?masterId=m-9, ..."
QString described(const QList<RecordedRequest> &requests)
{
    // Keeps the order of arrival, so comparing one string checks which requests were sent, how
    // many and in what sequence. A question mark is added only when there is a query, and bodies
    // are left out.
    QStringList parts;
    for (const RecordedRequest &request : requests) {
        parts.append(QString::fromLatin1(request.method) + u' ' + request.path
                     + (request.query.isEmpty() ? QString() : u'?' + QString::fromLatin1(request.query)));
    }
    return parts.join(u", "_s);
}

}  // namespace

class TestMasterCreate : public QObject {
    Q_OBJECT

    OfficeScope scope;
    FakeBackOffice &office = scope.office;
    // The folder and the logo in it are removed when the test object is destroyed, so the file
    // written once in initTestCase() is there for all the tests.
    QTemporaryDir folder;
    QString logoFile;

    // The create screen's record: a name, the restaurant kind, a logo and two accounts.
    std::shared_ptr<Master> typed(const QString &logo) const
    {
        auto master = std::make_shared<Master>();
        master->nameForCreate = u"Шинэ кафе"_s;
        master->bussinessType = BussinessType::restaurant();
        // An empty path stands for "no logo picked" and becomes nullopt. That differs from a path
        // whose file is gone, which counts as a failed logo.
        master->logoFile = logo.isEmpty() ? std::nullopt : std::optional(logo);
        // The order matters: the accounts are sent as listed, and the tests read the Facebook one
        // first and the website one second.
        master->snsAccounts = {account(SnsType::facebook, u"https://fb.example/new"_s),
                               account(SnsType::website, u"https://new.example"_s)};
        return master;
    }

    // The answer gives the id m-9, which the logo and the accounts need. Its code and logo address
    // come from the shared fixture, so they can be told from what was typed.
    void answerTheCreate()
    {
        office.on("POST", u"master"_s,
                  FakeResponse::envelope(with(masterJson(u"m-9"_s), u"name"_s, u"Шинэ кафе"_s)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(scope.start());
        QVERIFY(folder.isValid());
        // The path is kept for the tests, which pass it to typed() as the picked file.
        logoFile = folder.filePath(u"logo.png"_s);
        QFile file(logoFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is closed and flushed when the local QFile goes out of scope, before a test
        // reads it back.
        file.write(logoBytes);
    }

    void init()
    {
        // The reset comes first; done after the line below, it would put the prepared answer at
        // risk.
        office.reset();
        // The businesses are read just before the create, to tell the new one by if its answer
        // is lost.
        office.on("GET", u"masters"_s, FakeResponse::envelope(QJsonArray()));
    }

    void createsInOrder()
    {
        answerTheCreate();
        office.on("POST", u"master/logo"_s,
                  FakeResponse::envelope(QJsonObject{{"name", "logo"}, {"url", "https://img.example/new.png"}}));
        office.on("POST", u"master/sns"_s, FakeResponse::envelope());
        const std::shared_ptr<Master> master = typed(logoFile);

        const MasterCreation outcome = QCoro::waitFor(createMaster(master, std::chrono::milliseconds(0)));
        QVERIFY2(outcome.result.status, qPrintable(outcome.result.messageWS()));
        QVERIFY(!outcome.logoFailed);
        QVERIFY(outcome.failedAccounts.isEmpty());

        const QList<RecordedRequest> sent = office.requests();
        // The positions used below follow from this: 0 reads the businesses, 1 creates, 2 sends
        // the logo, 3 and 4 send the accounts. The logo's query already holds m-9, so it cannot be
        // sent before the create is answered.
        QCOMPARE(described(sent), u"GET masters, POST master, POST master/logo?masterId=m-9, POST master/sns, "
                                  "POST master/sns"_s);
        QCOMPARE(sent.at(1).json().toObject().value(u"name"_s), QJsonValue(u"Шинэ кафе"_s));
        // The body holds nothing but the picture in base64; the business is named in the query.
        QCOMPARE(sent.at(2).json(),
                 QJsonValue(QJsonObject{{"imageBase64", QString::fromLatin1(logoBytes.toBase64())}}));
        // An account goes out with an empty id and with the business id from the create answer.
        // Facebook is sent as 1 and the website below as 5.
        QCOMPARE(sent.at(3).json(), QJsonValue(QJsonObject{{"id", ""},
                                                           {"masterId", "m-9"},
                                                           {"type", 1},
                                                           {"url", "https://fb.example/new"}}));
        QCOMPARE(sent.at(4).json().toObject().value(u"masterId"_s), QJsonValue(u"m-9"_s));
        QCOMPARE(sent.at(4).json().toObject().value(u"type"_s), QJsonValue(5));

        // The local record is the created business now, with the uploaded logo.
        QCOMPARE(master->id, u"m-9"_s);
        QCOMPARE(master->name, u"Шинэ кафе"_s);
        QCOMPARE(master->code, u"M0001"_s);
        // The create answer brought its own logo address; the one returned by the upload replaces
        // it.
        QCOMPARE(master->logoUrl, u"https://img.example/new.png"_s);
        // What was typed for the create is gone once it succeeds, so the same record does not hold
        // accounts that were already sent.
        QVERIFY(!master->nameForCreate);
        QVERIFY(master->snsAccounts.isEmpty());
    }

    // Two kinds of failure end alike. The second answer is a success for the office, but its
    // status of 9 lies outside the known values, so the record cannot be read and the create
    // counts as failed.
    void failedCreateSendsNothingElse_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::newRow("refused") << FakeResponse::error(u"Нэр давхардсан"_s);
        QTest::newRow("unreadable") << FakeResponse::envelope(with(masterJson(), u"status"_s, 9));
    }

    void failedCreateSendsNothingElse()
    {
        QFETCH(FakeResponse, answer);
        office.on("POST", u"master"_s, answer);
        const std::shared_ptr<Master> master = typed(logoFile);

        const MyResult result = QCoro::waitFor(createMaster(master, std::chrono::milliseconds(0))).result;
        QVERIFY(!result.status);
        QVERIFY(!result.messageWS().isEmpty());
        QCOMPARE(described(office.requests()), u"GET masters, POST master"_s);
        // The typed record is untouched: still no id, the same logo file and both accounts, so the
        // user can try again without typing it anew.
        QCOMPARE(master->id, QString());
        QCOMPARE(master->logoFile, logoFile);
        QCOMPARE(master->snsAccounts.size(), 2);
    }

    // A logo that cannot be read or sent is forgotten; the accounts are still created.
    void failedLogoIsForgotten_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<FakeResponse>("logoAnswer");
        QTest::addColumn<QString>("requests");
        const QString created
            = u"GET masters, POST master, POST master/logo?masterId=m-9, POST master/sns, POST master/sns"_s;
        QTest::newRow("refused") << true << FakeResponse::error(u"Зураг хэт том"_s) << created;
        QTest::newRow("server error") << true << FakeResponse::raw(500) << created;
        // With no file to read, no logo request is sent, so the successful answer in this row is
        // never used. The accounts follow straight after the create.
        QTest::newRow("file gone") << false << FakeResponse::envelope()
                                   << u"GET masters, POST master, POST master/sns, POST master/sns"_s;
    }

    void failedLogoIsForgotten()
    {
        QFETCH(bool, fileExists);
        QFETCH(FakeResponse, logoAnswer);
        QFETCH(QString, requests);
        answerTheCreate();
        office.on("POST", u"master/logo"_s, logoAnswer);
        office.on("POST", u"master/sns"_s, FakeResponse::envelope());
        // Nothing writes gone.png, so the path lies in a real folder but leads to no file.
        const QString file = fileExists ? logoFile : folder.filePath(u"gone.png"_s);
        const std::shared_ptr<Master> master = typed(file);

        const MasterCreation outcome = QCoro::waitFor(createMaster(master, std::chrono::milliseconds(0)));
        QVERIFY2(outcome.result.status, qPrintable(outcome.result.messageWS()));
        // The logo has its own flag. The overall status above stays true because the business
        // itself was created.
        QVERIFY(outcome.logoFailed);
        QVERIFY(outcome.failedAccounts.isEmpty());
        QCOMPARE(described(office.requests()), requests);
        QCOMPARE(master->id, u"m-9"_s);
        QCOMPARE(master->logoUrl, u"https://img.example/logo.png"_s);  // the created business's
    }

    // Checked before the record is replaced by the created business.
    void failedLogoForgetsTheFile()
    {
        answerTheCreate();
        office.on("POST", u"master/logo"_s, FakeResponse::error(u"Зураг хэт том"_s));
        office.on("POST", u"master/sns"_s, FakeResponse::envelope());
        const std::shared_ptr<Master> master = typed(logoFile);
        // Starts with a text that is neither the path nor nullopt, so the test also fails if no
        // account request arrives.
        std::optional<QString> fileWhenAccountsWereSent = u"unset"_s;
        const QMetaObject::Connection watch = connect(&office, &FakeBackOffice::requestReceived, this,
                [&](const RecordedRequest &request) {
                    // The file is looked at when an account arrives, which is after the logo was
                    // refused. There are two accounts, and the later one overwrites what the first
                    // one noted.
                    if (request.path == u"master/sns"_s) {
                        fileWhenAccountsWereSent = master->logoFile;
                    }
                });
        QVERIFY(QCoro::waitFor(createMaster(master, std::chrono::milliseconds(0))).result.status);
        // The handler refers to local variables, while the office lives on for the next tests.
        // Left connected, it would write to variables that no longer exist.
        disconnect(watch);
        QCOMPARE(fileWhenAccountsWereSent, std::nullopt);
    }

    void accountFailureDoesNotStopTheOthers()
    {
        answerTheCreate();
        // The first account is refused and the second accepted, so stopping at the first failure
        // would leave one request too few.
        office.on("POST", u"master/sns"_s,
                  kelmtest::sequence({FakeResponse::error(u"Хаяг буруу"_s), FakeResponse::envelope()}));
        const std::shared_ptr<Master> master = typed(QString());

        const MasterCreation outcome = QCoro::waitFor(createMaster(master, std::chrono::milliseconds(0)));
        QVERIFY(outcome.result.status);
        QVERIFY(!outcome.logoFailed);  // none was picked
        // A refused account is handed back to the caller as it was typed, so it can be named or
        // sent again, while the overall status remains true.
        QCOMPARE(outcome.failedAccounts.size(), 1);
        QCOMPARE(outcome.failedAccounts.at(0).url, u"https://fb.example/new"_s);
        QCOMPARE(described(office.requests()), u"GET masters, POST master, POST master/sns, POST master/sns"_s);
        // Shows that the last request is the second account and not a repeat of the refused one.
        QCOMPARE(office.requests().at(3).json().toObject().value(u"url"_s),
                 QJsonValue(u"https://new.example"_s));
    }
};

// Comes after the class and before the moc output, which needs the complete class.
KELM_TEST(TestMasterCreate)
#include "tst_masterCreate.moc"
