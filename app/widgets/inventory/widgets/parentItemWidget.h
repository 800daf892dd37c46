#pragma once
// One material line as a row: its name (with the count difference on a balance line), its
// size or unit and colour, and the fields for its price or balance and its quantity. What is
// typed goes straight into the line the row holds; the row sends nothing and checks nothing.

#include "components/widgets/myTextSpan.h"

#include <QMargins>

#include <QColor>
#include <QList>
#include <QSize>
#include <QWidget>

#include <functional>
#include <optional>

class MyIconButton;
class MyText;
class MyTextField;
class NumberFieldValidator;
class QValidator;
struct ParentItemModel;

struct ParentItemOptions {
    bool isReadOnly = false;
    bool showQty = false;
    bool showPrice = false;
    // A balance or count line: the difference after the name, the balance in the second field.
    bool isBalanceLine = false;
    std::function<void(ParentItemModel &)> onDelete{};
    std::function<void()> onTap{};
    // Each time the quantity field gains (true) or loses focus, with the quantity the line had
    // when the row was made (0 when none).
    std::function<void(bool focused, double startQty)> onQtyFocusChange{};
};

class ParentItemWidget : public QWidget {
    Q_OBJECT
public:
    // Every row is this tall: a name of two lines and its detail fit.
    static constexpr int rowHeight = 84;
    // `item` stays the owner's and must outlive the row.
    ParentItemWidget(ParentItemModel &item, ParentItemOptions options, QWidget *parent = nullptr);

    ParentItemModel &item() const { return m_item; }
    // Asked by a save of the lines: whether the row's fields show numbers their rules take (what
    // they show is what the line holds); a refused one says why along the bottom of the window.
    bool numbersTaken() const;
    MyText *nameText() const { return m_name; }
    MyText *differenceText() const { return m_difference; }
    MyText *detailText() const { return m_detail; }
    MyText *sizePrompt() const { return m_sizePrompt; }
    MyTextField *priceField() const { return m_price; }
    MyTextField *qtyField() const { return m_qty; }
    MyIconButton *deleteButton() const { return m_delete; }

    // The parts a line shows, shared with the painted rows of a long sheet (StockLinesView).
    static constexpr QSize priceSize{90, 40};
    // Wide enough for the hint "тоо хэмжээ" whole (74 px at 14 px) inside the field's padding
    // and the line edit's own margins: a cut hint read "тоо хэм…".
    static constexpr QSize qtySize{100, 40};
    static constexpr int deleteSide = 44;  // the trash icon and its padding
    static constexpr int partGap = 8;
    static constexpr QMargins rowPadding{12, 8, 8, 8};
    static const QString qtyHint;
    static const QString priceHint;
    static const QString sizePromptText;
    // The difference after a balance line's name: "(+2.0)", "(-1.5)", "(0.0)".
    static QString differenceOf(const ParentItemModel &item);
    // Green for a gain, orange-red for a shortage, none (the name's colour) at 0.
    static std::optional<QColor> differenceColour(const ParentItemModel &item);
    // The line under the name: the size or unit, and the colour.
    static QList<MyTextSpan> detailSpans(const ParentItemModel &item);
    // The balance of a balance line, else the price as money ("" without one).
    static QString secondValue(const ParentItemModel &item, bool isBalanceLine);
    // What a quantity or price field holds when it gains focus: a quantity of 0 is cleared.
    static QString qtyForTyping(const ParentItemModel &item);
    // The width of the "Хэмжээ тохируулах" prompt beside a line without a size.
    static int sizePromptWidth(const QWidget *on);
    // A number field of a line row (centred, digits and one point through `filter`).
    static MyTextField *numberField(const QString &hint, const QString &text, bool enabled,
                                    const QValidator *filter, QSize size);
    // The fields' readers (core/numberField), owned by `parent`: a quantity is measured (three
    // decimals), a price is money; neither is negative. An empty field reads as 0.
    static NumberFieldValidator *qtyInput(QObject *parent);
    static NumberFieldValidator *priceInput(QObject *parent);

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void showDifference();
    void placeParts();
    // A figure was refused: the message shows along the bottom of the window.
    void sayRefused(const QString &message) const;

    ParentItemModel &m_item;
    ParentItemOptions m_options;
    double m_startQty = 0;
    MyText *m_name;
    MyText *m_difference = nullptr;
    MyText *m_detail = nullptr;
    MyText *m_sizePrompt = nullptr;
    MyTextField *m_price = nullptr;
    MyTextField *m_qty = nullptr;
    MyIconButton *m_delete = nullptr;
};
