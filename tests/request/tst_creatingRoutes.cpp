// A create whose answer was lost is looked for before it goes again: found, nothing is sent and
// the record is the answer; not found, it goes once more; a look-up that fails sends nothing.
// A change of a route nobody said how to look for is never sent again. Every change the program
// sends is in the table, as a create with its look-up or as a change that makes nothing twice.

#include "requestTestSupport.h"

#include "core/creatingRoutes.h"
#include "core/utils.h"
#include "localize/lang.h"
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
                                          {.route = u"demo/counted"_s, .lookUp = counted}},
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

    // Held past the time-out, then applied: the next create of the same thing reads the shelf
    // (found: nothing sent, the record is the answer; not there: sent again), another shelf's
    // create reads nothing first, and a look-up that fails sends nothing and keeps the mark.
    void lostCreateIsLookedForFirst_data()
    {
        QTest::addColumn<QJsonArray>("shelf");  // what the look-up reads
        QTest::addColumn<FakeResponse>("lookUp");
        QTest::addColumn<bool>("sentAgain");
        QTest::addColumn<bool>("succeeds");
        const QJsonArray kept{QJsonObject{{u"id"_s, u"t-1"_s}, {u"name"_s, u"Ширээ"_s}}};
        QTest::newRow("it landed") << kept << FakeResponse::envelope(kept) << false << true;
        QTest::newRow("it did not") << QJsonArray() << FakeResponse::envelope(QJsonArray()) << true << true;
        QTest::newRow("the look-up fails") << QJsonArray() << FakeResponse::raw(500) << false << false;
    }

    void lostCreateIsLookedForFirst()
    {
        QFETCH(FakeResponse, lookUp);
        QFETCH(bool, sentAgain);
        QFETCH(bool, succeeds);
        office->on("POST", things, FakeResponse::noAnswer());
        office->on("GET", thingList, lookUp);
        const QSignalSpy told(uncertainCreates(), &UncertainCreates::mayHaveLanded);
        {
            const kelmtest::ShortReceiveTimeout quick;
            const MyResult lost = QCoro::waitFor(createThing(things, u"Ширээ"_s));
            QVERIFY(lost.mayHaveLanded);
            QCOMPARE(lost.message, std::optional<QString>(lostText));
        }
        QCOMPARE(told.size(), 1);
        QCOMPARE(told.first(), (QVariantList{things, u"s1"_s}));
        QVERIFY(creatingRoutes::mayHaveLanded(things, u"s1"_s));
        office->on("POST", things, FakeResponse::envelope(QJsonObject{{u"id"_s, u"t-2"_s}}));

        const MyResult again = QCoro::waitFor(createThing(things, u"Ширээ"_s));

        QCOMPARE(again.status, succeeds);
        QVERIFY(office->settle());
        QCOMPARE(office->requests("GET", thingList).size(), 1);
        QCOMPARE(office->requests("POST", things).size(), sentAgain ? 2 : 1);
        QCOMPARE(creatingRoutes::mayHaveLanded(things, u"s1"_s), !succeeds);
        if (succeeds && !sentAgain) {
            QCOMPARE(again.data[u"id"_s].toString(), u"t-1"_s);
        }
    }

    // A lost create stays marked while another record of its kind is made: when it is sent
    // again itself, it is still looked for.
    void anotherRecordLeavesTheMark()
    {
        office->on("POST", things, FakeResponse::noAnswer());
        {
            const kelmtest::ShortReceiveTimeout quick;
            QVERIFY(QCoro::waitFor(createThing(things, u"Ширээ"_s)).mayHaveLanded);
        }
        office->on("POST", things, FakeResponse::envelope(QJsonObject{{u"id"_s, u"t-2"_s}}));
        office->on("GET", thingList, FakeResponse::envelope(QJsonArray()));
        QVERIFY(QCoro::waitFor(createThing(things, u"Сандал"_s)).status);
        QVERIFY(creatingRoutes::mayHaveLanded(things, u"s1"_s));
        office->on("GET", thingList,
                   FakeResponse::envelope(QJsonArray{QJsonObject{{u"id"_s, u"t-1"_s}, {u"name"_s, u"Ширээ"_s}}}));

        const MyResult again = QCoro::waitFor(createThing(things, u"Ширээ"_s));

        QVERIFY(again.status);
        QCOMPARE(again.data[u"id"_s].toString(), u"t-1"_s);
        QVERIFY(office->settle());
        QCOMPARE(office->requests("POST", things).size(), 2);
        QVERIFY(!creatingRoutes::mayHaveLanded(things, u"s1"_s));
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
        QCOMPARE(office->requests("GET", thingList).size(), 3);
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
    QTemporaryDir storeFolder;
    std::unique_ptr<FakeBackOffice> office;
};

KELM_TEST(TestCreatingRoutes)
#include "tst_creatingRoutes.moc"
