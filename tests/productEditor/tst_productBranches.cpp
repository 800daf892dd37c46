// The product in branches against the fake catalogue: the active switch of the more sheet that
// returns when refused, deleting, the branch rows after add, remove and add again, the branch
// page a business without branches is offered, and the daily window's defaults and its clearing.

#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "productWorld.h"
#include "components/dialogs/myAlertDialog.h"
#include "localize/lang.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/products/modals/branchProductSettingsModal.h"
#include "widgets/products/modals/productBranchesModal.h"
#include "widgets/products/modals/productDetailMoreModal.h"

using kelmtest::FakeResponse;
using namespace Qt::StringLiterals;
using namespace productTest;

// Makes the optional usable as a QTest data column, as in windowDefaults_data; the macro has to
// stand at global scope.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Stores the answer before raising `done`, so a test that has waited for `done` can read the
// answer. The separate flag is needed because an empty optional could be either an answer or no
// answer yet.
QCoro::Task<void> awaitText(QCoro::Task<std::optional<QString>> task, std::shared_ptr<std::optional<QString>> answer,
                            std::shared_ptr<bool> done)
{
    *answer = co_await std::move(task);
    *done = true;
}

// The branch rows of the sheet on top: "name" or "name*" when matched.
QStringList branchRows(QWidget *sheet)
{
    // Counts every DefaultTile in the sheet as a branch row, so a tile of another kind added there
    // would shift these lists and the indexes of branchTile. With only the first branch matched
    // the result is "Төв*", "Зайсан".
    QStringList rows;
    for (DefaultTile *tile : sheet->findChildren<DefaultTile *>()) {
        rows.append(tile->titleText()->text() + (tile->objectName() == u"branchRowMatched"_s ? u"*"_s : QString()));
    }
    return rows;
}

// Uses the same search as branchRows, so index 1 here is the second name there. The tile is looked
// up anew for each tap because the rows may have been rebuilt since the last one; an index past
// the end gives null.
DefaultTile *branchTile(QWidget *sheet, int index)
{
    return sheet->findChildren<DefaultTile *>().value(index);
}

// Taps the yes button of the question on top (the last of its two).
void answerYes(const Navigator &navigator)
{
    // The question opens through the event loop after the tap that asks it, so it is waited for.
    // The count of two is checked because "the last button" means yes only in a question with
    // exactly two.
    QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(navigator), kelmtest::peerTimeout);
    const QList<DialogButton *> buttons = kelmtest::topQuestion(navigator)->findChildren<DialogButton *>();
    QCOMPARE(buttons.size(), 2);
    QVERIFY(kelmtest::tap(buttons.last()));
}

// The branch rows of product "p-1", once its sheet shows; null when it did not.
QWidget *openBranchRows(ProductWorld &world)
{
    world.tasks.push_back(productBranchesModal(u"p-1"_s, masterId));
    QWidget *sheet = nullptr;
    // qWaitFor is used because the QTRY macros return without a value on failure, which a function
    // returning a pointer cannot do. The name is checked as well, since until the sheet opens
    // another widget may be on top; in that case the caller gets null, not that widget.
    const bool shown = QTest::qWaitFor(
        [&] { return (sheet = world.s.navigator->top()) && sheet->objectName() == u"productBranchesModal"_s; },
        kelmtest::peerTimeout);
    return shown ? sheet : nullptr;
}

}  // namespace

// The tests that open a sheet each build their own ProductWorld, so request counts start at zero
// and changes to the catalogue stay within one test.
class TestProductBranches : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void windowDefaults_data()
    {
        QTest::addColumn<bool>("start");
        QTest::addColumn<int>("hour");
        QTest::addColumn<std::optional<int>>("startTime");
        QTest::addColumn<std::optional<int>>("endTime");
        // Times are seconds since midnight: 18:00 is 18 * 3600 = 64800, and the start that was not
        // picked becomes 0.
        QTest::newRow("an end alone starts the day") << false << 18 << std::optional(0) << std::optional(18 * 3600);
        // The end that was not picked becomes 23 * 3600 + 59 * 60 = 86340, the last whole minute
        // of the same day, not 86400.
        QTest::newRow("a start alone ends at 23:59") << true << 9 << std::optional(9 * 3600) << std::optional(86340);
    }
    void windowDefaults()
    {
        QFETCH(bool, start);
        QFETCH(int, hour);
        QFETCH(std::optional<int>, startTime);
        QFETCH(std::optional<int>, endTime);
        BranchProduct row;
        // The row begins with neither end set, so one pick has to fill both: the picked end from
        // the hour, the other from its default.
        pickWindowEnd(row, start, TimeOfDay{hour, 0});
        QCOMPARE(row.startTime, startTime);
        QCOMPARE(row.endTime, endTime);
        // The way back: the default end has to read as 23:59 when turned into a time of day again.
        QCOMPARE(timeOfDayFromSeconds(86340), std::optional(TimeOfDay{23, 59}));
    }

    // "clear" sends no window with field=timeLimit and answers "saved".
    void clearSendsNoWindow()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        world.catalogue.setSold(u"b-1"_s, u"p-1"_s, true);
        BranchProduct row;
        row.branchId = u"b-1"_s;
        row.branchName = u"Төв"_s;
        row.productId = u"p-1"_s;
        row.matched = true;
        row.isActive = true;
        row.startTime = 9 * 3600;
        row.endTime = 18 * 3600;
        auto answer = std::make_shared<std::optional<QString>>();
        auto done = std::make_shared<bool>(false);
        // The sheet works on this very row, not on a copy: the last check of the test reads the
        // cleared window from it.
        world.tasks.push_back(awaitText(branchProductSettingsModal(row), answer, done));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"branchProductSettingsModal"_s,
                                 kelmtest::peerTimeout);
        auto *clear = sheet->findChild<Button *>(u"branchProductClear"_s);
        // Both ends were set above, which is what makes the button show. isVisibleTo asks about
        // visibility within the sheet, whatever the state of the window around it.
        QVERIFY(clear && clear->isVisibleTo(sheet));
        QVERIFY(kelmtest::tap(clear));
        QTRY_VERIFY_WITH_TIMEOUT(*done, kelmtest::peerTimeout);
        QCOMPARE(*answer, std::optional(u"saved"_s));
        const QList<kelmtest::RecordedRequest> puts = world.s.office.requests("PUT", u"branch/product"_s);
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().query, QByteArray("field=timeLimit"));
        // isNull is true for a key sent as null but false for an absent one, which reads as
        // undefined. So the body must name both times explicitly.
        QVERIFY(puts.first().json()[u"startTime"_s].isNull());
        QVERIFY(puts.first().json()[u"endTime"_s].isNull());
        QVERIFY(!row.startTime && !row.endTime);
    }

    // A picked end alone shows 00:00 to the end; the clear button shows only with both.
    void pickingAnEndShowsTheWindow()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        BranchProduct row;
        row.branchId = u"b-1"_s;
        row.branchName = u"Төв"_s;
        row.productId = u"p-1"_s;
        row.matched = true;
        auto answer = std::make_shared<std::optional<QString>>();
        auto done = std::make_shared<bool>(false);
        world.tasks.push_back(awaitText(branchProductSettingsModal(row), answer, done));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"branchProductSettingsModal"_s,
                                 kelmtest::peerTimeout);
        // Neither end is set yet, so there is nothing to clear.
        QVERIFY(!sheet->findChild<Button *>(u"branchProductClear"_s)->isVisibleTo(sheet));
        tapTile(sheet->findChild<DefaultTile *>(u"timeLimitEnd"_s));
        TimeOfDayPicker *picker = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((picker = qobject_cast<TimeOfDayPicker *>(world.s.navigator->top())) != nullptr,
                                 kelmtest::peerTimeout);
        // The test sets no time of its own; it notes what the picker opened with before the save
        // closes it, and expects that value as the end.
        const TimeOfDay picked = picker->time();
        QVERIFY(kelmtest::tap(picker->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), sheet, kelmtest::peerTimeout);
        // The sheet may be back on top before the picked time has reached the row, so this is
        // waited for too. The start of 0 is the default that windowDefaults checks.
        QTRY_COMPARE_WITH_TIMEOUT(row.startTime, std::optional(0), kelmtest::peerTimeout);
        QCOMPARE(row.endTime, secondsFromTimeOfDay(picked));
        QVERIFY(sheet->findChild<Button *>(u"branchProductClear"_s)->isVisibleTo(sheet));
        // Picking changes only the row and what is shown; no request goes out for it.
        QCOMPARE(world.requests("PUT", u"branch/product"_s), 0);
    }

    // Add to a branch, remove, add again: the rows follow, one request each.
    void branchRowsFollowAddAndRemove()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        QWidget *sheet = openBranchRows(world);
        QVERIFY(sheet);
        QCOMPARE(branchRows(sheet), (QStringList{u"Төв*"_s, u"Зайсан"_s}));

        // A tap on an unmatched row asks whether to add the branch; on a matched row, as further
        // down, it opens that branch's settings, where it can be removed.
        tapTile(branchTile(sheet, 1));
        answerYes(*world.s.navigator);
        // The rows are waited for before the requests are counted, as the count is read once and
        // without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(branchRows(sheet), (QStringList{u"Төв*"_s, u"Зайсан*"_s}), kelmtest::peerTimeout);
        QCOMPARE(world.requests("POST", u"branch/product"_s), 1);
        QVERIFY(world.catalogue.isSold(u"b-2"_s, u"p-1"_s));

        tapTile(branchTile(sheet, 0));
        QWidget *settings = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((settings = world.s.navigator->top()) && settings->objectName() == u"branchProductSettingsModal"_s,
                                 kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(settings->findChild<Button *>(u"branchProductRemove"_s)));
        answerYes(*world.s.navigator);
        // The settings sheet closing and the rows being up to date are separate events, so each
        // has its own wait.
        QTRY_COMPARE_WITH_TIMEOUT(world.s.navigator->top(), sheet, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(branchRows(sheet), (QStringList{u"Төв"_s, u"Зайсан*"_s}), kelmtest::peerTimeout);
        QCOMPARE(world.requests("DELETE", u"branch/product"_s), 1);
        QVERIFY(!world.catalogue.isSold(u"b-1"_s, u"p-1"_s));

        // The first row is unmatched again, so the same tap that opened the settings before now
        // asks to add. Counts run over the whole test, hence two POSTs at the end.
        tapTile(branchTile(sheet, 0));
        answerYes(*world.s.navigator);
        QTRY_COMPARE_WITH_TIMEOUT(branchRows(sheet), (QStringList{u"Төв*"_s, u"Зайсан*"_s}), kelmtest::peerTimeout);
        QCOMPARE(world.requests("POST", u"branch/product"_s), 2);
    }

    // A branch whose answer never came: the rows are read again at once, under the message;
    // added again, the branch's row the back office made is found, not made twice.
    void unansweredBranchIsAddedOnce()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        QWidget *sheet = openBranchRows(world);
        QVERIFY(sheet);
        // Taken once the sheet is up, so that reads + 1 below means one new read caused by the
        // unanswered save, not the one that opened the sheet.
        const int reads = world.requests("GET", u"product/branches"_s);
        // A failed check inside tapTile or answerYes leaves only that helper, so the outcome is
        // asked of QTest and handed back.
        const auto add = [&] {
            tapTile(branchTile(sheet, 1));
            answerYes(*world.s.navigator);
            return !QTest::currentTestFailed();
        };
        QVERIFY(kelmtest::saveUnanswered(world.s.office, "POST", u"branch/product"_s, add, u"product/branches"_s, reads + 1));
        // Only now is the held POST carried out: the catalogue gains the row while the sheet still
        // shows the branch as unmatched.
        world.s.office.release();
        QVERIFY(kelmtest::closeOverlay());
        QCOMPARE(branchRows(sheet), (QStringList{u"Төв*"_s, u"Зайсан"_s}));  // read before it was made
        tapTile(branchTile(sheet, 1));
        answerYes(*world.s.navigator);
        QTRY_COMPARE_WITH_TIMEOUT(branchRows(sheet), (QStringList{u"Төв*"_s, u"Зайсан*"_s}), kelmtest::peerTimeout);
        // Lets the office finish first, so that a second POST still under way would be counted.
        QVERIFY(world.s.office.settle());
        QCOMPARE(world.requests("POST", u"branch/product"_s), 1);
        QVERIFY(world.catalogue.isSold(u"b-2"_s, u"p-1"_s));
    }

    // A business without branches is offered to create one, on the branch page of a new branch.
    void createBranchOpensTheBranchPage()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        // Emptied before the sheet is opened, because the world has already given the business two
        // branches.
        world.catalogue.setBranches(masterId, {});
        world.tasks.push_back(productBranchesModal(u"p-1"_s, masterId));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"productBranchesModal"_s,
                                 kelmtest::peerTimeout);
        QVERIFY(branchRows(sheet).isEmpty());
        QVERIFY(kelmtest::tap(sheet->findChild<QWidget *>(u"createBranch"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(world.s.navigator->top() && world.s.navigator->top()->objectName() == u"branchWidget"_s,
                                 kelmtest::peerTimeout);
    }

    // A refused switch comes back, on the sheet and on the product.
    void activeSwitchRevertsWhenRefused_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }
    void activeSwitchRevertsWhenRefused()
    {
        QFETCH(bool, refused);
        ProductWorld world;
        QVERIFY(world.ready);
        if (refused) {
            // Set before the sheet opens, so the switch's very first PUT is the one refused.
            world.s.office.on("PUT", u"product"_s, FakeResponse::error(u"Хадгалсангүй"_s));
        }
        // The test and the sheet share this object, which is how the test sees the product itself
        // change and not just the switch.
        const std::shared_ptr<Product> product = storedProduct();
        auto answer = std::make_shared<std::optional<QString>>();
        auto done = std::make_shared<bool>(false);
        world.tasks.push_back(awaitText(productDetailMoreModal(product, masterId), answer, done));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"productDetailMoreModal"_s,
                                 kelmtest::peerTimeout);
        auto *active = sheet->findChild<MySwitch *>(u"productActive"_s);
        QVERIFY(active->value());
        active->flip();
        // The product starts out active, so the checks for the refused case could pass on the
        // starting value if they ran before the change was sent. Waiting for the PUT rules that
        // out.
        QTRY_COMPARE_WITH_TIMEOUT(world.requests("PUT", u"product"_s), 1, kelmtest::peerTimeout);
        QCOMPARE(world.s.office.requests("PUT", u"product"_s).first().query, QByteArray("field=isActive"));
        if (refused) {
            // The product and the switch are checked separately, since either could come back
            // without the other.
            QTRY_VERIFY_WITH_TIMEOUT(product->isActive, kelmtest::peerTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(active->value(), kelmtest::peerTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!product->isActive, kelmtest::peerTimeout);
            QVERIFY(!active->value());
        }
    }

    // Deleting answers "pop".
    void deletingAnswersPop()
    {
        ProductWorld world;
        QVERIFY(world.ready);
        auto answer = std::make_shared<std::optional<QString>>();
        auto done = std::make_shared<bool>(false);
        world.tasks.push_back(awaitText(productDetailMoreModal(storedProduct(), masterId), answer, done));
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.s.navigator->top()) && sheet->objectName() == u"productDetailMoreModal"_s,
                                 kelmtest::peerTimeout);
        // The button only asks; the DELETE follows the yes given next.
        QVERIFY(kelmtest::tap(sheet->findChild<Button *>(u"productDelete"_s)));
        answerYes(*world.s.navigator);
        QTRY_VERIFY_WITH_TIMEOUT(*done, kelmtest::peerTimeout);
        QCOMPARE(*answer, std::optional(u"pop"_s));
        QCOMPARE(world.requests("DELETE", u"product"_s), 1);
        // Three demo products less the deleted one. This looks at the catalogue itself, so a
        // request that removed nothing would not pass.
        QCOMPARE(world.catalogue.products(masterId).size(), 2);
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included below it;
// without that its meta-object code would not be linked.
KELM_TEST(TestProductBranches)
#include "tst_productBranches.moc"
