#pragma once
// The pay bar under the cart strip: a rounded bar in the menu's brand colour with the clear
// button, the order's total and the button that goes on to the cart page ("to order" for a
// table). The total and the label change in place; colour or scale rebuild the buttons.

#include <QColor>
#include <QWidget>

#include <functional>

class Button;
class MyIconButton;
class MyText;

class CartPayBar : public QWidget {
    Q_OBJECT
public:
    CartPayBar(std::function<void()> onClear, std::function<void()> onPay,
               QWidget *parent = nullptr);

    // The bar's colour and size factor, and what it shows.
    void show(const QColor &color, double scale, double total, bool tableOrder);
    using QWidget::show;

    // The style's brand colour, else 0xFF00394D.
    static QColor barColor(const QString &defaultColor);

    QColor color() const { return m_color; }
    QString totalText() const;
    QString payTitle() const;
    Button *payButton() const { return m_pay; }
    MyIconButton *clearButton() const { return m_clear; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void retranslate();

    std::function<void()> m_onClear;
    std::function<void()> m_onPay;
    QColor m_color;
    double m_scale = 0;
    bool m_tableOrder = false;
    MyIconButton *m_clear = nullptr;
    MyText *m_caption = nullptr;
    MyText *m_total = nullptr;
    Button *m_pay = nullptr;
};
