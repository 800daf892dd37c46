/*
 * Wraps a text field in a padded column for use in forms, overriding a few of the caller's options
 * first, and can later insert a translated label above the field.
 */
#include "components/textfields/textFieldWidget.h"

#include "components/screen.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal labelAboveFontSize = 13;

MyTextFieldOptions formFieldOptions(MyTextFieldOptions options)
{
    // The parameter is a copy, so the caller's own options keep the callback and limit dropped
    // here.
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
    // Focus given to the wrapper lands in the field.
    setFocusProxy(m_field);
}

MyText *TextFieldWidget::putLabelAbove(const QString &labelKey)
{
    // A second call, even with another key, leaves the first label and its key in place.
    if (m_labelAbove) {
        return m_labelAbove;
    }
    m_labelAbove = new MyText(Lang::get(labelKey), {.fontSize = labelAboveFontSize});
    m_labelAbove->setObjectName(u"label-"_s + labelKey);
    qobject_cast<QVBoxLayout *>(layout())->insertWidget(0, m_labelAbove);
    // Without a hint the name stood inside the field too; once above, it is said once.
    if (m_field->hint().isEmpty()) {
        m_field->setPlaceholderText(QString());
    }
    MyText *label = m_labelAbove;
    screen::translated(label, [label, labelKey] { label->setText(Lang::get(labelKey)); });
    return m_labelAbove;
}
