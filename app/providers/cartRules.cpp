#include "providers/cartRules.h"

#include "core/rowRuns.h"
#include "models/cartLine.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <cmath>

using cartLine::isTopLevel;
using cartLine::normalized;
using cartLine::present;
using cartLine::sameId;

namespace cartRules {

namespace {

// Every option of the set follows the root's quantity: qty × factor, to the nearest whole
// number with a half going away from zero. The root itself is not touched.
void scaleModifiers(Lines &lines, const std::optional<QString> &setId, double factor)
{
    if (!present(setId) || factor == 1) {
        return;
    }
    const QList<MemberSaleItem> &all = lines.lines();
    for (int row = 0; row < all.size(); ++row) {
        const MemberSaleItem &line = all.at(row);
        if (present(line.parentId) && sameId(line.setId, setId)) {
            lines.setQty(row, std::round(line.qty * factor));
        }
    }
}

// The row of the first line `match` picks; -1 when none does.
template <typename Match>
int firstLine(const Lines &lines, Match match)
{
    const QList<MemberSaleItem> &all = lines.lines();
    for (int row = 0; row < all.size(); ++row) {
        if (match(all.at(row))) {
            return row;
        }
    }
    return -1;
}

// Every line `drop` picks, in runs of neighbouring rows.
template <typename Drop>
void removeWhere(Lines &lines, Drop drop)
{
    QList<int> rows;
    const QList<MemberSaleItem> &all = lines.lines();
    for (int row = 0; row < all.size(); ++row) {
        if (drop(all.at(row))) {
            rows.append(row);
        }
    }
    for (const auto &[first, last] : rowRunsFromTheEnd(rows)) {
        lines.removeRun(first, last);
    }
}

void removeSetLines(Lines &lines, const std::optional<QString> &setId)
{
    if (present(setId)) {
        removeWhere(lines, [&](const MemberSaleItem &line) { return sameId(line.setId, setId); });
    }
}

double qtyAt(const Lines &lines, int row)
{
    return lines.lines().at(row).qty;
}

// What tells a line from the others of the cart: a plain line has none but its product, an
// option its parent and set, a set's root its set.
QString placeOf(const MemberSaleItem &line)
{
    const QStringList parts{line.id, line.productId, normalized(line.parentId).value_or(QString()),
                            normalized(line.setId).value_or(QString()), normalized(line.subSetId).value_or(QString())};
    return parts.join(u'|');
}

}  // namespace

void addItem(Lines &lines, const Product &product, const SaleItemIds &given)
{
    const SaleItemIds ids{normalized(given.parentId), normalized(given.rowId),
                          normalized(given.setId), normalized(given.subSetId)};
    if (!ids.parentId && !ids.setId) {
        const int plain = firstLine(lines, [&](const MemberSaleItem &line) {
            return line.productId == product.id && !present(line.parentId)
                && !present(line.setId);
        });
        if (plain >= 0) {
            lines.setQty(plain, qtyAt(lines, plain) + 1);
        } else {
            lines.append(product.toSaleItem());
        }
        return;
    }
    if (!ids.rowId) {
        // The sub-set plays no part in the match.
        const int option = firstLine(lines, [&](const MemberSaleItem &line) {
            return line.productId == product.id && sameId(line.parentId, ids.parentId)
                && sameId(line.setId, ids.setId) && line.id.isEmpty();
        });
        if (option >= 0) {
            lines.setQty(option, qtyAt(lines, option) + 1);
            return;
        }
    }
    lines.append(product.toSaleItem(ids));
}

void setItemQty(Lines &lines, const Product &product, const std::optional<QString> &givenSetId,
                double qty)
{
    const std::optional<QString> setId = normalized(givenSetId);
    const int root = firstLine(lines, [&](const MemberSaleItem &line) {
        return line.productId == product.id && isTopLevel(line) && sameId(line.setId, setId);
    });
    if (root < 0) {
        MemberSaleItem line = product.toSaleItem({.setId = setId});
        line.qty = qty;
        lines.append(std::move(line));
        return;
    }
    const double old = qtyAt(lines, root);
    lines.setQty(root, qty);
    if (old > 0) {
        scaleModifiers(lines, setId, qty / old);
    }
}

void removeItem(Lines &lines, const Product &product, const std::optional<QString> &givenSetId)
{
    const std::optional<QString> setId = normalized(givenSetId);
    const int row = firstLine(lines, [&](const MemberSaleItem &candidate) {
        return candidate.productId == product.id && isTopLevel(candidate)
            && (!setId || sameId(candidate.setId, setId));
    });
    if (row < 0) {
        return;
    }
    const double old = qtyAt(lines, row);
    const double qty = old > 0 ? old - 1 : old;
    const std::optional<QString> lineSetId = normalized(lines.lines().at(row).setId);
    if (qty > 0) {
        lines.setQty(row, qty);
        scaleModifiers(lines, lineSetId, qty / old);
    } else if (lineSetId) {
        removeSetLines(lines, lineSetId);
    } else {
        lines.removeRun(row, row);
    }
}

void removeAllItems(Lines &lines, const Product &product, const std::optional<QString> &givenSetId)
{
    const std::optional<QString> setId = normalized(givenSetId);
    if (setId) {
        removeSetLines(lines, setId);
        return;
    }
    QSet<QString> setIds;
    for (const MemberSaleItem &line : lines.lines()) {
        if (line.productId == product.id && isTopLevel(line) && present(line.setId)) {
            setIds.insert(*line.setId);
        }
    }
    // Options that the product has inside other products' sets stay.
    removeWhere(lines, [&](const MemberSaleItem &line) {
        return (line.productId == product.id && isTopLevel(line))
            || (present(line.setId) && setIds.contains(*line.setId));
    });
}

// An empty set id names no set: plain lines are never removed as if they were one.
void removeSet(Lines &lines, const QString &setId)
{
    removeSetLines(lines, setId);
}

void takeSent(Lines &lines, const QList<MemberSaleItem> &sent)
{
    QHash<QString, double> sentQty;
    for (const MemberSaleItem &line : sent) {
        sentQty[placeOf(line)] += line.qty;
    }
    removeWhere(lines, [&sentQty](const MemberSaleItem &line) {
        const double taken = sentQty.value(placeOf(line));
        return taken > 0 && line.qty <= taken;
    });
    // What is left of a line sent holds more than was sent.
    const QList<MemberSaleItem> &all = lines.lines();
    for (int row = 0; row < all.size(); ++row) {
        const MemberSaleItem &line = all.at(row);
        if (const double taken = sentQty.value(placeOf(line)); taken > 0) {
            lines.setQty(row, line.qty - taken);
        }
    }
}

}  // namespace cartRules
