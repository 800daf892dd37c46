// The text fields and the save rules of the one-value edit sheets.

#include "components/appBars/searchAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/textfields/myTextArea.h"
#include "components/textfields/passwordField.h"
#include "components/textfields/searchInputField.h"
#include "components/textfields/textFieldRules.h"
#include "core/inputMasks.h"
#include "kit/kitTestSupport.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

using namespace Qt::StringLiterals;

namespace {

// The columns where two grabs of a field differ, from column `from` on: the first, or -1; the
// last with `last`.
int differingColumn(const QImage &a, const QImage &b, bool last = false, int from = 0)
{
    // Stays -1 when no column differs. The scan goes left to right and leaves a column at its
    // first differing pixel; with last it goes on, so found ends as the rightmost one. If columns
    // 5 to 7 differ, the result is 5, or 7 with last. b must be at least as large as a, as only
    // a's size is read.
    int found = -1;
    for (int x = from; x < a.width(); ++x) {
        for (int y = 0; y < a.height(); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (!last) {
                    return x;
                }
                found = x;
                break;
            }
        }
    }
    return found;
}

// One fixed format without transparency makes the pixel values of two grabs comparable, both
// column by column and as whole images.
QImage shot(QWidget &widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}  // namespace

class TestTextFields : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        kittest::Window prepare;  // fonts and translations
        QVERIFY(prepare.exposed);
    }

    // Each step is the whole text after a user's edit, or "<clear>" for the clear icon.
    void saveRules_data()
    {
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<bool>("isNotZero");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("kept");      // the field's text after each step
        QTest::addColumn<QList<bool>>("active");    // at opening, then after each step
        QTest::newRow("empty is not saved")
            << false << false << "" << QStringList{"a", ""} << QStringList{"a", ""}
            << QList<bool>{false, true, false};
        QTest::newRow("an initial text may be saved at once")
            << false << false << "Борлуулагч" << QStringList{} << QStringList{} << QList<bool>{true};
        // The same empty text has two outcomes: after the clear icon the field is inactive, but
        // after the x is removed by an edit it is active, since allowEmpty accepts that.
        QTest::newRow("allowEmpty, but the clear icon deactivates")
            << true << false << "" << QStringList{"<clear>", "x", ""} << QStringList{"", "x", ""}
            << QList<bool>{true, false, true, true};
        // A lone 0 comes back as an empty text and stays inactive. The last step expects active:
        // with isNotZero, emptying the field by an edit leaves it savable, unlike in the first
        // row.
        QTest::newRow("isNotZero takes back a lone 0")
            << false << true << "" << QStringList{"0", "50", "5", ""} << QStringList{"", "50", "5", ""}
            << QList<bool>{false, false, true, true, true};
        QTest::newRow("isNotZero keeps 00 and the clear icon deactivates")
            << false << true << "7" << QStringList{"00", "<clear>"} << QStringList{"00", ""}
            << QList<bool>{true, true, false};
    }

    void saveRules()
    {
        QFETCH(bool, allowEmpty);
        QFETCH(bool, isNotZero);
        QFETCH(QString, initial);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, kept);
        QFETCH(QList<bool>, active);
        TextFieldSaveState state(allowEmpty, isNotZero, initial);
        // active has one entry more than steps, because its first is the state at opening; step i
        // is therefore checked against entry i + 1.
        QCOMPARE(state.isActive(), active.at(0));
        for (int i = 0; i < steps.size(); ++i) {
            // Stays empty for the clear icon, which is what kept holds at those steps. edited()
            // returns the text the field is to hold, and that can differ from what was typed.
            QString text;
            if (steps.at(i) == u"<clear>"_s) {
                state.cleared();
            } else {
                text = state.edited(steps.at(i));
            }
            QCOMPARE(text, kept.at(i));
            QCOMPARE(state.isActive(), active.at(i + 1));
        }
    }

    void email_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("valid");
        QTest::newRow("two-letter last label") << "info@kelm.mn" << true;
        QTest::newRow("several labels") << "a.b@mail.kelm.co" << true;
        QTest::newRow("one-letter last label") << "info@kelm.m" << false;
        QTest::newRow("blank before @") << "in fo@kelm.mn" << false;
        QTest::newRow("no dot after @") << "info@kelm" << false;
        QTest::newRow("quoted local part") << "\"in fo\"@kelm.mn" << true;
        QTest::newRow("bracketed address") << "info@[10.0.0.1]" << true;
        // In many regular expressions $ also matches just before a final line break, so a pattern
        // that ends in it would let this address through.
        QTest::newRow("trailing line break") << "info@kelm.mn\n" << false;
        QTest::newRow("capital domain") << "INFO@KELM.MN" << true;
        QTest::newRow("two @") << "a@b@kelm.mn" << false;
    }

    void email()
    {
        QFETCH(QString, address);
        QFETCH(bool, valid);
        QCOMPARE(validateEmail(address), valid);
    }

    void maxLengthStopsTyping()
    {
        MyTextField field(u"Код"_s, {.maxLength = 4});
        QStringList edits;
        MyTextField counted(u"Код"_s, {.maxLength = 4, .onChanged = [&edits](const QString &t) { edits.append(t); }});
        QTest::keyClicks(&counted, u"123456"_s);
        QCOMPARE(counted.text(), u"1234"_s);
        // One call for each accepted key; the 5 and the 6 are stopped at four characters and
        // report nothing.
        QCOMPARE(edits, QStringList({u"1"_s, u"12"_s, u"123"_s, u"1234"_s}));
        QCOMPARE(counted.sizeHint().height(), field.sizeHint().height());  // no counter below
    }

    // Focused and empty, the hint starts clear of the text cursor; unfocused it starts where
    // typed text starts. Its text and the field's name stay the hint.
    void hintClearOfCursor()
    {
        // This setting belongs to the whole application, so the old value is kept here and put
        // back after the last picture with a cursor.
        const int flash = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(0);  // the cursor stays drawn between grabs
        MyTextField field(u"0"_s);
        field.resize(300, field.sizeHint().height());
        field.show();
        field.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&field));
        field.clearFocus();  // the window gave it focus
        QTRY_VERIFY_WITH_TIMEOUT(!field.hasFocus(), kelmtest::peerTimeout);

        field.setPlaceholderText(QString());
        // The three unfocused pictures differ only in what the field shows: nothing, a typed 0, or
        // a 0 as hint. Comparing the other two with blank gives the column where their ink starts.
        const QImage blank = shot(field);
        field.setText(u"0"_s);
        const QImage typed = shot(field);
        field.clear();
        field.setPlaceholderText(u"0"_s);
        const QImage hinted = shot(field);
        const int typedLeft = differingColumn(typed, blank);
        const int restingLeft = differingColumn(hinted, blank);
        QVERIFY(typedLeft >= 0 && restingLeft >= 0);
        QVERIFY2(qAbs(restingLeft - typedLeft) <= 1,
                 qPrintable(QString::number(restingLeft) + u" vs "_s + QString::number(typedLeft)));

        field.setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(field.hasFocus(), kelmtest::peerTimeout);
        field.setPlaceholderText(QString());
        // Focused, with neither text nor hint. Whatever differs from blank is taken as the cursor,
        // so a frame or background drawn on focus would widen that range and upset the checks
        // below.
        const QImage cursorOnly = shot(field);
        field.setPlaceholderText(u"0"_s);
        const QImage focusedHint = shot(field);
        QApplication::setCursorFlashTime(flash);
        const int cursorLeft = differingColumn(cursorOnly, blank);
        const int cursorRight = differingColumn(cursorOnly, blank, true);
        QVERIFY(cursorLeft >= 0);
        // No hint left of the cursor; right of it, a clear column before the hint's first ink.
        QCOMPARE(differingColumn(focusedHint.copy(0, 0, cursorLeft, focusedHint.height()),
                                 cursorOnly.copy(0, 0, cursorLeft, cursorOnly.height())),
                 -1);
        // The search starts just right of the cursor. If the cursor ends at column 12, it starts
        // at 13, and the hint's first ink must be at 14 or later, so that at least one column
        // stays clear.
        const int hintLeft = differingColumn(focusedHint, cursorOnly, false, cursorRight + 1);
        QVERIFY(hintLeft >= 0);
        QVERIFY2(hintLeft > cursorRight + 1,
                 qPrintable(QString::number(hintLeft) + u" after the cursor at "_s + QString::number(cursorRight)));
        QCOMPARE(field.placeholderText(), u"0"_s);
        QCOMPARE(field.accessibleName(), u"0"_s);

        field.clearFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!field.hasFocus(), kelmtest::peerTimeout);
        // Losing the focus has to bring back the resting picture pixel for pixel, so the hint's
        // shift must not stick.
        QCOMPARE(shot(field), hinted);
    }

    void maskedField()
    {
        MyTextField pin(u"Жишээ нь: 1234"_s, {.inputFormatter = utils::inputPinMask(), .secureTxt = true});
        // The mask drops the a, takes 1 to 4 and stops the 5, so text() holds 1234 while the
        // display shows a bullet for each digit.
        QTest::keyClicks(&pin, u"12a345"_s);
        QCOMPARE(pin.text(), u"1234"_s);
        QCOMPARE(pin.echoMode(), QLineEdit::Password);
        QCOMPARE(pin.displayText(), u"••••"_s);
    }

    void passwordEyeOnlyAsks()
    {
        QList<bool> asked;
        PasswordField password({.hint = u"Нууц үг"_s, .onToggle = [&asked](bool obscured) { asked.append(obscured); }});
        password.show();
        // The tap reports the state asked for, false for not obscured, and changes nothing itself.
        // The password shows once the parent calls setObscured; after that the same tap asks for
        // true.
        QVERIFY(kelmtest::tap(password.eye()));
        QCOMPARE(asked, QList<bool>{false});
        QVERIFY(password.isObscured());
        QCOMPARE(password.field()->echoMode(), QLineEdit::Password);
        password.setObscured(false);  // the parent's answer
        QCOMPARE(password.field()->echoMode(), QLineEdit::Normal);
        QVERIFY(kelmtest::tap(password.eye()));
        QCOMPARE(asked, (QList<bool>{false, true}));
    }

    void searchClearButton()
    {
        QStringList changes;
        SearchInputField search({.onChanged = [&changes](const QString &t) { changes.append(t); }});
        search.show();
        QCOMPARE(search.field()->placeholderText(), Lang::get(u"search"_s));
        // The button is null while there is nothing to clear.
        QVERIFY(!search.clearButton());
        QTest::keyClicks(search.field(), u"bu"_s);
        QVERIFY(search.clearButton());
        MyIconButton *first = search.clearButton();
        QVERIFY(kelmtest::tap(first));
        QCOMPARE(search.field()->text(), QString());
        QVERIFY(!search.clearButton());
        // Typed again: the same button, kept while the field was empty, clears again.
        QTest::keyClicks(search.field(), u"x"_s);
        QCOMPARE(search.clearButton(), first);
        QVERIFY(kelmtest::tap(search.clearButton()));
        QCOMPARE(search.field()->text(), QString());
        QVERIFY(!search.clearButton());
        // Clearing by the button reports an empty text as an edit does, so the list has two empty
        // entries among the three typed ones.
        QCOMPARE(changes, QStringList({u"b"_s, u"bu"_s, QString(), u"x"_s, QString()}));
    }

    void searchAppBar()
    {
        int cleared = 0;
        QStringList changes;
        SearchAppBar bar({.onChanged = [&changes](const QString &t) { changes.append(t); },
                          .onClear = [&cleared] { ++cleared; }});
        bar.show();
        QVERIFY(!bar.clearButton());
        QTest::keyClicks(bar.field(), QString(120, u'x'));
        // The typed 120 has to be more than the limit for this to prove a cut. Characters past it
        // are dropped without a call to onChanged.
        QCOMPARE(bar.field()->text().size(), SearchAppBar::maxSearchLength);
        QCOMPARE(changes.size(), SearchAppBar::maxSearchLength);
        QVERIFY(bar.clearButton());
        // The tap is passed on through onClear, and the owner empties the field. The button then
        // goes because the text is empty.
        QVERIFY(kelmtest::tap(bar.clearButton()));
        QCOMPARE(cleared, 1);
        bar.field()->clear();  // what the owner's clear action does
        QVERIFY(!bar.clearButton());
    }

    // A note of up to three lines: the field grows with each typed line up to three, then
    // scrolls; text set by the screen is not an edit.
    void textAreaGrowsToThreeLines()
    {
        QStringList edits;
        MyTextArea area(u"Тэмдэглэл бичих"_s, 3, [&edits](const QString &text) { edits << text; });
        area.resize(400, area.sizeHint().height());
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const int oneLine = area.sizeHint().height();
        // The minimum equals one line, so a layout that respects it cannot press the field below a
        // readable line.
        QCOMPARE(area.minimumSizeHint().height(), oneLine);
        area.setFocus();
        QTest::keyClicks(&area, u"a"_s);
        QTest::keyClick(&area, Qt::Key_Return);
        QTest::keyClicks(&area, u"b"_s);
        const int twoLines = area.sizeHint().height();
        QVERIFY(twoLines > oneLine);
        QTest::keyClick(&area, Qt::Key_Return);
        QTest::keyClicks(&area, u"c"_s);
        const int threeLines = area.sizeHint().height();
        // Each line up to the third adds the same height: 40 and 60 for one and two lines would
        // call for 80. The fourth adds none.
        QCOMPARE(threeLines - twoLines, twoLines - oneLine);
        QTest::keyClick(&area, Qt::Key_Return);
        QTest::keyClicks(&area, u"d"_s);
        QCOMPARE(area.sizeHint().height(), threeLines);
        QCOMPARE(area.text(), u"a\nb\nc\nd"_s);
        QCOMPARE(edits.last(), u"a\nb\nc\nd"_s);
        // setText must leave this count as it is, or a note loaded by the screen would pass for
        // the user's edit. The height also has to fall back to one line.
        const qsizetype typed = edits.size();
        area.setText(u"Сарын тооллого"_s);
        QCOMPARE(area.text(), u"Сарын тооллого"_s);
        QCOMPARE(edits.size(), typed);
        QCOMPARE(area.sizeHint().height(), oneLine);
    }
};

KELM_TEST(TestTextFields)
#include "tst_textFields.moc"
