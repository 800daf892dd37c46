// The member's profile and the change-password sheet: who may delete the personal information
// and what the deletion does, the password rule, the shared eye, and the sheet's own save
// action that keeps it open.

#include "settingsWorld.h"

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/passwordField.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/utils.h"
#include "support/languageScope.h"
#include "support/peerTimeout.h"
#include "support/questionAnswers.h"
#include "support/tap.h"
#include "support/testRegistry.h"
#include "widgets/profile/modals/passwordRules.h"
#include "widgets/profile/modals/profilePasswordModal.h"
#include "widgets/profile/profile.h"

#include <QAbstractButton>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeResponse;
using settingsTest::SettingsWorld;

namespace {

// Finds a field by its object name. A null `top` gives null, so the call can be repeated while the
// sheet has not appeared yet.
MyTextField *field(QWidget *top, const QString &name)
{
    return top ? top->findChild<MyTextField *>(name) : nullptr;
}

// Gives the first NextButton below `top`, so pass the sheet itself, where that button is the one
// that carries out the action.
NextButton *sheetButton(QWidget *top)
{
    return top ? top->findChild<NextButton *>() : nullptr;
}

}  // namespace

class TestProfile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deleteIsForCustomersOnly_data()
    {
        QTest::addColumn<AppMode>("mode");
        QTest::addColumn<bool>("offered");
        // The rows come from the enum itself, so a newly added mode is tested at once and is
        // expected to offer no deletion.
        for (const AppMode mode : enumValues<AppMode>()) {
            QTest::newRow(qPrintable(enumName(mode))) << mode << (mode == AppMode::user);
        }
    }

    void deleteIsForCustomersOnly()
    {
        QFETCH(AppMode, mode);
        QFETCH(bool, offered);
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(mode);
        auto *profile = new Profile(*world.provider);
        detached(world.navigator->push(profile), world.window.get());
        // Checked right after the push without a wait, so the button has to be there, or be left
        // out, by the time the push first suspends.
        QCOMPARE(profile->deleteButton() != nullptr, offered);
    }

    // A screen reader reads the avatar's button in the interface language, also after a change.
    void avatarButtonFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("mn") << u"mn"_s << u"Зураг солих"_s;
        QTest::newRow("en") << u"en"_s << u"Change the picture"_s;
    }

    void avatarButtonFollowsTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, name);
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        auto *profile = new Profile(*world.provider);
        detached(world.navigator->push(profile), world.window.get());
        // The language is set after the page is built, so the name must follow the change; one
        // read just once in the constructor would stay in the old language.
        const kelmtest::LanguageScope inLanguage(language);
        QCOMPARE(profile->imageButton()->accessibleName(), name);
    }

    // The password is typed hidden, travels once, and the member is signed out into the kiosk mode.
    void deletionSignsOut()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        world.office.on("DELETE", u"member"_s, FakeResponse::envelope());
        // Signing out may destroy the profile. The QPointer then turns null, where a plain pointer
        // would dangle in the last wait.
        const QPointer<Profile> profile = new Profile(*world.provider);
        detached(world.navigator->push(profile), world.window.get());
        QVERIFY(kelmtest::tap(profile->deleteButton()));
        MyTextField *password = nullptr;
        // The condition assigns as it tests: each try looks in the route then on top, and the
        // field found last stays in `password`.
        QTRY_VERIFY_WITH_TIMEOUT((password = field(world.navigator->top(), u"deletion-password"_s)),
                                 kelmtest::peerTimeout);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        NextButton *remove = sheetButton(world.navigator->top());
        // Deletion cannot be confirmed while the password is empty; typing one makes the button
        // active.
        QVERIFY(!remove->isActive());
        QTest::keyClicks(password, u"Secret-1"_s);
        QVERIFY(remove->isActive());
        QVERIFY(kelmtest::tap(remove));
        // The mode is waited for, but the token is checked right after without a wait, so it must
        // be gone by the time the kiosk mode is seen.
        QTRY_COMPARE_WITH_TIMEOUT(Utils::appMode(), AppMode::kiosk, kelmtest::peerTimeout);
        QVERIFY(Utils::tokenIsEmpty());
        // Either outcome will do: the profile is destroyed, or it still exists but is no longer
        // the top route.
        QTRY_VERIFY_WITH_TIMEOUT(!profile || world.navigator->top() != profile, kelmtest::peerTimeout);
        const QList<kelmtest::RecordedRequest> deletes = world.office.requests("DELETE", u"member"_s);
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes.first().query, "password=Secret-1");
    }

    void refusedDeletionKeepsTheMember()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        world.office.on("DELETE", u"member"_s, FakeResponse::error(u"Нууц үг буруу"_s));
        auto *profile = new Profile(*world.provider);
        detached(world.navigator->push(profile), world.window.get());
        QVERIFY(kelmtest::tap(profile->deleteButton()));
        MyTextField *password = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((password = field(world.navigator->top(), u"deletion-password"_s)),
                                 kelmtest::peerTimeout);
        QTest::keyClicks(password, u"wrong"_s);
        QVERIFY(kelmtest::tap(sheetButton(world.navigator->top())));
        // The office's own message must reach the top route. Waiting for it also makes sure the
        // refusal has been handled before the token and the mode are found unchanged.
        QTRY_VERIFY_WITH_TIMEOUT(world.topTexts().contains(u"Нууц үг буруу"_s), kelmtest::peerTimeout);
        QCOMPARE(Utils::token(), u"token-1"_s);
        QCOMPARE(Utils::appMode(), AppMode::user);
    }

    void passwordRule_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<PasswordChecks>("checks");
        QTest::newRow("empty") << QString() << PasswordChecks{};
        // Checks that are not named are false. The rows with four plain values give length,
        // capital, digit and special, in that order.
        QTest::newRow("eight small letters") << u"abcdefgh"_s << PasswordChecks{.length = true};
        // Eight characters with a capital and a digit, but no special character, so all() is false
        // and the update is refused.
        QTest::newRow("sign-up's rule is not enough")
            << u"Abcdefg1"_s << PasswordChecks{.length = true, .capital = true, .digit = true};
        QTest::newRow("the dollar counts") << u"abcdefgh1A$"_s << PasswordChecks{true, true, true, true};
        QTest::newRow("no small letter needed") << u"ABCDEFG1!"_s << PasswordChecks{true, true, true, true};
        // Seven characters miss just the length; the other three checks do not depend on it.
        QTest::newRow("seven") << u"Ab1!xyz"_s << PasswordChecks{.capital = true, .digit = true, .special = true};
        // Only Latin capitals count. A check with QChar::isUpper() would accept this letter and
        // fail the row.
        QTest::newRow("a Cyrillic capital is no capital")
            << u"Бaaaaaa1!"_s << PasswordChecks{.length = true, .digit = true, .special = true};
    }

    void passwordRule()
    {
        QFETCH(QString, password);
        QFETCH(PasswordChecks, checks);
        QCOMPARE(passwordChecks(password), checks);
        // With the repetition equal, the four checks alone decide. The next line makes it one
        // letter longer, which must block even a password that passes them all.
        QCOMPARE(passwordUpdateAllowed(password, password), checks.all());
        QVERIFY(!passwordUpdateAllowed(password, password + u"x"_s));
    }

    // One eye shows all three fields; the rules follow the typing; "update" waits for all of
    // them and the repetition, whatever the old password holds.
    void sheetFollowsTheTyping()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        detached(profilePasswordModal(), world.window.get());
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.window->findChild<QWidget *>(u"profilePasswordModal"_s)),
                                 kelmtest::peerTimeout);
        const QList<PasswordField *> fields = sheet->findChildren<PasswordField *>();
        QCOMPARE(fields.size(), 3);
        QVERIFY(kelmtest::tap(fields.first()->eye()));
        for (const PasswordField *passwordField : fields) {
            QCOMPARE(passwordField->field()->echoMode(), QLineEdit::Normal);
        }
        NextButton *update = sheetButton(sheet);
        // "kelmpass1" has nine characters and a digit but no capital, so two of the three rules
        // checked next are met.
        QTest::keyClicks(field(sheet, u"new_password"_s), u"kelmpass1"_s);
        // Each rule's row is found by its text key, and its "held" mark shows that the rule is
        // met. isVisibleTo(row) asks about the mark within its row, so the answer does not depend
        // on whether the sheet itself is on screen.
        const auto held = [sheet](const QString &rule) {
            QWidget *row = sheet->findChild<QWidget *>(rule);
            return row && row->findChild<QWidget *>(u"held"_s)->isVisibleTo(row);
        };
        QVERIFY(held(u"Minimum_8_characters"_s));
        QVERIFY(!held(u"Contains_at_least_one_uppercase_letter"_s));
        QVERIFY(held(u"Contains_at_least_one_number"_s));
        // The password is now "kelmpass1K$". The dollar meets the special character rule although
        // the rule's own text does not list it.
        QTest::keyClicks(field(sheet, u"new_password"_s), u"K$"_s);
        QVERIFY(held(u"Contains_at_least_one_special_character_(!@#%^&*)"_s));
        // All four rules are met, but the repetition is still empty, so the button must wait.
        QVERIFY(!update->isActive());
        QTest::keyClicks(field(sheet, u"password_again"_s), u"kelmpass1K$"_s);
        QVERIFY(update->isActive());
        // One letter less makes the repetition "kelmpass1K", which no longer matches. The old
        // password has been empty all along and did not keep the button from becoming active
        // before.
        QTest::keyClick(field(sheet, u"password_again"_s), Qt::Key_Backspace);
        QVERIFY(!update->isActive());
    }

    // The inventory's own save gets both passwords; the sheet stays for it to close.
    void saveActionKeepsTheSheetOpen()
    {
        SettingsWorld world;
        QVERIFY(world.ready());
        world.signIn(AppMode::user);
        QStringList saved;
        // The passwords are taken by value, so they live in the coroutine's own frame; `saved` is
        // taken by reference and has to outlive the call. The old password comes first.
        const PasswordSaveAction onSave = [&saved](QString oldPassword, QString password) -> QCoro::Task<void> {
            saved << oldPassword << password;
            co_return;
        };
        detached(profilePasswordModal(onSave), world.window.get());
        QWidget *sheet = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((sheet = world.window->findChild<QWidget *>(u"profilePasswordModal"_s)),
                                 kelmtest::peerTimeout);
        QTest::keyClicks(field(sheet, u"old_password"_s), u"Old-pass1"_s);
        // Meets all four checks without a small letter; the button could not be tapped with less.
        QTest::keyClicks(field(sheet, u"new_password"_s), u"NEWPASS1!"_s);
        QTest::keyClicks(field(sheet, u"password_again"_s), u"NEWPASS1!"_s);
        QVERIFY(kelmtest::tap(sheetButton(sheet)));
        QTRY_COMPARE_WITH_TIMEOUT(saved, (QStringList{u"Old-pass1"_s, u"NEWPASS1!"_s}), kelmtest::peerTimeout);
        // The checks below say that something did not happen, so pending requests are given their
        // time first. With a save action passed in, the sheet leaves the saving to it and sends no
        // update request of its own.
        QVERIFY(world.office.settle());
        QVERIFY(world.window->findChild<QWidget *>(u"profilePasswordModal"_s));
        QVERIFY(world.office.requests("POST", u"member/password/update"_s).isEmpty());
    }
};

KELM_TEST(TestProfile)
#include "tst_profile.moc"
