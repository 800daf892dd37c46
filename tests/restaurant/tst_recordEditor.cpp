// Saving one field of a shared record: the shared record changes only when the back office
// took the change, takes what the answer settles, and a closed screen's save still lands in
// the record without a word to the screen.

#include "kit/kitTestSupport.h"
#include "ownerWorld.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "widgets/restaurant/recordEditor.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kittest::watch;
using restauranttest::OwnerWorld;
using restauranttest::storedBranch;

// Two records are compared throughout: the one the screens share, from heldBranch(), and the one
// the office stores, from storedRecord(). The editor works on the first through a shared pointer
// and reaches the second with a PUT.
class TestRecordEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void savesOnlyWhatTheOfficeTook_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }

    void savesOnlyWhatTheOfficeTook()
    {
        QFETCH(bool, refused);
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        if (refused) {
            // Replaces the office's answer to this PUT, so the stored branch stays unchanged as
            // well.
            world.office.on("PUT", u"branch"_s, FakeResponse::error(u"Хадгалж чадсангүй"_s));
        }
        const std::shared_ptr<Branch> held = world.heldBranch(u"b-1"_s);
        QVERIFY(held);
        RecordEditor<Branch> editor(held, nullptr);
        // The signal belongs to a base that is no template, because moc cannot handle a class
        // template with Q_OBJECT.
        QSignalSpy changed(&editor, &RecordEditorSignals::changed);
        // A change is a function and not a finished copy, so that the same step can be made on the
        // body to send and later on the shared record.
        const RecordEditor<Branch>::Change rename = [](Branch &branch) { branch.name = u"Зайсан"_s; };
        const auto saved = watch(editor.save(u"name"_s, rename));
        QTRY_VERIFY_WITH_TIMEOUT(saved->done, kelmtest::peerTimeout);

        QCOMPARE(saved->value, !refused);
        const QList<kelmtest::RecordedRequest> puts = world.office.requests("PUT", u"branch"_s);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().query, QByteArray("field=name"));
        // The body has the new name even when the office refuses, while the shared record then
        // keeps the old one: the change is tried on a copy first.
        QCOMPARE(puts.first().json()[u"name"_s].toString(), u"Зайсан"_s);
        QCOMPARE(held->name, refused ? u"Төв"_s : u"Зайсан"_s);
        // A refusal must not announce a change, or listeners would redraw for nothing.
        QCOMPARE(changed.size(), refused ? 0 : 1);
        QCOMPARE(world.storedRecord(u"b-1"_s).name, refused ? u"Төв"_s : u"Зайсан"_s);
    }

    void takesWhatTheAnswerSettles()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        // The office rounds the closing hour to its quarter.
        QJsonObject answer = storedBranch(u"b-1"_s, u"Төв"_s);
        answer.insert(u"openHour"_s, u"08:00:00"_s);
        answer.insert(u"closedHour"_s, u"22:30:00"_s);
        world.office.on("PUT", u"branch"_s, FakeResponse::envelope(answer));
        const std::shared_ptr<Branch> held = world.heldBranch(u"b-1"_s);
        RecordEditor<Branch> editor(held, nullptr);
        const RecordEditor<Branch>::Change hours = [](Branch &branch) {
            branch.openHour = std::chrono::hours(8);
            branch.closedHour = std::chrono::hours(22) + std::chrono::minutes(25);
        };
        // Runs with the office's answer once the change is taken. An answer that cannot be read
        // leaves the record with the value that was sent.
        const RecordEditor<Branch>::Adopt settled = [](Branch &branch, const MyResult &result) {
            const Parsed<Branch> read = dataToBranch(result);
            if (read) {
                branch.closedHour = read->closedHour;
            }
        };
        const auto saved = watch(editor.save(u"times"_s, hours, settled));
        QTRY_VERIFY_WITH_TIMEOUT(saved->done, kelmtest::peerTimeout);
        QVERIFY(saved->value);
        // The body says 22:25 and the answer 22:30. The record ends at 22:30, so the answer is
        // adopted after the change itself has been applied; the other way round would leave 22:25.
        QCOMPARE(world.office.requests("PUT", u"branch"_s).first().json()[u"closedHour"_s].toString(),
                 u"22:25:00"_s);
        QCOMPARE(held->closedHour, std::chrono::hours(22) + std::chrono::minutes(30));
    }

    void aClosedScreensSaveStillLands()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        const std::shared_ptr<Branch> held = world.heldBranch(u"b-1"_s);
        // On the heap, so that it can be deleted in the middle of its save, as happens when its
        // screen closes.
        auto *editor = new RecordEditor<Branch>(held, nullptr);
        world.office.hold("PUT", u"branch"_s);
        const RecordEditor<Branch>::Change rename = [](Branch &branch) { branch.name = u"Зайсан"_s; };
        const auto saved = watch(editor->save(u"name"_s, rename));
        // The request must have reached the office before the editor goes; otherwise the test
        // might delete it before anything was sent.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        delete editor;
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(saved->done, kelmtest::peerTimeout);
        // The save still finishes and answers true without its editor. The shared record outlives
        // it through the test's own pointer.
        QVERIFY(saved->value);
        QCOMPARE(held->name, u"Зайсан"_s);
    }

    // What another screen wrote into the shared record while the save was on its way stays:
    // the record takes the saved change, not the whole copy that was sent.
    void aChangeMadeMeanwhileStays()
    {
        OwnerWorld world(QJsonArray{storedBranch(u"b-1"_s, u"Төв"_s)});
        QVERIFY(world.ready());
        const std::shared_ptr<Branch> held = world.heldBranch(u"b-1"_s);
        RecordEditor<Branch> editor(held, nullptr);
        world.office.hold("PUT", u"branch"_s);
        const RecordEditor<Branch>::Change rename = [](Branch &branch) { branch.name = u"Зайсан"_s; };
        const auto saved = watch(editor.save(u"name"_s, rename));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // The body has already been sent with the old flag. If the record took that whole copy
        // back, this flip would be undone; the last comparison would then fail.
        held->isPickup = !held->isPickup;
        const bool pickup = held->isPickup;
        QVERIFY(world.office.release());
        QTRY_VERIFY_WITH_TIMEOUT(saved->done, kelmtest::peerTimeout);
        QVERIFY(saved->value);
        QCOMPARE(held->name, u"Зайсан"_s);
        QCOMPARE(held->isPickup, pickup);
    }

    // No world is built here: keep() sends nothing and needs no office, as for a branch that is
    // still being made. Nothing is awaited either, so the record and the signal must be up to date
    // when the call returns.
    void keepWritesAtOnce()
    {
        auto branch = std::make_shared<Branch>(Branch::newBranch());
        RecordEditor<Branch> editor(branch, nullptr);
        QSignalSpy changed(&editor, &RecordEditorSignals::changed);
        editor.keep(u"name"_s, [](Branch &b) { b.name = u"Шинэ"_s; });
        QCOMPARE(branch->name, u"Шинэ"_s);
        QCOMPARE(changed.size(), 1);
        // The signal's first argument is the name of the field that changed.
        QCOMPARE(changed.first().first().toString(), u"name"_s);
    }
};

KELM_TEST(TestRecordEditor)
#include "tst_recordEditor.moc"
