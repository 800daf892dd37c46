#pragma once
// One payment method of a sale as a square card: the method's picture, its name by payment
// type, and, once something was paid with it, the paid text and an undo button in the corner.
// The screen gives it everything it shows.

#include "models/memberSale.h"

#include <QAbstractButton>

#include <functional>

class MyIconButton;
class MyText;
class QLabel;

class PaymentMethodListTile : public QAbstractButton {
    Q_OBJECT
public:
    PaymentMethodListTile(const MemberSalePaymentMethod &method, const QString &paidText,
                          std::function<void()> onTap, std::function<void()> onUndo,
                          QWidget *parent = nullptr);

    const MemberSalePaymentMethod &method() const { return m_method; }
    MyText *label() const { return m_label; }
    MyText *paidText() const;         // null without a paid text
    MyIconButton *undoButton() const;  // null without a paid text

    // What was paid with the method ("": nothing, and no undo button), in place.
    void setPaid(const QString &paidText, std::function<void()> onUndo);
    // The name again in the current language.
    void retranslate();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadPicture();
    QString name() const;

    MemberSalePaymentMethod m_method;
    QLabel *m_picture = nullptr;
    MyText *m_label = nullptr;
    MyText *m_paid = nullptr;
    MyIconButton *m_undo = nullptr;
    std::function<void()> m_onUndo;
    QString m_paidText;
};
