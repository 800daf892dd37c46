// The branch's products for its manager against the fake back office: the list's switches and
// group visibility (a refusal puts the switch back), the detail's sale window sent with both
// ends, its price typed with decimals and applied to the list only once saved, its amounts
// saved as they show whichever way their text came, a stored price saved as it came, and a
// pull during the load that joins it.

#include "managerWorld.h"
#include "orderingWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/timeOfDayPicker.h"
#include "components/lists/managerProductsModel.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/shownNumbers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/groups/groupArea.h"
#include "widgets/manager/managerProductDetail.h"
#include "widgets/manager/managerProducts.h"

#include <QJsonArray>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using managerTest::ManagerWorld;
using orderingTest::menuProduct;

// Drives the manager's product list and product detail page by taps and key presses, then checks
// the result in up to three places: the widgets, the request the fake back office recorded, and
// the catalogue it keeps. Each test builds its own ManagerWorld, so no state passes from one to
// the next. Tests that need the list go through openProducts and, for the detail, openDetail; the
// others put a ManagerProductDetail up directly with a product they made. Answers to a request are
// set before the action that sends it. The optional int is declared as a metatype because the
// window test carries it through addColumn and QFETCH.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// Two products in "c1" of "g1", one in "g2".
QJsonObject productsMenu()
{
    // The price has seven digits and a fraction so that the list's text proves both the grouping
    // and the decimal: it must read 1'234'567.5₮.
    QJsonObject priced = menuProduct(u"p1"_s, u"Цуйван"_s, u"g1"_s, u"c1"_s);
    priced.insert(u"price"_s, 1234567.5);
    return orderingTest::menuJson(2, {priced, menuProduct(u"p2"_s, u"Бууз"_s, u"g1"_s, u"c1"_s),
                                      menuProduct(u"p3"_s, u"Хуушуур"_s, u"g2"_s, u"c-g2"_s)});
}

// The branch's menu as served, its products in the catalogue the changes reach.
ManagerProducts *openProducts(ManagerWorld &world)
{
    // One menu feeds both sides: the page is served it as its answer, and the catalogue is filled
    // with the same products, so a change made on the page can be looked up with stored(). Both
    // must be in place before the page is made and shown, since its load asks for the menu.
    const QJsonObject menu = productsMenu();
    world.catalogue.setProducts(u"ms-1"_s, menu[u"products"_s].toArray());
    world.office.on("GET", u"branch/menu"_s, FakeResponse::envelope(menu));
    const QPointer<ManagerProducts> screen = new ManagerProducts(u"b-1"_s);
    world.navigator->replaceAll(screen);
    // The load counts as done only when the menu is there and the pull indicator has stopped; a
    // pull made earlier would join the running load. The QPointer turns null if the page is
    // deleted while the event loop runs, so the condition fails instead of reading a dead page.
    // Null is returned on timeout, which callers check with QVERIFY.
    const bool loaded = QTest::qWaitFor([&] { return screen && screen->menu() && !screen->pull()->isRefreshing(); },
                                        kelmtest::peerTimeout);
    return loaded ? screen : nullptr;
}

// Opens a product's detail the way a user does, by tapping its row at a fixed offset from the top
// left of the row's rectangle; the row also holds a MySwitch, which the switch test taps instead.
// The page is pushed over the list, so both can be inspected afterwards. Returns null if the tap
// fails or no detail page comes to the top in time.
ManagerProductDetail *openDetail(ManagerWorld &world, ManagerProducts *screen, const QString &id)
{
    DefaultTile *row = screen->row(id);
    if (!kelmtest::tap(row, row->rowRect().topLeft() + QPoint(40, 20))) {
        return nullptr;
    }
    const bool shown = QTest::qWaitFor([&] { return qobject_cast<ManagerProductDetail *>(world.navigator->top()); },
                                       kelmtest::peerTimeout);
    return shown ? qobject_cast<ManagerProductDetail *>(world.navigator->top()) : nullptr;
}

// The detail of the product "p1" kept at `price`, with a bonus of 300, shown as the only page.
ManagerProductDetail *showDetail(ManagerWorld &world, double price)
{
    // The price and bonus shown come from this product alone. The catalogue entry made below
    // shares its id and name and is there for the save to reach; its price is not set to `price`.
    Product product;
    product.id = u"p1"_s;
    product.name = u"Цуйван"_s;
    product.price = price;
    product.refundAmount = 300;
    world.catalogue.setProducts(u"ms-1"_s, {orderingTest::menuProduct(u"p1"_s, product.name, u"g1"_s, u"c1"_s)});
    auto *detail = new ManagerProductDetail(product, u"b-1"_s);
    world.navigator->replaceAll(detail);
    return detail;
}

// Picks a time in the time-of-day dialog by its steps from where it starts.
void pick(ManagerWorld &world, const QStringList &steps)
{
    // The dialog may come up only after the tap that asked for it has returned, so its arrival is
    // awaited before the cast. An empty step list saves the time the picker already shows.
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TimeOfDayPicker *>(world.navigator->top()), kelmtest::peerTimeout);
    auto *picker = qobject_cast<TimeOfDayPicker *>(world.navigator->top());
    for (const QString &step : steps) {
        QVERIFY(kelmtest::tap(picker->step(step)));
    }
    QVERIFY(kelmtest::tap(picker->saveButton()));
}

// Reads the state from the list's model, not from the switch widget. The model holds the selected
// category only, so the id must belong to the category on show.
bool active(ManagerProducts *screen, const QString &id)
{
    const int row = screen->products()->rowOf(id);
    return screen->products()->index(row).data(ManagerProductsModel::ActiveRole).toBool();
}

// The product as the back office keeps it for the branch "b-1".
QJsonObject stored(const ManagerWorld &world, const QString &id)
{
    // Read afresh on each call, so a check made after a save sees what that save left behind.
    return world.catalogue.branchProduct(u"b-1"_s, id);
}

}  // namespace

class TestManagerProducts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Three products are served but two rows show, because p1 and p2 share the category selected
    // at the start. Tapping the second group leaves only p3, which proves that the list follows
    // the group and not just the first load.
    void listShowsTheSelectedCategory()
    {
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        QCOMPARE(world.office.requests("GET", u"branch/menu"_s).first().query, "branchId=b-1&role=2");
        QCOMPARE(screen->products()->rowCount(), 2);
        QCOMPARE(screen->row(u"p1"_s)->subTitleText()->text(), u"1'234'567.5₮"_s);
        QCOMPARE(screen->groups()->tiles().size(), 2);
        QVERIFY(kelmtest::tap(screen->groups()->tiles().at(1)));
        QTRY_COMPARE_WITH_TIMEOUT(screen->products()->rowCount(), 1, kelmtest::peerTimeout);
        QVERIFY(screen->row(u"p3"_s));
    }

    // Two pulls while the menu loads make one request.
    void pullDuringTheLoadJoinsIt()
    {
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        screen->pull()->refresh();
        screen->pull()->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!screen->pull()->isRefreshing(), kelmtest::peerTimeout);
        // One request is from openProducts and one from the two pulls together; a third would mean
        // the second pull did not join the first.
        QCOMPARE(world.office.requests("GET", u"branch/menu"_s).size(), 2);
    }

    // Qt Test pairs this slot with the test of the same name by its _data ending, and runs the
    // test once for each row.
    void switchShowsAndRevertsWhenRefused_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("stored") << false;
        QTest::newRow("refused") << true;
    }

    // Follows one switch through its three stages: it shows the new state at once, the request
    // goes out, and then the answer either leaves it or puts it back.
    void switchShowsAndRevertsWhenRefused()
    {
        QFETCH(bool, refused);
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        if (refused) {
            world.office.on("GET", u"branch/menu/item/visible"_s, FakeResponse::error(u"Хадгалж чадсангүй"_s));
        }
        QVERIFY(kelmtest::tap(screen->row(u"p2"_s)->findChild<MySwitch *>()));
        // Checked straight after the tap, without waiting: the list shows the change before the
        // answer arrives. Waiting here could miss it in the refused row, where the product turns
        // active again.
        QVERIFY(!active(screen, u"p2"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/menu/item/visible"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("GET", u"branch/menu/item/visible"_s).first().query,
                 "id=p2&isActive=false&branchId=b-1");
        if (refused) {
            QTRY_VERIFY_WITH_TIMEOUT(active(screen, u"p2"_s), kelmtest::peerTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Хадгалж чадсангүй"_s), kelmtest::peerTimeout);
        } else {
            QVERIFY(!active(screen, u"p2"_s));
            // The default of true makes a missing isActive fail the check, so the catalogue must
            // really hold false.
            QVERIFY(!stored(world, u"p2"_s)[u"isActive"_s].toBool(true));
        }
    }

    // "closed" on a group hides every product of it, also those of its other categories.
    void groupLongPressMarksEveryProduct()
    {
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        QWidget *group = screen->groups()->tiles().at(0);
        // The press is held until the question is on top, so the answer below has something to act
        // on.
        QVERIFY(kelmtest::longPress(group, [&] { return kelmtest::topQuestion(*world.navigator) != nullptr; }));
        QVERIFY(kelmtest::answerQuestion(*world.navigator, u"closed"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch/menu/item/visible"_s).size(), 1,
                                  kelmtest::peerTimeout);
        // The group's own id goes in the one request, where a single switch sends its product's
        // id; no request per product follows.
        QCOMPARE(world.office.requests("GET", u"branch/menu/item/visible"_s).first().query,
                 "id=g1&isActive=false&branchId=b-1");
        QTRY_VERIFY_WITH_TIMEOUT(!active(screen, u"p1"_s) && !active(screen, u"p2"_s), kelmtest::peerTimeout);
        for (const Product &product : screen->menu()->products) {
            // For p1 and p2 the comparison expects false and for p3, which is in g2, true. So the
            // loop also catches a change that spills over to another group.
            QCOMPARE(product.isActive, product.groupId != u"g1"_s);
            QCOMPARE(stored(world, product.id)[u"isActive"_s].toBool(), product.groupId != u"g1"_s);
        }
    }

    void windowSentWithBothEnds_data()
    {
        QTest::addColumn<std::optional<int>>("start");  // the product's window as it comes
        QTest::addColumn<std::optional<int>>("end");
        QTest::addColumn<bool>("pickStart");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QJsonValue>("sentStart");
        QTest::addColumn<QJsonValue>("sentEnd");
        const std::optional<int> none;
        // An end that was not picked is filled in. Picking 8:30 sends 8 * 3600 + 30 * 60 = 30600
        // as the start, with 86340 (23:59) as the end; picking 22:00 sends 79200 as the end, with
        // 0 (midnight) as the start.
        QTest::newRow("start alone") << none << none << true << QStringList{} << QJsonValue(30600) << QJsonValue(86340);
        QTest::newRow("end alone") << none << none << false << QStringList{} << QJsonValue(0) << QJsonValue(79200);
        // The picker starts at the window's end, 23:59. Twenty-one hours down give 2:59, and one
        // minute up gives 2:00, since the minute wraps without carrying into the hour: 7200
        // seconds. An end smaller than its start is sent as it is, not swapped or refused.
        QTest::newRow("overnight") << std::optional(79200) << std::optional(86340) << false
                                   << QStringList(21, u"hourDown"_s) + QStringList{u"minuteUp"_s}
                                   << QJsonValue(79200) << QJsonValue(7200);
    }

    // Goes through a window's whole life on one page: picked, sent, shown as clearable, stored,
    // then cleared again. The clear button serves as the sign of whether the page holds a window.
    void windowSentWithBothEnds()
    {
        QFETCH(std::optional<int>, start);
        QFETCH(std::optional<int>, end);
        QFETCH(bool, pickStart);
        QFETCH(QStringList, steps);
        QFETCH(QJsonValue, sentStart);
        QFETCH(QJsonValue, sentEnd);
        ManagerWorld world;
        Product product;
        product.id = u"p1"_s;
        product.name = u"Цуйван"_s;
        product.startTime = start;
        product.endTime = end;
        product.price = 1500;
        world.catalogue.setProducts(u"ms-1"_s, {orderingTest::menuProduct(u"p1"_s, product.name, u"g1"_s, u"c1"_s)});
        auto *detail = new ManagerProductDetail(product, u"b-1"_s);
        world.navigator->replaceAll(detail);
        QCOMPARE(detail->clearButton()->isVisibleTo(detail), start.has_value());
        QVERIFY(kelmtest::tapTile(pickStart ? detail->startTile() : detail->endTile()));
        // The picker starts at the window's end, or for an open window at a known time here.
        if (!start) {
            QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<TimeOfDayPicker *>(world.navigator->top()), kelmtest::peerTimeout);
            auto *picker = qobject_cast<TimeOfDayPicker *>(world.navigator->top());
            const TimeOfDay target = pickStart ? TimeOfDay{8, 30} : TimeOfDay{22, 0};
            // Stepping goes upward only, so a start later than the target relies on the wheel
            // wrapping round. The hour can be settled first because minute steps leave it alone.
            // The saving itself is left to pick(), which gets no steps in these rows.
            while (picker->time().hour != target.hour) {
                QVERIFY(kelmtest::tap(picker->step(u"hourUp"_s)));
            }
            while (picker->time().minute != target.minute) {
                QVERIFY(kelmtest::tap(picker->step(u"minuteUp"_s)));
            }
        }
        pick(world, steps);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch/product"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.office.requests("PUT", u"branch/product"_s).first();
        QCOMPARE(put.query, "field=timeLimit");
        const QJsonObject body = put.json().toObject();
        // The count guards against fields slipping into the body unnoticed; the four that matter
        // here are compared by name.
        QCOMPARE(body.keys().size(), 6);
        QCOMPARE(body.value(u"branchId"_s).toString(), u"b-1"_s);
        QCOMPARE(body.value(u"productId"_s).toString(), u"p1"_s);
        QCOMPARE(body.value(u"startTime"_s), sentStart);
        QCOMPARE(body.value(u"endTime"_s), sentEnd);
        QTRY_VERIFY_WITH_TIMEOUT(detail->clearButton()->isVisibleTo(detail), kelmtest::peerTimeout);
        QCOMPARE(stored(world, u"p1"_s)[u"startTime"_s], sentStart);
        QCOMPARE(stored(world, u"p1"_s)[u"endTime"_s], sentEnd);

        // Cleared, both ends go as null.
        QTRY_COMPARE_WITH_TIMEOUT(world.navigator->top(), detail, kelmtest::peerTimeout);
        QVERIFY(kelmtest::tap(detail->clearButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch/product"_s).size(), 2, kelmtest::peerTimeout);
        const QJsonObject cleared = world.office.requests("PUT", u"branch/product"_s).at(1).json().toObject();
        // A key left out would read as undefined, which is not null, so both keys must be present
        // in the body with an explicit null.
        QVERIFY(cleared.value(u"startTime"_s).isNull() && cleared.value(u"endTime"_s).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!detail->clearButton()->isVisibleTo(detail), kelmtest::peerTimeout);
        QVERIFY(stored(world, u"p1"_s)[u"startTime"_s].isNull());
    }

    // The detail edits a copy: a price typed with decimals reaches the list once saved.
    void priceTypedWithDecimalsAndSaved()
    {
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        ManagerProductDetail *detail = openDetail(world, screen, u"p2"_s);
        QVERIFY(detail);
        MyTextField *price = detail->priceField();
        QCOMPARE(price->text(), u"1,500"_s);
        price->setFocus();
        // With the old text selected, the first key replaces it; otherwise the digits would be
        // added to 1,500. The field regroups while typing, with commas, whereas the list's row
        // groups with apostrophes.
        price->selectAll();
        QTest::keyClicks(price, u"2345.5"_s);
        QCOMPARE(price->text(), u"2,345.5"_s);
        // The page's copy follows the keystrokes, before any save. The list's own product,
        // compared next, must still be at 1500.
        QCOMPARE(detail->product().price, 2345.5);
        // Not saved: the list keeps the branch's price.
        QCOMPARE(screen->menu()->findProduct(u"p2"_s)->price, 1500.0);

        QVERIFY(kelmtest::tap(detail->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch/menu/item/update"_s).size(), 1,
                                  kelmtest::peerTimeout);
        const kelmtest::RecordedRequest put = world.office.requests("PUT", u"branch/menu/item/update"_s).first();
        QCOMPARE(put.query, "branchId=b-1");
        QCOMPARE(put.json().toObject().value(u"price"_s).toDouble(), 2345.5);
        // The list gets the price from the saved detail, after the answer, so this has to be
        // awaited. The row's text and the catalogue are then compared without a wait.
        QTRY_COMPARE_WITH_TIMEOUT(screen->menu()->findProduct(u"p2"_s)->price, 2345.5, kelmtest::peerTimeout);
        QCOMPARE(screen->row(u"p2"_s)->subTitleText()->text(), u"2'345.5₮"_s);
        QCOMPARE(stored(world, u"p2"_s)[u"price"_s].toDouble(), 2345.5);
    }

    // What the price and the bonus show is what the save sends, whichever way their text came;
    // while one shows a refusal it says why and nothing goes.
    void amountsSaveWhatTheyShow_data()
    {
        // Rows are generated for each of the two amounts; the place of the refusal is under the
        // field here, so the test reads it from the field's errorText.
        kelmtest::addNumberRows({{u"price"_s, kelmtest::NumberKind::money},
                                 {u"refundAmount"_s, kelmtest::NumberKind::money}},
                                kelmtest::RefusalPlace::underField);
    }
    void amountsSaveWhatTheyShow()
    {
        const kelmtest::NumberRow row = kelmtest::numberRow();
        ManagerWorld world;
        ManagerProductDetail *detail = showDetail(world, 1500);
        MyTextField *input = row.field == u"price" ? detail->priceField() : detail->bonusField();
        // enterRow puts the text in the way the row asks and returns what the field is expected to
        // show, or that it is refused. That value, not the text entered, is what the request is
        // later held against.
        const kelmtest::ShownNumber expected = kelmtest::enterRow(input, row);
        QVERIFY(kelmtest::tap(detail->saveButton()));
        // The refusal names its field, so finding the accessible name in the error tells a refusal
        // apart from a field without one. The comparison works both ways: an accepted number must
        // not leave such an error.
        QCOMPARE(input->errorText().contains(input->accessibleName()), expected.refused);
        kelmtest::checkSavedAsShown(world.office, "PUT", u"branch/menu/item/update"_s, expected, kelmtest::bodyKey(row.field));
    }

    // A price the back office keeps with a tenth of a tugrik shows as it is and, its field tapped
    // and left, saves as it came.
    void storedPriceSavesAsItCame()
    {
        ManagerWorld world;
        ManagerProductDetail *detail = showDetail(world, 1500.555);
        MyTextField *price = detail->priceField();
        QCOMPARE(price->text(), u"1,500.555"_s);
        QVERIFY(kelmtest::tap(price));
        QTRY_VERIFY_WITH_TIMEOUT(price->hasFocus(), kelmtest::peerTimeout);
        // Tapping the other field takes the focus away. A field that rounded or cut its text on
        // gaining or losing focus would show it in the comparison below, and would then save a
        // price nobody typed.
        QVERIFY(kelmtest::tap(detail->bonusField()));
        QTRY_VERIFY_WITH_TIMEOUT(!price->hasFocus(), kelmtest::peerTimeout);
        QCOMPARE(price->text(), u"1,500.555"_s);
        QVERIFY(price->errorText().isEmpty());
        QVERIFY(kelmtest::tap(detail->saveButton()));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("PUT", u"branch/menu/item/update"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("PUT", u"branch/menu/item/update"_s).first().json()[u"price"_s].toDouble(),
                 1500.555);
    }

    // Twenty digits never empty the field: it stops at the ceiling of an amount and says so
    // under the field; a letter is not taken either.
    void amountsStopAtTheirCeiling()
    {
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        ManagerProductDetail *detail = openDetail(world, screen, u"p2"_s);
        QVERIFY(detail);
        MyTextField *bonus = detail->bonusField();
        bonus->setFocus();
        bonus->selectAll();
        // Twelve digits fit under the ceiling of 999,999,999,999. The thirteenth would make
        // 1,234,567,890,123, so it and the later keys are dropped and the first twelve stay.
        QTest::keyClicks(bonus, u"12345678901234567890"_s);
        QCOMPARE(bonus->text(), u"123,456,789,012"_s);
        QCOMPARE(detail->product().refundAmount, 123456789012.0);
        QCOMPARE(bonus->errorText(),
                 Lang::getDynamic(u"number_at_most"_s, Lang::get(u"bonus_sum"_s), u"999,999,999,999"_s));
        // An accepted edit clears the message and leaves eleven digits, 12,345,678,901. The letter
        // typed next must leave that text alone and bring up a different message, which could not
        // be told from a leftover if the first had stayed.
        QTest::keyClick(bonus, Qt::Key_Backspace);
        QVERIFY(bonus->errorText().isEmpty());
        QTest::keyClicks(bonus, u"n"_s);
        QCOMPARE(bonus->text(), u"12,345,678,901"_s);
        QCOMPARE(bonus->errorText(), Lang::getDynamic(u"number_not_a_number"_s, Lang::get(u"bonus_sum"_s)));
    }

    // The refusal has to be undone in both the detail's copy and the list behind it. The answer is
    // set only after the detail is open, just ahead of the tap that sends the request.
    void detailSwitchRevertsWhenRefused()
    {
        ManagerWorld world;
        ManagerProducts *screen = openProducts(world);
        QVERIFY(screen);
        ManagerProductDetail *detail = openDetail(world, screen, u"p1"_s);
        QVERIFY(detail);
        world.office.on("GET", u"branch/menu/item/visible"_s, FakeResponse::error(u"Хадгалж чадсангүй"_s));
        QVERIFY(kelmtest::tap(detail->activeSwitch()));
        // The message is awaited first because it marks the answer's arrival; by then the switch
        // and both copies must already be back to active, so they are checked without waiting.
        QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Хадгалж чадсангүй"_s, kelmtest::peerTimeout);
        QVERIFY(detail->activeSwitch()->value());
        QVERIFY(detail->product().isActive);
        QVERIFY(active(screen, u"p1"_s));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included at the end, after the definition.
KELM_TEST(TestManagerProducts)
#include "tst_managerProducts.moc"
