#pragma once
// A MyTextField with room around it, as forms place it: Enter only ends the edit, the label
// is 16 and there is no length limit.

#include "components/textfields/myTextField.h"

class MyText;

class TextFieldWidget : public QWidget {
    Q_OBJECT
public:
    // `options` pass through to the field, but for the action, the submit callback, the label
    // size and the length limit.
    TextFieldWidget(const QString &hint, const MyTextFieldOptions &options = {},
                    const QMargins &padding = QMargins(), QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }

    // Puts the field's name above it, where it stays once the field holds text (a name inside
    // the field gives way to what is typed, and a hint stands for the value left empty). It is
    // read again from `labelKey` when the language changes; called again, it returns the same.
    MyText *putLabelAbove(const QString &labelKey);
    MyText *labelAbove() const { return m_labelAbove; }  // null until put

private:
    MyTextField *m_field;
    MyText *m_labelAbove = nullptr;
};
