#pragma once
// The cart's root lines (plain lines and the roots of sets), one row each, for the cart page and
// the cart strip, over the cart's lines model. A root shows more than its own line: its set's
// options and their prices, and its product's containers across the cart. So a change to any
// line of a set, or to a top-level line of the same product, also redraws the root's row.

#include <QSortFilterProxyModel>

class CartLinesModel;
struct MemberSaleItem;

class CartRootLinesModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CartRootLinesModel(CartLinesModel *lines, QObject *parent = nullptr);

    // The root line shown at the row; the row must exist.
    const MemberSaleItem &line(int row) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // What the source rows first to last belong to: set ids and product ids.
    void noteOwners(int first, int last);
    // Redraws the roots of the noted sets and products, but for the source rows changedFirst to
    // changedLast (the proxy told their own change).
    void redrawOwners(int changedFirst, int changedLast);

    CartLinesModel *m_lines;
    QStringList m_sets;
    QStringList m_products;
};
