#pragma once
// The pick dialogs' second page: the chosen material lines, one real row each (a quantity field
// and a delete button), following the catalogue's lines model row by row, under a back button.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MaterialLinesModel;
class ParentItemWidget;
class QVBoxLayout;

struct MaterialLinesHandlers {
    std::function<void()> onBack;
    std::function<void(const QString &key)> onDelete;
    std::function<void(const QString &key, double startQty)> onQtyLeft;
    std::function<void(const QString &key)> onTap;
};

class MaterialLinesView : public QWidget {
    Q_OBJECT
public:
    MaterialLinesView(MaterialLinesModel *model, MaterialLinesHandlers handlers, QWidget *parent = nullptr);

    // The rows in the model's order.
    const QList<ParentItemWidget *> &rows() const { return m_rows; }
    // Asked by the save: whether every row shows quantities it takes.
    bool numbersTaken() const;

private:
    ParentItemWidget *makeRow(int row);
    void insertRows(int first, int last);
    void removeRows(int first, int last);

    MaterialLinesModel *m_model;
    MaterialLinesHandlers m_handlers;
    QVBoxLayout *m_column = nullptr;
    QList<ParentItemWidget *> m_rows;
};
