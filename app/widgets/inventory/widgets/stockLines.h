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
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAbstractScrollArea;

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

// The rows of a StockLinesModel in a column of fixed-height rows inside a scrolling page:
// only the rows in view (and a screen either side) have their widget, so a sheet of a thousand
// lines shows at once and one typed quantity lays out one row. `options` gives each row its
// look and callbacks.
class StockLinesView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = ParentItemWidget::rowHeight;
    // After the first frame (a 60 Hz frame and a half), the rows beside the view are made.
    static constexpr int aheadDelay = 25;
    using Options = std::function<ParentItemOptions(const StockLine &line)>;
    StockLinesView(StockLinesModel *model, Options options, QWidget *parent = nullptr);

    // The rows that have their widget now, in row order.
    QList<ParentItemWidget *> rows() const;
    QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void follow();
    void place();
    QString widgetKey(const StockLine &line) const;

    StockLinesModel *m_model;
    Options m_options;
    QPointer<QAbstractScrollArea> m_scroll;
    bool m_aheadShown = false;
    QHash<QString, ParentItemWidget *> m_widgets;  // by line key and look
    QHash<QWidget *, std::shared_ptr<ParentItemModel>> m_keep;
};

class MyTextArea;
class QScrollArea;

namespace stock_lines {

// The note field under a document's or a count's lines: "Тэмдэглэл", hint "Тэмдэглэл бичих",
// up to three lines.
MyTextArea *noteField(std::function<void(const QString &)> onChanged);
// The lines, the note and `space` below them, scrolling together from `top` down.
QScrollArea *linesPage(StockLinesView *lines, QWidget *note, int top, int space);

}  // namespace stock_lines

