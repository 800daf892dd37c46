#pragma once
// The material lines of a stock document or a count as a keyed list, shown by one painted view:
// each row paints its name, difference, detail and values, and a field is made only for the
// value being typed (one at a time). What is typed goes into the shared line at once; a row
// is painted anew when its line changes.

#include "components/accessibility/paintedTexts.h"
#include "components/lists/keyedListModel.h"
#include "inventory/models/parentItem.h"
#include "widgets/inventory/widgets/parentItemWidget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class MyTextField;
class QAbstractScrollArea;
class NumberFieldValidator;

// A line of a keyed sheet (a document's, a count's, a recipe pick's): `key` stays with the line
// while it is listed, whatever the line holds.
template <typename Line>
struct KeyedLine {
    QString key;
    std::shared_ptr<Line> line;
    int look = 0;  // raised when the row must be drawn again from its line
    bool operator==(const KeyedLine &) const = default;
};

template <typename Line>
class KeyedLinesModel : public KeyedListModel<KeyedLine<Line>> {
public:
    enum Role { LineRole = Qt::UserRole + 1, LookRole };
    using KeyedListModel<KeyedLine<Line>>::KeyedListModel;
    QHash<int, QByteArray> roleNames() const override
    {
        return {{Qt::DisplayRole, "name"}, {LineRole, "line"}, {LookRole, "look"}};
    }

    // A new key for a line made here.
    QString nextKey() { return QStringLiteral("line-") + QString::number(++m_serial); }

protected:
    QString idOf(const KeyedLine<Line> &line) const override { return line.key; }
    QVariant value(const KeyedLine<Line> &line, int role) const override
    {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return line.line ? line.line->name.value_or(QString()) : QString();
        case LineRole: return QVariant::fromValue(quintptr(line.line.get()));
        case LookRole: return line.look;
        default: return {};
        }
    }

private:
    int m_serial = 0;
};

using StockLine = KeyedLine<ParentItemModel>;

class StockLinesModel : public KeyedLinesModel<ParentItemModel> {
    Q_OBJECT
public:
    using KeyedLinesModel::KeyedLinesModel;

    // The lines in row order.
    QList<std::shared_ptr<ParentItemModel>> lines() const;
};

// The rows of a StockLinesModel in a column of fixed-height rows inside a scrolling page. Rows
// are painted, only where the page shows them, so a sheet of a thousand lines shows at once. A
// tap on an editable quantity or price opens a field over it; the field writes into the line
// as it is typed and goes on focus out or Enter, leaving the row to paint the value. `options`
// gives each row its look and callbacks, as a ParentItemWidget's.
class StockLinesView : public QWidget {
    Q_OBJECT
public:
    enum class Part { row, name, difference, detail, sizePrompt, price, qty, remove };
    static constexpr int rowHeight = ParentItemWidget::rowHeight;
    using Options = std::function<ParentItemOptions(const StockLine &line)>;
    StockLinesView(StockLinesModel *model, Options options, QWidget *parent = nullptr);
    ~StockLinesView() override;

    StockLinesModel *model() const { return m_model; }
    QRect rowRect(int row) const;
    // Where `part` of `row` shows, in the view; empty when the row has no such part.
    QRect partRect(int row, Part part) const;
    // What the part shows: "(+2.0)", "1,500₮", "Хэмжих нэгж: кг, Өнгө: хар"...
    QString partText(int row, Part part) const;
    // Whether a tap on the part opens a field.
    bool isEditable(int row, Part part) const;
    // What a screen reader says for the row: its name (and difference), then its values.
    QString spokenName(int row) const;
    QString spokenValues(int row) const;
    // The rows the scrolling page shows now.
    QList<int> rowsInView() const;

    // The field open over a quantity or a price, or null; the row it is on (-1 without one).
    MyTextField *editor() const;
    int editorRow() const;
    // What a tap on `part` of `row` does: a field over an editable value, the row's delete or
    // its tap otherwise.
    void activate(int row, Part part);
    // Asked by a save before the field closes: whether the open field shows a figure its rule
    // takes (what it shows is what its line holds); a refused one says why along the bottom of
    // the window and stays open.
    bool numbersTaken() const;

    // The texts the rows in view paint, for a screen reader and the layout check.
    QList<PaintedText> paintedTexts() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row;
    struct Fonts;
    Row rowOf(int row) const;
    const Fonts &fonts() const;
    QString detailShown(const Row &row) const;
    void paintRow(QPainter &painter, const Row &row, const Fonts &fonts) const;
    Part partAt(int row, QPoint pos) const;
    void openEditor(int row, Part part);
    void closeEditor();
    void followEditor();
    void modelChanged();
    QRect viewportRect() const;
    // Tells a screen reader that what the rows show changed.
    void announce();

    StockLinesModel *m_model;
    Options m_options;
    // The line's figures, read by the kit's rules: a quantity measured, a price as money.
    NumberFieldValidator *m_qtyInput;
    NumberFieldValidator *m_priceInput;
    // The press that a release completes as a tap.
    int m_pressedRow = -1;
    Part m_pressedPart = Part::row;
    // The one live field, the line it writes into and what it edits.
    QPointer<MyTextField> m_editor;
    std::shared_ptr<ParentItemModel> m_editorLine;
    QString m_editorKey;
    Part m_editorPart = Part::qty;
    std::function<void(bool, double)> m_editorFocus;
    double m_editorStart = 0;
    mutable std::unique_ptr<Fonts> m_fonts;
};

class MyTextArea;
class QScrollArea;

namespace stockLines {

// The note field under a document's or a count's lines: "Тэмдэглэл", hint "Тэмдэглэл бичих",
// up to three lines.
MyTextArea *noteField(std::function<void(const QString &)> onChanged);
// The lines, the note and `space` below them, scrolling together from `top` down.
QScrollArea *linesPage(StockLinesView *lines, QWidget *note, int top, int space);

}  // namespace stockLines
