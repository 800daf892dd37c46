// The branch's sale plan of a day against the fake back office: the day the requests carry,
// the rows with what is left, browsing by group and category, creating and deleting the day's
// plan, the quantity sheet and what it sends, a late answer for another day, and the manager
// home's tile that opens the page.

#include "managerWorld.h"
#include "orderingWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/myCustomDate.h"
#include "components/lists/planRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/textfields/calculatorTextField.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/clock.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/menu.h"
#include "support/cardTap.h"
#include "support/fakePlan.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "support/unansweredSave.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/common/groups/menuCategory.h"
#include "widgets/common/sales/salesPages.h"
#include "widgets/manager/managerWidget.h"
#include "widgets/productPlan/planUpdateModal.h"
#include "widgets/productPlan/productPlan.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using orderingTest::menuProduct;

// QTest::addColumn and QFETCH carry cell values through Qt's meta-type system, so the optional in
// the "sent" column of quantitySheet has to be a declared type.
Q_DECLARE_METATYPE(std::optional<qint64>)

namespace {

// The fixed day and moment each PlanWorld runs in. The time has nonzero seconds and milliseconds
// on purpose of telling two requests apart: one for this moment ends in 14:07:33.120, one for a
// picked day in 00:00:00.000.
const QDate planToday(2026, 3, 5);
const QDateTime planNow(planToday, QTime(14, 7, 33, 120));

// Takes an ordinary menu product and adds the three fields that make it a plan row. The plan id is
// derived from the product id, so "p1" becomes "pi-p1", the id quantitySheet expects in the body
// of the save request.
QJsonObject planProduct(const QString &id, const QString &groupId, const QString &categoryId, qint64 saleQty,
                        qint64 soldQty)
{
    QJsonObject product = menuProduct(id, u"Бараа "_s + id, groupId, categoryId);
    product.insert(u"planItemId"_s, u"pi-"_s + id);
    product.insert(u"saleQty"_s, saleQty);
    product.insert(u"soldQty"_s, soldQty);
    return product;
}

// Two products in "c1" of "g1" ("c2" has none), one in "g2".
QJsonObject planJson(qint64 saleQty = 20, qint64 soldQty = 4)
{
    // The arguments reach p1 alone; p2 and p3 keep fixed quantities. With the defaults p1 has 20 -
    // 4 = 16 left. Since p1 is the first product of the first group, it is row 0 once the page has
    // loaded, and the tests read and tap it there.
    return orderingTest::menuJson(2, {planProduct(u"p1"_s, u"g1"_s, u"c1"_s, saleQty, soldQty),
                                      planProduct(u"p2"_s, u"g1"_s, u"c1"_s, 30, 1),
                                      planProduct(u"p3"_s, u"g2"_s, u"c-g2"_s, 15, 2)});
}

// The manager world with a plan back office added and the time held still. Tests build one each,
// so stored plans, canned answers and recorded requests start fresh. Answers set with office.on()
// after construction take the place of those the plan back office gives.
class PlanWorld : public managerTest::ManagerWorld {
public:
    PlanWorld()
    {
        // The clock's source is shared by the whole process, not owned by this world. It is set
        // here, before a page exists, so that the page's first request already carries planNow.
        Clock::setSource([] { return planNow; });
        plans.setMenuSource([](const QString &branchId) {
            // The branch's menu as it sells it: what a new plan is made of.
            QJsonObject menu = orderingTest::menuJson(2, {menuProduct(u"p1"_s, u"Цуйван"_s, u"g1"_s, u"c1"_s),
                                                          menuProduct(u"p3"_s, u"Бууз"_s, u"g2"_s, u"c-g2"_s)});
            // Only b-1 has a menu; another branch id gets an empty object.
            return branchId == u"b-1"_s ? menu : QJsonObject();
        });
        plans.install(office);
    }
    // An empty source ends the fixed time, so a test that runs later in the same process does not
    // inherit 5 March 2026.
    ~PlanWorld() { Clock::setSource({}); }

    // The page as the top route, once its first load answered.
    ProductPlan *openPlan()
    {
        // The wait below runs the event loop, in which the page could be deleted. The QPointer
        // turns null in that case and the wait's condition tests it first, so a lost page ends as
        // a null result instead of a dangling pointer.
        const QPointer<ProductPlan> page = new ProductPlan(u"b-1"_s);
        navigator->replaceAll(page);
        // Attached before the first answer is handled, so the model's resets and row changes are
        // checked from the first load on. In QtTest mode a broken model rule is reported as a
        // failure of the running test. The tester is kept in a member because it only checks while
        // it exists.
        tester = std::make_unique<QAbstractItemModelTester>(
            page->rows(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Both conditions are needed: the load must have ended and the refresh indicator must have
        // gone, or a following tap or refresh would meet a page still busy. On a timeout the
        // result is null, which callers catch with QVERIFY(page).
        const bool loaded = QTest::qWaitFor([&] { return page && !page->isLoading() && !page->pull()->isRefreshing(); },
                                            kelmtest::peerTimeout);
        return loaded ? page : nullptr;
    }

    // The plan requests of a route, by their day.
    QStringList dates(const QByteArray &method, const QString &path) const
    {
        // The dates stay in the order the requests were recorded. Comparing the whole list
        // therefore also proves how many were sent, while last() gives the newest one.
        QStringList dates;
        for (const kelmtest::RecordedRequest &request : office.requests(method, path)) {
            dates.append(request.queryValue(u"date"_s));
        }
        return dates;
    }

    // The quantity sheet once it shows.
    ListSheet *sheet() const
    {
        // The sheet is looked up by object name at each poll, since it need not exist yet right
        // after the tap. The lookup is repeated after the wait to get the pointer; a sheet that
        // never comes gives null.
        const auto shown = [this] { return window->findChild<ListSheet *>(u"planUpdateModal"_s); };
        return QTest::qWaitFor(shown, kelmtest::peerTimeout) ? shown() : nullptr;
    }

    kelmtest::FakePlan plans;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// Reads the names from the model, top to bottom, so the result holds just the rows of the chosen
// group and category and not the whole plan.
QStringList shownNames(ProductPlan *page)
{
    QStringList names;
    for (int row = 0; row < page->rows()->rowCount(); ++row) {
        names.append(page->rows()->index(row).data().toString());
    }
    return names;
}

QString roleText(ProductPlan *page, int row, int role)
{
    return page->rows()->index(row).data(role).toString();
}

// Taps through the list view, at the card of that row, so the page reacts as it would to a user.
bool tapRow(ProductPlan *page, int row)
{
    return kelmtest::tapCard(page->rowList(), page->rows()->index(row));
}

// Types `text` into the sheet's quantity and taps save.
void typeAndSave(ListSheet *sheet, const QString &text)
{
    // QVERIFY returns from the function without a value when it fails, so a helper that uses it
    // has to return void.
    auto *field = sheet->findChild<MyTextField *>(u"calculatorEntry"_s);
    QVERIFY(field);
    // The field opens with the row's present quantity. Without clearing it, typing 25 after 20
    // would give 2025. An empty `text` sends no further key, which leaves the field blank for the
    // "emptied" case.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QVERIFY(kelmtest::tap(sheet->findChild<NextButton *>(u"planSave"_s)));
}

}  // namespace

class TestProductPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first load asks for this moment; a picked day is asked for at its midnight, and the
    // strip marks it.
    void dateIsNowThenThePickedMidnight()
    {
        PlanWorld world;
        // The plan has to be stored before openPlan, which returns only after the first load has
        // been answered.
        world.plans.setPlan(u"b-1"_s, planToday, planJson());
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        // The list holds one entry, so this also proves that opening the page loads the day once.
        QCOMPARE(world.dates("GET", u"branch/plan"_s), QStringList{u"2026-03-05 14:07:33.120"_s});
        QCOMPARE(world.office.requests("GET", u"branch/plan"_s).first().queryValue(u"branchId"_s), u"b-1"_s);
        QVERIFY(page->dates()->cellOf(planToday)->isMarked());

        QVERIFY(kelmtest::tap(page->dates()->cellOf(QDate(2026, 3, 7))));
        // The tap only starts the load; without this wait, last() below could still be the first
        // request.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/plan"_s).size(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.dates("GET", u"branch/plan"_s).last(), u"2026-03-07 00:00:00.000"_s);
        QVERIFY(page->dates()->cellOf(QDate(2026, 3, 7))->isMarked());
        QVERIFY(!page->dates()->cellOf(planToday)->isMarked());
        // That day has no plan: nothing to browse or delete, the create button stays.
        QTRY_VERIFY_WITH_TIMEOUT(page->emptyText()->isVisibleTo(page), kelmtest::peerTimeout);
        QCOMPARE(page->emptyText()->text(), u"Мэдээлэл оруулаагүй байна!"_s);
        QVERIFY(!page->groups()->isVisibleTo(page));
        QVERIFY(!page->deleteButton()->isVisibleTo(page));
        QVERIFY(page->createButton()->isVisibleTo(page));
    }

    // The table covers both sides of the limit for the warning colour: 15 - 4 = 11 is normal, 14 -
    // 4 = 10 is already low.
    void rowsShowWhatIsLeft_data()
    {
        QTest::addColumn<qint64>("saleQty");
        QTest::addColumn<qint64>("soldQty");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<bool>("low");
        QTest::newRow("11 left") << qint64(15) << qint64(4) << u"11ш"_s << false;
        QTest::newRow("10 left") << qint64(14) << qint64(4) << u"10ш"_s << true;
        QTest::newRow("none left") << qint64(4) << qint64(4) << u"0ш"_s << true;
        // More can be sold than was planned: 4 - 9 is shown as -5, not cut off at 0.
        QTest::newRow("sold past the plan") << qint64(4) << qint64(9) << u"-5ш"_s << true;
        // 5000000000 does not fit in 32 bits, so this row fails if a quantity passes through an
        // int on its way from the answer to the text.
        QTest::newRow("past an int") << qint64(5000000000) << qint64(1) << u"4999999999ш"_s << false;
    }

    void rowsShowWhatIsLeft()
    {
        QFETCH(qint64, saleQty);
        QFETCH(qint64, soldQty);
        QFETCH(QString, remaining);
        QFETCH(bool, low);
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson(saleQty, soldQty));
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        // p3 is in the plan too, but it belongs to g2, and the page opens on the first group.
        QCOMPARE(shownNames(page), (QStringList{u"Бараа p1"_s, u"Бараа p2"_s}));
        QCOMPARE(roleText(page, 0, PlanRowsModel::SaleTextRole), u"Зарах тоо: "_s + QString::number(saleQty));
        QCOMPARE(roleText(page, 0, PlanRowsModel::SoldTextRole), u"Зарагдсан тоо: "_s + QString::number(soldQty));
        QCOMPARE(roleText(page, 0, PlanRowsModel::RemainingTextRole), remaining);
        const QColor colour = page->rows()->index(0).data(PlanRowsModel::RemainingColorRole).value<QColor>();
        // The colour is the only sign of a low remainder: red at 10 or less, orange above.
        QCOMPARE(colour, low ? QColor(0xD2, 0x06, 0x06) : QColor(0xF4, 0x84, 0x1A));
        QVERIFY(page->deleteButton()->isVisibleTo(page));
        QVERIFY(!page->emptyText()->isVisibleTo(page));
    }

    // A group chip shows its rows and becomes the group the ordering menu opens with; an empty
    // category keeps the chips, so another group can still be chosen.
    void groupsAndCategoriesBrowseThePlan()
    {
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson());
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        QCOMPARE(page->groups()->tiles().size(), 2);
        QCOMPARE(page->categories()->chips().size(), 2);
        // Chip 1 is c2, the category without products.
        QVERIFY(kelmtest::tap(page->categories()->chips().at(1)));
        QTRY_VERIFY_WITH_TIMEOUT(page->emptyText()->isVisibleTo(page), kelmtest::peerTimeout);
        QCOMPARE(page->rows()->rowCount(), 0);
        QVERIFY(page->groups()->isVisibleTo(page));
        QVERIFY(page->deleteButton()->isVisibleTo(page));

        // The chosen group is shared state outside the page. Setting it to g1 first makes sure
        // that the g2 read below comes from the tap and not from an earlier test.
        setSelectedGroupId(u"g1"_s);
        QVERIFY(kelmtest::tap(page->groups()->tiles().at(1)));
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{u"Бараа p3"_s}, kelmtest::peerTimeout);
        QCOMPARE(selectedGroupId(), u"g2"_s);
        QVERIFY(!page->categories()->isVisibleTo(page));
        QVERIFY(!page->emptyText()->isVisibleTo(page));
    }

    void createLoadsTheNewPlan()
    {
        PlanWorld world;
        // No plan was stored for the day, so the page opens without rows and the create button is
        // the way on.
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        QCOMPARE(page->rows()->rowCount(), 0);
        QVERIFY(kelmtest::tap(page->createButton()));
        // The new plan is made from the branch's menu, which has two products. Only Цуйван shows,
        // because Бууз is in g2 and the page stands on g1.
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{u"Цуйван"_s}, kelmtest::peerTimeout);
        QCOMPARE(world.dates("GET", u"branch/plan/create"_s), QStringList{u"2026-03-05 14:07:33.120"_s});
        QCOMPARE(roleText(page, 0, PlanRowsModel::SaleTextRole), u"Зарах тоо: 20"_s);
        QVERIFY(page->deleteButton()->isVisibleTo(page));
    }

    // A plan whose answer never came: the day is read at once (looked for, then shown again),
    // under the message; made again, the day's plan the back office made is found, not made
    // twice.
    void unansweredCreateIsMadeOnce()
    {
        PlanWorld world;
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        {
            // Its own block limits the short timeout to the create request that is meant to run
            // into it. It ends before the held answer is released and the later requests are made.
            const kelmtest::ShortReceiveTimeout quick;
            // The request arrives and is recorded but gets no answer, so the page cannot know
            // whether the plan was made.
            world.office.hold("GET", u"branch/plan/create"_s);
            QVERIFY(kelmtest::tap(page->createButton()));
            QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(Lang::get(u"may_have_been_saved"_s)), kelmtest::peerTimeout);
            // Three reads in all: the first load, the one that looks for the plan, and the one
            // that shows the day again.
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/plan"_s).size(), 3, kelmtest::peerTimeout);
            // The create is still held here, which proves that both extra reads came before the
            // back office made the plan.
            QCOMPARE(world.office.heldCount(), 1);
        }
        // Only now does the back office carry out the create, long after the page gave up waiting
        // for it.
        world.office.release();
        MyAlertDialog *info = kelmtest::topQuestion(*world.navigator);
        // The message lies over the page and must be closed before the create button can be tapped
        // again.
        QVERIFY(info && kelmtest::tap(info->findChild<Button *>()));
        QTRY_VERIFY_WITH_TIMEOUT(!page->pull()->isRefreshing(), kelmtest::peerTimeout);
        QCOMPARE(page->rows()->rowCount(), 0);  // read before the back office made it
        // This second tap reads the day first and finds the plan, so it sends no second create;
        // the count of 1 below depends on that.
        QVERIFY(kelmtest::tap(page->createButton()));
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{u"Цуйван"_s}, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("GET", u"branch/plan/create"_s).size(), 1);
        // The stored plan holds both menu products, p1 and p3, although the page shows only the
        // one in g1.
        QCOMPARE(world.plans.plan(u"b-1"_s, planToday)->value(u"products"_s).toArray().size(), 2);
    }

    void refusedCreateSaysWhy()
    {
        PlanWorld world;
        // Set after the world was built, so this refusal is what the create request gets.
        world.office.on("GET", u"branch/plan/create"_s, FakeResponse::error(u"Төлөвлөгөө үүсгэж чадсангүй"_s));
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        QVERIFY(kelmtest::tap(page->createButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Төлөвлөгөө үүсгэж чадсангүй"_s), kelmtest::peerTimeout);
        // Counting waits until the office has settled, so that a repeated request would still be
        // seen.
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("GET", u"branch/plan/create"_s).size(), 1);
        // A refusal is a definite answer: nothing was made, so the day is not read again, unlike
        // after a create that got no answer.
        QCOMPARE(world.office.requests("GET", u"branch/plan"_s).size(), 1);
    }

    void deleteAsksAboutTheDay_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("deletes");
        QTest::newRow("delete") << u"delete"_s << 1;
        QTest::newRow("no") << u"no"_s << 0;
    }

    void deleteAsksAboutTheDay()
    {
        QFETCH(QString, answer);
        QFETCH(int, deletes);
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson());
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        QVERIFY(kelmtest::tap(page->deleteButton()));
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*world.navigator), kelmtest::peerTimeout);
        // The question names the day being deleted, written with dots, and not the moment that the
        // request carries.
        QCOMPARE(kelmtest::topQuestion(*world.navigator)->note(), u"Та 2026.03.05-ны төлөвлөгөөг устгах уу?"_s);
        QVERIFY(world.topTexts().contains(u"Та 2026.03.05-ны төлөвлөгөөг устгах уу?"_s));
        QVERIFY(kelmtest::answerQuestion(*world.navigator, answer));
        QVERIFY(world.office.settle());
        // QStringList(n, text) makes n copies, so the "no" case expects an empty list and "delete"
        // exactly one request. The date is the full moment, because no other day was picked.
        QCOMPARE(world.dates("DELETE", u"branch/plan"_s), QStringList(deletes, u"2026-03-05 14:07:33.120"_s));
        if (deletes > 0) {
            QTRY_VERIFY_WITH_TIMEOUT(page->emptyText()->isVisibleTo(page), kelmtest::peerTimeout);
            // The page and the store are checked separately: an empty page alone would not prove
            // that the back office lost the plan.
            QVERIFY(!world.plans.plan(u"b-1"_s, planToday));
            QVERIFY(!page->deleteButton()->isVisibleTo(page));
        } else {
            QCOMPARE(page->rows()->rowCount(), 2);
            QVERIFY(world.plans.plan(u"b-1"_s, planToday));
        }
    }

    // An empty optional means that nothing may be sent. The "emptied" case differs from the other
    // refused ones: save is inactive and no message appears, whereas 0, -3 and abc leave save
    // active and get a message.
    void quantitySheet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<std::optional<qint64>>("sent");
        QTest::newRow("zero") << u"0"_s << std::optional<qint64>();
        QTest::newRow("negative") << u"-3"_s << std::optional<qint64>();
        QTest::newRow("text") << u"abc"_s << std::optional<qint64>();
        QTest::newRow("emptied") << QString() << std::optional<qint64>();
        QTest::newRow("25") << u"25"_s << std::optional<qint64>(25);
        // 1234567890123 is beyond 32 bits, so the quantity must stay a qint64 from the field to
        // the stored row.
        QTest::newRow("13 digits") << u"1234567890123"_s << std::optional<qint64>(1234567890123);
    }

    // An invalid quantity keeps the sheet open and sends nothing; a valid one is sent with the
    // row's plan id and shows on the row once stored.
    void quantitySheet()
    {
        QFETCH(QString, typed);
        QFETCH(std::optional<qint64>, sent);
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson(20, 4));
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        QVERIFY(tapRow(page, 0));
        ListSheet *sheet = world.sheet();
        QVERIFY(sheet);
        // The sheet opens with the row's own quantities: 20 to edit in its first line, and the 4
        // already sold as fixed text in its second.
        QCOMPARE(sheet->findChild<MyTextField *>(u"calculatorEntry"_s)->text(), u"20"_s);
        const QList<CalculatorTextField *> sheetRows = sheet->findChildren<CalculatorTextField *>();
        QCOMPARE(sheetRows.size(), 2);
        QCOMPARE(sheetRows.at(1)->fixedText()->text(), u"4"_s);
        typeAndSave(sheet, typed);
        QVERIFY(world.office.settle());
        // Taken after the office has settled, so an empty list means that no save was sent, not
        // that it is still on its way.
        const QList<kelmtest::RecordedRequest> puts = world.office.requests("PUT", u"branch/plan/item"_s);
        if (!sent) {
            QVERIFY(puts.isEmpty());
            QVERIFY(world.window->findChild<ListSheet *>(u"planUpdateModal"_s));
            QCOMPARE(sheet->findChild<NextButton *>(u"planSave"_s)->isActive(), !typed.isEmpty());
            QCOMPARE(roleText(page, 0, PlanRowsModel::SaleTextRole), u"Зарах тоо: 20"_s);
            // The field says why, and save stays in sight under the message; the next edit
            // takes the message away.
            auto *field = sheet->findChild<MyTextField *>(u"calculatorEntry"_s);
            QCOMPARE(field->errorText(), planQuantity(typed).refusal);
            // Of the refused inputs only the empty one has no message; there the inactive button
            // is the whole answer.
            QCOMPARE(field->errorText().isEmpty(), typed.isEmpty());
            if (!typed.isEmpty()) {
                QVERIFY(field->errorText().contains(u"Зарах тоо"_s));
                QTRY_VERIFY_WITH_TIMEOUT(kelmtest::whyNotTappable(sheet->findChild<NextButton *>(u"planSave"_s)).isEmpty(),
                                         kelmtest::peerTimeout);
                // One key is enough to clear the message, even if what remains is still no valid
                // quantity, such as "ab" after "abc". The input is judged again on save, not while
                // typing.
                QTest::keyClick(field, Qt::Key_Backspace);
                QVERIFY(field->errorText().isEmpty());
            }
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch/plan/item"_s).size(), 1, kelmtest::peerTimeout);
        // The body is compared byte for byte, so the key order counts and the quantity must be a
        // plain number: 1234567890123, without quotes or an exponent.
        QCOMPARE(world.office.requests("PUT", u"branch/plan/item"_s).first().body,
                 u"{\"planItemId\":\"pi-p1\",\"saleQty\":%1}"_s.arg(*sent).toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(roleText(page, 0, PlanRowsModel::SaleTextRole),
                                  u"Зарах тоо: "_s + QString::number(*sent), kelmtest::peerTimeout);
        // What is left follows the new quantity with the sold count unchanged: 25 gives 25 - 4 =
        // 21ш.
        QCOMPARE(roleText(page, 0, PlanRowsModel::RemainingTextRole), QString::number(*sent - 4) + u"ш"_s);
        QVERIFY(!world.window->findChild<ListSheet *>(u"planUpdateModal"_s));
        // Only the row changed: nothing was loaded again.
        QCOMPARE(world.office.requests("GET", u"branch/plan"_s).size(), 1);
        // Looks into the back office's own row as well, since the page's text alone would not show
        // that the value was stored.
        QCOMPARE(world.plans.row(u"pi-p1"_s)[u"saleQty"_s].toInteger(), *sent);
    }

    void refusedQuantityLeavesTheRow()
    {
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson(20, 4));
        world.office.on("PUT", u"branch/plan/item"_s, FakeResponse::error(u"Хадгалж чадсангүй"_s));
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        QVERIFY(tapRow(page, 0));
        ListSheet *sheet = world.sheet();
        QVERIFY(sheet);
        typeAndSave(sheet, u"25"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Хадгалж чадсангүй"_s), kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"branch/plan/item"_s).size(), 1);
        // The row changes only after the back office has accepted the quantity. Refused, it keeps
        // 20 and, with 4 sold, 16 left.
        QCOMPARE(roleText(page, 0, PlanRowsModel::SaleTextRole), u"Зарах тоо: 20"_s);
        QCOMPARE(roleText(page, 0, PlanRowsModel::RemainingTextRole), u"16ш"_s);
    }

    // A day picked while another day's plan is on its way: that plan never shows under the
    // newer day, whose own plan follows.
    void staleLoadIsDropped()
    {
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson());
        // The 6th and the 7th each have one product named after the day, so the shown name tells
        // which day's answer reached the rows.
        world.plans.setPlan(u"b-1"_s, QDate(2026, 3, 6),
                            orderingTest::menuJson(1, {planProduct(u"p6"_s, u"g1"_s, u"c1"_s, 6, 0)}));
        world.plans.setPlan(u"b-1"_s, QDate(2026, 3, 7),
                            orderingTest::menuJson(1, {planProduct(u"p7"_s, u"g1"_s, u"c1"_s, 7, 0)}));
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        // Set after the first load, so the two held requests are those for the 6th and the 7th.
        world.office.hold("GET", u"branch/plan"_s, 2);
        QVERIFY(kelmtest::tap(page->dates()->cellOf(QDate(2026, 3, 6))));
        // The request for the 6th must have arrived before the next day is picked; otherwise there
        // would be no late answer to drop.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(page->dates()->cellOf(QDate(2026, 3, 7))));
        QVERIFY(world.office.release());
        // The answer for the 6th came after the 7th was picked: the rows stay as they were.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.heldCount(), 1, kelmtest::peerTimeout);
        // Shows that the request now held is the one for the 7th, so the answer released before it
        // was the one for the 6th.
        QCOMPARE(world.dates("GET", u"branch/plan"_s).last(), u"2026-03-07 00:00:00.000"_s);
        QCOMPARE(shownNames(page), (QStringList{u"Бараа p1"_s, u"Бараа p2"_s}));
        QVERIFY(world.office.release());
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{u"Бараа p7"_s}, kelmtest::peerTimeout);
        // The first load, the 6th and the 7th: dropping the late answer costs no extra request.
        QCOMPARE(world.office.requests("GET", u"branch/plan"_s).size(), 3);
    }

    // What stays on the page after a failed load depends on whose rows they are. Rows of the same
    // day remain true and usable; rows of another day have to go.
    void failedLoadSaysWhy_data()
    {
        QTest::addColumn<bool>("anotherDay");
        QTest::addColumn<QStringList>("shown");
        // No row of the day before stays: a quantity change would write its plan ids.
        QTest::newRow("another day") << true << QStringList();
        QTest::newRow("the same day again") << false << QStringList{u"Бараа p1"_s, u"Бараа p2"_s};
    }

    void failedLoadSaysWhy()
    {
        QFETCH(bool, anotherDay);
        QFETCH(QStringList, shown);
        PlanWorld world;
        world.plans.setPlan(u"b-1"_s, planToday, planJson());
        ProductPlan *page = world.openPlan();
        QVERIFY(page);
        // Set only after the page has opened, so the first load succeeds and there are rows to
        // keep or to remove.
        world.office.on("GET", u"branch/plan"_s, FakeResponse::error(u"Сервер завгүй байна"_s));
        if (anotherDay) {
            QVERIFY(kelmtest::tap(page->dates()->cellOf(QDate(2026, 3, 7))));
        } else {
            page->pull()->refresh();
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Сервер завгүй байна"_s), kelmtest::peerTimeout);
        QVERIFY(!page->pull()->isRefreshing());
        QCOMPARE(shownNames(page), shown);
        QCOMPARE(page->deleteButton()->isVisibleTo(page), !anotherDay);
        // The strip keeps the day that was asked for, even though its load failed, so a retry is
        // for that day.
        QVERIFY(page->dates()->cellOf(anotherDay ? QDate(2026, 3, 7) : planToday)->isMarked());
    }

    void managerHomeOpensThePlan()
    {
        PlanWorld world;
        // The branch's settings have to be in place before the home is opened and builds its
        // tiles.
        world.branch(QJsonObject{{u"isFoodPlan"_s, true}});
        world.plans.setPlan(u"b-1"_s, planToday, planJson());
        ManagerWidget *home = world.open();
        QVERIFY(home);
        // The tile is in the settings group.
        auto *settings = qobject_cast<DefaultTileGrouped *>(home->tile(u"settings"_s));
        QVERIFY(settings);
        // The plan's tile can be found only once its group is open, hence the wait on the next
        // line.
        settings->setExpanded(true);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<DefaultTile *>(home->tile(u"menu_plan"_s)), kelmtest::peerTimeout);
        auto *tile = qobject_cast<DefaultTile *>(home->tile(u"menu_plan"_s));
        QVERIFY(kelmtest::tapTile(tile));
        // The cast gives null while another page is on top, so this waits for the plan page
        // itself. It was opened by the tile and not by openPlan, so its rows need a wait of their
        // own.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ProductPlan *>(world.navigator->top()), kelmtest::peerTimeout);
        auto *page = qobject_cast<ProductPlan *>(world.navigator->top());
        QTRY_COMPARE_WITH_TIMEOUT(page->rows()->rowCount(), 2, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch/plan"_s).first().queryValue(u"branchId"_s), u"b-1"_s);
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the moc output has to be included here,
// after the class.
KELM_TEST(TestProductPlan)
#include "tst_productPlan.moc"
