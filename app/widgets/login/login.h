#pragma once
// The one screen through which a person signs in, signs up and confirms the phone with the
// SMS code, or sets a new password: the logo with the current form's title, the form, and a
// footer that leads between signing in and signing up. The corner icon closes the screen, or
// leads back to the form before. A switch drops the form that was shown with what was typed.

#include "core/enums.h"

#include <QString>
#include <QWidget>

class Button;
class LogoWithNamed;
class MyIconButton;
class MyText;
class QVBoxLayout;

// A registration waiting for its SMS code: the phone the back office answered with, and the
// password typed, kept for the sign-in that follows the code. Never stored.
struct PendingSignUp {
    QString phone;
    QString password;
};

class Login : public QWidget {
    Q_OBJECT
public:
    // The ordering screen opens it with `fromOrdering` set; the screen is the same.
    explicit Login(bool fromOrdering = false, QWidget *parent = nullptr);

    LoginType loginType() const { return m_type; }
    QWidget *body() const { return m_body; }
    // Shows the form of `type` in place of the current one.
    void setLoginType(LoginType type);
    // Takes the focus from every field.
    void keyboardHide();

    LogoWithNamed *logo() const { return m_logo; }
    MyIconButton *backButton() const { return m_back; }
    MyIconButton *closeButton() const { return m_close; }
    MyText *footerHint() const { return m_footerHint; }
    Button *footerButton() const { return m_footerButton; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *makeBody(LoginType type);
    QWidget *makeContent();
    QWidget *makeFooter();
    void retranslate();
    void placeBody();

    LoginType m_type = LoginType::signIn;
    PendingSignUp m_pending;
    LogoWithNamed *m_logo = nullptr;
    MyIconButton *m_back = nullptr;
    MyIconButton *m_close = nullptr;
    QWidget *m_content = nullptr;
    QVBoxLayout *m_frame = nullptr;
    QWidget *m_body = nullptr;
    MyText *m_footerHint = nullptr;
    Button *m_footerButton = nullptr;
};
