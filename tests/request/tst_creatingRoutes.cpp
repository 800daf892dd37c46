// A create whose answer was lost is settled for itself only. Right after the loss the records
// are read: found, the create answers with the record; not found or unread, it may have been
// saved and its route is marked. The same create sent again is looked for first (found, nothing
// is sent; not found, it goes; the look-up failing, nothing is sent), while any other create of
// its kind settles the lost one where a read can and goes. A read refused stops no other change.
// A change of a route nobody said how to look for is never sent again. Every change the program
// sends is in the table, as a create with its look-up or as a change that makes nothing twice.

#include "requestTestSupport.h"

#include "core/creatingRoutes.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/member.h"
#include "support/testPaths.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;

namespace {

const QString lostText = u"Хадгалагдсан байж магадгүй"_s;
const QString things = u"demo/thing"_s;
const QString thingList = u"demo/things"_s;

// A route of this test: a thing is known by its name in the list of its shelf; a route that
// `readsBefore` tells its things from earlier ones of the same name by their count.
void installThings()
{
    const auto lookUp = [](const SentCreate &sent) {
        const QString shelf = sent.queryValue(u"shelf"_s);
        CreatedLookUp look = creatingRoutes::inList(
            shelf, [shelf] { return Utils::request(utils::myUrl(thingList, u"shelf="_s + shelf)); }, sent);
        return look;
    };
    const auto counted = [](const SentCreate &sent) {
        const QString name = sent.bodyText(u"name"_s);
        const auto count = [name](const MyResult &records) {
            const QJsonArray list = records.data.toArray();
            return std::count_if(list.begin(), list.end(),
                                 [&name](const QJsonValue &thing) { return thing[u"name"_s].toString() == name; });
        };
        return CreatedLookUp{.scope = {},
                             .load = [] { return Utils::request(utils::myUrl(thingList)); },
                             .find = [count](const MyResult &now, const MyResult &before) -> std::optional<QJsonValue> {
                                 return count(now) > count(before) ? std::optional(now.data) : std::nullopt;
                             },
                             .readsBefore = true};
    };
    creatingRoutes::install({.creating = {{.route = things, .lookUp = lookUp},
                                          {.route = u"demo/counted"_s, .lookUp = counted},
                                          {.route = u"demo/recorded"_s, .lookUp = counted, .goesUnread = true}},
                             .repeatable = {}});
}

QCoro::Task<MyResult> createThing(QString route, QString name)
{
    return Utils::request(utils::myUrl(route, u"shelf=s1"_s), HttpRequestType::post,
                          OrderedJson::object({{u"name"_s, name}}));
}

// The changes the program's sources send: "<api> <VERB> <route>" for every request built with a
// POST, or as a GET that changes something (any requestChange…), through the main API, its
// stock routes or the inventory service.
QStringList changesInSources()
{
    static const QRegularExpression call(u"((?:Utils|InventoryApi)::request\\w*)\\((.*?)\\);"_s,
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression route(u"(myUrl|inventoryUrl|stockUrl)\\(\\s*u\"([^\"]+)\"_s"_s);
    QStringList changes;
    QDirIterator files(kelmtest::paths::source(u"app"_s), {u"*.cpp"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (path.contains(u"/app/core/"_s) || !file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (auto calls = call.globalMatch(text); calls.hasNext();) {
            const QRegularExpressionMatch found = calls.next();
            const QString statement = found.captured(0);
            const bool post = statement.contains(u"HttpRequestType::post"_s);
            const bool changingGet = found.captured(1).contains(u"::requestChange"_s)
                && !statement.contains(u"HttpRequestType::"_s);
            const QRegularExpressionMatch named = route.match(statement);
            if ((!post && !changingGet) || !named.hasMatch()) {
                continue;
            }
            const QString builder = named.captured(1);
            const QString api = builder == u"inventoryUrl"_s ? u"inventory"_s : u"main"_s;
            const QString prefix = builder == u"stockUrl"_s ? u"simpleInventory/"_s : QString();
            changes.append(api + (post ? u" POST "_s : u" GET "_s) + prefix + named.captured(2));
        }
    }
    changes.removeDuplicates();
    return changes;
}

QString rowName(RequestApi api, HttpRequestType verb, const QString &route)
{
    return (api == RequestApi::main ? u"main "_s : u"inventory "_s) + enumName(verb).toUpper() + u' ' + route;
}

}  // namespace

class TestCreatingRoutes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        requesttest::useOwnStore(storeFolder.path());
        Lang::install({{u"mn"_s, {{u"may_have_been_saved"_s, lostText}}}});
        installThings();
    }

    void init()
    {
        office = requesttest::startSignedIn();
        QVERIFY(office);
    }

    void cleanup() { office.reset(); }

    void cleanupTestCase() { requesttest::forgetStore(storeFolder.path()); }

    // Right after the loss the shelf is read: a thing that landed is the create's answer, as if
    // its answer had come; one not there yet, or a shelf that cannot be read, leaves the create
    // marked with "may have been saved".
    void lostCreateIsSettledAtOnce_data()
    {
        QTest::addColumn<FakeResponse>("read");  // what the read at once gets
        QTest::addColumn<bool>("found");
        const QJsonArray kept{QJsonObject{{u"id"_s, u"t-1"_s}, {u"name"_s, u"Ширээ"_s}}};
        QTest::newRow("it landed") << FakeResponse::envelope(kept) << true;
        QTest::newRow("not there yet") << FakeResponse::envelope(QJsonArray()) << false;
        QTest::newRow("the read fails") << FakeResponse::raw(500) << false;
    }

    void lostCreateIsSettledAtOnce()
    {
        QFETCH(FakeResponse, read);
        QFETCH(bool, found);
        office->on("GET", thingList, read);
        const QSignalSpy told(uncertainCreates(), &UncertainCreates::mayHaveLanded);

        const MyResult result = loseCreate(u"Ширээ"_s);

        QCOMPARE(result.status, found);
        QCOMPARE(result.mayHaveLanded, !found);
        if (found) {
            QCOMPARE(result.data[u"id"_s].toString(), u"t-1"_s);
        } else {
            QCOMPARE(result.message, std::optional<QString>(lostText));
            QCOMPARE(told.size(), 1);
            QCOMPARE(told.first(), (QVariantList{things, u"s1"_s}));
        }
        QCOMPARE(creatingRoutes::mayHaveLanded(things, u"s1"_s), !found);
        QVERIFY(office->settle());
        QCOMPARE(office->requests("GET", thingList).size(), 1);
        QCOMPARE(office->requests("POST", things).size(), 1);
    }

    // While it is marked the same create is looked for before it goes again: found, nothing is
    // sent and the record is the answer; not there, it goes; a look-up that fails sends nothing
    // and keeps the mark.
    void sameCreateIsLookedForFirst_data()
    {
        QTest::addColumn<FakeResponse>("lookUp");
        QTest::addColumn<bool>("sentAgain");
        QTest::addColumn<bool>("succeeds");
        const QJsonArray kept{QJsonObject{{u"id"_s, u"t-1"_s}, {u"name"_s, u"Ширээ"_s}}};
        QTest::newRow("it landed late") << FakeResponse::envelope(kept) << false << true;
        QTest::newRow("it did not") << FakeResponse::envelope(QJsonArray()) << true << true;
        QTest::newRow("the look-up fails") << FakeResponse::raw(500) << false << false;
        QTest::newRow("the look-up is refused") << FakeResponse::error(u"Эрхгүй"_s, 403) << false << false;
    }

    void sameCreateIsLookedForFirst()
    {
        QFETCH(FakeResponse, lookUp);
        QFETCH(bool, sentAgain);
        QFETCH(bool, succeeds);
        office->on("GET", thingList, FakeResponse::envelope(QJsonArray()));
        QVERIFY(loseCreate(u"Ширээ"_s).mayHaveLanded);
        office->on("GET", thingList, lookUp);
        office->on("POST", things, FakeResponse::envelope(QJsonObject{{u"id"_s, u"t-2"_s}}));

        const MyResult again = QCoro::waitFor(createThing(things, u"Ширээ"_s));

        QCOMPARE(again.status, succeeds);
        QVERIFY(office->settle());
        QCOMPARE(office->requests("GET", thingList).size(), 2);
        QCOMPARE(office->requests("POST", things).size(), sentAgain ? 2 : 1);
        QCOMPARE(creatingRoutes::mayHaveLanded(things, u"s1"_s), !succeeds);
        if (succeeds && !sentAgain) {
            QCOMPARE(again.data[u"id"_s].toString(), u"t-1"_s);
        }
    }

    // Another thing of the shelf is never taken for the lost one: it settles the lost one
    // first where a read can (found or not, its mark goes) and goes. A shelf that cannot be read
    // keeps the mark and stops nothing else.
    void anotherCreateSettlesTheLostOneAndGoes_data()
    {
        QTest::addColumn<FakeResponse>("settling");  // what the read before the other create gets
        QTest::addColumn<bool>("settled");
        const QJsonArray kept{QJsonObject{{u"id"_s, u"t-1"_s}, {u"name"_s, u"Ширээ"_s}}};
        QTest::newRow("the lost one landed") << FakeResponse::envelope(kept) << true;
        QTest::newRow("it did not") << FakeResponse::envelope(QJsonArray()) << true;
        QTest::newRow("the shelf cannot be read") << FakeResponse::raw(500) << false;
        QTest::newRow("the shelf is refused") << FakeResponse::error(u"Эрхгүй"_s, 403) << false;
    }

    void anotherCreateSettlesTheLostOneAndGoes()
    {
        QFETCH(FakeResponse, settling);
        QFETCH(bool, settled);
        office->on("GET", thingList, FakeResponse::raw(500));
        QVERIFY(loseCreate(u"Ширээ"_s).mayHaveLanded);
        office->on("GET", thingList, settling);
        office->on("POST", things, FakeResponse::envelope(QJsonObject{{u"id"_s, u"t-2"_s}}));

        const MyResult other = QCoro::waitFor(createThing(things, u"Сандал"_s));

        QVERIFY(other.status);
        QCOMPARE(other.data[u"id"_s].toString(), u"t-2"_s);
        QCOMPARE(creatingRoutes::mayHaveLanded(things, u"s1"_s), !settled);
        QVERIFY(office->settle());
        QCOMPARE(office->requests("POST", things).size(), 2);
        QCOMPARE(office->requests("POST", things).last().json()[u"name"_s].toString(), u"Сандал"_s);
    }

    void unmarkedCreateGoesStraight()
    {
        office->on("POST", things, FakeResponse::envelope(QJsonObject{{u"id"_s, u"t-1"_s}}));
        QVERIFY(QCoro::waitFor(createThing(things, u"Ширээ"_s)).status);
        QVERIFY(office->settle());
        QCOMPARE(office->requests().size(), 1);
    }

    // A record that cannot be told from earlier ones of the same content is counted against
    // the list read just before the create went out.
    void recordsReadBeforeTellTheNewOne()
    {
        QJsonArray list{QJsonObject{{u"name"_s, u"Ширээ"_s}}};
        office->on("GET", thingList, [&list](const kelmtest::RecordedRequest &) { return FakeResponse::envelope(list); });
        office->on("POST", u"demo/counted"_s, [&list](const kelmtest::RecordedRequest &) {
            list.append(QJsonObject{{u"name"_s, u"Ширээ"_s}});
            return FakeResponse::envelope(list.last());
        });
        {
            const kelmtest::ShortReceiveTimeout quick;
            office->hold("POST", u"demo/counted"_s);
            QVERIFY(QCoro::waitFor(createThing(u"demo/counted"_s, u"Ширээ"_s)).mayHaveLanded);
        }
        office->release();

        QVERIFY(QCoro::waitFor(createThing(u"demo/counted"_s, u"Ширээ"_s)).status);
        QCOMPARE(list.size(), 2);
        // Not lost, the next one goes: one more read before it.
        QVERIFY(QCoro::waitFor(createThing(u"demo/counted"_s, u"Ширээ"_s)).status);
        QCOMPARE(list.size(), 3);
        QCOMPARE(office->requests("POST", u"demo/counted"_s).size(), 2);
        // Before the first, at once after its loss, its look-up, before the last.
        QCOMPARE(office->requests("GET", thingList).size(), 4);
    }

    // A read before a create that is refused (403, 404) does not stop it: it goes as a create
    // that cannot be looked for, which once lost is not sent again. Any other failure of that
    // read stops it, but for a record that must not wait (a charged card's), which goes too.
    void readBeforeThatCannotBeMade_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<FakeResponse>("read");
        QTest::addColumn<bool>("goes");
        QTest::newRow("refused") << u"demo/counted"_s << FakeResponse::error(u"Эрхгүй"_s, 403) << true;
        QTest::newRow("not found") << u"demo/counted"_s << FakeResponse::raw(404) << true;
        QTest::newRow("failed") << u"demo/counted"_s << FakeResponse::raw(500) << false;
        QTest::newRow("failed, a record that must not wait") << u"demo/recorded"_s << FakeResponse::raw(500) << true;
    }

    void readBeforeThatCannotBeMade()
    {
        QFETCH(QString, route);
        QFETCH(FakeResponse, read);
        QFETCH(bool, goes);
        office->on("GET", thingList, read);
        office->on("POST", route, FakeResponse::noAnswer());
        {
            const kelmtest::ShortReceiveTimeout quick;
            const MyResult first = QCoro::waitFor(createThing(route, u"Ширээ"_s));
            QCOMPARE(first.mayHaveLanded, goes);
        }
        office->on("POST", route, FakeResponse::envelope());
        office->on("GET", thingList, FakeResponse::envelope(QJsonArray()));

        const MyResult again = QCoro::waitFor(createThing(route, u"Ширээ"_s));

        QCOMPARE(again.status, !goes);
        QVERIFY(office->settle());
        // Gone once, it is not sent again blind; stopped, it goes once it can.
        QCOMPARE(office->requests("POST", route).size(), 1);
        QCOMPARE(creatingRoutes::mayHaveLanded(route, {}), goes);
        if (goes) {
            QCOMPARE(again.message, std::optional<QString>(lostText));
        }
    }

    // The next person's creates are not held back by the lost ones of whoever signed out.
    void signOutForgetsTheLostCreates()
    {
        office->on("GET", thingList, FakeResponse::raw(500));
        QVERIFY(loseCreate(u"Ширээ"_s).mayHaveLanded);
        QVERIFY(creatingRoutes::mayHaveLanded(things, u"s1"_s));

        QCoro::waitFor(Member::logout());

        QVERIFY(!creatingRoutes::mayHaveLanded(things, u"s1"_s));
    }

    // Nobody said how to find what it made: once lost, it is not sent again.
    void unlistedChangeIsNotSentAgain()
    {
        office->on("POST", u"demo/unlisted"_s, FakeResponse::hangUp());
        const MyResult lost = QCoro::waitFor(createThing(u"demo/unlisted"_s, u"Ширээ"_s));
        QVERIFY(lost.mayHaveLanded);
        office->on("POST", u"demo/unlisted"_s, FakeResponse::envelope());

        const MyResult again = QCoro::waitFor(createThing(u"demo/unlisted"_s, u"Ширээ"_s));

        QVERIFY(!again.status);
        QVERIFY(again.mayHaveLanded);
        QCOMPARE(again.message, std::optional<QString>(lostText));
        QVERIFY(office->settle());
        QCOMPARE(office->requests("POST", u"demo/unlisted"_s).size(), 1);
    }

    // A new route that creates fails here until its row says how to find what it made, or
    // why it makes nothing twice.
    void everyChangeOfTheProgramIsInTheTable()
    {
        QStringList listed;
        for (const CreatingRoute &row : creatingRoutes::table()) {
            QVERIFY2(row.lookUp, qPrintable(rowName(row.api, row.verb, row.route) + u" has no look-up"_s));
            listed.append(rowName(row.api, row.verb, row.route));
        }
        for (const RepeatableRoute &row : creatingRoutes::repeatable()) {
            listed.append(rowName(row.api, row.verb, row.route));
        }
        const QStringList changes = changesInSources();
        QVERIFY(changes.size() > 50);
        QStringList missing;
        for (const QString &change : changes) {
            if (!listed.contains(change)) {
                missing.append(change);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(u"Not in the creating routes' table: "_s + missing.join(u", "_s)));
    }

private:
    // A thing of shelf s1 whose answer never comes; what the office made is what its shelf's
    // route lists.
    MyResult loseCreate(const QString &name)
    {
        office->on("POST", things, FakeResponse::noAnswer());
        const kelmtest::ShortReceiveTimeout quick;
        return QCoro::waitFor(createThing(things, name));
    }

    QTemporaryDir storeFolder;
    std::unique_ptr<FakeBackOffice> office;
};

KELM_TEST(TestCreatingRoutes)
#include "tst_creatingRoutes.moc"
