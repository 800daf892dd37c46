#pragma once
// Rows of a title, an optional subtitle and an optional mark at either end (a check box, an
// edit or delete icon), painted whole: the catalogue lists of the inventory (materials,
// variants, groups and categories) are these rows. A tap on a mark comes back as its part.

#include "components/lists/cardDelegate.h"
#include "components/lists/keyedListModel.h"

#include <QChar>
#include <QColor>
#include <QString>

#include <optional>

struct IconRow {
    QString id;
    QString title;
    QString subTitle{};
    std::optional<QChar> leading{};
    std::optional<QChar> trailing{};
    QColor leadingColor{};   // invalid: the text's colour
    QColor trailingColor{};  // invalid: the text's colour
    bool bold = false;
    int indent = 0;
    QString trailingName{};  // what the trailing mark does, for screen readers
    bool operator==(const IconRow &) const = default;
};

class IconRowsModel : public KeyedListModel<IconRow> {
    Q_OBJECT
public:
    enum Role {
        SubTitleRole = Qt::UserRole + 1,
        LeadingRole,
        TrailingRole,
        LeadingColorRole,
        TrailingColorRole,
        BoldRole,
        IndentRole,
    };
    using KeyedListModel::KeyedListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString idOf(const IconRow &row) const override { return row.id; }
    QVariant value(const IconRow &row, int role) const override;
};

class IconRowCard : public CardDelegate {
    Q_OBJECT
public:
    static constexpr int leadingPart = 1;
    static constexpr int trailingPart = 2;
    using CardDelegate::CardDelegate;

protected:
    void paintCard(QPainter &painter, const QRectF &card, const QModelIndex &index) const override;
    int partAt(const QPointF &pos, const QRectF &card, const QModelIndex &index) const override;
};

// A column of these rows as wide as the view; `fitRows` keeps it as tall as its rows (a list
// inside a scrolling sheet or page).
class IconRowsView : public CardListView {
    Q_OBJECT
public:
    IconRowsView(int rowHeight, bool fitRows, QWidget *parent = nullptr);

    IconRowsModel *rowsModel() const { return m_model; }
    // The row's title as shown, for a test or a screen reader check.
    QStringList titles() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    IconRowsModel *m_model;
    int m_rowHeight;
    bool m_fitRows;
};
