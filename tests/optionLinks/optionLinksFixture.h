/*
 * Builds the JSON records of a small catalogue, serves them through a fake office and gives tests
 * the means to disturb and observe the traffic. World stores the records, installs their routes,
 * opens the window and loads the products, leaving the outcome in `ready` for the test to check
 * first. The fault helpers act on single posts by path and product; spoilFirstCreateFor() wraps
 * the route already in place, so it is called after World is built. A page's result can be passed
 * through awaitAnswer() into the shared `answer`, which the test reads later.
 */
#pragma once
// The world of the option link and choice limit screens: the fake catalogue with one
// business's parents (burgers, a drink), its options (two sauces, a size) with their adding
// types, the links given, a window, and what the screens show and sent.

#include "components/dialogs/myAlertDialog.h"
#include "components/lists/reorderableCardList.h"
#include "components/tiles/defaultTile.h"
#include "core/navigator.h"
#include "models/product.h"
#include "models/subProduct.h"
#include "productEditor/productWorld.h"
#include "providers/dataProvider.h"
#include "support/fakeBackOffice.h"
#include "support/fakeCatalogue.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/screenFixture.h"
#include "support/tap.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <memory>
#include <vector>

namespace optionLinksTest {

// Used both in each product and as the key the catalogue is filled and asked under, so the two
// cannot drift apart.
inline const QString masterId = QStringLiteral("m-1");

// An empty typeId makes a plain parent, a filled one an option of that type. The code repeats the
// id, and the remaining values are the same for every product.
inline QJsonObject product(const QString &id, const QString &name, const QString &typeId = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("masterId"), masterId},
            {QStringLiteral("name"), name},
            {QStringLiteral("typeId"), typeId},
            {QStringLiteral("price"), 1000.0},
            {QStringLiteral("isActive"), true},
            {QStringLiteral("code"), id},
            {QStringLiteral("groupId"), QStringLiteral("g-1")},
            {QStringLiteral("groupName"), QStringLiteral("Хоол")},
            {QStringLiteral("categoryId"), QString()},
            {QStringLiteral("categoryName"), QString()},
            {QStringLiteral("subTitle"), QString()},
            {QStringLiteral("note"), QString()},
            {QStringLiteral("portion"), QString()},
            {QStringLiteral("packageQty"), 0},
            {QStringLiteral("packageInQty"), 0},
            {QStringLiteral("calories"), 0},
            {QStringLiteral("model"), 4}};
}

// The first three have no type and serve as parents; the last three are the options, two of them
// sharing "t-sauce".
inline QJsonArray products()
{
    return {product(QStringLiteral("p-burger"), QStringLiteral("Бургер")),
            product(QStringLiteral("p-cheese"), QStringLiteral("Чизбургер")),
            product(QStringLiteral("p-cola"), QStringLiteral("Кола")),
            product(QStringLiteral("p-ketchup"), QStringLiteral("Кетчуп"), QStringLiteral("t-sauce")),
            product(QStringLiteral("p-mayo"), QStringLiteral("Майонез"), QStringLiteral("t-sauce")),
            product(QStringLiteral("p-large"), QStringLiteral("Том"), QStringLiteral("t-size"))};
}

// The maximum is a JSON value and not an int, so a test can also pass null. isMultiple stays true
// even where the maximum is 1.
inline QJsonObject type(const QString &id, const QString &name, int order, int min, const QJsonValue &max)
{
    return {{QStringLiteral("id"), id},       {QStringLiteral("name"), name},      {QStringLiteral("isMultiple"), true},
            {QStringLiteral("order"), order}, {QStringLiteral("minSelect"), min}, {QStringLiteral("maxSelect"), max}};
}

// A stored link of the option to the parent, named as the back office names it.
inline QJsonObject link(const QString &id, const QString &parent, const QString &option, int orderNo)
{
    // The names and the type are looked up in products(), so a link agrees with the catalogue. An
    // id not listed there leaves them empty without any error.
    QString parentName;
    QString optionName;
    QString typeId;
    for (const QJsonValue stored : products()) {
        if (stored[QStringLiteral("id")].toString() == parent) {
            parentName = stored[QStringLiteral("name")].toString();
        }
        if (stored[QStringLiteral("id")].toString() == option) {
            optionName = stored[QStringLiteral("name")].toString();
            typeId = stored[QStringLiteral("typeId")].toString();
        }
    }
    return {{QStringLiteral("id"), id},
            {QStringLiteral("productId"), parent},
            {QStringLiteral("subProductId"), option},
            {QStringLiteral("productName"), parentName},
            {QStringLiteral("subProductName"), optionName},
            {QStringLiteral("typeId"), typeId},
            {QStringLiteral("isDefault"), false},
            {QStringLiteral("maxQty"), 0},
            {QStringLiteral("orderNo"), orderNo},
            {QStringLiteral("isLocked"), false},
            {QStringLiteral("isShowImage"), false},
            {QStringLiteral("defaultQty"), 0},
            {QStringLiteral("minQty"), 0}};
}

// The JSON has to be one SubProduct::fromJson() accepts, since the parsed value is taken without a
// look at whether the reading succeeded.
inline std::shared_ptr<SubProduct> handle(const QJsonObject &json)
{
    Parsed<SubProduct> read = SubProduct::fromJson(json);
    return std::make_shared<SubProduct>(std::move(read).value());
}

using productTest::tapTile;
using productTest::typeText;

// Refuses what is posted to `path` for the product `productId`.
inline kelmtest::FakeGate refusingPostFor(const QString &path, const QString &productId)
{
    // The gate captures copies because it is called long after this function has returned.
    // Returning nullopt lets the request go on to its usual route. Unlike spoilFirstCreateFor(),
    // it refuses every matching post and not just the first.
    return [path, productId](const kelmtest::RecordedRequest &request) -> std::optional<kelmtest::FakeResponse> {
        if (request.method == "POST" && request.path == path
            && request.json()[QStringLiteral("productId")].toString() == productId) {
            return kelmtest::FakeResponse::error(QStringLiteral("Татгалзлаа"));
        }
        return std::nullopt;
    };
}

// How the first create for one product goes wrong.
enum class Fault { refused, lostBeforeApplied, lostOnceApplied };

// The first create posted to `path` for the product `productId` is refused, or its answer never
// comes (the back office having applied it or not); later ones, and the others, are answered as
// the route answers them.
inline void spoilFirstCreateFor(kelmtest::FakeBackOffice &office, const QString &path, const QString &productId,
                                Fault fault)
{
    // Copied before on() puts the new handler in its place, so that the other requests can still
    // be passed to the old one.
    const kelmtest::FakeHandler route = office.route("POST", path);
    // Shared, so that copies of the handler agree on whether the fault has been spent; a plain
    // bool in the lambda would be counted separately in each copy.
    auto spoiled = std::make_shared<bool>(false);
    office.on("POST", path, [route, productId, fault, spoiled](const kelmtest::RecordedRequest &request) {
        if (*spoiled || request.json()[QStringLiteral("productId")].toString() != productId) {
            return route(request);
        }
        *spoiled = true;
        if (fault == Fault::refused) {
            return kelmtest::FakeResponse::error(QStringLiteral("Татгалзлаа"));
        }
        // The route is run for its effect and its answer thrown away, so a repeated create meets a
        // catalogue that already has the first one. With lostBeforeApplied the route is not run,
        // and the repeat is the first the catalogue sees.
        if (fault == Fault::lostOnceApplied) {
            route(request);
        }
        return kelmtest::FakeResponse::noAnswer();
    });
}

// Holds the card of row `from` up, moves it over row `to` and lets it go.
inline void dragRow(ReorderableCardList *list, int from, int to)
{
    // Shortens the hold to 20 ms, so a drag does not cost the test the usual waiting time.
    list->setHoldInterval(20);
    const auto centre = [list](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, centre(from));
    // The card must be lifted before the mouse moves, or the movement would not carry it. If the
    // wait fails, the macro returns from this helper only, and the calling test goes on to its own
    // checks.
    QTRY_COMPARE_WITH_TIMEOUT(list->liftedRow(), from, kelmtest::peerTimeout);
    QTest::mouseMove(list->viewport(), centre(to));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, centre(to));
}

// Everything one test needs, built in the constructor. Tests look at `ready` before anything else,
// since a failed window or product load is only recorded there.
struct World {
    explicit World(const QJsonArray &links = {})
    {
        catalogue.setProducts(masterId, products());
        catalogue.setLinks(masterId, links);
        // Sauces come first and take 1 to 3 choices; the size comes second and takes exactly 1.
        catalogue.setRecords(kelmtest::FakeCatalogue::Kind::type, masterId,
                             {type(QStringLiteral("t-sauce"), QStringLiteral("Соус"), 0, 1, 3),
                              type(QStringLiteral("t-size"), QStringLiteral("Хэмжээ"), 1, 1, 1)});
        // The routes must be in place before the products are asked for below, or that request
        // would find no catalogue behind it.
        catalogue.install(s.office);
        ready = s.openWindow(QSize(800, 1000))
             && QCoro::waitFor(s.provider->reqProducts(masterId, std::optional<QString>())).status;
    }

    // Null when the page on top is of another type, so it can be polled until the wanted page
    // appears.
    template <typename Page>
    Page *top() const
    {
        return qobject_cast<Page *>(s.navigator->top());
    }
    int requests(const QByteArray &method, const QString &path) const
    {
        return int(s.office.requests(method, path).size());
    }
    // The dialog on top once it shows (after the loading overlay has gone).
    MyAlertDialog *dialog() const
    {
        MyAlertDialog *shown = nullptr;
        // The macro returns without a value when it fails, which would not compile in a function
        // returning a pointer; the lambda called on the spot takes that return. After a timeout
        // the test is marked failed and null is returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT((shown = kelmtest::topQuestion(*s.navigator)) != nullptr, kelmtest::peerTimeout); }();
        return shown;
    }
    // Taps the button of the information dialog on top.
    void closeDialog() const
    {
        MyAlertDialog *shown = dialog();
        QVERIFY(shown);
        // The button is found by the text it shows, so a changed label ends in the failure below.
        for (QAbstractButton *button : shown->findChildren<QAbstractButton *>()) {
            if (button->text() == QStringLiteral("Болсон")) {
                QVERIFY(kelmtest::tap(button));
                // Leaves at once, since the tap may close the dialog that owns the buttons still
                // in the list.
                return;
            }
        }
        QFAIL("the dialog has no button to close it");
    }
    // Follows the order of `ids`, not that of the provider, and returns the provider's own
    // objects, not copies. An id that was not loaded is skipped, so the result can be shorter than
    // the list asked for.
    QList<std::shared_ptr<Product>> productsNamed(const QStringList &ids) const
    {
        QList<std::shared_ptr<Product>> found;
        for (const QString &id : ids) {
            for (const std::shared_ptr<Product> &loaded : s.provider->products()) {
                if (loaded->id == id) {
                    found.append(loaded);
                }
            }
        }
        return found;
    }

    // Both parameters are taken by value, so they live in the coroutine itself while it is
    // suspended; references could outlast what they point to. Being static, it does not depend on
    // the World object either.
    static QCoro::Task<void> awaitAnswer(QCoro::Task<QVariant> task, std::shared_ptr<QVariant> answer)
    {
        *answer = co_await std::move(task);
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // tasks and the answer go before the catalogue and the fixture they may still refer to.
    kelmtest::ScreenFixture s;
    kelmtest::FakeCatalogue catalogue;
    bool ready = false;
    // Starts as an invalid QVariant, by which a test can tell that no answer has been stored yet.
    std::shared_ptr<QVariant> answer = std::make_shared<QVariant>();
    std::vector<QCoro::Task<void>> tasks;
};

}  // namespace optionLinksTest

// Lets a Fault be a column in a test's data table. It has to stand outside the namespace, with the
// full name.
Q_DECLARE_METATYPE(optionLinksTest::Fault)
