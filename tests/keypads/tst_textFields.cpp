// The text fields and the save rules of the one-value edit sheets.

#include "components/appBars/searchAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/textfields/passwordField.h"
#include "components/textfields/searchInputField.h"
#include "components/textfields/textFieldRules.h"
#include "core/inputMasks.h"
#include "kit/kitTestSupport.h"
#include "support/testRegistry.h"

using namespace Qt::StringLiterals;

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
        QTest::newRow("allowEmpty, but the clear icon deactivates")
            << true << false << "" << QStringList{"<clear>", "x", ""} << QStringList{"", "x", ""}
            << QList<bool>{true, false, true, true};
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
        QCOMPARE(state.isActive(), active.at(0));
        for (int i = 0; i < steps.size(); ++i) {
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
        QCOMPARE(edits, QStringList({u"1"_s, u"12"_s, u"123"_s, u"1234"_s}));
        QCOMPARE(counted.sizeHint().height(), field.sizeHint().height());  // no counter below
    }

    void maskedField()
    {
        MyTextField pin(u"Жишээ нь: 1234"_s, {.inputFormatter = utils::inputPinMask(), .secureTxt = true});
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
        QTest::mouseClick(password.eye(), Qt::LeftButton);
        QCOMPARE(asked, QList<bool>{false});
        QVERIFY(password.isObscured());
        QCOMPARE(password.field()->echoMode(), QLineEdit::Password);
        password.setObscured(false);  // the parent's answer
        QCOMPARE(password.field()->echoMode(), QLineEdit::Normal);
        QTest::mouseClick(password.eye(), Qt::LeftButton);
        QCOMPARE(asked, (QList<bool>{false, true}));
    }

    void searchClearButton()
    {
        QStringList changes;
        SearchInputField search({.onChanged = [&changes](const QString &t) { changes.append(t); }});
        search.show();
        QCOMPARE(search.field()->placeholderText(), Lang::get(u"search"_s));
        QVERIFY(!search.clearButton());
        QTest::keyClicks(search.field(), u"bu"_s);
        QVERIFY(search.clearButton());
        QTest::mouseClick(search.clearButton(), Qt::LeftButton);
        QCOMPARE(search.field()->text(), QString());
        QVERIFY(!search.clearButton());
        QCOMPARE(changes, QStringList({u"b"_s, u"bu"_s, QString()}));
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
        QCOMPARE(bar.field()->text().size(), SearchAppBar::maxSearchLength);
        QCOMPARE(changes.size(), SearchAppBar::maxSearchLength);
        QVERIFY(bar.clearButton());
        QTest::mouseClick(bar.clearButton(), Qt::LeftButton);
        QCOMPARE(cleared, 1);
        bar.field()->clear();  // what the owner's clear action does
        QVERIFY(!bar.clearButton());
    }
};

KELM_TEST(TestTextFields)
#include "tst_textFields.moc"
