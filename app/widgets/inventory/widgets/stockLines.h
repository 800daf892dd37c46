#pragma once
// The material lines of a stock document or a count as a keyed list: each row is a real
// ParentItemWidget (it has fields) made when its row comes and dropped when it goes. What is
// typed goes into the shared line at once; a row is made anew only when its line changes
// identity or look (a size picked, a stored line replacing it).

#include "components/lists/keyedListModel.h"
#include "inventory/models/parentItem.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

struct StockLine {
    QString key;
    std::shared_ptr<ParentItemModel> line;
    int look = 0;  // raised when the row must be made again from its line
    bool operator==(const StockLine &) const = default;
};

class StockLinesModel : public KeyedListModel<StockLine> {
    Q_OBJECT
public:
    enum Role { LineRole = Qt::UserRole + 1, LookRole };
    using KeyedListModel::KeyedListModel;
    QHash<int, QByteArray> roleNames() const override;

    // A new key for a line made here.
    QString nextKey() { return QStringLiteral("line-") + QString::number(++m_serial); }
    // The lines in row order.
    QList<std::shared_ptr<ParentItemModel>> lines() const;

protected:
    QString idOf(const StockLine &line) const override { return line.key; }
    QVariant value(const StockLine &line, int role) const override;

private:
    int m_serial = 0;
};

// The rows of a StockLinesModel in a column; `options` gives each row its look and callbacks.
class StockLinesView : public QWidget {
    Q_OBJECT
public:
    using Options = std::function<ParentItemOptions(const StockLine &line)>;
    StockLinesView(StockLinesModel *model, Options options, QWidget *parent = nullptr);

    QList<ParentItemWidget *> rows() const { return m_rows; }

private:
    void insertRows(int first, int last);
    void removeRows(int first, int last);

    StockLinesModel *m_model;
    Options m_options;
    QVBoxLayout *m_column;
    QList<ParentItemWidget *> m_rows;
    QHash<QWidget *, std::shared_ptr<ParentItemModel>> m_keep;
};
