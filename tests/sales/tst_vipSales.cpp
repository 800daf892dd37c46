// The table board against the fake back office: the ordered selection and its badges, the join
// sent in selection order with the number typed, the move of one sale, sheets dismissed or left
// empty that send nothing, paid sales that cannot be chosen, the columns by width and every
// tile inside the list.

#include "salesWorld.h"

#include "components/buttons/nextButton.h"
#include "components/lists/memberSalesModel.h"
#include "components/modals/listSheet.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/pullToRefresh.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"
#include "widgets/manager/sales/managerMemberSaleDetail.h"
#include "widgets/manager/sales/managerVipSales.h"
#include "widgets/manager/sales/saleCards.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using salesTest::SalesWorld;

namespace {

// Open table sales "s1".."s<count>" at tables 11 on.
ManagerVipSales *openBoard(SalesWorld &world, int count = 4)
{
    world.addSales(count, {{"orderType", 4}, {"orderStatus", 4}});
    for (int i = 0; i < count; ++i) {
        QJsonObject sale = world.sales.at(i).toObject();
        sale.insert(u"tableNo"_s, QString::number(11 + i));
        world.sales.replace(i, sale);
    }
    world.office.on("GET", u"branch"_s, FakeResponse::envelope(world.branchJson));
    const QPointer<ManagerVipSales> board = new ManagerVipSales(u"b-1"_s, *world.provider, world.deviceHub);
    world.navigator->replaceAll(board);
    const bool loaded = QTest::qWaitFor([&] { return board && board->branch() && !board->pages()->pull()->isRefreshing(); },
                                        kelmtest::peerTimeout);
    return loaded ? board.data() : nullptr;
}

QModelIndex card(ManagerVipSales *board, const QString &id)
{
    return board->pages()->model()->index(board->pages()->model()->rowOf(id));
}

// A press held until it counts as a long one.
void hold(ManagerVipSales *board, const QString &id)
{
    CardListView *list = board->pages()->list();
    const QPoint at = list->visualRect(card(board, id)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(CardDelegate::longPressMs + 100);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

void tap(ManagerVipSales *board, const QString &id)
{
    CardListView *list = board->pages()->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(card(board, id)).center());
}

ListSheet *tableSheet(SalesWorld &world)
{
    const bool shown = QTest::qWaitFor([&] { return qobject_cast<ListSheet *>(world.navigator->top()); },
                                       kelmtest::peerTimeout);
    return shown ? qobject_cast<ListSheet *>(world.navigator->top()) : nullptr;
}

void typeTable(ListSheet *sheet, const QString &text)
{
    MyTextField *field = sheet->findChild<MyTextField *>();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
    QTest::mouseClick(sheet->findChild<NextButton *>(), Qt::LeftButton);
}

}  // namespace

class TestVipSales : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstQueryAndLabels()
    {
        SalesWorld world;
        ManagerVipSales *board = openBoard(world);
        QVERIFY(board);
        QCOMPARE(world.lastQuery(), "page=1&count=10&date=1&status=4&type=4&branchId=b-1"_ba);
        QCOMPARE(board->action()->text(), Lang::get(u"new_sale"_s).toUpper());
        hold(board, u"s2"_s);
        QCOMPARE(board->action()->text(), u"ШИРЭЭ ШИЛЖҮҮЛЭХ"_s);
        hold(board, u"s1"_s);
        QCOMPARE(board->action()->text(), Lang::get(u"join_the_table"_s).toUpper());
    }

    // Chosen B, A, C: the sheet opens with B's table and the join lists B, A, C with the number
    // typed there.
    void joinInSelectionOrder()
    {
        SalesWorld world;
        ManagerVipSales *board = openBoard(world);
        QVERIFY(board);
        world.office.on("POST", u"member/sale/combine"_s, FakeResponse::envelope());
        hold(board, u"s2"_s);
        tap(board, u"s1"_s);
        tap(board, u"s3"_s);
        QCOMPARE(board->selection(), (QStringList{u"s2"_s, u"s1"_s, u"s3"_s}));
        QVERIFY(qobject_cast<ManagerVipSales *>(world.navigator->top()));  // taps only chose
        QTest::mouseClick(board->action(), Qt::LeftButton);
        ListSheet *sheet = tableSheet(world);
        QVERIFY(sheet);
        QCOMPARE(sheet->findChild<MyTextField *>()->text(), u"12"_s);
        typeTable(sheet, u"2x7"_s);  // the field takes digits alone
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"member/sale/combine"_s).size(), 1, kelmtest::peerTimeout);
        const kelmtest::RecordedRequest join = world.office.requests("POST", u"member/sale/combine"_s).first();
        QCOMPARE(join.query, "tableNo=27"_ba);
        QCOMPARE(join.json()[u"saleIds"_s].toArray(), (QJsonArray{u"s2"_s, u"s1"_s, u"s3"_s}));
        // The reload empties the selection.
        QTRY_VERIFY_WITH_TIMEOUT(board->selection().isEmpty(), kelmtest::peerTimeout);
    }

    void moveOneSale()
    {
        SalesWorld world;
        ManagerVipSales *board = openBoard(world);
        QVERIFY(board);
        world.office.on("POST", u"member/sale/tableChange"_s, FakeResponse::envelope());
        hold(board, u"s3"_s);
        QTest::mouseClick(board->action(), Qt::LeftButton);
        ListSheet *sheet = tableSheet(world);
        QVERIFY(sheet);
        typeTable(sheet, u"9"_s);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"member/sale/tableChange"_s).size(), 1,
                                  kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"member/sale/tableChange"_s).first().query, "saleId=s3&tableNo=9"_ba);
        QTRY_VERIFY_WITH_TIMEOUT(board->selection().isEmpty(), kelmtest::peerTimeout);
    }

    // A dismissed or emptied sheet moves and joins nothing.
    void sheetWithoutANumberSendsNothing_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("dismiss");
        QTest::newRow("move, dismissed") << 1 << true;
        QTest::newRow("move, emptied") << 1 << false;
        QTest::newRow("join, dismissed") << 2 << true;
        QTest::newRow("join, emptied") << 2 << false;
    }

    void sheetWithoutANumberSendsNothing()
    {
        QFETCH(int, chosen);
        QFETCH(bool, dismiss);
        SalesWorld world;
        ManagerVipSales *board = openBoard(world);
        QVERIFY(board);
        hold(board, u"s1"_s);
        if (chosen > 1) {
            hold(board, u"s2"_s);
        }
        QTest::mouseClick(board->action(), Qt::LeftButton);
        ListSheet *sheet = tableSheet(world);
        QVERIFY(sheet);
        if (!dismiss) {
            typeTable(sheet, QString());  // its save button does not take an empty number
            QCOMPARE(world.navigator->top(), sheet);
        }
        QVERIFY(world.navigator->pop());
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerVipSales *>(world.navigator->top()), kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("POST", u"member/sale/tableChange"_s).isEmpty());
        QVERIFY(world.office.requests("POST", u"member/sale/combine"_s).isEmpty());
        QCOMPARE(board->selection().size(), chosen);
    }

    // A paid sale is never chosen: a tap with nothing chosen opens it, a tap or a long press
    // while something is chosen does nothing.
    void paidSaleIsNotChosen()
    {
        SalesWorld world;
        ManagerVipSales *board = openBoard(world);
        QVERIFY(board);
        // s4 is paid by now, and the page (of every status) says so.
        QJsonObject paid = world.sales.at(3).toObject();
        paid.insert(u"orderStatus"_s, 5);
        world.sales.replace(3, paid);
        world.office.on("GET", u"member/sales/paging"_s,
                        FakeResponse::envelope(salesTest::pageJson(world.sales, 1, 10, int(world.sales.size()))));
        board->pages()->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!card(board, u"s4"_s).data(MemberSalesModel::SelectableRole).toBool(),
                                 kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!board->pages()->pull()->isRefreshing(), kelmtest::peerTimeout);
        // The reload's branch, which empties the selection, has come before anything is chosen.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("GET", u"branch"_s).size(), 2, kelmtest::peerTimeout);
        QVERIFY(world.office.settle());
        QTest::qWait(50);
        hold(board, u"s1"_s);
        hold(board, u"s4"_s);
        tap(board, u"s4"_s);
        hold(board, u"s1"_s);  // already chosen: once is enough
        QCOMPARE(board->selection(), QStringList{u"s1"_s});
        tap(board, u"s1"_s);
        QVERIFY(board->selection().isEmpty());
        tap(board, u"s4"_s);
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ManagerMemberSaleDetail *>(world.navigator->top()), kelmtest::peerTimeout);
        QVERIFY(board->selection().isEmpty());
    }

    // Every tile of the page lies inside the list, whatever the width: the columns and the
    // tiles' width come from the list's own width, and the list is as tall as its rows.
    void everyTileShows_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("sales");
        QTest::addColumn<int>("columns");
        for (const int sales : {5, 11}) {
            for (const auto &[width, columns] : {std::pair{500, 1}, std::pair{800, 2}, std::pair{1200, 3},
                                                 std::pair{1700, 3}}) {
                QTest::addRow("%d sales, %d wide", sales, width) << width << sales << columns;
            }
        }
    }

    void everyTileShows()
    {
        QFETCH(int, width);
        QFETCH(int, sales);
        QFETCH(int, columns);
        SalesWorld world(AppMode::manager, QSize(width, 1000));
        ManagerVipSales *board = openBoard(world, sales);
        QVERIFY(board);
        CardListView *list = board->pages()->list();
        const int shown = board->pages()->model()->rowCount();
        QCOMPARE(shown, std::min(sales, 10));  // ten to a page
        QSet<int> lefts;
        QSet<int> tops;
        for (int row = 0; row < shown; ++row) {
            const QRect tile = list->visualRect(board->pages()->model()->index(row));
            QVERIFY2(!tile.isEmpty() && list->viewport()->rect().contains(tile),
                     qPrintable(u"tile %1 at %2,%3 %4x%5 in a list of %6x%7"_s.arg(row)
                                    .arg(tile.x()).arg(tile.y()).arg(tile.width()).arg(tile.height())
                                    .arg(list->viewport()->width()).arg(list->viewport()->height())));
            lefts.insert(tile.left());
            tops.insert(tile.top());
        }
        QCOMPARE(lefts.size(), std::min(columns, shown));
        QCOMPARE(tops.size(), (shown + columns - 1) / columns);
    }

    void columnsByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("500") << 500 << 1;
        QTest::newRow("599") << 599 << 1;
        QTest::newRow("800") << 800 << 2;
        QTest::newRow("1000") << 1000 << 2;
        QTest::newRow("1200") << 1200 << 3;
    }

    void columnsByWidth()
    {
        QFETCH(int, width);
        QFETCH(int, columns);
        QCOMPARE(VipSaleCard::columnsFor(width), columns);
    }
};

KELM_TEST(TestVipSales)
#include "tst_vipSales.moc"
