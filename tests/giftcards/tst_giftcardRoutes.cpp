// The gift-card records against the owner store of the fake back office: a created group
// with the cards the office makes for it, status changes that go through whole or not at all,
// deleting a group with its cards, and changes refused to a caller who is not the owner.

#include "giftcardWorld.h"

#include "models/giftcard.h"
#include "support/testRegistry.h"

#include <QCoroTask>

#include <QSet>

using namespace Qt::StringLiterals;
using loyaltytest::LoyaltyWorld;

namespace {

// Builds a group as it looks before it is stored: it sets no id of its own, and its one branch
// link leaves the group id and the branch name empty. Only `qty` varies between callers.
GiftCardGroup newGroup(int qty)
{
    GiftCardGroup group;
    group.masterId = u"m-1"_s;
    group.date = QDateTime(QDate(2025, 1, 1), QTime(9, 30));
    group.endDate = QDateTime(QDate(2025, 3, 31), QTime(0, 0));
    group.amount = 50000;
    group.qty = qty;
    group.note = u"Бэлэг"_s;
    group.branches = {{QString(), u"b-1"_s, QString()}};
    return group;
}

// Waits for the request to finish before returning. A refused request and an answer that can't be
// parsed both come back as an empty list, so callers compare the size before they index into it.
QList<Giftcard> cardsOf(const QString &groupId)
{
    const MyResult answer = QCoro::waitFor(Giftcard::request(groupId));
    return answer.status ? dataToGiftCards(answer).valueOr({}) : QList<Giftcard>();
}

}  // namespace

class TestGiftcardRoutes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every card's dates are checked, also when the cards before them carried good ones.
    void cardDatesAreChecked_data()
    {
        // `third` is the date of the last of three cards; an empty `failure` means the whole list
        // must parse.
        QTest::addColumn<QString>("third");
        QTest::addColumn<QString>("failure");
        QTest::newRow("the same dates") << u"2025-01-01T00:00:00.000"_s << QString();
        QTest::newRow("another date") << u"2025-02-01 10:00:00"_s << QString();
        // The index in the message counts from zero, so the third card is `data[2]`.
        QTest::newRow("no date") << u"soon"_s << u"\"data[2].date\": expected an ISO-8601 date-time, found \"soon\""_s;
        // The text has the right shape but names a day that February lacks, so a check of the
        // format alone would let it through.
        QTest::newRow("no day") << u"2025-02-31T00:00:00"_s
                                << u"\"data[2].date\": expected an ISO-8601 date-time, found \"2025-02-31T00:00:00\""_s;
    }
    void cardDatesAreChecked()
    {
        QFETCH(QString, third);
        QFETCH(QString, failure);
        QJsonArray cards;
        // The id takes the list's size before the append, giving c-0, c-1 and c-2. The first two
        // dates are equal and valid, so only the third can make the parse fail.
        for (const QString &date : {u"2025-01-01T00:00:00.000"_s, u"2025-01-01T00:00:00.000"_s, third}) {
            cards.append(QJsonObject{{u"id"_s, u"c-%1"_s.arg(cards.size())}, {u"masterId"_s, u"m-1"_s},
                                     {u"date"_s, date}, {u"endDate"_s, u"2025-12-31T00:00:00.000"_s},
                                     {u"promoCode"_s, u"AB12CD"_s}, {u"amount"_s, 100}, {u"status"_s, 0}});
        }
        MyResult answer;
        answer.status = true;
        answer.data = cards;
        const Parsed<QList<Giftcard>> read = dataToGiftCards(answer);
        if (failure.isEmpty()) {
            // `error()` is read only when there is no value, so the message argument can be
            // evaluated on success too.
            QVERIFY2(read, qPrintable(read ? QString() : read.error().message()));
            QCOMPARE(read->size(), 3);
        } else {
            QVERIFY(!read);
            QCOMPARE(read.error().message(), failure);
        }
    }

    // The group goes out in the body's key order; the office makes its cards, all active, each
    // with its own code, and lists the group with its branch's name.
    void createdGroupHasItsCards()
    {
        LoyaltyWorld world;
        const MyResult created = QCoro::waitFor(GiftCardGroup::requestCreate(newGroup(3)));
        QVERIFY2(created.status, qPrintable(created.messageWS()));
        QCOMPARE(world.office.requests("POST", u"giftcard/group"_s).first().body,
                 QByteArray(R"({"masterId":"m-1","date":"2025-01-01 09:30:00.000","endDate":"2025-03-31 00:00:00.000",)"
                            R"("qty":3,"amount":50000.0,"note":"Бэлэг","branches":[{"groupId":"","branchId":"b-1"}]})"));

        const MyResult listed = QCoro::waitFor(GiftCardGroup::request(u"m-1"_s));
        QCOMPARE(world.office.requests("GET", u"giftcard/group"_s).first().query, "masterId=m-1");
        const QList<GiftCardGroup> groups = dataToGiftcardGroup(listed).valueOr({});
        // A failed comparison leaves the test here, so the `first()` calls below never run on an
        // empty list.
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups.first().qty, 3);
        QCOMPARE(groups.first().date, QDateTime(QDate(2025, 1, 1), QTime(9, 30)));
        QCOMPARE(groups.first().branches.size(), 1);
        QCOMPARE(groups.first().branches.first().branchName, u"Төв салбар"_s);
        // The link went out with an empty `groupId`; the listed one must carry the id the group
        // was given.
        QCOMPARE(groups.first().branches.first().groupId, groups.first().id);

        const QList<Giftcard> cards = cardsOf(groups.first().id);
        QCOMPARE(world.office.requests("GET", u"giftcard/group/item"_s).first().query, "id=" + groups.first().id.toUtf8());
        QCOMPARE(cards.size(), 3);
        QSet<QString> codes;
        for (const Giftcard &card : cards) {
            QCOMPARE(card.status, 0);
            // The amount is the value of each card and isn't split: three cards from a 50000 group
            // hold 50000 each.
            QCOMPARE(card.amount, 50000.0);
            QCOMPARE(card.promoCode.size(), 6);
            codes.insert(card.promoCode);
        }
        // The set drops duplicates, so three entries prove that no two cards share a code.
        QCOMPARE(codes.size(), 3);
    }

    // A status change names every card once, as a list; one unknown card refuses them all.
    void statusChangeIsWholeOrNothing()
    {
        LoyaltyWorld world;
        // The two cards start with different statuses, 0 and 1, so the later change to 4 has to
        // reach both.
        world.owners.setGiftcardGroups(
            u"m-1"_s, {giftcardtest::groupJson(u"g-1"_s, 12500, 2, QString(),
                                               giftcardtest::cardsJson({{u"AAA111"_s, 0}, {u"BBB222"_s, 1}}))});
        QList<Giftcard> cards = cardsOf(u"g-1"_s);
        QCOMPARE(cards.size(), 2);
        Giftcard unknown;
        unknown.id = u"c-none"_s;
        // The known card goes first, so a store that applied changes one by one would already have
        // moved it to 2 before meeting the unknown id. Its status must still read 0 afterwards.
        const MyResult refused = QCoro::waitFor(Giftcard::requestUpdate({cards.at(0), unknown}, 2));
        QVERIFY(!refused.status);
        QCOMPARE(cardsOf(u"g-1"_s).at(0).status, 0);

        const MyResult changed = QCoro::waitFor(Giftcard::requestUpdate(cards, 4));
        QVERIFY2(changed.status, qPrintable(changed.messageWS()));
        // `last()` picks this change, not the refused one sent before it.
        QCOMPARE(world.office.requests("PUT", u"giftcards"_s).last().body,
                 QByteArray(R"([{"id":"c-AAA111","status":4},{"id":"c-BBB222","status":4}])"));
        // The cards are fetched again so that the statuses compared are the store's, not those
        // read before the change.
        cards = cardsOf(u"g-1"_s);
        QCOMPARE(cards.at(0).status, 4);
        QCOMPARE(cards.at(1).status, 4);
    }

    void deleteTakesTheCards()
    {
        LoyaltyWorld world;
        world.owners.setGiftcardGroups(
            u"m-1"_s, {giftcardtest::groupJson(u"g-1"_s, 12500, 1, QString(), giftcardtest::cardsJson({{u"AAA111"_s, 0}}))});
        const MyResult deleted = QCoro::waitFor(GiftCardGroup::requestDelete(u"g-1"_s));
        QVERIFY(deleted.status);
        QCOMPARE(world.office.requests("DELETE", u"giftcard/group"_s).first().query, "id=g-1");
        QVERIFY(world.owners.giftcardGroups(u"m-1"_s).isEmpty());
        // Calls the request directly because `cardsOf` would turn the refusal into an empty list,
        // which looks the same as a group without cards.
        QVERIFY(!QCoro::waitFor(Giftcard::request(u"g-1"_s)).status);
    }

    // Someone who does not own the business is told so, and the store stays as it was.
    void nonOwnerChangesNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("create") << u"create"_s;
        QTest::newRow("delete") << u"delete"_s;
        QTest::newRow("status") << u"status"_s;
    }
    void nonOwnerChangesNothing()
    {
        QFETCH(QString, change);
        LoyaltyWorld world;
        world.owners.setGiftcardGroups(
            u"m-1"_s, {giftcardtest::groupJson(u"g-1"_s, 12500, 1, QString(), giftcardtest::cardsJson({{u"AAA111"_s, 0}}))});
        // The group is put in the store before the caller loses ownership. Reading still works for
        // such a caller, which is why `cardsOf` can fetch the card here and after the refused
        // change.
        world.owners.setCaller([](const kelmtest::RecordedRequest &) { return std::optional(false); });
        const QList<Giftcard> cards = cardsOf(u"g-1"_s);
        MyResult result;
        if (change == u"create") {
            result = QCoro::waitFor(GiftCardGroup::requestCreate(newGroup(2)));
        } else if (change == u"delete") {
            result = QCoro::waitFor(GiftCardGroup::requestDelete(u"g-1"_s));
        } else {
            result = QCoro::waitFor(Giftcard::requestUpdate(cards, 4));
        }
        QVERIFY(!result.status);
        QCOMPARE(result.messageWS(), u"Зөвхөн байгууллагын эзэмшигч өөрчилнө"_s);
        // Together these checks cover all three changes: a create that went through would leave
        // two groups, a delete none, and a status change a card at 4.
        QCOMPARE(world.owners.giftcardGroups(u"m-1"_s).size(), 1);
        QCOMPARE(cardsOf(u"g-1"_s).size(), 1);
        QCOMPARE(cardsOf(u"g-1"_s).first().status, 0);
    }
};

KELM_TEST(TestGiftcardRoutes)
#include "tst_giftcardRoutes.moc"
