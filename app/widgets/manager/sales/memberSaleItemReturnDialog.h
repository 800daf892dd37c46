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
#include <QWidget>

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

class MemberSaleItemReturnDialog : public QWidget {
    Q_OBJECT
public:
    // `maxQty`: the whole units left on the line; `codeHash`: the stored return code.
    MemberSaleItemReturnDialog(QString itemName, int maxQty, QString codeHash, QWidget *parent = nullptr);

    MyTextField *qtyField() const { return m_qty; }
    MyTextField *noteField() const { return m_note; }
    MyTextField *pinField() const { return m_pin; }
    DialogButton *closeButton() const { return m_close; }
    DialogButton *returnButton() const { return m_return; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QCoro::Task<void> confirm();

    int m_maxQty;
    QString m_codeHash;
    MyTextField *m_qty = nullptr;
    MyTextField *m_note = nullptr;
    MyTextField *m_pin = nullptr;
    DialogButton *m_close = nullptr;
    DialogButton *m_return = nullptr;
};

class MemberSaleItemsBulkReturnDialog : public QWidget {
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
    MyTextField *noteField() const { return m_note; }
    MyTextField *pinField() const { return m_pin; }
    DialogButton *closeButton() const { return m_close; }
    DialogButton *returnButton() const { return m_return; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeRow(const MemberSaleItem &item);
    void step(const QString &id, int by);
    void removeRow(const QString &id);
    QCoro::Task<void> confirm();

    QList<MemberSaleItem> m_localItems;
    QHash<QString, int> m_quantities;
    QString m_codeHash;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QHash<QString, QWidget *> m_rowWidgets;
    MyTextField *m_note = nullptr;
    MyTextField *m_pin = nullptr;
    DialogButton *m_close = nullptr;
    DialogButton *m_return = nullptr;
};

// Nothing when closed or dismissed.
QCoro::Task<std::optional<ItemReturnAnswer>> showItemReturnDialog(QString itemName, int maxQty, QString codeHash);
QCoro::Task<std::optional<BulkReturnAnswer>> showBulkReturnDialog(QList<MemberSaleItem> items, QString codeHash);
