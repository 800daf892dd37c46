#pragma once
// The rows of a catalogue list sheet (groups, categories, adding types): a keyed model of the
// records and the painted card that shows one. A card reads "position. name", an optional icon
// on its left and the selection mark on its right. The position is the card's row, painted by
// the card: the model's data do not change when rows move.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"

#include <optional>

namespace catalogueRows {

enum Role { NameRole = Qt::UserRole + 1, IconRole, SelectedRole };

QHash<int, QByteArray> roleNames();
// "position. name" of the record at `row`.
QString title(int row, const QString &name);

template <typename Record>
QString iconOf(const Record &record)
{
    if constexpr (requires { record.svgName; }) {
        return record.svgName.value_or(QString()).isEmpty() ? QString() : record.svgUrl;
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

class CatalogueCard : public CardDelegate {
    Q_OBJECT
public:
    explicit CatalogueCard(QSize size, QObject *parent = nullptr);

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
};
