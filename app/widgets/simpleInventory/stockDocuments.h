#pragma once
// A history tab's documents as cards: the date (or, for movements, the two branches) in
// capitals, the edit and delete icons the rights allow, a count's status, and one line per
// product with its quantity (and a purchase's price, a count's system → counted quantities).

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"
#include "models/simpleInventory.h"

class DocumentsModel : public KeyedListModel<SimpleInventoryHeader> {
    Q_OBJECT
public:
    enum Role { DocumentRole = Qt::UserRole + 1 };
    using KeyedListModel::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const SimpleInventoryHeader &document) const override { return document.id; }
    QVariant value(const SimpleInventoryHeader &document, int role) const override;
};

struct DocumentCardOptions {
    bool isCount = false;
    bool isMovement = false;
    bool showPrice = false;
    bool canEdit = false;
    bool canDelete = false;  // counts: pending ones only
};

class DocumentCard : public CardDelegate {
    Q_OBJECT
public:
    enum Part { editPart = 1, deletePart };

    explicit DocumentCard(const DocumentCardOptions &options);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The card's title as shown (before capitals) and one line's text at the right.
    static QString title(const SimpleInventoryHeader &document, bool isMovement);
    static QString lineText(const SimpleInventoryHeaderItem &line, bool isCount, bool showPrice);
    // The actions a document's card offers.
    bool offersEdit(const SimpleInventoryHeader &document) const;
    bool offersDelete(const SimpleInventoryHeader &document) const;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
    int partAt(const QPointF &pos, const QRectF &card, const QModelIndex &index) const override;

private:
    DocumentCardOptions m_options;
};
