// Sign-up and the SMS code against the fake back office: the password rule as the form applies
// it, the one show/hide flag of both password fields, and the confirmation that signs the new
// member in with the phone the back office answered.

#include "loginWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/textfields/loginFields.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "my_app.h"
#include "providers/dataProvider.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/login/login.h"
#include "widgets/login/signUp.h"
#include "widgets/login/signUpConfirm.h"

#include <QJsonDocument>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using kelmtest::RecordedRequest;
using logintest::LoginWorld;

namespace {


// The phone goes first because the password fields are hidden until it is complete. An empty again
// leaves the second field blank, which one of the rule's rows relies on.
void fill(SignUp *form, const QString &phone, const QString &password, const QString &again)
{
    logintest::type(form->phoneField(), phone);
    logintest::type(form->passwords()->passwordField()->field(), password);
    logintest::type(form->passwords()->againField()->field(), again);
}

}  // namespace

// Each test opens the sign-up form in a LoginWorld of its own. The two that follow the answer to a
// sign-up differ in the account the office returns, and that decides whether the confirmation form
// comes next.
class TestSignUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("acceptable");

        QTest::newRow("capital, small, digit, repeated") << u"Abcdefg1"_s << u"Abcdefg1"_s << true;
        QTest::newRow("a special character is welcome") << u"Abc!efg1"_s << u"Abc!efg1"_s << true;
        // This row and the next three break one condition at a time and keep the others:
        // "abcdefg1" lacks just the capital, and "Abcde1g" has a capital, small letters and a
        // digit but is seven characters long where eight are needed.
        QTest::newRow("no capital") << u"abcdefg1"_s << u"abcdefg1"_s << false;
        QTest::newRow("no small letter") << u"ABCDEFG1"_s << u"ABCDEFG1"_s << false;
        QTest::newRow("no digit") << u"Abcdefgh"_s << u"Abcdefgh"_s << false;
        QTest::newRow("seven characters") << u"Abcde1g"_s << u"Abcde1g"_s << false;
        // The password is good by itself here, so it is the comparison with the second field that
        // turns it down.
        QTest::newRow("repetition differs in one character") << u"Abcdefg1"_s << u"Abcdefg2"_s << false;
        QTest::newRow("nothing repeated") << u"Abcdefg1"_s << QString() << false;
    }

    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(QString, again);
        QFETCH(bool, acceptable);
        LoginWorld world;
        QVERIFY(world.started());
        SignUp *form = world.openForm<SignUp>(LoginType::signUp);
        QVERIFY(form);
        // Without a phone the form shows neither the passwords nor the button.
        QVERIFY(!form->passwords()->isVisible());
        QVERIFY(!form->signUpButton()->isVisible());

        fill(form, u"99112233"_s, password, again);

        // Two rules are at work: the complete phone makes the button visible, the passwords make
        // it active. A bad password therefore leaves a visible button that does nothing.
        QVERIFY(form->signUpButton()->isVisible());
        QCOMPARE(form->signUpButton()->isActive(), acceptable);
        // The rule text is there exactly as long as the passwords don't meet it.
        QCOMPARE(form->passwords()->ruleText()->isVisible(), !acceptable);
        QCOMPARE(form->passwords()->ruleText()->text(), Lang::get(u"password_rule_info"_s));
        // An inactive button sends nothing.
        QVERIFY(kelmtest::tap(form->signUpButton()));
        // The office has to settle before the list is read, or an unwanted request still on its
        // way would go unnoticed.
        QVERIFY(world.office.settle());
        QCOMPARE(world.office.requests("POST", u"member/signup"_s).isEmpty(), !acceptable);
    }

    // Either eye shows or hides both passwords.
    void oneEyeForBoth()
    {
        LoginWorld world;
        QVERIFY(world.started());
        SignUp *form = world.openForm<SignUp>(LoginType::signUp);
        QVERIFY(form);
        fill(form, u"99112233"_s, u"Abcdefg1"_s, u"Abcdefg1"_s);
        PasswordPair *pair = form->passwords();
        // Reads both fields anew at each call, so the three comparisons below see the state after
        // each tap.
        const auto echoes = [pair] {
            return QList<QLineEdit::EchoMode>{pair->passwordField()->field()->echoMode(),
                                              pair->againField()->field()->echoMode()};
        };
        // The list stands in its own parentheses because the macro would otherwise split it at the
        // comma inside the braces.
        QCOMPARE(echoes(), (QList<QLineEdit::EchoMode>{QLineEdit::Password, QLineEdit::Password}));
        // Showing through the second eye and hiding through the first proves that they share one
        // state; with a flag for each field the pair would come apart at the first tap.
        QVERIFY(kelmtest::tap(pair->againField()->eye()));
        QCOMPARE(echoes(), (QList<QLineEdit::EchoMode>{QLineEdit::Normal, QLineEdit::Normal}));
        QVERIFY(kelmtest::tap(pair->passwordField()->eye()));
        QCOMPARE(echoes(), (QList<QLineEdit::EchoMode>{QLineEdit::Password, QLineEdit::Password}));

        // A phone that is no longer valid empties and hides both.
        QTest::keyClick(form->phoneField(), Qt::Key_Backspace);
        QVERIFY(!pair->isVisible());
        QCOMPARE(pair->password(), QString());
        QCOMPARE(pair->again(), QString());
    }

    void signUpThenConfirm()
    {
        LoginWorld world;
        QVERIFY(world.started());
        const QPointer<MyApp> shell = world.shell();
        // Page 1 is chosen so that the last check can tell a kept page from a reset to 0.
        setSelectedPageIndex(1);
        // The back office answers with the phone it registered, not the one typed.
        world.office.on("POST", u"member/signup"_s,
                        FakeResponse::envelope(logintest::account(false, false, u"95551234"_s)));
        // The first code is refused and the second accepted, so a single run covers both the retry
        // and the success.
        world.office.on("POST", u"member/phone/approve"_s,
                        kelmtest::sequence({FakeResponse::error(u"Код буруу"_s), FakeResponse::envelope()}));
        // Prepared before the form opens, because the accepted code leads straight to a sign-in
        // with no further tap.
        world.serveSignIn(logintest::account(false, true, u"95551234"_s));
        SignUp *form = world.openForm<SignUp>(LoginType::signUp);
        QVERIFY(form);
        fill(form, u"99112233"_s, u"Abcdefg1"_s, u"Abcdefg1"_s);
        QVERIFY(kelmtest::tap(form->signUpButton()));

        QTRY_COMPARE_WITH_TIMEOUT(world.login()->loginType(), LoginType::signUpConfirm, kelmtest::peerTimeout);
        const QList<RecordedRequest> signUps = world.office.requests("POST", u"member/signup"_s);
        QCOMPARE(signUps.size(), 1);
        // The sign-up request still carries the phone as typed; the answered one takes over after
        // it.
        QCOMPARE(signUps.first().body,
                 QByteArray(R"({"phone":"99112233","password":"Abcdefg1","passwordAgain":"Abcdefg1"})"));
        auto *confirm = qobject_cast<SignUpConfirm *>(world.login()->body());
        QVERIFY(confirm);
        // From here on 95551234 is the phone in use. The note must name it, since that is the
        // number the code is approved for.
        QVERIFY(confirm->note()->text().contains(u"95551234"_s));
        QVERIFY(!confirm->note()->text().contains(u"99112233"_s));

        // A refused code stays in the cells; a digit typed again sends it again.
        logintest::type(confirm->codeInput(), u"4821"_s);
        QTRY_VERIFY_WITH_TIMEOUT(world.overlayText() == u"Код буруу"_s, kelmtest::peerTimeout);
        // The message lies over the form and has to be closed before the cells can be used again.
        QVERIFY(world.navigator->pop());
        QCOMPARE(confirm->codeInput()->text(), u"4821"_s);
        // A refused code must not lead on to the sign-in.
        QVERIFY(world.office.requests("POST", u"token"_s).isEmpty());
        confirm->codeInput()->setFocus();
        // Backspace leaves 482 and the 1 completes 4821 again, so the same code goes out a second
        // time, now to be accepted.
        QTest::keyClick(confirm->codeInput(), Qt::Key_Backspace);
        QTest::keyClicks(confirm->codeInput(), u"1"_s);

        // The screen closes at the end of the chain of approval, token and member, so the requests
        // can be counted afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(!world.login(), kelmtest::peerTimeout);
        const QList<RecordedRequest> approvals = world.office.requests("POST", u"member/phone/approve"_s);
        QCOMPARE(approvals.size(), 2);
        QCOMPARE(approvals.last().body, QByteArray(R"({"phone":"95551234","approveCode":"4821"})"));
        const QList<RecordedRequest> tokens = world.office.requests("POST", u"token"_s);
        QCOMPARE(tokens.size(), 1);
        // The password comes from the sign-up form: it was carried through the confirmation and
        // not asked for again.
        QCOMPARE(tokens.first().body, QByteArray("grant_type=password&username=95551234&password=Abcdefg1"));
        QCOMPARE(world.stored(u"token"_s), u"tok-1"_s);
        QCOMPARE(world.stored(u"phone"_s), u"95551234"_s);
        // The password served for this sign-in but is not kept in the store.
        QCOMPARE(world.stored(u"password"_s), QString());
        QCOMPARE(world.provider->member().id, u"m-1"_s);
        // Back where the login screen was opened, on the page it was on.
        QCOMPARE(world.shell(), shell.data());
        QCOMPARE(selectedPageIndex(), 1);
    }

    void confirmedPhoneStaysOnTheForm()
    {
        LoginWorld world;
        QVERIFY(world.started());
        // The second argument is true here and false in the sign-up answer of signUpThenConfirm;
        // it is what keeps the form from moving on to the confirmation.
        world.office.on("POST", u"member/signup"_s, FakeResponse::envelope(logintest::account(false, true)));
        SignUp *form = world.openForm<SignUp>(LoginType::signUp);
        QVERIFY(form);
        fill(form, u"99112233"_s, u"Abcdefg1"_s, u"Abcdefg1"_s);
        QVERIFY(kelmtest::tap(form->signUpButton()));
        // The request is waited for first. Without that, the next line could pass before anything
        // was sent, as there would be no loading dialog yet.
        QTRY_COMPARE_WITH_TIMEOUT(world.office.requests("POST", u"member/signup"_s).size(), 1, kelmtest::peerTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!LoadingDialog::current(), kelmtest::peerTimeout);
        QCOMPARE(world.login()->loginType(), LoginType::signUp);
        // Still the same form object, not a new one of the same type.
        QCOMPARE(world.login()->body(), form);
    }
};

KELM_TEST(TestSignUp)
#include "tst_signUp.moc"
