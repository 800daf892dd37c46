#pragma once
// The entries of a sale's line grid on its detail: an add placeholder first on an open table
// sale, then every head line (a line that belongs to no other) with its option lines, keyed by
// the line's id. The values a tile shows are worked out here, where a test reads them.

#include "components/lists/keyedListModel.h"
#include "models/memberSale.h"

#include <optional>

struct SaleLineEntry {
    std::optional<MemberSaleItem> item;  // none: the add placeholder
    QList<MemberSaleItem> subProducts;   // the line's option lines
    bool selected = false;               // chosen for a return of several lines
};

namespace saleLines {

inline constexpr QStringView placeholderId = u"add";

// A table sale still open for more lines and a payment: VIP, and neither paid, ready nor completed.
bool isOpenTableSale(const MemberSale &sale);
// The grid's entries, in the sale's order.
QList<SaleLineEntry> entries(const MemberSale &sale);
// The option lines of a line in a set: the lines of the same set that belong to another line.
QList<MemberSaleItem> subProducts(const MemberSale &sale, const MemberSaleItem &line);
// The option lines by name, in the order each name first comes, their quantities added:
// "Cheese x2, Bacon".
QString optionSummary(const QList<MemberSaleItem> &subProducts);
// The line's price with its options', in thousands: 12500 gives "12.5к".
QString priceBadge(const MemberSaleItem &line, const QList<MemberSaleItem> &subProducts);
// The return lines (negative quantity) among the head lines.
QList<MemberSaleItem> returnItems(const MemberSale &sale);

}  // namespace saleLines

// Where a tile stands in the detail's grid of 120 columns: as many tiles in a row as 140
// logical pixels go into the safe width less 32, each about 1.4 times as high as wide.
struct SaleTileSize {
    static constexpr int gridColumns = 120;
    int columns = gridColumns;
    int rows = 168;

    static SaleTileSize forWidth(double safeWidth);
    // The tiles a row of the grid holds.
    int perRow() const { return gridColumns / columns; }
    bool operator==(const SaleTileSize &) const = default;
};

class SaleLinesModel : public KeyedListModel<SaleLineEntry> {
    Q_OBJECT
public:
    // Qt::DisplayRole is the line's name in capitals (empty for the placeholder).
    enum Role {
        PlaceholderRole = Qt::UserRole + 1,  // the add entry
        ShowsAddRole,                        // the add mark in the middle: the placeholder, or a line of 0
        QtyRole,                             // "2", "1.5"
        QtyBrightRole,                       // the quantity in full white: a line that can still be returned
        SummaryRole,                         // the option lines
        BadgeRole,                           // "12.5к"
        StatusNameRole,
        StatusRole,  // the line's OrderStatus index
        ImageRole,   // the picture's address, empty for none
        IdRole,
        SelectedRole,  // chosen for a return of several lines: the tile shows the mark
    };

    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;
    void retranslate();

protected:
    QString idOf(const SaleLineEntry &entry) const override;
    QVariant value(const SaleLineEntry &entry, int role) const override;
};
