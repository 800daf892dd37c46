/*
 * Fills a fake back office with one business, its products and its branches, and opens the window
 * the screens appear in. A test builds a ProductWorld, checks `ready`, then calls openList or
 * openDetail; each starts a coroutine whose task the world keeps. The screen comes up through the
 * event loop, so tests wait until list() or detail() is no longer null. What the screens send is
 * counted by requests(), and what a closed detail page returns lands in the shared `answer`.
 */
#pragma once
// The world of the product screens: the fake catalogue with one business's products in two
// branches, a window, and the list, the editor or a sheet opened on it; what they show and
// what reached the office.

#include "components/dialogs/myAlertDialog.h"
#include "components/lists/cardDelegate.h"
#include "components/tiles/defaultTile.h"
#include "core/navigator.h"
#include "models/product.h"
#include "providers/dataProvider.h"
#include "support/fakeCatalogue.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/screenFixture.h"
#include "support/tap.h"
#include "widgets/products/productDetail.h"
#include "widgets/products/productRows.h"
#include "widgets/products/products.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <vector>

namespace productTest {

inline const QString masterId = QStringLiteral("m-1");

// The ids follow from the names: group "Хоол" gets the id "g-Хоол". An empty category gets an
// empty id, not a bare "c-", so the product reads as having none.
inline QJsonObject productJson(const QString &id, const QString &name, const QString &group,
                               const QString &category, double price, const QString &modified = {})
{
    QJsonObject product{{QStringLiteral("id"), id},
                        {QStringLiteral("masterId"), masterId},
                        {QStringLiteral("name"), name},
                        {QStringLiteral("groupId"), QStringLiteral("g-") + group},
                        {QStringLiteral("groupName"), group},
                        {QStringLiteral("categoryId"), category.isEmpty() ? QString() : QStringLiteral("c-") + category},
                        {QStringLiteral("categoryName"), category},
                        {QStringLiteral("price"), price},
                        {QStringLiteral("isActive"), true},
                        {QStringLiteral("code"), id},
                        {QStringLiteral("subTitle"), QString()},
                        {QStringLiteral("note"), QString()},
                        {QStringLiteral("portion"), QString()},
                        {QStringLiteral("packageQty"), 0},
                        {QStringLiteral("packageInQty"), 0},
                        {QStringLiteral("calories"), 0},
                        {QStringLiteral("model"), 4}};
    // Without a date the key is left out altogether, as for p-3, rather than sent as an empty
    // string.
    if (!modified.isEmpty()) {
        product.insert(QStringLiteral("modified"), modified);
    }
    return product;
}

// The order and the number matter to the tests: storedProduct takes the first entry, and deleting
// one has to leave two.
inline QJsonArray demoProducts()
{
    return {productJson(QStringLiteral("p-1"), QStringLiteral("Бууз"), QStringLiteral("Хоол"), QStringLiteral("Халуун"), 4500,
                        QStringLiteral("2026-12-01T10:00:00")),
            productJson(QStringLiteral("p-2"), QStringLiteral("Шарсан бууз"), QStringLiteral("Хоол"), QStringLiteral("Шарсан"), 5000,
                        QStringLiteral("2026-12-03T10:00:00")),
            productJson(QStringLiteral("p-3"), QStringLiteral("Кола"), QStringLiteral("Ундаа"), QString(), 2500)};
}

// The business's first product as the catalogue stores it.
inline std::shared_ptr<Product> storedProduct()
{
    // The result is unwrapped unchecked, so the first demo product must stay readable. Each call
    // builds a new object, which a test can change without touching the catalogue.
    Parsed<Product> read = Product::fromJson(demoProducts().at(0).toObject());
    return std::make_shared<Product>(std::move(read).value());
}

// A failed QVERIFY leaves only this helper; the calling test runs on.
inline void tapTile(DefaultTile *tile)
{
    QVERIFY(kelmtest::tapTile(tile));
}

// Types `text` into `field` one key at a time, as a keyboard would (any script).
inline void typeText(QWidget *field, const QString &text)
{
    // The letter travels as the event's text with an unknown key code, because QTest::keyClicks
    // reduces characters to Latin-1 and would lose Cyrillic.
    for (const QChar letter : text) {
        QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

struct ProductWorld {
    ProductWorld()
    {
        catalogue.setProducts(masterId, demoProducts());
        catalogue.setBranches(masterId, {QJsonObject{{QStringLiteral("id"), QStringLiteral("b-1")},
                                                     {QStringLiteral("name"), QStringLiteral("Төв")}},
                                         QJsonObject{{QStringLiteral("id"), QStringLiteral("b-2")},
                                                     {QStringLiteral("name"), QStringLiteral("Зайсан")}}});
        // One branch sells p-1 and the other does not, so the branch sheet starts with a matched
        // and an unmatched row.
        catalogue.setSold(QStringLiteral("b-1"), QStringLiteral("p-1"), true);
        catalogue.install(s.office);
        // A constructor cannot end the test that runs it, so the outcome is kept for the test to
        // check.
        ready = s.openWindow(QSize(800, 1000));
    }

    // Null whenever something else is on top, such as a dialog over the list; names() therefore
    // needs the list itself on top.
    Products *list() const { return qobject_cast<Products *>(s.navigator->top()); }
    ProductDetail *detail() const { return qobject_cast<ProductDetail *>(s.navigator->top()); }
    void openList(const QString &branchId = {}) { tasks.push_back(openProducts(masterId, branchId)); }
    void openDetail(std::shared_ptr<Product> product)
    {
        tasks.push_back(awaitAnswer(openProductDetail(masterId, std::move(product), *s.provider), answer));
    }
    int requests(const QByteArray &method, const QString &path) const
    {
        return int(s.office.requests(method, path).size());
    }
    // The names the list shows, top to bottom.
    QStringList names() const
    {
        QStringList shown;
        const QAbstractItemModel *model = list()->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            shown.append(model->index(row, 0).data().toString());
        }
        return shown;
    }
    // Closes the dialog over `page` (the info dialog after a save, once the loading overlay
    // has gone).
    void closeDialogOver(QWidget *page) const
    {
        // The wait comes first, since a pop before the dialog is up would close the page beneath
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(kelmtest::topQuestion(*s.navigator), kelmtest::peerTimeout);
        s.navigator->pop();
        QTRY_COMPARE_WITH_TIMEOUT(s.navigator->top(), page, kelmtest::peerTimeout);
    }

    // Both parameters are taken by value, so the coroutine's frame shares ownership of the answer
    // for as long as it runs.
    static QCoro::Task<void> awaitAnswer(QCoro::Task<QVariant> task, std::shared_ptr<QVariant> answer)
    {
        *answer = co_await std::move(task);
    }

    // Members are destroyed in reverse order, so this fixture, with its office, outlives the
    // catalogue installed in it.
    kelmtest::ScreenFixture s;
    kelmtest::FakeCatalogue catalogue;
    bool ready = false;
    std::shared_ptr<QVariant> answer = std::make_shared<QVariant>();
    std::vector<QCoro::Task<void>> tasks;
};

}  // namespace productTest
