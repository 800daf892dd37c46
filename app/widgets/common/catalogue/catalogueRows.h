#pragma once
// The rows of the catalogue's sheets: a keyed model of the records of a list sheet (groups,
// categories, adding types) and the painted card that shows a row of any of its sheets, the
// pickers' included. A card reads the name, after "position. " in the list sheets, an optional
// picture on its left and the selection mark (a radio mark or a check box) on its right. The
// position is the card's row, painted by the card: the model's data do not change when rows move.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"

#include <QPainter>
#include <QRectF>

#include <optional>

namespace catalogueRows {

enum Role { NameRole = Qt::UserRole + 1, IconRole, SelectedRole };

QHash<int, QByteArray> roleNames();
// "position. name" of the record at `row`.
QString title(int row, const QString &name);
// A choice of several: an empty square, or a filled one with a tick.
void paintCheckBox(QPainter &painter, const QRectF &box, bool checked);

// A group's icon when it names one; a chooser row's picture.
template <typename Record>
QString iconOf(const Record &record)
{
    if constexpr (requires { record.svgName; }) {
        return record.svgName.value_or(QString()).isEmpty() ? QString() : record.svgUrl;
    } else if constexpr (requires { record.picture; }) {
        return record.picture;
    } else {
        return {};
    }
}

}  // namespace catalogueRows

template <typename Record>
class CatalogueRowsModel : public KeyedListModel<Record> {
public:
    using KeyedListModel<Record>::KeyedListModel;

    QHash<int, QByteArray> roleNames() const override { return catalogueRows::roleNames(); }

protected:
    QString idOf(const Record &record) const override { return record.id; }
    QVariant value(const Record &record, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case catalogueRows::NameRole:
            return record.name;
        case catalogueRows::IconRole:
            return catalogueRows::iconOf(record);
        case catalogueRows::SelectedRole:
            return record.selected;
        default:
            return {};
        }
    }
};

// How a card is drawn besides its roles.
struct CatalogueCardLook {
    bool numbered = true;   // "position. name"
    bool checkBox = false;  // the mark of a choice of several
    qreal picture = 32;     // the side of the picture's box
    bool pictureBox = false;  // the box is drawn also without a picture's address
};

class CatalogueCard : public CardDelegate {
    Q_OBJECT
public:
    explicit CatalogueCard(QSize size, CatalogueCardLook look = {}, QObject *parent = nullptr);

    void setCheckBox(bool checkBox) { m_look.checkBox = checkBox; }

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;

private:
    CatalogueCardLook m_look;
};
