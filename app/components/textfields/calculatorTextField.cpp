#include "components/textfields/calculatorTextField.h"

#include "components/textfields/myTextField.h"
#include "components/widgets/myText.h"
#include "core/theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int calculatorRowHeight = 56;

QColor calculatorGrey()
{
    return kitColors::unselected;
}

}  // namespace

CalculatorTextField::CalculatorTextField(const CalculatorTextFieldOptions &options, QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Its label wraps, so layouts ask the height for a width, which Qt takes from the inner
    // layout (the label's alone), not from sizeHint: the row's own height is its least.
    setMinimumHeight(calculatorRowHeight);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 1);
    layout->addWidget(new MyText(options.label));
    if (!options.fixedValue.isEmpty()) {
        // The soft grey of secondary texts: it reads as not editable and still reads.
        m_fixed = new MyText(options.fixedValue, {.color = Theme::colors().outlineVariant, .textAlign = Qt::AlignRight});
        m_fixed->setObjectName(QStringLiteral("calculatorValue"));
        layout->addStretch(1);
        layout->addWidget(m_fixed);
        layout->addSpacing(20);
        return;
    }
    m_field = new MyTextField(options.hint, {.contentPadding = QMargins(8, 8, 8, 8),
                                             .filled = false,
                                             .hintColor = calculatorGrey(),
                                             .inputFormatter = options.inputFormatter,
                                             .keyboardType = KeyboardKind::number,
                                             .maxLength = options.maxLength,
                                             .onChanged = options.onChanged,
                                             .textAlign = Qt::AlignRight});
    m_field->setText(options.text);
    m_field->setAccessibleName(options.label);
    m_field->setObjectName(QStringLiteral("calculatorEntry"));
    layout->addWidget(m_field, 1);
}

QSize CalculatorTextField::sizeHint() const
{
    return {QWidget::sizeHint().width(), calculatorRowHeight};
}

void CalculatorTextField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), calculatorGrey());
}
