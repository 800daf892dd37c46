#include "components/textfields/textFieldWidget.h"

#include <QVBoxLayout>

namespace {

MyTextFieldOptions formFieldOptions(MyTextFieldOptions options)
{
    options.action = TextInputAction::done;
    options.labelFontSize = 16;
    options.onSubmitted = {};
    options.maxLength.reset();
    return options;
}

}  // namespace

TextFieldWidget::TextFieldWidget(const QString &hint, const MyTextFieldOptions &options,
                                 const QMargins &padding, QWidget *parent)
    : QWidget(parent), m_field(new MyTextField(hint, formFieldOptions(options), this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(padding);
    box->addWidget(m_field);
    setFocusProxy(m_field);
}
