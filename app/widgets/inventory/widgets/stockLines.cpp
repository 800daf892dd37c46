#include "widgets/inventory/widgets/stockLines.h"

#include "components/lists/followRows.h"

#include <QVBoxLayout>

QHash<int, QByteArray> StockLinesModel::roleNames() const
{
    return {{Qt::DisplayRole, "name"}, {LineRole, "line"}, {LookRole, "look"}};
}

QVariant StockLinesModel::value(const StockLine &line, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return line.line ? line.line->name.value_or(QString()) : QString();
    case LineRole: return QVariant::fromValue(quintptr(line.line.get()));
    case LookRole: return line.look;
    default: return {};
    }
}

QList<std::shared_ptr<ParentItemModel>> StockLinesModel::lines() const
{
    QList<std::shared_ptr<ParentItemModel>> all;
    all.reserve(rowCount());
    for (const StockLine &line : records()) {
        all << line.line;
    }
    return all;
}

StockLinesView::StockLinesView(StockLinesModel *model, Options options, QWidget *parent)
    : QWidget(parent), m_model(model), m_options(std::move(options)), m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    lists::followRows(
        m_model, this, [this](int first, int last) { insertRows(first, last); },
        [this](int first, int last) { removeRows(first, last); },
        [this](int first, int last) {
            removeRows(first, last);
            insertRows(first, last);
        });
}

void StockLinesView::insertRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        const StockLine &line = m_model->record(row);
        auto *widget = new ParentItemWidget(*line.line, m_options(line));
        m_column->insertWidget(row, widget);
        m_rows.insert(row, widget);
        m_keep.insert(widget, line.line);
    }
}

void StockLinesView::removeRows(int first, int last)
{
    for (int row = last; row >= first && row < m_rows.size(); --row) {
        ParentItemWidget *widget = m_rows.takeAt(row);
        m_column->removeWidget(widget);
        widget->hide();
        widget->deleteLater();
        // The line outlives the row until the row is gone.
        std::shared_ptr<ParentItemModel> line = m_keep.take(widget);
        connect(widget, &QObject::destroyed, [line] {});
    }
}
