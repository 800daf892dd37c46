#include "widgets/inventory/widgets/labelValueRow.h"

#include "components/widgets/myText.h"

#include <QHBoxLayout>

namespace {

const QColor valueColor(0x00, 0x39, 0x4D);

}  // namespace

LabelValueRow::LabelValueRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_value(new MyText(value, {.fontWeight = QFont::Bold, .color = valueColor,
                                                  .textAlign = Qt::AlignRight}))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(new MyText(label, {.fontWeight = QFont::Bold}));
    row->addStretch(1);
    row->addWidget(m_value);
}
