#include "widgets/inventory/widgets/labelValueRow.h"

#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QHBoxLayout>

namespace {

// The brand's dark blue, which the dark theme's background would swallow: there the outline.
QColor valueColor()
{
    return Theme::colors().isDark ? Theme::colors().outline : kitColors::brand;
}

}  // namespace

LabelValueRow::LabelValueRow(const QString &label, const QString &value, QWidget *parent)
    : QWidget(parent), m_value(new MyText(value, {.fontWeight = QFont::Bold, .color = valueColor(),
                                                  .textAlign = Qt::AlignRight}))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->addWidget(new MyText(label, {.fontWeight = QFont::Bold}));
    row->addStretch(1);
    row->addWidget(m_value);
}
