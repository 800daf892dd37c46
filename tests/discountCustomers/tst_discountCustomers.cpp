// The employee-discount customers list against the staff store of the fake back office: the
// numbered rows, the local search, a delete, a refused delete and a failed reload.

#include "customersWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/textfields/searchInputField.h"
#include "components/tiles/slidableDeleteTile.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/common/staff/staffRowsModel.h"
#include "widgets/loyalty/customers/discountCustomers.h"

using namespace Qt::StringLiterals;
using customerstest::CustomersWorld;
using customerstest::customerJson;
using kelmtest::FakeResponse;

namespace {

// Drives the customers list through key presses and taps, then compares its rows with the store
// behind it and with the requests world.office recorded. Each test builds its own world, so stored
// customers and request counts start fresh. Customers go in before the list opens, because its
// opening load fetches them; anything added later appears only after a reload. The helpers return
// null or false on failure, so tests wrap their results in QVERIFY before going on.
DiscountCustomers *openCustomers(CustomersWorld &world)
{
    // The records overlap on purpose: "бат" is in the last name of e-1 and the first name of e-2,
    // while e-3 has a similar name in Latin letters. The percents cover positive, zero and
    // negative.
    world.addCustomer(customerJson(u"e-1"_s, u"Сараа"_s, u"Ганбат"_s, u"99112233"_s, 10));
    world.addCustomer(customerJson(u"e-2"_s, u"Бат"_s, u"Дорж"_s, u"88112200"_s, 0));
    world.addCustomer(customerJson(u"e-3"_s, u"Anu"_s, u"Bat-Erdene"_s, u"95001122"_s, -5));
    return world.open(new DiscountCustomers(u"m-1"_s));
}

QStringList shownIds(const DiscountCustomers *list)
{
    QStringList ids;
    for (int row = 0; row < list->rows()->rowCount(); ++row) {
        ids.append(list->rows()->record(row).id);
    }
    return ids;
}

// Read separately from the ids, so a search that filters rows but leaves their old numbers is
// caught.
QStringList shownNumbers(const DiscountCustomers *list)
{
    QStringList numbers;
    for (int row = 0; row < list->rows()->rowCount(); ++row) {
        numbers.append(list->rows()->index(row).data(StaffRowsModel::LeadingRole).toString());
    }
    return numbers;
}

// Replaces whatever the field holds: the old text is selected and removed with one Backspace, then
// the new text is typed as keystrokes. In an empty field the Backspace changes nothing.
void typeSearch(DiscountCustomers *list, const QString &text)
{
    MyTextField *field = list->search()->field();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    restauranttest::typeText(field, text);
}

// The && chain keeps the order: tap, wait for the question, answer it. True means only that "yes"
// was given; the request may still be on its way, so callers wait for its effects.
bool deleteRow(CustomersWorld &world, DiscountCustomers *list, const QString &id)
{
    // The cast gives null both for a missing row widget and for one of another type, so either
    // ends in false.
    auto *swiped = qobject_cast<SlidableDeleteTile *>(list->rowWidget(id));
    if (!swiped) {
        return false;
    }
    swiped->setOpen(true);
    return kelmtest::tap(swiped->deleteAction())
           && QTest::qWaitFor([&] { return kelmtest::topQuestion(*world.navigator) != nullptr; }, kelmtest::peerTimeout)
           && kelmtest::answerQuestion(*world.navigator, u"yes"_s);
}

}  // namespace

// Qt Test runs the private slots as tests and pairs search_data with search by name, running
// search once for each data row.
class TestDiscountCustomers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Staff members are not customers; rows are numbered from 1 in the orange of the list, with
    // "first last", the phone and the percent.
    void rows()
    {
        CustomersWorld world;
        // This staff member shares the business m-1 and is stored before the list opens, so a load
        // that mixed staff in would show s-1 as a fourth row.
        world.staff.addEmployee(QJsonObject{{u"id"_s, u"s-1"_s}, {u"masterId"_s, u"m-1"_s}, {u"firstName"_s, u"Тогооч"_s},
                                            {u"lastName"_s, u"Б"_s}, {u"phone"_s, u"80000000"_s},
                                            {u"regNo"_s, u"УБ90010101"_s}, {u"hasCustomer"_s, false}},
                                {u"b-1"_s});
        DiscountCustomers *list = openCustomers(world);
        QVERIFY(list);
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).first().query, "masterId=m-1");
        QCOMPARE(shownIds(list), (QStringList{u"e-1"_s, u"e-2"_s, u"e-3"_s}));
        QCOMPARE(shownNumbers(list), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        const QModelIndex first = list->rows()->index(0);
        QCOMPARE(first.data().toString(), u"Сараа Ганбат"_s);
        QCOMPARE(first.data(StaffRowsModel::SubTitleRole).toString(), u"99112233"_s);
        // Zero is shown as "0%", not left blank, and a negative percent keeps its sign.
        QCOMPARE(list->rows()->index(1).data(StaffRowsModel::TrailingRole).toString(), u"0%"_s);
        QCOMPARE(list->rows()->index(2).data(StaffRowsModel::TrailingRole).toString(), u"-5%"_s);
        // The numbers above came from the model; this checks that the row's own label shows the
        // same one.
        auto *number = list->rowWidget(u"e-2"_s)->findChild<MyText *>(u"leading"_s);
        QVERIFY(number);
        QCOMPARE(number->text(), u"2"_s);
        QVERIFY(!list->emptyText()->isVisible());
        QVERIFY(list->search()->isVisible());
    }

    // The query is trimmed and compared without case against "first last" and the phone; the
    // rows are numbered again in the shown order.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("blanks around") << u"  бат "_s << QStringList{u"e-1"_s, u"e-2"_s};
        QTest::newRow("upper case") << u"BAT-ERD"_s << QStringList{u"e-3"_s};
        // The text spans the end of "Сараа" and the start of "Ганбат", so it matches only if the
        // two names are joined by a blank.
        QTest::newRow("across the blank") << u"раа ган"_s << QStringList{u"e-1"_s};
        QTest::newRow("whole name") << u"Сараа Ганбат"_s << QStringList{u"e-1"_s};
        QTest::newRow("phone digits") << u"9"_s << QStringList{u"e-1"_s, u"e-3"_s};
        QTest::newRow("phone digits, one") << u"8811"_s << QStringList{u"e-2"_s};
        // The joined name has one fixed order, so this finds nobody; it is the one data row that
        // reaches the empty-text check.
        QTest::newRow("last name before first") << u"ганбат сараа"_s << QStringList{};
        QTest::newRow("only blanks") << u"   "_s << QStringList{u"e-1"_s, u"e-2"_s, u"e-3"_s};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, ids);
        CustomersWorld world;
        DiscountCustomers *list = openCustomers(world);
        QVERIFY(list);
        typeSearch(list, query);
        // Trimming affects the comparison only; the field keeps the blanks as typed.
        QCOMPARE(list->search()->field()->text(), query);
        QCOMPARE(shownIds(list), ids);
        QStringList numbers;
        // For "9" the rows are e-1 and e-3, and the expected numbers are 1 and 2, not 1 and 3.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            numbers.append(QString::number(i + 1));
        }
        QCOMPARE(shownNumbers(list), numbers);
        QCOMPARE(list->emptyText()->isVisible(), ids.isEmpty());
        if (ids.isEmpty()) {
            QCOMPARE(list->emptyText()->text(), Lang::get(u"no_information_entered"_s));
        }
        // The search is local: nothing more is asked.
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).size(), 1);
    }

    // A reload runs the search again with the text still in the field; the clear button shows
    // everyone.
    void reloadKeepsTheSearch()
    {
        CustomersWorld world;
        DiscountCustomers *list = openCustomers(world);
        QVERIFY(list);
        typeSearch(list, u"бат"_s);
        world.addCustomer(customerJson(u"e-4"_s, u"Батаа"_s, u"Цэрэн"_s, u"99000000"_s, 3));
        list->reload();
        // The reload finishes later, hence the wait. e-4 appears and e-3 stays out, which shows
        // that the new data went through the old query.
        QTRY_COMPARE_WITH_TIMEOUT(shownIds(list), (QStringList{u"e-1"_s, u"e-2"_s, u"e-4"_s}), kelmtest::peerTimeout);
        QCOMPARE(shownNumbers(list), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
        QVERIFY(kelmtest::tap(list->search()->clearButton()));
        QCOMPARE(shownIds(list).size(), 4);
    }

    // A confirmed delete goes out by id, and the list reloads; the last one gone, the list says
    // there is nothing.
    void deleteReloads()
    {
        CustomersWorld world;
        world.addCustomer(customerJson(u"e-1"_s, u"Сараа"_s, u"Ганбат"_s, u"99112233"_s, 10));
        DiscountCustomers *list = world.open(new DiscountCustomers(u"m-1"_s));
        QVERIFY(list);
        QVERIFY(deleteRow(world, list, u"e-1"_s));
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("DELETE", u"employee"_s).size(), 1, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("DELETE", u"employee"_s).first().query, "employeeId=e-1");
        // The first GET was the opening load, so the second is the reload. It is recorded before
        // its answer reaches the list, so the row count needs a wait of its own.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"employee/customer"_s).size(), 2, kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(list->rows()->rowCount(), 0, kelmtest::peerTimeout);
        QVERIFY(list->emptyText()->isVisible());
        QVERIFY(world.staff.customers(u"m-1"_s).isEmpty());
    }

    // A non-owner's delete is refused by the back office: the message shows, the customer stays
    // there and here, and nothing is loaded again.
    void refusedDeleteChangesNothing()
    {
        CustomersWorld world;
        DiscountCustomers *list = openCustomers(world);
        QVERIFY(list);
        // Changed after the opening load, so the customers are already shown when the delete is
        // refused.
        world.owner = false;
        QVERIFY(deleteRow(world, list, u"e-2"_s));
        QVERIFY(world.infoSays(u"Зөвхөн байгууллагын эзэмшигч ажилтны хөнгөлөлт өөрчилнө"_s));
        QVERIFY(world.closeInfo());
        // Lets outstanding requests finish first; otherwise a late reload would slip past the
        // counts below.
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("DELETE", u"employee"_s).size(), 1);
        QCOMPARE(world.office.requests("GET", u"employee/customer"_s).size(), 1);
        QCOMPARE(world.staff.customers(u"m-1"_s).size(), 3);
        QCOMPARE(shownIds(list), (QStringList{u"e-1"_s, u"e-2"_s, u"e-3"_s}));
    }

    // A failed reload tells why and keeps the customers shown.
    void failedReloadKeepsRows()
    {
        CustomersWorld world;
        DiscountCustomers *list = openCustomers(world);
        QVERIFY(list);
        // Set after the first load has succeeded, so only the reload meets the error.
        world.office.on("GET", u"employee/customer"_s, FakeResponse::error(u"Сервер завгүй"_s));
        list->reload();
        // Waiting for the message first means the failure has been handled by the time the rows
        // are compared.
        QVERIFY(world.infoSays(u"Сервер завгүй"_s));
        QCOMPARE(shownIds(list), (QStringList{u"e-1"_s, u"e-2"_s, u"e-3"_s}));
        QVERIFY(!list->emptyText()->isVisible());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this .cpp file,
// not in a header.
KELM_TEST(TestDiscountCustomers)
#include "tst_discountCustomers.moc"
