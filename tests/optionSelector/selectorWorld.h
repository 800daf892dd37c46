#pragma once
// The selector tests' world: a window 1280 × 800 with the root navigator (instant transitions),
// the real DataProvider, and a fake back office that serves the options of each product and
// a picture at "img/<name>.png".
//
//     SelectorWorld world;
//     world.offer(u"burger"_s, {{.name = u"A"_s, .price = 1500}});
//     auto opened = world.open(world.product(u"burger"_s));
//     ProductOptionSelector *selector = world.selector();

#include "support/screenFixture.h"
#include "widgets/menu/products/subProduct/productOptionSelector.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

#include <memory>

class DataProvider;
class OptionCard;
class QWidget;

namespace selectorTest {

// One option as the back office sends it; a group is the options sharing `type`.
struct Option {
    QString name;
    QString type = QStringLiteral("t1");
    QString typeName = QStringLiteral("Нэмэлт");
    bool isMultiple = false;
    int min = 0;
    int max = 0;  // 0: no group maximum
    double price = 0;
    bool isDefault = false;
    bool isLocked = false;
    bool hasOptions = false;
    bool showImage = false;
    int maxQty = 0;  // 0: no item limit
};

// What an opened selector completes with.
struct Opened {
    bool done = false;
    std::optional<SubProductNestedResult> result;
};

class SelectorWorld : public kelmtest::ScreenFixture {
public:
    SelectorWorld();

    void offer(const QString &productId, const QList<Option> &options);
    // A root product; with a picture served by the office unless `withImage` is false.
    Product product(const QString &id, bool withImage = true) const;
    QString imageUrl(const QString &name) const;

    // Opens the selector and waits until it has loaded.
    std::shared_ptr<Opened> open(const Product &product, OptionSelectorOpening opening = {});
    // Opens it without waiting.
    std::shared_ptr<Opened> start(const Product &product, OptionSelectorOpening opening = {});
    // The top route's selector; null when the top route is something else.
    ProductOptionSelector *selector() const;
    // The card of the option named so in the top selector.
    OptionCard *card(const QString &name) const;
    // What the cart holds: "burger x1, A<burger x2".
    QString cartLines() const;

private:
    QHash<QString, QJsonArray> m_links;
};

}  // namespace selectorTest

Q_DECLARE_METATYPE(selectorTest::Option)
