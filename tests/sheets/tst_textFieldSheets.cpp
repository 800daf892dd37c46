// The one-value edit sheets as a form opens them: typing, clearing and saving drive the save
// button by the sheet's rules, save answers the text, a dismissal answers nothing.

#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/modals/listSheet.h"
#include "components/modals/textFieldModal.h"
#include "components/textfields/myTextField.h"
#include "core/navigation/routeHost.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "sheetsTestSupport.h"
#include "support/peerTimeout.h"
#include "support/testRegistry.h"

#include <QApplication>
#include <QTest>

using kittest::watch;
using namespace Qt::StringLiterals;

namespace {

// Pointers to parts of the open sheet, which owns them, so they must not be used once it has
// closed. A null one means the part was not found.
struct OpenTextSheet {
    MyTextField *field = nullptr;
    NextButton *save = nullptr;
    MyIconButton *clear = nullptr;
};

OpenTextSheet textSheetOnTop(Navigator &navigator)
{
    QWidget *top = navigator.top();
    // Without a list sheet on top all three stay null, so a test's first check fails instead of
    // picking up a field from the page below.
    if (!qobject_cast<ListSheet *>(top)) {
        return {};
    }
    auto *field = top->findChild<MyTextField *>();
    // The clear button is looked up as the field's suffix icon, not by a search, so another icon
    // button in the sheet cannot be taken for it. It is null when there is no field or the suffix
    // is of another kind.
    return {field, top->findChild<NextButton *>(), field ? qobject_cast<MyIconButton *>(field->suffixIcon()) : nullptr};
}

// Real key events, so the sheet's rules see an edit by the user and not a text set by the program.
void typeInto(MyTextField *field, const QString &keys)
{
    QTest::keyClicks(field, keys);
}

// Empties the field key by key, which the sheets can tell from a press on the clear button;
// allowEmptyUntilCleared() depends on that difference. The cursor must stand behind the text and
// each key must shorten it, as the loop ends only at an empty text.
void eraseAll(MyTextField *field)
{
    while (!field->text().isEmpty()) {
        QTest::keyClick(field, Qt::Key_Backspace);
    }
}

}  // namespace

// The save button and the field are checked right after each key or click, so a sheet has to
// update them within that event. Only the closing of a sheet and the end of its slide are waited
// for.
class TestTextFieldSheets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plainSheetNeedsText()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        const auto answered = watch(textFieldModal(u"Нэр"_s, u"staff_name"_s));
        const OpenTextSheet sheet = textSheetOnTop(*window->navigator);
        QVERIFY(sheet.field && sheet.save && sheet.clear);
        QVERIFY(!sheet.save->isActive());
        typeInto(sheet.field, u"Saraa"_s);
        QVERIFY(sheet.save->isActive());
        eraseAll(sheet.field);
        // Emptying the field turns the button off again, so the rule looks at the current text and
        // not at whether anything was ever typed.
        QVERIFY(!sheet.save->isActive());
        typeInto(sheet.field, u"Anu"_s);
        QTest::mouseClick(sheet.save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional(u"Anu"_s));
    }

    // The field has the keyboard once the sheet has come in: the first key types into it.
    void fieldKeepsTheKeyboardAfterTheSheetCameIn()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        window->window->activateWindow();
        // Qt reports a focus widget only while one of the program's windows is active, so without
        // this wait the check below could see null.
        QVERIFY(QTest::qWaitForWindowActive(window->window.get()));
        window->navigator->setDurationScale(1);  // the sheet slides in as it does for users
        const auto answered = watch(textFieldModal(u"Нэр"_s, u"business_name"_s));
        const OpenTextSheet sheet = textSheetOnTop(*window->navigator);
        QVERIFY(sheet.field);
        auto *host = qobject_cast<RouteHost *>(window->navigator->top()->parentWidget());
        QVERIFY(host);
        QTRY_VERIFY_WITH_TIMEOUT(host->isSettled(), kelmtest::peerTimeout);
        // Lets events still queued at the end of the slide run before the focus is read.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), sheet.field);
        // The keys go to whichever widget has the focus, not to sheet.field, so the text arrives
        // there only if the focus is really in the field.
        QTest::keyClicks(QApplication::focusWidget(), u"Khangai"_s);
        QCOMPARE(sheet.field->text(), u"Khangai"_s);
        // Dismisses the sheet, so that its task ends before the window is destroyed.
        QVERIFY(window->navigator->pop());
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
    }

    void allowEmptyUntilCleared()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        const auto answered = watch(textFieldModal(u"hint"_s, u"title"_s, {.allowEmpty = true}));
        const OpenTextSheet sheet = textSheetOnTop(*window->navigator);
        QVERIFY(sheet.save->isActive());
        typeInto(sheet.field, u"x"_s);
        QTest::mouseClick(sheet.clear, Qt::LeftButton);
        QCOMPARE(sheet.field->text(), QString());
        // The text is as empty as when the sheet opened with the button on, but the clear button
        // turns it off.
        QVERIFY(!sheet.save->isActive());
        typeInto(sheet.field, u"y"_s);
        eraseAll(sheet.field);
        // Erased with keys, the same empty text keeps the button on. The state depends on how the
        // field was emptied, not on the text alone.
        QVERIFY(sheet.save->isActive());
        QVERIFY(window->navigator->pop());
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional<QString>());  // dismissed: nothing
    }

    void notZeroTakesBackALoneZero()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        const auto answered = watch(textFieldModal(u"%"_s, u"discount"_s, {.text = u"5"_s, .isNotZero = true}));
        const OpenTextSheet sheet = textSheetOnTop(*window->navigator);
        eraseAll(sheet.field);
        typeInto(sheet.field, u"0"_s);
        // A single zero is taken out as soon as it is typed.
        QCOMPARE(sheet.field->text(), QString());
        typeInto(sheet.field, u"50"_s);
        // The zero stays when it follows a 5: only a zero standing alone is refused.
        QCOMPARE(sheet.field->text(), u"50"_s);
        eraseAll(sheet.field);
        // Saving an empty text is possible here although allowEmpty was not set.
        QVERIFY(sheet.save->isActive());
        QTest::mouseClick(sheet.save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        // An optional holding an empty string, which is not the empty optional that a dismissal
        // gives.
        QCOMPARE(answered->value, std::optional(QString()));
    }

    // A number the field's rule refuses keeps the sheet open with the rule's message under the
    // field, until the next edit; a number it takes is answered read.
    void numberSheetRefusesWithTheFieldsMessage()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        const typedNumber::Rule rule = typedNumber::Rule::money(u"Үнэ"_s);
        const auto answered = watch(numberFieldModal(u"0"_s, u"price"_s, rule));
        const OpenTextSheet sheet = textSheetOnTop(*window->navigator);
        QVERIFY(sheet.field && sheet.save);
        // Common number parsers read "nan" as a valid floating-point value, so the rule has to
        // refuse it on its own.
        typeInto(sheet.field, u"nan"_s);
        QTest::mouseClick(sheet.save, Qt::LeftButton);
        QCOMPARE(sheet.field->errorText(), Lang::getDynamic(u"number_not_a_number"_s, u"Үнэ"_s));
        QVERIFY(qobject_cast<ListSheet *>(window->navigator->top()));
        QVERIFY(!answered->done);
        eraseAll(sheet.field);
        // The message goes with the edit itself, before another save is tried.
        QVERIFY(sheet.field->errorText().isEmpty());
        // The comma is read as a thousands separator: "12,500" gives 12500.
        typeInto(sheet.field, u"12,500"_s);
        QTest::mouseClick(sheet.save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QVERIFY(answered->value);
        // There are two optionals: the outer one tells an answer from a dismissal, the inner one
        // holds the number that was read.
        QCOMPARE(answered->value->value, std::optional(12500.0));
    }

    void emailSheetActiveOnlyForAnAddressAfterAnEdit()
    {
        auto window = sheetstest::rootWindow(QSize(800, 900));
        const auto answered = watch(textFieldEmailModal(u"mail"_s, u"info@khangai.mn"_s, u"mail"_s));
        const OpenTextSheet sheet = textSheetOnTop(*window->navigator);
        QVERIFY(!sheet.save->isActive());  // even for a valid address, until an edit
        QTest::keyClick(sheet.field, Qt::Key_Backspace);
        QVERIFY(!sheet.save->isActive());  // "info@khangai.m": a one-letter last label
        typeInto(sheet.field, u"n"_s);
        // The text is the opening address again, and now the button is on: what counts is that an
        // edit took place, not that the text differs.
        QVERIFY(sheet.save->isActive());
        QTest::mouseClick(sheet.clear, Qt::LeftButton);
        QVERIFY(!sheet.save->isActive());
        // The two letters of "cd" are enough for the last label, where the single "m" above was
        // not.
        typeInto(sheet.field, u"a@b.cd"_s);
        QTest::mouseClick(sheet.save, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(answered->done, kelmtest::peerTimeout);
        QCOMPARE(answered->value, std::optional(u"a@b.cd"_s));
    }
};

KELM_TEST(TestTextFieldSheets)
#include "tst_textFieldSheets.moc"
