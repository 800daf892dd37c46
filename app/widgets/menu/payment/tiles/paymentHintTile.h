#pragma once
// A figure of the sale on the payment screen: a small label over a bold value, both on the
// given side.

#include <QColor>
#include <QWidget>

#include <optional>

class MyText;

class PaymentHintTile : public QWidget {
    Q_OBJECT
public:
    PaymentHintTile(const QString &label, const QString &value, std::optional<QColor> valueColor,
                    Qt::Alignment side, QWidget *parent = nullptr);

    MyText *label() const { return m_label; }
    MyText *value() const { return m_value; }
    // New texts in place.
    void setTexts(const QString &label, const QString &value);

private:
    MyText *m_label;
    MyText *m_value;
};
