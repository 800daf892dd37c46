// The code cells and the secret-code dialog, checked by the fake back office.

#include "components/pin/pinCodeFields.h"
#include "components/pin/pinDialog.h"
#include "core/config.h"
#include "keypadTestSupport.h"
#include "kit/kitTestSupport.h"
#include "localize/currentLanguage.h"
#include "models/member.h"
#include "support/fakeBackOffice.h"
#include "support/loopbackConfig.h"
#include "support/onlyRequest.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QUrlQuery>

// Checks the four code cells on their own, then the dialog built on them, against a fake back
// office that runs in the test. Keys fill the line edit, the cells mirror it, the fourth character
// starts a GET with the code, and the answer either closes the dialog with true or empties the
// cells and shows an error. One office serves all tests, so init() resets it; a test has to
// register its response after that and before the fourth key. The macro lets a data column hold a
// response.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using keypadtest::pressKeys;
using kittest::watch;

namespace {

const QString pinVerifyPath = u"branch/member/pin/verify"_s;

// Cells that show what they hold, and remember what they completed with.
struct PlainPinCells {
    QStringList completed;
    // Declared before fields because members are built in this order, and the constructor hands
    // input to fields.
    QLineEdit *input = new QLineEdit;
    PinCodeFields fields;

    // The comma expression sets the text before the cells get the input, so they can meet a line
    // edit that already holds something. The callback keeps this, so the object has to stay where
    // it was built.
    explicit PlainPinCells(bool enabled, const QString &text = QString())
        : fields((input->setText(text), input),
                 {.enabled = enabled,
                  .obscure = false,
                  .onCompleted = [this](const QString &entry) { completed.append(entry); }})
    {
    }
};

}  // namespace

class TestPinEntry : public QObject {
    Q_OBJECT
    FakeBackOffice m_office;
    std::unique_ptr<kittest::Window> m_window;

    PinDialog *openPin(std::shared_ptr<kittest::Watched<QVariant>> &shown)
    {
        auto *dialog = new PinDialog;
        shown = watch(m_window->navigator->pushDialog(dialog));
        return dialog;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_office.start());
        Config::install(kelmtest::peerConfig({.office = &m_office}));
    }

    void init()
    {
        m_office.reset();
        m_window = std::make_unique<kittest::Window>(QSize(800, 900));
        QVERIFY(m_window->exposed);
    }

    void cleanup() { m_window.reset(); }

    void longerTextClears()
    {
        PlainPinCells cells(true);
        cells.input->setText(u"123"_s);
        QCOMPARE(cells.fields.shownCells(), QStringList({u"1"_s, u"2"_s, u"3"_s, QString()}));
        // Five characters do not fit four cells. The whole input is emptied rather than cut to
        // 1234, and nothing counts as completed.
        cells.input->setText(u"12345"_s);
        QCOMPARE(cells.input->text(), QString());
        QCOMPARE(cells.fields.shownCells(), QStringList(4, QString()));
        QCOMPARE(cells.fields.currentIndex(), 0);
        QVERIFY(cells.completed.isEmpty());
    }

    void completesOnceWhenEnabled_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled: shows, never completes") << false;
    }

    void completesOnceWhenEnabled()
    {
        QFETCH(bool, enabled);
        PlainPinCells cells(enabled);
        cells.input->setText(u"2580"_s);
        QCOMPARE(cells.fields.shownCells(), QStringList({u"2"_s, u"5"_s, u"8"_s, u"0"_s}));
        // Comparing the whole list also proves that there was a single call. Code can still set
        // the text of a disabled line edit, so its cells fill, but nothing completes.
        QCOMPARE(cells.completed, enabled ? QStringList{u"2580"_s} : QStringList());
        QCOMPARE(cells.input->isEnabled(), enabled);
    }

    void cellsStartEmptyOverExistingText()
    {
        // The 12 is already there when the cells are built, and they stay empty until the next
        // change. Then 123 shows all three characters, not just the new one.
        PlainPinCells cells(true, u"12"_s);
        QCOMPARE(cells.fields.shownCells(), QStringList(4, QString()));
        QCOMPARE(cells.fields.currentIndex(), 0);
        cells.input->setText(u"123"_s);
        QCOMPARE(cells.fields.shownCells(), QStringList({u"1"_s, u"2"_s, u"3"_s, QString()}));
        QCOMPARE(cells.fields.currentIndex(), 3);
    }

    void obscuredCells()
    {
        QLineEdit *input = new QLineEdit;
        PinCodeFields fields(input, {});
        input->setText(u"25"_s);
        QCOMPARE(fields.shownCells(), QStringList({u"•"_s, u"•"_s, QString(), QString()}));
    }

    void fourKeysSendOneCheck()
    {
        m_office.on("GET", pinVerifyPath, FakeResponse::envelope());
        std::shared_ptr<kittest::Watched<QVariant>> shown;
        PinDialog *dialog = openPin(shown);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dialog->fields()->input()),
                                  kelmtest::peerTimeout);
        pressKeys(dialog, dialog->keys(), {u"2"_s, u"5"_s, u"8"_s, u"0"_s});
        QVERIFY(dialog->isVerifying());
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(shown->value, QVariant(true));
        kelmtest::verifyOnlyRequest(m_office, "GET", pinVerifyPath, "pin=2580", {});
    }

    void notAccepted_data()
    {
        QTest::addColumn<FakeResponse>("response");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("most");  // a read goes out once more when its connection closed unanswered
        QTest::newRow("refused") << FakeResponse::error(u"PIN буруу"_s) << true << 1;
        QTest::newRow("server error") << FakeResponse::raw(500, "oops", "text/plain") << false << 1;
        QTest::newRow("connection dropped") << FakeResponse::hangUp() << false << 2;
    }

    void notAccepted()
    {
        QFETCH(FakeResponse, response);
        QFETCH(bool, refused);
        QFETCH(int, most);
        m_office.on("GET", pinVerifyPath, response);
        // The same request is made directly first, to learn the message this failure gives, so no
        // wording is fixed here. The reset then takes that request out of the count, and the
        // response is registered again for the dialog.
        const QString failure = QCoro::waitFor(Member::requestBranchMemberPinVerify(u"0000"_s)).messageWS();
        m_office.reset();
        m_office.on("GET", pinVerifyPath, response);
        std::shared_ptr<kittest::Watched<QVariant>> shown;
        PinDialog *dialog = openPin(shown);
        // While the check runs the keys lie under a veil (a tap lands on it), and a keyboard's
        // keys change nothing.
        QStringList keysReached;
        // The office signals when it gets the request, a moment when the check is certainly
        // running. A key that could be tapped then lands in keysReached, which has to stay empty.
        connect(&m_office, &FakeBackOffice::requestReceived, dialog, [dialog, &keysReached] {
            for (const QString &key : {u"9"_s, u"backspace"_s}) {
                if (kelmtest::whyNotTappable(dialog->keys()->button(key)).isEmpty()) {
                    keysReached.append(key);
                }
            }
            pressKeys(dialog, dialog->keys(), {u"row:9"_s, u"kbd:erase"_s, u"pad:9"_s});
        });
        pressKeys(dialog, dialog->keys(), {u"1"_s, u"2"_s, u"3"_s, u"4"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVerifying(), kelmtest::peerTimeout);
        QCOMPARE(dialog->errorText(), refused ? Lang::get(u"wrong_secret_code"_s) : failure);
        // Backs up the line above: should failure itself be the wrong-code text, that comparison
        // would pass, although a server error must not be blamed on the code.
        QVERIFY(dialog->errorText() != Lang::get(u"wrong_secret_code"_s) || refused);
        QCOMPARE(dialog->pin(), QString());
        QCOMPARE(dialog->fields()->shownCells(), QStringList(4, QString()));
        QVERIFY(m_office.requests().size() >= 1 && m_office.requests().size() <= most);
        QVERIFY(!shown->done);
        QCOMPARE(keysReached, QStringList());

        pressKeys(dialog, dialog->keys(), {u"5"_s});  // the next key hides the error
        QCOMPARE(dialog->errorText(), QString());
        QCOMPARE(dialog->pin(), u"5"_s);
    }

    void eraseOnEmptyKeepsTheError()
    {
        m_office.on("GET", pinVerifyPath, FakeResponse::error(u"no"_s));
        std::shared_ptr<kittest::Watched<QVariant>> shown;
        PinDialog *dialog = openPin(shown);
        pressKeys(dialog, dialog->keys(), {u"1"_s, u"1"_s, u"1"_s, u"1"_s});
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->errorText().isEmpty(), kelmtest::peerTimeout);
        // The refusal already emptied the entry, so there is nothing to erase and no text changes.
        // A digit key hides the error; this one must not.
        pressKeys(dialog, dialog->keys(), {u"backspace"_s});
        QVERIFY(!dialog->errorText().isEmpty());
    }

    void refusalFollowsTheLanguage()
    {
        m_office.on("GET", pinVerifyPath, FakeResponse::error(u"no"_s));
        std::shared_ptr<kittest::Watched<QVariant>> shown;
        PinDialog *dialog = openPin(shown);
        pressKeys(dialog, dialog->keys(), {u"1"_s, u"1"_s, u"1"_s, u"1"_s});
        QTRY_COMPARE_WITH_TIMEOUT(dialog->errorText(), Lang::get(u"wrong_secret_code"_s), kelmtest::peerTimeout);
        // The language changes while the error is on show. The dialog has to put its text in the
        // new language by itself, with no key pressed.
        setCurrentLanguageCode(u"en"_s);
        QCOMPARE(dialog->errorText(), u"The secret code is wrong"_s);
        QCOMPARE(dialog->accessibleName(), u"Enter the secret code"_s);
    }

    void dismissedMidCheckAnswersNothing()
    {
        m_office.on("GET", pinVerifyPath, FakeResponse::envelope());
        std::shared_ptr<kittest::Watched<QVariant>> shown;
        PinDialog *dialog = openPin(shown);
        // Taps beside the dialog as soon as the office has the request, so the dialog closes while
        // its check is still running.
        connect(&m_office, &FakeBackOffice::requestReceived, m_window->window.get(),
                [this] { m_window->tapBarrier(); });
        pressKeys(dialog, dialog->keys(), {u"2"_s, u"5"_s, u"8"_s, u"0"_s});
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QVERIFY(!shown->value.isValid());
        QVERIFY(m_office.settle());  // the acceptance arrives after the dialog has gone
        QCOMPARE(m_office.requests().size(), 1);
        // The page under the dialog is still there: the late acceptance must not close a second
        // one.
        QCOMPARE(m_window->navigator->depth(), 1);
    }

    void keyboardCharactersStayOneValue()
    {
        m_office.on("GET", pinVerifyPath, FakeResponse::error(u"no"_s));
        std::shared_ptr<kittest::Watched<QVariant>> shown;
        PinDialog *dialog = openPin(shown);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), static_cast<QWidget *>(dialog->fields()->input()),
                                  kelmtest::peerTimeout);
        // In a URL, & and # separate parts. Sent unescaped, the code would arrive as pin=a with a
        // second name b; decoded, it has to come back as one value. Four characters complete the
        // entry here, digits or not.
        QTest::keyClicks(QApplication::focusWidget(), u"a&b#"_s);
        QTRY_COMPARE_WITH_TIMEOUT(m_office.requests().size(), 1, kelmtest::peerTimeout);
        const QUrlQuery query(QString::fromLatin1(m_office.requests().first().query));
        QCOMPARE(query.queryItems(QUrl::FullyDecoded),
                 (QList<std::pair<QString, QString>>{{u"pin"_s, u"a&b#"_s}}));
    }
};

KELM_TEST(TestPinEntry)
#include "tst_pinEntry.moc"
