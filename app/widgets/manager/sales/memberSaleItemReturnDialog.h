#pragma once
// The two return dialogs of the sale detail: one line (a quantity and a note) or several
// selected lines (a quantity per line with steppers, rows dropped by sliding them open, one
// note). Both ask for the return code and refuse a wrong one inside the dialog; neither sends
// anything, they answer what was chosen.

#include "models/memberSale.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

#include <optional>

class DialogButton;
class MyIconButton;
class MyText;
class MyTextField;
class QScrollArea;
class QVBoxLayout;
class SlidableDeleteTile;

struct ItemReturnAnswer {
    int qty = 0;
    QString note;
};

struct BulkReturnAnswer {
    QHash<QString, int> quantities;  // line id → whole units
    QString note;
};

// What both return dialogs share: the card, the note and code fields under their own rows, and
// "close" and "return" at the foot; "return" checks the code before the dialog's own step.
class ReturnDialogCard : public QWidget {
    Q_OBJECT
public:
    MyTextField *noteField() const { return m_note; }
    MyTextField *pinField() const { return m_pin; }
    DialogButton *closeButton() const { return m_close; }
    DialogButton *returnButton() const { return m_return; }

protected:
    ReturnDialogCard(QString codeHash, QWidget *parent);
    // The note, the code and the buttons, after what `column` holds; `onClose` runs on "close".
    void addFieldsAndButtons(QVBoxLayout *column, const std::function<void()> &onClose);
    // With the right code, what the dialog answers; none keeps it open.
    virtual QCoro::Task<std::optional<QVariant>> answer() = 0;
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> confirm();

    QString m_codeHash;
    MyTextField *m_note = nullptr;
    MyTextField *m_pin = nullptr;
    DialogButton *m_close = nullptr;
    DialogButton *m_return = nullptr;
};

class MemberSaleItemReturnDialog : public ReturnDialogCard {
    Q_OBJECT
public:
    // `maxQty`: the whole units left on the line; `codeHash`: the stored return code.
    MemberSaleItemReturnDialog(QString itemName, int maxQty, QString codeHash, QWidget *parent = nullptr);

    MyTextField *qtyField() const { return m_qty; }

    QSize sizeHint() const override;

protected:
    QCoro::Task<std::optional<QVariant>> answer() override;

private:
    int m_maxQty;
    MyTextField *m_qty = nullptr;
};

class MemberSaleItemsBulkReturnDialog : public ReturnDialogCard {
    Q_OBJECT
public:
    MemberSaleItemsBulkReturnDialog(QList<MemberSaleItem> items, QString codeHash, QWidget *parent = nullptr);

    // The rows still shown, in order, and the quantity chosen on each.
    QStringList rowIds() const;
    int chosen(const QString &id) const { return m_quantities.value(id, 0); }
    SlidableDeleteTile *row(const QString &id) const;
    MyIconButton *minusButton(const QString &id) const;
    MyIconButton *plusButton(const QString &id) const;
    MyText *qtyText(const QString &id) const;

    QSize sizeHint() const override;

protected:
    QCoro::Task<std::optional<QVariant>> answer() override;

private:
    QWidget *makeRow(const MemberSaleItem &item);
    void step(const QString &id, int by);
    void removeRow(const QString &id);

    QList<MemberSaleItem> m_localItems;
    QHash<QString, int> m_quantities;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QHash<QString, QWidget *> m_rowWidgets;
};

// Nothing when closed or dismissed.
QCoro::Task<std::optional<ItemReturnAnswer>> showItemReturnDialog(QString itemName, int maxQty, QString codeHash);
QCoro::Task<std::optional<BulkReturnAnswer>> showBulkReturnDialog(QList<MemberSaleItem> items, QString codeHash);
