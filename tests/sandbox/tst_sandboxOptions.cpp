// The demo products' options as the option selector takes them from a running sandbox: what
// starts chosen, and an option whose own options are chosen in a nested selection.

#include "sandboxFixture.h"

#include "models/menu.h"
#include "providers/dataProvider.h"
#include "support/testRegistry.h"
#include "widgets/menu/products/subProduct/optionSelection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using sandbox::DemoRole;
using sandboxtest::ModeScope;
using sandboxtest::SandboxFixture;

namespace {

// Loads the demo products into the option selector and checks what it chooses, first as it starts
// and then as it reaches the cart. The products are read once from a kiosk's sandbox; each test
// then builds a DataProvider and an OptionSelection of its own, and has to load the selection
// before using it. Choices are compared as one comma-joined string of names, which keeps both
// their order and their repeats.
QString demoChoices(const OptionSelections &selections)
{
    QStringList names;
    for (const SelectedUnit &unit : selections.allUnits()) {
        names.append(unit.subItem.subProductName);
    }
    return names.join(u',');
}

// A nested selection confirmed as it starts.
QCoro::Task<std::optional<SubProductNestedResult>> confirmDemoNested(DataProvider *provider,
                                                                     Product product)
{
    // The product is taken by value and moved in, so the coroutine does not depend on the caller's
    // copy. The provider is used by reference and must outlive it. The result is read after
    // addToCart and goes back to the selection that opened this one.
    OptionSelection nested(*provider, std::move(product), {.isNested = true});
    co_await nested.load();
    co_await nested.addToCart();
    std::optional<SubProductNestedResult> result = nested.result();
    co_return result;
}

}  // namespace

class TestSandboxOptions : public QObject {
    Q_OBJECT

    std::unique_ptr<SandboxFixture> fixture;
    QList<Product> products;

    // A name that is not on the menu gives a default Product and no error, so the names in the
    // tests must match the demo menu letter for letter.
    Product demoProduct(const QString &name) const
    {
        for (const Product &product : products) {
            if (product.name == name) {
                return product;
            }
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase()
    {
        fixture = std::make_unique<SandboxFixture>(DemoRole::kiosk);
        QVERIFY(fixture->started());
        // Ends with this function: the menu is requested as a kiosk, while the tests run outside
        // this scope.
        const ModeScope scope(AppMode::kiosk, OrderType::restaurant);
        const QString branchId =
            fixture->sandbox().world().business.dineIn.value(u"id"_s).toString();
        const Parsed<Menu> menu = dataToMenu(QCoro::waitFor(Menu::request(branchId, 0)));
        QVERIFY(menu);
        products = menu->products;
    }

    void cleanupTestCase() { fixture.reset(); }

    void startingChoices_data()
    {
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("start");

        QTest::newRow("defaults, a locked option, a sauce")
            << u"Давхар бургер"_s << u"Шарсан өндөг,Нэмэлт бяслаг,Кетчуп"_s;
        // The same topping is chosen once in each of the two options, so its name is expected
        // twice.
        QTest::newRow("two toppings shared by two options") << u"Хавай"_s << u"Чидун,Чидун"_s;
        QTest::newRow("an item minimum") << u"Пепперони"_s << u"Нэмэлт бяслаг"_s;
        QTest::newRow("a locked side and a default drink")
            << u"Бургер сет"_s << u"Шарсан төмс,Кока-Кола"_s;
    }

    void startingChoices()
    {
        QFETCH(QString, product);
        QFETCH(QString, start);
        DataProvider provider;
        OptionSelection selection(provider, demoProduct(product), {});
        QCoro::waitFor(selection.load());
        // Checked first, so that a failed load is not reported as a wrong list of choices.
        QVERIFY(!selection.loadFailed());
        QCOMPARE(demoChoices(selection.selections()), start);
    }

    void optionWithOptionsReachesTheCart()
    {
        DataProvider provider;
        OptionSelection selection(provider, demoProduct(u"Давхар бургер"_s), {});
        // Set before the increase below, which needs it to open the nested selection. The earlier
        // nested result it is offered is ignored, so each opening starts afresh.
        selection.setNestedOpener(
            [&provider](Product product, std::optional<SubProductNestedResult>) {
                return confirmDemoNested(&provider, std::move(product));
            });
        QCoro::waitFor(selection.load());
        const SubProductGroup extras = selection.groups().first();

        // Index 3 is the group's fourth item, the one with options of its own.
        QCoro::waitFor(selection.increase(extras, extras.items.at(3)));
        QCoro::waitFor(selection.addToCart());

        QStringList lines;
        for (const MemberSaleItem &line : provider.saleItems()) {
            lines.append(line.itemName);
        }
        // The starting choices were the egg, the cheese and one ketchup. The increase adds the
        // fries and, straight after them, the ketchup chosen in the nested selection.
        QCOMPARE(lines.join(u','), u"Давхар бургер,Шарсан өндөг,Нэмэлт бяслаг,Шарсан төмс,Кетчуп,Кетчуп"_s);
        QCOMPARE(provider.saleItems().at(4).parentId, std::optional(provider.saleItems().at(3).id));
    }
};

KELM_TEST(TestSandboxOptions)
#include "tst_sandboxOptions.moc"
