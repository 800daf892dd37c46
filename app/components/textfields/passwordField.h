#pragma once
// The password input: a lock in front, an eye behind. The eye only asks the parent to show or
// hide the password (the toggle callback gets the new flag); the parent keeps the flag and
// calls setObscured, and nothing changes until it does.

#include "components/textfields/textFieldWidget.h"

#include <functional>

class MyIconButton;

struct PasswordFieldOptions {
    QString hint{};
    bool obscured = true;  // the password is hidden
    std::function<void(bool)> onToggle{};
    qreal topRadius = 0;  // the sign-in forms' shape: square above, round below
    qreal bottomRadius = 8;
};

class PasswordField : public TextFieldWidget {
    Q_OBJECT
public:
    explicit PasswordField(const PasswordFieldOptions &options, QWidget *parent = nullptr);

    bool isObscured() const { return m_obscured; }
    void setObscured(bool obscured);
    MyIconButton *eye() const { return m_eye; }

private:
    void showEye();

    bool m_obscured;
    std::function<void(bool)> m_onToggle;
    qreal m_eyeRadius;
    MyIconButton *m_eye = nullptr;
};
