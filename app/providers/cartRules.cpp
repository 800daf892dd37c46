#include "providers/cartRules.h"

#include "models/cartLine.h"

#include <QSet>

#include <cmath>

using cartLine::isTopLevel;
using cartLine::normalized;
using cartLine::present;
using cartLine::sameId;

namespace cartRules {

namespace {

// Every option of the set follows the root's quantity: qty × factor, to the nearest whole
// number with a half going away from zero. The root itself is not touched.
void scaleModifiers(QList<MemberSaleItem> &lines, const std::optional<QString> &setId,
                    double factor)
{
    if (!present(setId) || factor == 1) {
        return;
    }
    for (MemberSaleItem &line : lines) {
        if (present(line.parentId) && sameId(line.setId, setId)) {
            line.qty = std::round(line.qty * factor);
        }
    }
}

template <typename Match>
MemberSaleItem *firstLine(QList<MemberSaleItem> &lines, Match match)
{
    for (MemberSaleItem &line : lines) {
        if (match(line)) {
            return &line;
        }
    }
    return nullptr;
}

void removeSetLines(QList<MemberSaleItem> &lines, const std::optional<QString> &setId)
{
    if (present(setId)) {
        lines.removeIf([&](const MemberSaleItem &line) { return sameId(line.setId, setId); });
    }
}

}  // namespace

void addItem(QList<MemberSaleItem> &lines, const Product &product, const SaleItemIds &given)
{
    const SaleItemIds ids{normalized(given.parentId), normalized(given.rowId),
                          normalized(given.setId), normalized(given.subSetId)};
    if (!ids.parentId && !ids.setId) {
        MemberSaleItem *plain = firstLine(lines, [&](const MemberSaleItem &line) {
            return line.productId == product.id && !present(line.parentId)
                && !present(line.setId);
        });
        if (plain) {
            plain->qty += 1;
        } else {
            lines.append(product.toSaleItem());
        }
        return;
    }
    if (!ids.rowId) {
        // The sub-set plays no part in the match.
        MemberSaleItem *option = firstLine(lines, [&](const MemberSaleItem &line) {
            return line.productId == product.id && sameId(line.parentId, ids.parentId)
                && sameId(line.setId, ids.setId) && line.id.isEmpty();
        });
        if (option) {
            option->qty += 1;
            return;
        }
    }
    lines.append(product.toSaleItem(ids));
}

void setItemQty(QList<MemberSaleItem> &lines, const Product &product,
                const std::optional<QString> &givenSetId, double qty)
{
    const std::optional<QString> setId = normalized(givenSetId);
    MemberSaleItem *root = firstLine(lines, [&](const MemberSaleItem &line) {
        return line.productId == product.id && isTopLevel(line) && sameId(line.setId, setId);
    });
    if (!root) {
        MemberSaleItem line = product.toSaleItem({.setId = setId});
        line.qty = qty;
        lines.append(std::move(line));
        return;
    }
    const double old = root->qty;
    root->qty = qty;
    if (old > 0) {
        scaleModifiers(lines, setId, qty / old);
    }
}

void removeItem(QList<MemberSaleItem> &lines, const Product &product,
                const std::optional<QString> &givenSetId)
{
    const std::optional<QString> setId = normalized(givenSetId);
    MemberSaleItem *line = firstLine(lines, [&](const MemberSaleItem &candidate) {
        return candidate.productId == product.id && isTopLevel(candidate)
            && (!setId || sameId(candidate.setId, setId));
    });
    if (!line) {
        return;
    }
    const double old = line->qty;
    if (old > 0) {
        line->qty = old - 1;
    }
    const std::optional<QString> lineSetId = normalized(line->setId);
    if (line->qty > 0) {
        if (old > 0) {
            scaleModifiers(lines, lineSetId, line->qty / old);
        }
    } else if (lineSetId) {
        removeSetLines(lines, lineSetId);
    } else {
        lines.removeAt(line - lines.data());
    }
}

void removeAllItems(QList<MemberSaleItem> &lines, const Product &product,
                    const std::optional<QString> &givenSetId)
{
    const std::optional<QString> setId = normalized(givenSetId);
    if (setId) {
        removeSetLines(lines, setId);
        return;
    }
    QSet<QString> setIds;
    for (const MemberSaleItem &line : std::as_const(lines)) {
        if (line.productId == product.id && isTopLevel(line) && present(line.setId)) {
            setIds.insert(*line.setId);
        }
    }
    // Options that the product has inside other products' sets stay.
    lines.removeIf([&](const MemberSaleItem &line) {
        return (line.productId == product.id && isTopLevel(line))
            || (present(line.setId) && setIds.contains(*line.setId));
    });
}

// An empty set id names no set: plain lines are never removed as if they were one.
void removeSet(QList<MemberSaleItem> &lines, const QString &setId)
{
    removeSetLines(lines, setId);
}

}  // namespace cartRules
