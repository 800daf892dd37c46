// The item lines of a kitchen card: the condensed option texts, the badge colours, and what a
// tap on a row asks and sends.

#include "chefCardWorld.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/myText.h"
#include "core/utils.h"
#include "support/accessibleLookup.h"
#include "support/onlyRequest.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/chef/chefOrderItemsWidget.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace chefCardTest;
using ModifierLines = QList<ChefOrderItemsWidget::ModifierLine>;

// Test data columns hold their values by metatype, so both column types are declared to Qt, at
// global scope and ahead of the first addColumn that uses them.
Q_DECLARE_METATYPE(ChefOrder)
Q_DECLARE_METATYPE(ModifierLines)

namespace {

// The root's set id is "s1", and options built with that same set id are meant as its options. A
// test that wants options without a root gives them "s9" instead.
ChefOrderItem setRoot(const QString &name = u"Бургер"_s)
{
    ChefOrderItem root = line(u"r"_s, name, 1);
    root.setId = u"s1"_s;
    return root;
}

// Matches the whole accessible name, which is the formatted quantity, a space and the item name,
// as in "1,200 Бургер". Gives nullptr when no row has exactly that name.
QAbstractButton *itemRow(QWidget *items, const QString &name)
{
    for (QAbstractButton *row : items->findChildren<QAbstractButton *>()) {
        if (row->accessibleName() == name) {
            return row;
        }
    }
    return nullptr;
}

}  // namespace

// The clustering test calls the widget's static function directly. The other tests show a real
// widget in a ChefCardWorld, then read its rows, the dialog it opens and the requests that reach
// the fake office.
class TestChefOrderItems : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clusteredModifierLines_data()
    {
        QTest::addColumn<ChefOrder>("order");
        QTest::addColumn<ModifierLines>("lines");
        // Lines with equal names become one line with their quantities added: 1 + 1 gives 2.
        QTest::newRow("two lines of one name")
            << order({setRoot(), option(u"o1"_s, u"Сүмс"_s, 1, u"s1"_s), option(u"o2"_s, u"Сүмс"_s, 1, u"s1"_s)})
            << ModifierLines{{u"Сүмс"_s, 2}};
        QTest::newRow("a part of one")
            << order({setRoot(), option(u"o1"_s, u"Бяслаг"_s, 1.5, u"s1"_s)}) << ModifierLines{{u"Бяслаг"_s, 1.5}};
        // Сүмс has no sub-set, so it leads although it is given last. The sub-set becomes one
        // line: the head's name, a colon, then the others by their last number, Төмс (1) before
        // Кола (2). Its quantity is the head's own 2, not the sum of 4.
        QTest::newRow("a sub-set head with others, loose options first")
            << order({setRoot(),
                       option(u"o1"_s, u"Кола"_s, 1, u"s1"_s, u"ss"_s, u"ss"_s, 2),
                       option(u"o2"_s, u"Сет"_s, 2, u"s1"_s, u"ss"_s, u"r"_s, 5),
                       option(u"o3"_s, u"Төмс"_s, 1, u"s1"_s, u"ss"_s, u"ss"_s, 1),
                       option(u"o4"_s, u"Сүмс"_s, 1, u"s1"_s)})
            << ModifierLines{{u"Сүмс"_s, 1}, {u"Сет: Төмс, Кола"_s, 2}};
        // A head with nothing under it gets no colon, and its quantity of 0 is shown as 1.
        QTest::newRow("a lone head of quantity 0")
            << order({setRoot(), option(u"o1"_s, u"Сет"_s, 0, u"s1"_s, u"ss"_s)}) << ModifierLines{{u"Сет"_s, 1}};
        // Б leads because its number is 1 against 2 for А; sorting by name would have put А first.
        QTest::newRow("no head: the first line leads")
            << order({setRoot(), option(u"o1"_s, u"Б"_s, 1, u"s1"_s, u"ss"_s, u"ss"_s, 1),
                      option(u"o2"_s, u"А"_s, 1, u"s1"_s, u"ss"_s, u"ss"_s, 2)})
            << ModifierLines{{u"Б: А"_s, 1}};
        QTest::newRow("a plain item") << order({line(u"r"_s, u"Цай"_s, 1)}) << ModifierLines{};
        // No item carries set "s9" as a root, yet the two options must still be merged under the
        // root that displayRoots() supplies for them.
        QTest::newRow("options without their root")
            << order({option(u"o1"_s, u"Сүмс"_s, 1, u"s9"_s), option(u"o2"_s, u"Сүмс"_s, 1, u"s9"_s)})
            << ModifierLines{{u"Сүмс"_s, 2}};
    }
    void clusteredModifierLines()
    {
        QFETCH(ChefOrder, order);
        QFETCH(ModifierLines, lines);
        // last() needs a non-empty list, so every data row, the one without a root included, must
        // yield at least one display root.
        const ChefOrderItem root = order.displayRoots().last();
        QCOMPARE(ChefOrderItemsWidget::clusteredModifierLines(order, root), lines);
    }

    // The last two rows differ only in toTake, which shows that a take-away line's colour wins
    // over the colour of the order type.
    void rowsShowQuantityBadgeAndOptions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("toTake");
        QTest::addColumn<QColor>("badge");
        QTest::newRow("dine-in") << static_cast<int>(OrderType::restaurant) << false << QColor(0x00, 0x39, 0x4D);
        QTest::newRow("delivery") << static_cast<int>(OrderType::delivery) << false << QColor(0x00, 0xC5, 0xA8);
        QTest::newRow("take-away line") << static_cast<int>(OrderType::delivery) << true << QColor(0xF4, 0x84, 0x1A);
    }
    void rowsShowQuantityBadgeAndOptions()
    {
        QFETCH(int, type);
        QFETCH(bool, toTake);
        QFETCH(QColor, badge);
        ChefOrderItem root = setRoot();
        // Large enough to need a thousands separator, which both the row's accessible name and the
        // badge must show.
        root.qty = 1200;
        root.toTake = toTake;
        ChefCardWorld world;
        QVERIFY(world.ready());
        auto *items = new ChefOrderItemsWidget(
            order({root, option(u"o1"_s, u"Сүмс"_s, 1.5, u"s1"_s), option(u"o2"_s, u"Давс"_s, 1, u"s1"_s)},
                  static_cast<OrderType>(type)),
            OrderStatus::paid, {});
        world.show(items);
        QAbstractButton *row = itemRow(items, u"1,200 Бургер"_s);
        QVERIFY(row);
        QWidget *badgeWidget = row->findChild<QWidget *>(u"qtyBadge"_s);
        QVERIFY(badgeWidget);
        QCOMPARE(badgeWidget->accessibleName(), u"1,200"_s);
        QImage drawn = badgeWidget->grab().toImage();
        // One pixel stands for the badge's fill: the middle of the width, 3 down from the top. It
        // must stay clear of digits and border for the comparison to hold.
        QCOMPARE(drawn.pixelColor(drawn.width() / 2, 3), badge);
        QStringList texts;
        for (const MyText *text : row->findChildren<MyText *>()) {
            texts.append(text->text());
            if (text->text().contains(u'-')) {
                QCOMPARE(text->x(), 58);  // options sit under the name, past the badge
            }
        }
        // A quantity of 1 gets no prefix while 1.5 becomes "1.5x". Давс is expected first although
        // it was given second.
        QCOMPARE(texts, (QStringList{u"Бургер"_s, u"- Давс"_s, u"1.5x- Сүмс"_s}));
    }

    // The outcome depends on three things together: the app mode, the status of the card and the
    // status of the option lines. For example, paid lines on a paid card can be moved by the chef
    // but not from the branch view.
    void tapMovesTheRowsLines_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<int>("cardStatus");
        QTest::addColumn<int>("lineStatus");
        QTest::addColumn<int>("sent");  // -1: no question, nothing sent
        QTest::addColumn<QString>("note");
        const int paid = static_cast<int>(OrderStatus::paid);
        const int ready = static_cast<int>(OrderStatus::ready);
        const QString toReady = u"Захиалгыг бэлэн төлөвт шилжүүлэх"_s;
        QTest::newRow("paid, chef") << AppMode::chef << paid << paid << ready << toReady;
        QTest::newRow("paid, branch view") << AppMode::business << paid << paid << -1 << QString();
        // The branch view does ask when the lines are still under payment, and the move goes
        // straight to ready.
        QTest::newRow("under payment, branch view")
            << AppMode::business << paid << static_cast<int>(OrderStatus::under_payment) << ready << toReady;
        QTest::newRow("ready tab") << AppMode::chef << ready << ready << static_cast<int>(OrderStatus::completed)
                                   << u"ДУУССАН төлөвт шилжүүлэх"_s;
        // The card is paid and the mode is chef, as in the first row, so the line status alone
        // stops the question here and in the pending row.
        QTest::newRow("completed line") << AppMode::chef << paid << static_cast<int>(OrderStatus::completed) << -1
                                        << QString();
        QTest::newRow("pending line") << AppMode::chef << paid << static_cast<int>(OrderStatus::pending) << -1
                                      << QString();
    }
    void tapMovesTheRowsLines()
    {
        QFETCH(AppMode, mode);
        QFETCH(int, cardStatus);
        QFETCH(int, lineStatus);
        QFETCH(int, sent);
        QFETCH(QString, note);
        ChefCardWorld world;
        QVERIFY(world.ready());
        // Set before the widget is built, so the same mode holds while the row is made and when it
        // is tapped.
        Utils::setAppMode(mode);
        int refreshed = 0;
        const auto status = static_cast<OrderStatus>(lineStatus);
        // Only the two options are given the status under test; the root is left as setRoot()
        // makes it.
        auto *items = new ChefOrderItemsWidget(
            order({setRoot(), option(u"o1"_s, u"Сүмс"_s, 1, u"s1"_s, {}, u"root"_s, 1, status),
                   option(u"o2"_s, u"Давс"_s, 1, u"s1"_s, {}, u"root"_s, 2, status)}),
            static_cast<OrderStatus>(cardStatus), [&refreshed] { ++refreshed; });
        world.show(items);
        QVERIFY(kelmtest::tap(itemRow(items, u"1 Бургер"_s)));
        if (sent < 0) {
            // Letting the office settle first gives a late dialog or request time to show up
            // before its absence is checked.
            QVERIFY(world.office.settle());
            QVERIFY(!world.dialog());
            QVERIFY(world.office.requests().isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        QCOMPARE(world.dialogTexts(), (QStringList{u"#A-17 - Бургер"_s, note}));
        world.answer(true);
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests().size(), 1, kelmtest::peerTimeout);
        // The tap is on the root's row, but the ids sent are those of its options: both in the
        // list and the first one in the single field. The root's own id "r" appears in neither.
        kelmtest::verifyOnlyJsonRequest(world.office, "POST", u"chef/item/update/status"_s, {},
                                        QJsonObject{{u"memberSaleId"_s, u"sale-1"_s},
                                                    {u"memberId"_s, u"member-1"_s},
                                                    {u"memberSaleItemId"_s, u"o1"_s},
                                                    {u"memberSaleItemIds"_s, QJsonArray{u"o1"_s, u"o2"_s}},
                                                    {u"chefId"_s, u"chef-1"_s},
                                                    {u"dayNo"_s, u"A-17"_s},
                                                    {u"orderStatus"_s, sent}});
        // The refresh callback runs once after a move to completed, and not at all after a move to
        // ready.
        const int expected = sent == static_cast<int>(OrderStatus::completed) ? 1 : 0;
        QTRY_COMPARE_WITH_TIMEOUT(refreshed, expected, kelmtest::peerTimeout);
        // An expected count of 0 satisfies the wait above at once, so the count is compared again
        // after settling to catch a late or repeated callback.
        kelmtest::settle();
        QCOMPARE(refreshed, expected);
    }

    // With no root for the option, the row has quantity 0 and an empty name, hence the accessible
    // name "0 " with its trailing space. The dialog title then leaves out the dash and item name.
    void placeholderRowNamesOnlyTheOrder()
    {
        ChefCardWorld world;
        QVERIFY(world.ready());
        auto *items = new ChefOrderItemsWidget(order({option(u"o1"_s, u"Сүмс"_s, 1, u"s9"_s)}),
                                               OrderStatus::paid, {});
        world.show(items);
        QVERIFY(kelmtest::tap(itemRow(items, u"0 "_s)));
        QTRY_VERIFY_WITH_TIMEOUT(world.dialog(), kelmtest::peerTimeout);
        // value(0) gives an empty string if the dialog has no texts, so the comparison fails
        // instead of reading past the end.
        QCOMPARE(world.dialogTexts().value(0), u"#A-17"_s);
        world.answer(false);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests().isEmpty());
    }

    // The title names the order without the item, because the question is about its bill. Even a
    // yes must send no request to the office.
    void longPressOnlyAsks()
    {
        ChefCardWorld world;
        QVERIFY(world.ready());
        auto *items = new ChefOrderItemsWidget(order({line(u"r"_s, u"Цай"_s, 1)}), OrderStatus::paid, {});
        world.show(items);
        QAbstractButton *row = itemRow(items, u"1 Цай"_s);
        QVERIFY(kelmtest::longPress(row, [&] { return world.dialog() != nullptr; }));
        QCOMPARE(world.dialogTexts(), (QStringList{u"#A-17"_s, u"Захиалгын билл хэвлэх үү"_s}));
        world.answer(true);
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests().isEmpty());
    }
};

KELM_TEST(TestChefOrderItems)
#include "tst_chefOrderItems.moc"
