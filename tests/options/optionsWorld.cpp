/*
 * Turns short texts into product options, choices and nested taps, and turns selections and cart
 * lines back into text, so that tests can compare strings. offer() stores JSON links which both
 * the fake office's handler and groupsOf() read, so expected and loaded options share one source.
 * open() hooks a selection up through attach() and loads it; when that selection opens a nested
 * one, openNested() runs the next script on it and attaches it in the same way, so nesting can go
 * deeper. reset() has to run before offers are made, because it installs the handler and empties
 * the stored state.
 */
#include "optionsWorld.h"

#include "core/oncePromise.h"
#include "providers/dataProvider.h"

#include <QJsonObject>
#include <QUrlQuery>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;

namespace optionsTest {

namespace {

// "key=value" words into a map; bare words map to "".
QHash<QString, QString> wordsOf(const QString &text, QString *first = nullptr)
{
    // Blanks separate words, so neither a name nor a value can contain one.
    QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    // With `first` given, the leading word is taken out of the list and does not become a key:
    // "multi min=1" yields "multi" and min → "1". Empty text yields an empty first word.
    if (first) {
        *first = words.isEmpty() ? QString() : words.takeFirst();
    }
    QHash<QString, QString> named;
    for (const QString &word : std::as_const(words)) {
        const qsizetype equals = word.indexOf(u'=');
        // "name=" stores the key with an empty value, which is not the same as leaving it out: a
        // lookup with a fallback then returns the empty text and not the fallback.
        named.insert(equals < 0 ? word : word.left(equals), equals < 0 ? QString() : word.mid(equals + 1));
    }
    return named;
}

// Keeps "not given" apart from zero: "price=0" becomes 0, while a missing price becomes JSON null.
QJsonValue numberOrNull(const QHash<QString, QString> &words, const QString &key)
{
    return words.contains(key) ? QJsonValue(words.value(key).toDouble()) : QJsonValue();
}

QJsonArray linksOf(const QString &productId, const QStringList &groups)
{
    QJsonArray links;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        // The part before the first bar describes the group and each later part is one item. A
        // group with no items leaves no trace, since only items produce links.
        const QStringList parts = groups.at(g).split(u'|');
        QString kind;
        const QHash<QString, QString> group = wordsOf(parts.first(), &kind);
        for (qsizetype i = 1; i < parts.size(); ++i) {
            QString name;
            const QHash<QString, QString> item = wordsOf(parts.at(i), &name);
            // The list is flat, so each link repeats its group's fields and groupByType() puts the
            // groups together again. The type id is made of product and position, such as
            // "burger-t1", so two groups of the same name stay apart.
            links.append(QJsonObject{
                {u"id"_s, productId + u'/' + name},
                {u"productId"_s, productId},
                {u"subProductId"_s, name},
                {u"subProductName"_s, name},
                {u"imageUrl"_s, QString()},
                {u"isDefault"_s, item.contains(u"default"_s)},
                {u"isLocked"_s, item.contains(u"locked"_s)},
                {u"hasSubProducts"_s, item.contains(u"options"_s)},
                {u"defaultQty"_s, item.value(u"dq"_s).toInt()},
                {u"minQty"_s, item.value(u"min"_s).toInt()},
                {u"maxQty"_s, item.value(u"max"_s).toInt()},
                {u"price"_s, numberOrNull(item, u"price"_s)},
                {u"typeId"_s, productId + u"-t"_s + QString::number(g + 1)},
                {u"typeName"_s, group.value(u"name"_s, u"Group"_s + QString::number(g + 1))},
                {u"isMultiple"_s, kind == u"multi"},
                {u"typeMinSelect"_s, numberOrNull(group, u"min"_s)},
                {u"typeMaxSelect"_s, numberOrNull(group, u"max"_s)},
            });
        }
    }
    return links;
}

// "A,N(x,y),B" → "A", "N(x,y)", "B".
QStringList topLevelChoices(const QString &choices)
{
    // Only a comma at depth 0 separates. For "A,N(x,y)" the first comma ends "A"; the second is
    // met at depth 1 and stays inside "N(x,y)".
    QStringList parts;
    int depth = 0;
    QString current;
    for (const QChar c : choices) {
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (c == u',' && depth == 0) {
            parts.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // An empty text gives no choice at all, which is what the inside of "N()" needs in resultOf().
    if (!current.isEmpty()) {
        parts.append(current);
    }
    return parts;
}

QCoro::Task<void> confirmNested(OptionSelection &nested)
{
    co_await nested.addToCart();
}

}  // namespace

bool OptionsWorld::start()
{
    reset();
    return ready();
}

void OptionsWorld::reset()
{
    // The office is cleared first, as the handler installed below would otherwise be wiped with
    // the rest.
    office.reset();
    m_links.clear();
    m_refusals.clear();
    scripts.clear();
    nestedOpenings.clear();
    warnings.clear();
    // The handler looks the product up when a request arrives, so offers and refusals made after
    // this call still count.
    office.on("GET", u"product/subproducts"_s, [this](const RecordedRequest &request) {
        const QString productId =
            QUrlQuery(QString::fromUtf8(request.query)).queryItemValue(u"productId"_s, QUrl::FullyDecoded);
        // A refusal wins over an offer and lasts until the next reset().
        if (m_refusals.contains(productId)) {
            return m_refusals.value(productId);
        }
        // A product without an offer answers successfully with an empty list, not with an error.
        return FakeResponse::envelope(m_links.value(productId));
    });
}

void OptionsWorld::offer(const QString &productId, const QStringList &groups)
{
    // A second offer for the same product replaces the first; groups are not added to it.
    m_links.insert(productId, linksOf(productId, groups));
}

void OptionsWorld::refuse(const QString &productId, const FakeResponse &response)
{
    m_refusals.insert(productId, response);
}

QList<SubProductGroup> OptionsWorld::groupsOf(const QString &productId) const
{
    QList<SubProduct> items;
    for (const QJsonValue link : m_links.value(productId)) {
        // The result is dereferenced unchecked, so linksOf() has to keep writing links that
        // fromJson() accepts.
        items.append(*SubProduct::fromJson(link.toObject()));
    }
    return SubProduct::groupByType(items);
}

SubProductGroup OptionsWorld::groupOf(const QString &productId, int index) const
{
    // An index past the end gives a default-built group.
    return groupsOf(productId).value(index);
}

SubProduct OptionsWorld::itemOf(const QString &productId, const QString &name) const
{
    for (const SubProductGroup &group : groupsOf(productId)) {
        for (const SubProduct &item : group.items) {
            // If two groups have an option of this name, the one in the earlier group is returned.
            if (item.subProductName == name) {
                return item;
            }
        }
    }
    // A misspelt name in a test ends the whole run here, which is also why no return follows.
    qFatal("no option %s of %s", qPrintable(name), qPrintable(productId));
}

SubProductNestedResult OptionsWorld::resultOf(const QString &productId, const QString &choices) const
{
    const QList<SubProductGroup> groups = groupsOf(productId);
    SubProductNestedResult result;
    for (const SubProductGroup &group : groups) {
        // Every group gets its key first, with no units, so groups nothing was chosen from are
        // present too and the keys are inserted in group order, not in the order of the choices.
        result.selections.insert(optionUnits::groupKey(group), {});
    }
    for (const QString &choice : topLevelChoices(choices)) {
        const qsizetype open = choice.indexOf(u'(');
        const QString name = open < 0 ? choice : choice.left(open);
        const SubProduct item = itemOf(productId, name);
        SelectedUnit unit{item, std::nullopt};
        if (open >= 0) {
            // For "N(x,y)" the bracket is at 1, the rest is "x,y)" and chopping one character
            // leaves "x,y", which is resolved against N's own offer. "N" alone keeps no nested
            // result, while "N()" gets an empty one.
            unit.nestedResult = resultOf(item.subProductId, choice.mid(open + 1).chopped(1));
        }
        // This must equal the key groupKey() gave above; otherwise the unit would land in an entry
        // of its own.
        const QString key = item.typeId.value_or(QString());
        result.selections.insert(key, result.selections.value(key) << unit);
    }
    return result;
}

std::unique_ptr<OptionSelection> OptionsWorld::open(DataProvider &provider, const Product &product,
                                                    const OptionSelection::Opening &opening)
{
    auto selection = std::make_unique<OptionSelection>(provider, product, opening);
    attach(*selection, provider);
    // Blocks until loading has ended, so callers can read groups and choices at once.
    QCoro::waitFor(selection->load());
    return selection;
}

void OptionsWorld::attach(OptionSelection &selection, DataProvider &provider)
{
    // The hooks hold this world and the provider by pointer, so both must outlive the selection.
    selection.setNestedOpener(
        [this, provider = &provider](Product product, std::optional<SubProductNestedResult> existing) {
            return openNested(provider, std::move(product), std::move(existing));
        });
    selection.setWarningSink([this](OptionWarning warning) { return recordWarning(std::move(warning)); });
}

QCoro::Task<std::optional<SubProductNestedResult>> OptionsWorld::openNested(
    DataProvider *provider, Product product, std::optional<SubProductNestedResult> existing)
{
    // Noted before the first co_await, so the list follows the order of opening, whichever
    // selector finishes first.
    nestedOpenings.append(existing);
    // Each opening uses up one script. It is taken before the script runs, so a selector opened by
    // that script gets the next one.
    const NestedScript script = scripts.isEmpty() ? NestedScript(confirmNested) : scripts.takeFirst();
    OptionSelection::Opening opening;
    opening.isNested = true;
    opening.existingResult = existing;
    auto nested = std::make_unique<OptionSelection>(*provider, product, opening);
    attach(*nested, *provider);
    co_await nested->load();
    co_await script(*nested);
    // A script may have closed the selection already. Its signal would then be past, and waiting
    // for it would never end.
    if (nested->isOpen()) {
        const OncePromise<bool> closed = firstEmission(nested.get(), &OptionSelection::closed);
        co_await closed;
    }
    std::optional<SubProductNestedResult> result = nested->result();
    co_return result;
}

QCoro::Task<void> OptionsWorld::recordWarning(OptionWarning warning)
{
    // Empty keys leave trailing blanks after joining, as in "select_required_option Sauce ", and
    // trimming removes them.
    warnings.append(QStringList{warning.key, warning.key1, warning.key2}.join(u' ').trimmed());
    co_return;
}

// The text is taken by value because the coroutine can be suspended after the caller's string is
// gone. The selection is a reference and must live until the task ends.
QCoro::Task<void> perform(OptionSelection &selection, QString actions)
{
    for (const QString &action : actions.split(u' ', Qt::SkipEmptyParts)) {
        const QString name = action.mid(1);
        // "x1" and "e1" name a unit, not an option, so no option normally matches and the first
        // group set here is used. Groups are read anew for each action, as the one before may have
        // changed them.
        SubProductGroup group = selection.groups().value(0);
        SubProduct item;
        for (const SubProductGroup &candidate : selection.groups()) {
            for (const SubProduct &option : candidate.items) {
                if (option.subProductName == name) {
                    group = candidate;
                    item = option;
                }
            }
        }
        if (action == u"confirm") {
            co_await selection.addToCart();
        } else if (action == u"close") {
            selection.close();
        } else if (action.startsWith(u'+')) {
            co_await selection.increase(group, item);
        } else if (action.startsWith(u'-')) {
            co_await selection.decrease(group, item);
        } else if (action.startsWith(u'=')) {
            co_await selection.selectSingle(group, item);
        } else if (action.startsWith(u'x')) {
            co_await selection.removeUnit(group, name.toInt());
        } else if (action.startsWith(u'e')) {
            co_await selection.editUnit(group, name.toInt());
        } else {
            qFatal("unknown option action %s", qPrintable(action));
        }
    }
}

NestedScript doing(const QString &actions)
{
    // The lambda is no coroutine itself: it passes its text to perform(), which keeps its own
    // copy, so the running task does not depend on the closure.
    return [actions](OptionSelection &nested) { return perform(nested, actions); };
}

QString describe(const QList<SelectedUnit> &units)
{
    QStringList parts;
    for (const SelectedUnit &unit : units) {
        QString text = unit.subItem.subProductName;
        // An empty nested result still prints brackets, so "N()" and "N" stay distinguishable, as
        // they are in resultOf().
        if (unit.nestedResult) {
            text += u'(' + describe(unit.nestedResult->selections) + u')';
        }
        parts.append(text);
    }
    return parts.join(u',');
}

QString describe(const OptionSelections &selections)
{
    return describe(selections.allUnits());
}

QString describeLines(const QList<MemberSaleItem> &lines)
{
    QHash<QString, QString> rows;
    const auto rowName = [&rows](const QString &id) {
        // Row ids differ from run to run, so they are replaced by numbers in order of appearance:
        // the first id becomes r1, the next new one r2.
        if (!rows.contains(id)) {
            rows.insert(id, u'r' + QString::number(rows.size() + 1));
        }
        return rows.value(id);
    };
    QStringList parts;
    for (const MemberSaleItem &line : lines) {
        QString text = line.productId;
        if (!line.id.isEmpty()) {
            text += u'#' + rowName(line.id);
        }
        if (line.parentId) {
            // A parent id met before as a row prints as its number; one not met prints as it is,
            // as in "A<burger". A child therefore has to come after its parent's row to show the
            // number.
            text += u'<' + (rows.contains(*line.parentId) ? rows.value(*line.parentId) : *line.parentId);
        }
        if (line.subSetId) {
            text += u'^' + rowName(*line.subSetId);
        }
        parts.append(text + u" x"_s + QString::number(line.qty));
    }
    return parts.join(u", "_s);
}

Product rootProduct(const QString &id)
{
    Product product;
    product.id = id;
    product.name = id;
    product.masterId = u"m-1"_s;
    product.groupId = u"g-1"_s;
    product.categoryId = u"c-1"_s;
    // Both prices are equal, so the root carries no discount and price tests can add option prices
    // to 10000.
    product.price = 10000;
    product.discountedPrice = 10000;
    return product;
}

}  // namespace optionsTest
