/*
 * Builds the application for the login tests in a fixed order: the fake office gets its answers,
 * the shell starts, and the login screen is pushed on request. Helpers then drive the form and
 * read what it shows and stores.
 */
#include "loginWorld.h"

#include "components/dialogs/loadingDialog.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "models/secureStorage.h"
#include "shell/pageFactory.h"
#include "support/questionAnswers.h"
#include "widgets/login/login.h"

#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;

namespace logintest {

QJsonObject account(bool hasMaster, bool phoneConfirmed, const QString &phone)
{
    QJsonObject member = kelmtest::accountJson(u"m-1"_s, hasMaster);
    member.insert(u"phoneConfirmed"_s, phoneConfirmed);
    member.insert(u"phone"_s, phone);
    return member;
}

// Start::later holds the application back until the answers below are in place, since startup
// already asks for them. If the fixture is not ready, m_started stays false.
LoginWorld::LoginWorld() : ScreenFixture(Start::later)
{
    if (!ready()) {
        return;
    }
    // A person's own computer: a role of no kind, so the user pages show.
    office.on("POST", u"device/members"_s,
              FakeResponse::envelope(kelmtest::membersJson({BranchMemberType::none})));
    // Nobody is signed in until a test says so.
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"error_description"_s, u"no"_s}}, 400));
    start(QSize(1080, 1920));
    m_started = QTest::qWaitFor([this] { return showing() == MyApp::Showing::pages; }, 10000);
    // Drops the requests made during startup, so a test sees only those it causes.
    office.forgetRequests();
}

Login *LoginWorld::openLogin()
{
    detached(navigator->push(createPage(PageKind::login)), navigator);
    if (!QTest::qWaitFor([this] { return login() && login()->isVisible(); }, kelmtest::peerTimeout)) {
        return nullptr;
    }
    // The form fills itself from the store after its first frame.
    QTest::qWait(20);
    return login();
}

QWidget *LoginWorld::openForm(LoginType type)
{
    Login *opened = openLogin();
    if (!opened) {
        return nullptr;
    }
    // The type is set before body() is read, so the form returned is the one for that type.
    opened->setLoginType(type);
    return opened->body();
}

Login *LoginWorld::login() const
{
    return window ? window->findChild<Login *>() : nullptr;
}

// Until a test calls this, POST "token" keeps the constructor's 400 answer.
void LoginWorld::serveSignIn(const QJsonObject &member)
{
    office.on("POST", u"token"_s, FakeResponse::json(QJsonObject{{u"access_token"_s, u"tok-1"_s}}));
    office.on("GET", u"member"_s, FakeResponse::envelope(member));
}

MyAlertDialog *LoginWorld::question() const
{
    return kelmtest::topQuestion(*navigator);
}

bool LoginWorld::answer(const QString &key) const
{
    return kelmtest::answerQuestion(*navigator, key);
}

QString LoginWorld::overlayText() const
{
    const LoadingDialog *overlay = LoadingDialog::current();
    return overlay ? overlay->text() : QString();
}

QString LoginWorld::stored(const QString &name) const
{
    // Blocks until the asynchronous read is done. An entry stored as empty looks the same as an
    // absent one.
    return QCoro::waitFor(SecureStorage::getItem(name)).value_or(QString());
}

// Does not clear the field first, so the keys add to text already there.
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

}  // namespace logintest
