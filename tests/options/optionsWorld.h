#pragma once
// The option tests' world: a fake back office that serves each product's options from a
// short written form, the real DataProvider, and a nested opener that runs a real nested
// OptionSelection through a script.
//
// Options of a product, one text per group:
//     world.offer(u"burger"_s, {u"multi min=1 max=2 name=Sauce | A price=500 | N options"_s});
// Group words: single|multi, min=, max=, name= (empty allowed). Item words after its name:
// default, locked, options (it has options of its own), dq= (defaultQty), min=, max=, price=.
// An option's product id is its name.
//
// Choices are written as names: "A,A,N(x,y)"; "N()" is a unit with an empty nested result.

#include "support/screenFixture.h"
#include "widgets/menu/products/subProduct/optionSelection.h"

#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DataProvider;

namespace optionsTest {

// What a nested selector does once loaded; it ends with addToCart, close, or nothing (then the
// opener waits for the selection to close).
using NestedScript = std::function<QCoro::Task<void>(OptionSelection &nested)>;

class OptionsWorld : public kelmtest::ScreenFixture {
public:
    // True when the back office runs; starts with no offers.
    bool start();
    // Forgets offers, failures, scripts, warnings and recorded requests.
    void reset();

    void offer(const QString &productId, const QStringList &groups);
    // The options of this product answer with this failure.
    void refuse(const QString &productId, const kelmtest::FakeResponse &response);

    // The groups as the selector would see them.
    QList<SubProductGroup> groupsOf(const QString &productId) const;
    SubProductGroup groupOf(const QString &productId, int index = 0) const;
    SubProduct itemOf(const QString &productId, const QString &name) const;
    // Choices written as names, for the product's groups (every group keyed, in order).
    SubProductNestedResult resultOf(const QString &productId, const QString &choices) const;

    // A selection with this world's opener and warning sink, loaded.
    std::unique_ptr<OptionSelection> open(DataProvider &provider, const Product &product,
                                          const OptionSelection::Opening &opening = {});
    void attach(OptionSelection &selection, DataProvider &provider);

    // Run by the nested selectors, in the order they open; without one a nested selector is
    // confirmed as it starts.
    QList<NestedScript> scripts;
    // The choices each nested selector was opened with, in order.
    QList<std::optional<SubProductNestedResult>> nestedOpenings;
    // "key key1 key2" of every warning, in order.
    QStringList warnings;

private:
    QCoro::Task<std::optional<SubProductNestedResult>> openNested(
        DataProvider *provider, Product product, std::optional<SubProductNestedResult> existing);
    QCoro::Task<void> recordWarning(OptionWarning warning);

    QHash<QString, QJsonArray> m_links;
    QHash<QString, kelmtest::FakeResponse> m_refusals;
};

// Taps by option name, separated by blanks: "+A" increase, "-A" decrease, "=A" selectSingle,
// "x1" removeUnit and "e1" editUnit (unit 1 of the first group), "confirm" addToCart, "close".
QCoro::Task<void> perform(OptionSelection &selection, QString actions);
// A nested script that performs these taps.
NestedScript doing(const QString &actions);

// "A,A,N(x,y)": every unit of every group, in key order.
QString describe(const OptionSelections &selections);
QString describe(const QList<SelectedUnit> &units);
// "burger x1, N#r1<burger^r1 x1, x<r1^r1 x2": row ids named r1, r2... as they first appear.
QString describeLines(const QList<MemberSaleItem> &lines);
// The root product the tests configure.
Product rootProduct(const QString &id = QStringLiteral("burger"));

}  // namespace optionsTest
