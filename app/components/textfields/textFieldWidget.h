#pragma once
// A MyTextField with room around it, as forms place it: Enter only ends the edit, the label
// is 16 and there is no length limit.

#include "components/textfields/myTextField.h"

class TextFieldWidget : public QWidget {
    Q_OBJECT
public:
    // `options` pass through to the field, but for the action, the submit callback, the label
    // size and the length limit.
    TextFieldWidget(const QString &hint, const MyTextFieldOptions &options = {},
                    const QMargins &padding = QMargins(), QWidget *parent = nullptr);

    MyTextField *field() const { return m_field; }

private:
    MyTextField *m_field;
};
