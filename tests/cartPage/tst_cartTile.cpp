// The cart page's line: its option texts and price, and what its controls do to the cart.

#include "cartWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/widgets/myText.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "providers/dataProvider.h"
#include "support/accessibleLookup.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/menu/tiles/cartTile.h"

#include <QTest>

using namespace Qt::StringLiterals;
using cartTest::CartWorld;
using kelmtest::findAccessible;

namespace {

// "name/id/parentId/qty/price" per line; "-" for an empty id, "root" for the root's id.
QList<MemberSaleItem> cartTileLines(const QStringList &specs)
{
    // The root line goes in first, so callers take it as cart.first(). Two at 10000 give a base of
    // 20000, and a row's expected total goes above that just by what its options add.
    QList<MemberSaleItem> lines;
    MemberSaleItem root;
    root.productId = u"root"_s;
    root.itemName = u"Burger"_s;
    root.setId = u"S"_s;
    root.qty = 2;
    root.discountedPrice = 10000;
    lines.append(root);
    for (const QString &spec : specs) {
        const QStringList parts = spec.split(u'/');
        MemberSaleItem line;
        line.itemName = parts.at(0);
        // An option needs an id only when another spec names it as parent; lines written with "-"
        // keep an empty id and so have no children of their own.
        line.id = parts.at(1) == u"-"_s ? QString() : parts.at(1);
        line.parentId = parts.at(2);
        line.setId = u"S"_s;
        line.qty = parts.at(3).toDouble();
        line.discountedPrice = parts.at(4).toDouble();
        lines.append(line);
    }
    return lines;
}

QStringList cartTileTexts(QWidget *tile)
{
    // Gathers the tile's labels at any depth but leaves out those whose parent or grandparent is a
    // button, so a button's caption can't pass for the line's own text. A label nested deeper
    // inside a button would still be listed.
    QStringList texts;
    for (const MyText *text : tile->findChildren<MyText *>()) {
        if (!qobject_cast<QAbstractButton *>(text->parentWidget())
            && !qobject_cast<QAbstractButton *>(text->parentWidget()->parentWidget())) {
            texts.append(text->text());
        }
    }
    return texts;
}

QWidget *cartTileControl(QWidget *tile, const QString &key)
{
    // Finds a control by its translated accessible name, so a test depends on what a screen reader
    // is told and not on the layout. The result is null when there is no such button or when the
    // accessible object isn't a widget; takeAwayToggleAndPackages uses that null to prove a
    // control is absent.
    QAccessibleInterface *found = findAccessible(tile, QAccessible::Button, Lang::get(key));
    return found ? found->object()->isWidgetType() ? static_cast<QWidget *>(found->object())
                                                   : nullptr
                 : nullptr;
}

}  // namespace

class TestCartTile : public QObject {
    Q_OBJECT
    std::unique_ptr<CartWorld> m_world;

    CartTile *showLine(int index)
    {
        // Builds a new tile from a copy of the cart line and from the product as the menu holds it
        // now. A test that changes the product or the cart calls this again to see a tile made
        // from the new state.
        const MemberSaleItem line = m_world->provider->saleItems().at(index);
        return m_world->showPage(
            new CartTile(line, m_world->product(line.productId), std::nullopt, *m_world->provider));
    }

private Q_SLOTS:
    void init()
    {
        // Qt Test runs this before every data row, so no row sees the cart or menu another one
        // left. If the world isn't ready, the row's test body is skipped.
        m_world = std::make_unique<CartWorld>();
        QVERIFY(m_world->ready());
    }

    void cleanup() { m_world.reset(); }

    void optionTexts_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<double>("total");
        // The text shows the price of one unit while the total counts both: 20000 + 2 × 500 =
        // 21000. A free option gets its count but no price.
        QTest::newRow("priced twice, free once")
            << QStringList{u"Cheese/-/root/2/500"_s, u"Onion/-/root/2/0"_s}
            << QStringList{u"- Cheese x2 (+500₮)"_s, u"- Onion x2"_s} << 21000.0;
        // The count is left out at one unit, even though the root's quantity is 2: an option's
        // quantity is already the full number for the line, so the total is 20000 + 1 × 1500.
        QTest::newRow("one unit, no count")
            << QStringList{u"Bacon/-/root/1/1500"_s} << QStringList{u"- Bacon (+1,500₮)"_s}
            << 21500.0;
        // The two Sauce lines have different ids but the same name, price and child, so they
        // become one entry with 1 + 1 = 2. Their shared child is listed once and without a count.
        QTest::newRow("equal options with equal children merged")
            << QStringList{u"Sauce/r1/root/1/0"_s, u"Mayo/-/r1/1/0"_s, u"Sauce/r2/root/1/0"_s,
                           u"Mayo/-/r2/1/0"_s}
            << QStringList{u"- Sauce x2"_s, u"   · Mayo"_s} << 20000.0;
        QTest::newRow("different children stay apart")
            << QStringList{u"Sauce/r1/root/1/0"_s, u"Mayo/-/r1/1/0"_s, u"Sauce/r2/root/1/0"_s,
                           u"Ketchup/-/r2/1/0"_s}
            << QStringList{u"- Sauce"_s, u"   · Mayo"_s, u"- Sauce"_s, u"   · Ketchup"_s}
            << 20000.0;
        // The text stops at Ice and shows no price for it, yet the total goes all the way down:
        // 300 + 100 + 50 on top of 20000 makes 20450.
        QTest::newRow("one level deep only")
            << QStringList{u"Drink/r1/root/1/300"_s, u"Ice/i1/r1/1/100"_s, u"Cube/-/i1/1/50"_s}
            << QStringList{u"- Drink (+300₮)"_s, u"   · Ice"_s} << 20450.0;
    }

    void optionTexts()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, expected);
        QFETCH(double, total);
        const QList<MemberSaleItem> cart = cartTileLines(options);
        QCOMPARE(CartTile::modifierLines(cart.first(), cart), expected);
        QCOMPARE(CartTile::lineTotalPrice(cart.first(), cart), total);
    }

    void plainLineShowsNoteOrSubtitle_data()
    {
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("subTitle");
        QTest::addColumn<QString>("shown");
        // A note wins over the subtitle when both are set. In the "neither" row the expected text
        // is empty, which makes the test check that the tile has no blank label.
        QTest::newRow("note") << u"Халуун"_s << u"Шинэ"_s << u"Халуун"_s;
        QTest::newRow("subtitle") << QString() << u"Шинэ"_s << u"Шинэ"_s;
        QTest::newRow("neither") << QString() << QString() << QString();
    }

    void plainLineShowsNoteOrSubtitle()
    {
        QFETCH(QString, note);
        QFETCH(QString, subTitle);
        QFETCH(QString, shown);
        Product tea = m_world->product(u"tea"_s);
        tea.note = note;
        tea.subTitle = subTitle;
        // The changed product has to be in the menu before the tile is built, because showLine()
        // reads the product back from there.
        m_world->putInMenu(tea);
        m_world->addPlain(u"tea"_s, 3);
        const QStringList texts = cartTileTexts(showLine(0));
        QVERIFY2(texts.contains(u"TEA"_s), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(u"30,000₮"_s));
        QCOMPARE(texts.contains(shown), !shown.isEmpty());
    }

    void minusAsksOnlyAtOne_data()
    {
        QTest::addColumn<double>("qty");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("after");
        // Only the step from one to none asks. Two goes to one at once and takes the Cheese along
        // from 2 to 1; at one, "yes" empties the cart and "no" leaves it as it was.
        QTest::newRow("two, no question") << 2.0 << QString() << false
                                          << u"burger 1, Cheese<burger 1"_s;
        QTest::newRow("one, yes") << 1.0 << u"Хасах"_s << true << QString();
        QTest::newRow("one, no") << 1.0 << Lang::get(u"no"_s) << true
                                 << u"burger 1, Cheese<burger 1"_s;
    }

    void minusAsksOnlyAtOne()
    {
        QFETCH(double, qty);
        QFETCH(QString, reply);
        QFETCH(bool, asks);
        QFETCH(QString, after);
        m_world->addSet(u"burger"_s, u"S1"_s, qty, {{.name = u"Cheese"_s, .price = 500}});
        CartTile *tile = showLine(0);
        QWidget *minus = cartTileControl(tile, u"cart_one_less"_s);
        QVERIFY(minus);
        QVERIFY(kelmtest::tap(minus));
        QCOMPARE(m_world->question() != nullptr, asks);
        if (asks) {
            // While the question is open, both the burger and its Cheese must still be in the
            // cart: the removal waits for the reply.
            QCOMPARE(m_world->provider->saleItems().size(), 2);
            QVERIFY(m_world->answer(reply));
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_world->cartLines(), after, kelmtest::peerTimeout);
    }

    void removeAsksAndTakesTheSet_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("after");
        QTest::newRow("yes") << true << u"tea 1"_s;
        QTest::newRow("no") << false << u"burger 3, Cheese<burger 3, tea 1"_s;
    }

    void removeAsksAndTakesTheSet()
    {
        QFETCH(bool, yes);
        QFETCH(QString, after);
        // A quantity of 3 shows that this control drops the whole set in one go, unlike the minus
        // button, and the tea after it shows that lines outside the set stay.
        m_world->addSet(u"burger"_s, u"S1"_s, 3, {{.name = u"Cheese"_s}});
        m_world->addPlain(u"tea"_s, 1);
        CartTile *tile = showLine(0);
        QWidget *remove = cartTileControl(tile, u"delete"_s);
        QVERIFY(remove);
        QVERIFY(kelmtest::tap(remove));
        QVERIFY(m_world->question());
        QVERIFY(m_world->answer(yes ? u"Хасах"_s : Lang::get(u"no"_s)));
        // The question must be gone before the cart is compared. In the "no" row the cart already
        // equals the expected text, so comparing earlier would prove nothing about the reply.
        QTRY_VERIFY_WITH_TIMEOUT(!m_world->question(), kelmtest::peerTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(m_world->cartLines(), after, kelmtest::peerTimeout);
    }

    void plusKeepsOptionsInStep()
    {
        // With two units per set, one burger carries 2 Cheese and the second raises that to 4. An
        // option that merely grew by one would read 3.
        m_world->addSet(u"burger"_s, u"S1"_s, 1, {{.name = u"Cheese"_s, .unitsPerSet = 2}});
        CartTile *tile = showLine(0);
        QVERIFY(kelmtest::tap(cartTileControl(tile, u"cart_one_more"_s)));
        QCOMPARE(m_world->cartLines(), u"burger 2, Cheese<burger 4"_s);
    }

    void takeAwayToggleAndPackages_data()
    {
        QTest::addColumn<OrderType>("type");
        QTest::addColumn<bool>("pickupBranch");
        QTest::addColumn<bool>("toggle");
        // The toggle needs both an order type of restaurant or vip and a branch that allows
        // pickup. A pickup order gets none even at such a branch.
        QTest::newRow("restaurant, pickup branch") << OrderType::restaurant << true << true;
        QTest::newRow("vip, pickup branch") << OrderType::vip << true << true;
        QTest::newRow("pickup order") << OrderType::pickup << true << false;
        QTest::newRow("branch without pickup") << OrderType::restaurant << false << false;
    }

    void takeAwayToggleAndPackages()
    {
        QFETCH(OrderType, type);
        QFETCH(bool, pickupBranch);
        QFETCH(bool, toggle);
        Utils::setOrderType(type);
        Branch branch;
        branch.isPickup = pickupBranch;
        Branch::setCurrent(branch);
        Product soup = m_world->product(u"soup"_s);
        soup.packageId = u"box"_s;
        // One box holds two soups, so three soups need two boxes at 500 each, which gives the text
        // "2×500₮". The product's packageId has to match the id of the package put in the menu
        // below.
        soup.packageQty = 1;
        soup.packageInQty = 2;
        m_world->putInMenu(soup);
        m_world->provider->menu().packages = {{.id = u"box"_s, .name = u"Box"_s, .price = 500}};
        m_world->addPlain(u"soup"_s, 3);

        CartTile *tile = showLine(0);
        QWidget *pickup = cartTileControl(tile, u"pickup"_s);
        QCOMPARE(pickup != nullptr, toggle);
        QVERIFY(!cartTileTexts(tile).contains(u"Сав: 2×500₮"_s));
        if (!toggle) {
            return;
        }
        QVERIFY(kelmtest::tap(pickup));
        // The tap marks the product in the menu, not the line in the cart, whose own flag stays
        // false. The package text is therefore read from a second tile, built after the change.
        QVERIFY(m_world->product(u"soup"_s).toTake);
        QVERIFY(!m_world->provider->saleItems().first().toTake);
        tile = showLine(0);
        QVERIFY2(cartTileTexts(tile).contains(u"Сав: 2×500₮"_s),
                 qPrintable(cartTileTexts(tile).join(u'|')));
    }
};

KELM_TEST(TestCartTile)
#include "tst_cartTile.moc"
