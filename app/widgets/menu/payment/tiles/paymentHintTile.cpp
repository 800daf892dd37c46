/*
 * Builds a pair of texts, label above value, and sends first and later texts through one setter,
 * so that the accessible name follows what is shown.
 */
#include "widgets/menu/payment/tiles/paymentHintTile.h"

#include "components/widgets/myText.h"

#include <QVBoxLayout>

PaymentHintTile::PaymentHintTile(const QString &label, const QString &value,
                                 std::optional<QColor> valueColor, Qt::Alignment side, QWidget *parent)
    : QWidget(parent),
      m_label(new MyText(label, {.fontWeight = QFont::Medium, .fontSize = 12, .textAlign = side})),
      m_value(new MyText(value, {.fontWeight = QFont::Bold, .fontSize = 18, .color = valueColor, .textAlign = side}))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(m_label);
    column->addWidget(m_value);
    // Both texts already hold these strings; the call matters for the accessible name, which only
    // setTexts sets.
    setTexts(label, value);
}

void PaymentHintTile::setTexts(const QString &label, const QString &value)
{
    m_label->setText(label);
    m_value->setText(value);
    setAccessibleName(label + QLatin1Char(' ') + value);
}
