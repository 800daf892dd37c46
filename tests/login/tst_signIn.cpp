// The login screen's sign-in against the fake back office: the phone rule, the round trip with
// what reaches the office and what the store keeps, the failures that leave nobody signed in,
// and the corner and footer that lead between the forms.

#include "loginWorld.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/widgets/logoWithNamed.h"
#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "models/member.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/login/login.h"
#include "widgets/login/signIn.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using logintest::LoginWorld;

namespace {

// Gives null both when there is no login screen and when another form is showing, so a caller can
// chain it on openLogin() and check one pointer.
SignIn *signInForm(Login *login)
{
    return login ? qobject_cast<SignIn *>(login->body()) : nullptr;
}

// Signs in through the form: the phone, the password, remember-me as asked, then "login".
void submit(SignIn *form, const QString &phone, const QString &password, bool remember)
{
    // The phone may already be filled in from an earlier sign-in, so it is cleared first. It must
    // also come before the password: the password field shows once the phone has eight digits, and
    // shortening the phone empties the password.
    form->phoneField()->clear();
    logintest::type(form->phoneField(), phone);
    form->passwordField()->field()->clear();
    logintest::type(form->passwordField()->field(), password);
    // The tap flips the setting, so it is made only when the form differs from what is asked. A
    // QVERIFY that fails in this helper returns from the helper alone; the calling test goes on to
    // its next check.
    if (form->remembers() != remember) {
        QVERIFY(kelmtest::tap(form->rememberButton()));
    }
    QVERIFY(kelmtest::tap(form->loginButton()));
}

}  // namespace

// Each test builds its own LoginWorld, so the store, the recorded requests and the open screens
// start afresh for each data row. The office's answers are registered before the form is
// submitted, because the requests go out as soon as "login" is tapped.
class TestSignIn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void phoneRule_data()
    {
        // The phone's length decides three things together: whether the password field shows,
        // whether the login button shows, and which field has the focus.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("edit");  // after typing: "", "backspace" or "clear"
        QTest::addColumn<bool>("passwordShown");
        QTest::addColumn<QString>("focus");  // "phone" or "password"

        QTest::newRow("seven digits") << u"9911223"_s << QString() << false << u"phone"_s;
        QTest::newRow("eight digits") << u"99112233"_s << QString() << true << u"password"_s;
        // The ninth digit is dropped by the mask, which leaves 99112233, so this row ends like the
        // one with eight.
        QTest::newRow("nine typed: the mask keeps eight") << u"991122334"_s << QString() << true << u"password"_s;
        QTest::newRow("one deleted") << u"99112233"_s << u"backspace"_s << false << u"phone"_s;
        QTest::newRow("cleared") << u"99112233"_s << u"clear"_s << false << u"phone"_s;
    }

    void phoneRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, edit);
        QFETCH(bool, passwordShown);
        QFETCH(QString, focus);
        LoginWorld world;
        QVERIFY(world.started());
        SignIn *form = signInForm(world.openLogin());
        QVERIFY(form);
        // With an empty phone the form starts as the phone field alone.
        QVERIFY(!form->passwordField()->isVisible());
        QVERIFY(!form->loginButton()->isVisible());

        logintest::type(form->phoneField(), typed);
        // A password is typed before the phone is edited, so that finding it empty afterwards
        // means the edit emptied it. The eighth digit had moved the focus to the password, hence
        // the setFocus back to the phone.
        if (!edit.isEmpty()) {
            logintest::type(form->passwordField()->field(), u"Secret12"_s);
            form->phoneField()->setFocus();
            if (edit == u"backspace"_s) {
                QTest::keyClick(form->phoneField(), Qt::Key_Backspace);
            } else {
                // The suffix icon is the clear button, and it exists here because the field holds
                // eight digits.
                QVERIFY(kelmtest::tap(form->phoneField()->suffixIcon()));
                QCOMPARE(form->phoneField()->text(), QString());
            }
            // Backspace leaves seven digits and the clear button none; either way the phone is no
            // longer complete and the password goes with it.
            QCOMPARE(form->passwordField()->field()->text(), QString());
        }
        QCOMPARE(form->passwordField()->isVisible(), passwordShown);
        QCOMPARE(form->loginButton()->isVisible(), passwordShown);
        QWidget *expected = focus == u"phone"_s ? static_cast<QWidget *>(form->phoneField())
                                                : form->passwordField()->field();
        // Focus can move a moment after the typing, so it is waited for, while the visibility
        // above must be right at once.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expected, kelmtest::peerTimeout);
        // The clear button shows only while the field holds text.
        QCOMPARE(form->phoneField()->suffixIcon() != nullptr, !form->phoneField()->text().isEmpty());
    }

    void roundTrip_data()
    {
        // The page columns follow hasMaster; remember decides whether the password is found in the
        // store and in the next form.
        QTest::addColumn<bool>("hasMaster");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<int>("page");
        QTest::addColumn<PageKind>("pageKind");

        QTest::newRow("owner, remembered: the businesses") << true << true << 1 << PageKind::restaurantWidget;
        QTest::newRow("no business, not remembered: the settings") << false << false << 2 << PageKind::settings;
    }

    void roundTrip()
    {
        QFETCH(bool, hasMaster);
        QFETCH(bool, remember);
        QFETCH(int, page);
        QFETCH(PageKind, pageKind);
        LoginWorld world;
        QVERIFY(world.started());
        // Sign-in replaces the shell. The old one is held by a QPointer so that its destruction
        // leaves null here and not a dangling address.
        const QPointer<MyApp> oldShell = world.shell();
        world.serveSignIn(logintest::account(hasMaster));
        SignIn *form = signInForm(world.openLogin());
        QVERIFY(form);

        // An empty password is sent too: the button is always active.
        submit(form, u"99112233"_s, u"Pa ss&1"_s, remember);

        // The new shell is the sign that the whole round trip is over, so the checks below can
        // read requests and store without waiting. The null test covers a moment without a shell.
        QTRY_VERIFY_WITH_TIMEOUT(world.shell() && world.shell() != oldShell, kelmtest::peerTimeout);
        const QList<RecordedRequest> tokens = world.office.requests("POST", u"token"_s);
        QCOMPARE(tokens.size(), 1);
        // The body is form-encoded: in "Pa ss&1" the space becomes + and the ampersand %26. Left
        // as it is, the ampersand would end the password field and start another one.
        QCOMPARE(tokens.first().body, QByteArray("grant_type=password&username=99112233&password=Pa+ss%261"));
        QCOMPARE(tokens.first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(tokens.first().header("Accept"), QByteArray("application/json"));
        QCOMPARE(tokens.first().header("lang"), QByteArray("mn"));
        // The token is what this request is asking for, so there is no bearer to send yet; the
        // member request that follows carries the one received.
        QVERIFY(!tokens.first().hasHeader("Authorization"));
        const QList<RecordedRequest> members = world.office.requests("GET", u"member"_s);
        // The number of member requests is left open here. What counts is that the first one
        // already has the new token.
        QVERIFY(!members.isEmpty());
        QCOMPARE(members.first().header("Authorization"), QByteArray("Bearer tok-1"));

        QCOMPARE(world.stored(u"token"_s), u"tok-1"_s);
        QCOMPARE(world.stored(u"phone"_s), u"88112233"_s);  // the member's, not the typed one
        QCOMPARE(world.stored(u"password"_s), remember ? u"Pa ss&1"_s : QString());
        // The member is stored as JSON text, an object whose "member" value is a list and not an
        // object with named fields.
        const QJsonArray kept = QJsonDocument::fromJson(world.stored(u"currentMember"_s).toUtf8())
                                    .object().value(u"member"_s).toArray();
        // Entries in the list are told apart by position, so the count and the place of the id are
        // part of the stored format. A change to either has to be matched wherever the list is
        // read.
        QCOMPARE(kept.size(), 9);
        QCOMPARE(kept.first().toString(), u"m-1"_s);
        QCOMPARE(world.provider->member().id, u"m-1"_s);

        // One entry left in the navigator means the login screen was taken off and nothing else
        // was left on top of the shell.
        QCOMPARE(world.navigator->depth(), 1);
        QVERIFY(!world.login());
        QCOMPARE(selectedPageIndex(), page);
        // The shell can exist before its pages are known, so the kind of the page is waited for.
        QTRY_COMPARE_WITH_TIMEOUT(world.shell()->pageKinds().value(page), pageKind, kelmtest::peerTimeout);

        // The next sign-in screen starts from what was remembered.
        SignIn *next = signInForm(world.openLogin());
        QVERIFY(next);
        // The remembered phone and password come from the keyring: both at once, a moment later.
        QTRY_COMPARE_WITH_TIMEOUT(next->phoneField()->text(), u"88112233"_s, kelmtest::peerTimeout);
        // Waiting for the phone is enough, as both arrive together. When remember-me was off the
        // phone is still filled in, but the password stays empty.
        QCOMPARE(next->passwordField()->field()->text(), remember ? u"Pa ss&1"_s : QString());
        // Eight digits filled in by the form leave the focus on the phone, unlike eight typed
        // ones, which move it to the password.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(next->phoneField()),
                                  kelmtest::peerTimeout);
    }

    void failureSignsNobodyIn_data()
    {
        // memberRequests tells how far the sign-in got: 0 when it fails at the token, 1 when a
        // good token was followed by a bad member answer.
        QTest::addColumn<FakeResponse>("token");
        QTest::addColumn<FakeResponse>("member");
        QTest::addColumn<QString>("shown");  // the overlay's text; empty: any text
        QTest::addColumn<int>("memberRequests");

        const FakeResponse good = FakeResponse::json(QJsonObject{{u"access_token"_s, u"tok-1"_s}});
        const FakeResponse account = FakeResponse::envelope(logintest::account(false));
        QTest::newRow("token refused")
            << FakeResponse::json(QJsonObject{{u"error"_s, u"invalid_grant"_s},
                                              {u"error_description"_s, u"Нууц үг буруу байна"_s}},
                                  400)
            << account << u"Нууц үг буруу байна"_s << 0;
        // The wording for a broken connection is not fixed by this test, so the column stays empty
        // and some visible text is enough.
        QTest::newRow("token: connection closed") << FakeResponse::hangUp() << account << QString() << 0;
        QTest::newRow("token: not HTTP") << FakeResponse::garbage() << account << QString() << 0;
        // The status is 200, so success can't be judged by the status alone: the body has to be
        // readable as well.
        QTest::newRow("token: not JSON") << FakeResponse::raw(200, "<html>ok</html>", "text/html") << account
                                         << u"sign_in_failed"_s << 0;
        QTest::newRow("member refused") << good << FakeResponse::error(u"Гишүүн олдсонгүй"_s)
                                        << u"Гишүүн олдсонгүй"_s << 1;
        QTest::newRow("member: server error") << good << FakeResponse::raw(500) << QString() << 1;
        // The envelope is a success and has an id, but nothing else of a member, which must count
        // as a failure.
        QTest::newRow("member unreadable") << good << FakeResponse::envelope(QJsonObject{{u"id"_s, u"m-1"_s}})
                                           << u"sign_in_failed"_s << 1;
    }

    void failureSignsNobodyIn()
    {
        QFETCH(FakeResponse, token);
        QFETCH(FakeResponse, member);
        QFETCH(QString, shown);
        QFETCH(int, memberRequests);
        LoginWorld world;
        QVERIFY(world.started());
        // These two answers replace serveSignIn, so each row decides by itself where the sign-in
        // breaks.
        world.office.on("POST", u"token"_s, token);
        world.office.on("GET", u"member"_s, member);
        Login *login = world.openLogin();
        SignIn *form = signInForm(login);
        QVERIFY(form);

        submit(form, u"99112233"_s, u"Secret12"_s, true);

        // The loading dialog has other states than the error one, so its presence is not enough:
        // the wait ends when its icon turns to error. The null test comes first because there may
        // be no dialog yet.
        QTRY_VERIFY_WITH_TIMEOUT(LoadingDialog::current() && LoadingDialog::current()->iconType() == LoadingType::error,
                                 kelmtest::peerTimeout);
        if (shown.isEmpty()) {
            QVERIFY(!world.overlayText().trimmed().isEmpty());
        } else {
            // "sign_in_failed" is a key and is looked up in the current language. Other values are
            // the office's own words and must be shown as they came.
            QCOMPARE(world.overlayText(), shown == u"sign_in_failed"_s ? Lang::get(shown) : shown);
        }
        // A message may quote the office or the network layer, but it must not repeat the typed
        // password.
        QVERIFY(!world.overlayText().contains(u"Secret12"_s));
        // The sign-in form went once, whatever became of its answer.
        QCOMPARE(world.office.requests("POST", u"token"_s).size(), 1);
        QCOMPARE(world.office.requests("GET", u"member"_s).size(), memberRequests);
        // In the member rows a valid tok-1 had already been received. It must be gone from memory
        // and store alike, or the app would hold a token without a member.
        QVERIFY(Utils::tokenIsEmpty());
        QCOMPARE(world.stored(u"token"_s), QString());
        QCOMPARE(world.stored(u"currentMember"_s), QString());
        QCOMPARE(world.provider->member().id, QString());
        // The form stays as typed under the message.
        QCOMPARE(world.login(), login);
        QCOMPARE(form->phoneField()->text(), u"99112233"_s);
        QCOMPARE(form->passwordField()->field()->text(), u"Secret12"_s);
    }

    // Remember-me keeps the password for the next sign-in screen, never for a sign-in nobody
    // asked for: after signing out, a 401 answer signs nobody in again.
    void signedOutAppStaysSignedOut()
    {
        LoginWorld world;
        QVERIFY(world.started());
        world.serveSignIn(logintest::account(false));
        submit(signInForm(world.openLogin()), u"99112233"_s, u"Secret12"_s, true);
        // The login screen closing marks the end of the sign-in; logging out earlier would race
        // with it.
        QTRY_VERIFY_WITH_TIMEOUT(!world.login(), kelmtest::peerTimeout);
        // waitFor runs the event loop until the coroutine has finished, so the store is read after
        // the logout is complete.
        QCoro::waitFor(Member::logout());
        // This is the condition that makes the test worth running: with the phone and password
        // still at hand, an automatic sign-in would be possible.
        QCOMPARE(world.stored(u"password"_s), u"Secret12"_s);
        // Drops the token request of the sign-in above, which would otherwise make the list
        // checked at the end non-empty.
        world.office.forgetRequests();
        world.office.on("GET", u"notification/paging"_s, FakeResponse::raw(401));

        const MyResult result = QCoro::waitFor(Utils::request(utils::myUrl(u"notification/paging"_s)));

        // The 401 comes back to the caller as a failed result, with no token request behind it and
        // no token set.
        QVERIFY(!result.status);
        QVERIFY(world.office.requests("POST", u"token"_s).isEmpty());
        QVERIFY(Utils::tokenIsEmpty());
    }

    void cornerAndFooter_data()
    {
        // Where the corner closes the screen, cornerLeadsTo is not read; those rows repeat their
        // own type to fill the column.
        QTest::addColumn<LoginType>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("back");  // the corner leads back; else it closes
        QTest::addColumn<LoginType>("cornerLeadsTo");
        QTest::addColumn<QString>("footer");
        QTest::addColumn<LoginType>("footerLeadsTo");

        QTest::newRow("sign-in") << LoginType::signIn << u"login"_s << false << LoginType::signIn << u"signUp"_s
                                 << LoginType::signUp;
        // The sign-up form is the one whose footer leads to sign-in; the footers of the other
        // three lead to sign-up.
        QTest::newRow("sign-up") << LoginType::signUp << u"signUp"_s << false << LoginType::signUp << u"login"_s
                                 << LoginType::signIn;
        QTest::newRow("confirm") << LoginType::signUpConfirm << u"confirm"_s << true << LoginType::signUp
                                 << u"signUp"_s << LoginType::signUp;
        QTest::newRow("recovery") << LoginType::forgotPassword << u"forgot_password"_s << true << LoginType::signIn
                                  << u"signUp"_s << LoginType::signUp;
    }

    void cornerAndFooter()
    {
        QFETCH(LoginType, type);
        QFETCH(QString, title);
        QFETCH(bool, back);
        QFETCH(LoginType, cornerLeadsTo);
        QFETCH(QString, footer);
        QFETCH(LoginType, footerLeadsTo);
        LoginWorld world;
        QVERIFY(world.started());
        Login *login = world.openLogin();
        QVERIFY(login);
        // The type is set directly, so the confirm and recovery forms can be examined without
        // going through the steps before them.
        login->setLoginType(type);

        // The tagline itself has to be in capitals. For the footer both sides are raised to
        // capitals, so the case of its text doesn't matter.
        QCOMPARE(login->logo()->tagline(), Lang::get(title).toUpper());
        QCOMPARE(login->footerButton()->text().toUpper(), Lang::get(footer).toUpper());
        // Back and close share the corner: exactly one of them shows.
        QCOMPARE(login->backButton()->isVisible(), back);
        QCOMPARE(login->closeButton()->isVisible(), !back);
        // The footer is tried first because the corner may close the screen, after which there
        // would be no footer to tap.
        QVERIFY(kelmtest::tap(login->footerButton()));
        QCOMPARE(login->loginType(), footerLeadsTo);
        // The footer has changed the form, so the type is set again before the corner of the form
        // under test is tapped.
        login->setLoginType(type);
        QVERIFY(kelmtest::tap(back ? login->backButton() : login->closeButton()));
        if (back) {
            QCOMPARE(login->loginType(), cornerLeadsTo);
        } else {
            // Closing may take a moment, and it must leave the shell standing underneath.
            QTRY_VERIFY_WITH_TIMEOUT(!world.login(), kelmtest::peerTimeout);
            QVERIFY(world.shell());
        }
    }

    // A language change sets the texts on the form that shows, keeping what was typed.
    void retranslatesInPlace()
    {
        LoginWorld world;
        QVERIFY(world.started());
        Login *login = world.openLogin();
        SignIn *form = signInForm(login);
        QVERIFY(form);
        logintest::type(form->phoneField(), u"99112233"_s);
        // The checks below don't wait, so the new texts have to be in place when this call
        // returns.
        setCurrentLanguageCode(u"en"_s);
        // The same pointer means the form was not rebuilt; a new form would have to be given the
        // typed phone again.
        QCOMPARE(signInForm(login), form);
        QCOMPARE(form->phoneField()->text(), u"99112233"_s);
        // The expected texts are looked up after the switch, so they are those of the new
        // language.
        QCOMPARE(form->phoneField()->placeholderText(), Lang::get(u"phone_number"_s));
        QCOMPARE(login->logo()->tagline(), Lang::get(u"login"_s).toUpper());
        QCOMPARE(form->loginButton()->text().toUpper(), Lang::get(u"login"_s).toUpper());
    }
};

KELM_TEST(TestSignIn)
#include "tst_signIn.moc"
