#pragma once
// The rules of the cart lines, apart from the holder that owns them and tells the screens
// (DataProvider). A product without options has at most one plain line; a product with options
// is a set: a root line carrying the set's quantity and option lines, all sharing one set id.
// An option line's quantity is per unit of the set times the root's quantity, and stays so when
// the root's quantity changes.

#include "models/memberSale.h"
#include "models/product.h"

#include <QList>
#include <QString>

#include <optional>

namespace cartRules {

// The cart lines as the rules change them. Every change is one call, so whoever owns the lines
// can say which rows changed. Lines are appended, removed, or get another quantity; nothing
// else about a line changes in place, and lines never move.
class Lines {
public:
    virtual ~Lines() = default;
    virtual const QList<MemberSaleItem> &lines() const = 0;
    virtual void append(MemberSaleItem line) = 0;
    virtual void setQty(int row, double qty) = 0;
    // The rows first to last, neighbours.
    virtual void removeRun(int first, int last) = 0;
};

// One more unit: a plain product merges into its plain line, an option without a row id into
// the line of the same parent and set, and an option with a row id always gets a new line.
void addItem(Lines &lines, const Product &product, const SaleItemIds &ids);
// Sets the quantity of the product's top-level line in `setId` (appending one when there is
// none) and scales that set's options with it.
void setItemQty(Lines &lines, const Product &product, const std::optional<QString> &setId,
                double qty);
// One unit off the product's first top-level line (in `setId` when given); at 0 the line goes,
// with its whole set.
void removeItem(Lines &lines, const Product &product, const std::optional<QString> &setId);
// The set `setId`, or without one every top-level line of the product and all its sets.
void removeAllItems(Lines &lines, const Product &product, const std::optional<QString> &setId);
void removeSet(Lines &lines, const QString &setId);
// The lines of a round that reached the bill after all leave the cart: each line sent (the same
// product in the same place) loses the quantity sent (added since, it keeps the rest); a line
// left with none goes.
void takeSent(Lines &lines, const QList<MemberSaleItem> &sent);

}  // namespace cartRules
