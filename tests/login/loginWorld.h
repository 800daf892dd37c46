#pragma once
// The login tests' world: the whole application on a device that runs as a person's own (a role
// of no kind), its shell on the user pages, the fake back office answering the sign-in routes
// each test sets, and the login screen pushed over the shell as the settings page pushes it.
//
//     LoginWorld world;
//     Login *login = world.openLogin();
//     world.serveAccount(true);

#include "shell/pageFactory.h"
#include "support/screenFixture.h"

#include <QJsonObject>
#include <QString>

// Table columns of the login tests.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)
Q_DECLARE_METATYPE(LoginType)
Q_DECLARE_METATYPE(PageKind)

class Login;
class MyAlertDialog;
class QLineEdit;

namespace logintest {

// The account the fake back office answers GET "member" with: its phone differs from what the
// tests type, so a test sees which one was kept.
QJsonObject account(bool hasMaster, bool phoneConfirmed = true, const QString &phone = QStringLiteral("88112233"));

class LoginWorld : public kelmtest::ScreenFixture {
public:
    LoginWorld();

    // The shell showing its pages; false when it never did.
    bool started() const { return m_started; }
    // Pushes the login screen over the shell and waits until it shows its sign-in form.
    Login *openLogin();
    // The login screen opened on the form of `type`; null when it did not open.
    template <typename Form>
    Form *openForm(LoginType type)
    {
        return qobject_cast<Form *>(openForm(type));
    }
    QWidget *openForm(LoginType type);
    // The login screen while a route holds it, else null.
    Login *login() const;
    // A good token "tok-1" and `member` for GET "member".
    void serveSignIn(const QJsonObject &member);
    // The yes/no question on top, or null; taps its button titled by `key`'s translation.
    MyAlertDialog *question() const;
    bool answer(const QString &key) const;
    // What the loading overlay says while it is open, else empty.
    QString overlayText() const;
    // The encrypted store's entry, empty when absent.
    QString stored(const QString &name) const;

private:
    bool m_started = false;
};

// Types into the field as a user does (its mask applies).
void type(QLineEdit *field, const QString &text);

}  // namespace logintest
