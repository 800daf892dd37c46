// The password recovery against the fake back office: the phone step with its SMS question,
// the code, the new password sent with the code accepted before, and the offer to sign in.

#include "loginWorld.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "my_app.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/login/forgetPassword.h"
#include "widgets/login/login.h"

#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using logintest::LoginWorld;

// One data-driven test walks a single form through its phone, code and password steps in that
// order. The rows share the path up to the "login_now" question and differ in the answer given
// there and in how the office treats the token request.
class TestRecovery : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPasswordThenSignIn_data()
    {
        // The names given here are the keys QFETCH looks up in the test body, and the types have
        // to match too.
        QTest::addColumn<QString>("answer");  // to "login_now"
        QTest::addColumn<FakeResponse>("token");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("loginOpen");

        const FakeResponse good = FakeResponse::json(QJsonObject{{u"access_token"_s, u"tok-1"_s}});
        const FakeResponse refused = FakeResponse::json(QJsonObject{{u"error_description"_s, u"Буруу"_s}}, 400);
        // Being signed in and having the login screen open are separate columns, because "no" ends
        // with neither.
        QTest::newRow("yes: signed in, the first page") << u"yes"_s << good << true << false;
        QTest::newRow("no: closed, signed out") << u"no"_s << good << false << false;
        QTest::newRow("yes, refused: stays on the password step") << u"yes"_s << refused << false << true;
    }

    void newPasswordThenSignIn()
    {
        QFETCH(QString, answer);
        QFETCH(FakeResponse, token);
        QFETCH(bool, signedIn);
        QFETCH(bool, loginOpen);
        LoginWorld world;
        QVERIFY(world.started());
        // A QPointer turns null if the shell is destroyed, so the comparisons at the end don't
        // depend on a stale address.
        const QPointer<MyApp> shell = world.shell();
        // Starting on page 2 gives the final check of page 0 a meaning: a sign-in has to move the
        // index.
        setSelectedPageIndex(2);
        world.serveSignIn(logintest::account(true));
        // Comes after serveSignIn, which also answers the token request: the refused row works
        // because this later reply is the one in force.
        world.office.on("POST", u"token"_s, token);
        world.office.on("GET", u"member/forgot"_s, FakeResponse::envelope());
        world.office.on("POST", u"member/phone/approve"_s, FakeResponse::envelope());
        world.office.on("POST", u"member/password"_s, FakeResponse::envelope());
        ForgetPassword *form = world.openForm<ForgetPassword>(LoginType::forgotPassword);
        QVERIFY(form);

        // "continue" does nothing until the phone has eight digits.
        logintest::type(form->phoneField(), u"9911223"_s);
        QVERIFY(!form->continueButton()->isActive());
        // The tap reports success on an inactive button too, so it is the missing question on the
        // next line that shows nothing happened.
        QVERIFY(kelmtest::tap(form->continueButton()));
        QVERIFY(!world.question());
        // Typing adds to what the field holds: seven digits and this one make 99112233.
        logintest::type(form->phoneField(), u"3"_s);
        QVERIFY(form->continueButton()->isActive());

        // "no" to the SMS question sends nothing.
        QVERIFY(kelmtest::tap(form->continueButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
        QVERIFY(world.question()->spokenName().contains(u"99112233"_s));
        QVERIFY(world.answer(u"no"_s));
        QTRY_VERIFY_WITH_TIMEOUT(!world.question(), kelmtest::peerTimeout);
        // An absence can't be polled for. The office is left to settle first, otherwise a request
        // still on its way would be missed by the check below.
        QVERIFY(world.office.settle());
        QVERIFY(world.office.requests("GET", u"member/forgot"_s).isEmpty());
        QCOMPARE(form->step(), ForgetPassword::Step::phone);

        // The refusal left the form on the phone step with its number, so the same button asks
        // again.
        QVERIFY(kelmtest::tap(form->continueButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
        QVERIFY(world.answer(u"yes"_s));
        QTRY_COMPARE_WITH_TIMEOUT(form->step(), ForgetPassword::Step::code, kelmtest::peerTimeout);
        // No request was recorded after the "no" above, so the first in the list belongs to this
        // "yes".
        QCOMPARE(world.office.requests("GET", u"member/forgot"_s).first().query, QByteArray("phone=99112233"));
        QVERIFY(form->codeNote()->text().contains(u"99112233"_s));

        // No button is tapped here: the fourth digit sends the code by itself.
        logintest::type(form->codeInput(), u"4821"_s);
        QTRY_COMPARE_WITH_TIMEOUT(form->step(), ForgetPassword::Step::password, kelmtest::peerTimeout);
        QCOMPARE(world.office.requests("POST", u"member/phone/approve"_s).first().body,
                 QByteArray(R"({"phone":"99112233","approveCode":"4821"})"));
        QCOMPARE(form->codeInput()->text(), QString());
        // Both password fields are still empty, so there is nothing to save yet.
        QVERIFY(!form->saveButton()->isActive());

        // "Newpass1" has a capital, small letters, a digit and eight characters; typed the same in
        // both fields it makes the save button active.
        logintest::type(form->passwords()->passwordField()->field(), u"Newpass1"_s);
        logintest::type(form->passwords()->againField()->field(), u"Newpass1"_s);
        QVERIFY(form->saveButton()->isActive());
        QVERIFY(kelmtest::tap(form->saveButton()));
        QTRY_VERIFY_WITH_TIMEOUT(world.question(), kelmtest::peerTimeout);
        // The code accepted before goes with the new password, though its cells were emptied.
        QCOMPARE(world.office.requests("POST", u"member/password"_s).first().body,
                 QByteArray(R"({"phone":"99112233","approveCode":"4821","password":"Newpass1","passwordAgain":"Newpass1"})"));
        QCOMPARE(world.question()->spokenName(), Lang::get(u"login_now"_s));
        QVERIFY(world.answer(answer == u"yes"_s ? u"login"_s : answer));  // "yes" is titled "login"

        // Both "yes" rows send the sign-in form, whether it is then accepted or refused. It
        // carries the recovered phone and the new password without either being typed again.
        if (answer == u"yes"_s) {
            QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"token"_s).size(), 1, kelmtest::peerTimeout);
            QCOMPARE(world.office.requests("POST", u"token"_s).first().body,
                     QByteArray("grant_type=password&username=99112233&password=Newpass1"));
        }
        // The first wait makes sure an overlay is up, the second lets its text become the office's
        // refusal. Comparing the body with the form pointer then proves the form was kept and not
        // built anew.
        if (loginOpen) {
            QTRY_VERIFY_WITH_TIMEOUT(LoadingDialog::current(), kelmtest::peerTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(world.overlayText(), u"Буруу"_s, kelmtest::peerTimeout);
            QCOMPARE(world.login()->body(), form);
            QCOMPARE(form->step(), ForgetPassword::Step::password);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!world.login(), kelmtest::peerTimeout);
        }
        // The new password is not kept in the store in any row, even when the sign-in succeeds.
        QCOMPARE(!Utils::tokenIsEmpty(), signedIn);
        QCOMPARE(world.stored(u"password"_s), QString());
        if (signedIn) {
            // A successful sign-in puts a new shell in place and moves the page from 2 to 0; after
            // "no" the old shell stays.
            QVERIFY(world.shell() != shell.data());
            QCOMPARE(selectedPageIndex(), 0);
        } else if (!loginOpen) {
            QVERIFY(world.office.requests("POST", u"token"_s).isEmpty());
            QCOMPARE(world.shell(), shell.data());
        }
    }
};

KELM_TEST(TestRecovery)
#include "tst_recovery.moc"
