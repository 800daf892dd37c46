// The information and yes/no dialogs, as a screen uses them: it awaits the answer.

#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/widgets/myText.h"
#include "kitTestSupport.h"
#include "providers/themeChanger.h"
#include "support/peerTimeout.h"
#include "support/settle.h"
#include "support/testRegistry.h"

#include <QTest>

using namespace Qt::StringLiterals;
using kittest::watch;

// Opens the information, yes/no and loading dialogs on a window's navigator and checks their
// texts, colours, widths and the answer that reaches the awaiting caller. watch() starts a
// dialog's coroutine, which runs as far as its first wait, so the dialog is already the top route
// when watch() returns. The tests read it from there, press a button, the barrier or Escape, and
// wait for the record's done flag. The window is new for each data row, but the theme is shared by
// the whole process, so the colour test has to put it back itself.
Q_DECLARE_METATYPE(ThemeMode)

namespace {

// A screen that asks before it deletes, as the real screens do.
class DeletingScreen : public QWidget {
public:
    // Set after the answer has come, which tells an answered question from one that is still open.
    bool asked = false;
    QString answer;
    bool deleted = false;

    // Shows the question, suspends until the dialog closes, and then stores the reply in the
    // fields that the test reads. Only the reply "yes" counts as consent; "no" and a dismissed
    // dialog both leave deleted false.
    QCoro::Task<> askToDelete(bool barrierDismissible)
    {
        // The screen can be destroyed while the question is open. The coroutine's frame lives on,
        // so it keeps a QPointer, which turns null with the widget.
        const QPointer<DeletingScreen> self(this);
        // Built before the await: GCC 12 destroys a temporary aggregate there twice.
        const YesNoDialogOptions question{.note = u"Устгах уу?"_s,
                                          .barrierDismissible = barrierDismissible};
        const QString reply = co_await showYesNoDialog(question);
        // This has to come before any member is touched, as `this` may no longer exist after the
        // await.
        if (!self) {
            co_return;
        }
        asked = true;
        answer = reply;
        deleted = reply == u"yes"_s;
    }
};

// The texts of a dialog outside its buttons, top to bottom.
QStringList textsOf(QWidget *dialog)
{
    QStringList texts;
    for (const MyText *text : dialog->findChildren<MyText *>()) {
        // A button's label sits two levels below the button, so the grandparent tells a label from
        // a text of the card. The parent exists because the text was found below the dialog; a
        // null grandparent just fails the cast. A label nested at another depth would be counted
        // as a text.
        if (!qobject_cast<QAbstractButton *>(text->parentWidget()->parentWidget())) {
            texts.append(text->text());
        }
    }
    return texts;
}

}  // namespace

class TestDialogs : public QObject {
    Q_OBJECT
    std::unique_ptr<kittest::Window> m_window;

    // Valid only between init() and cleanup(), while the window exists.
    Navigator *navigator() const { return m_window->navigator; }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<kittest::Window>();
        QVERIFY(m_window->exposed);
    }

    void cleanup() { m_window.reset(); }

    void yesNoAnswers_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("dismissible");
        // Two separate things: whether the dialog may be dismissed, and whether the action ends
        // it. Where it does not end, the test stops before it looks at the answer column.
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("answer");
        QTest::newRow("no") << "no" << true << true << "no";
        QTest::newRow("yes") << "yes" << true << true << "yes";
        QTest::newRow("tap outside") << "barrier" << true << true << "";
        QTest::newRow("escape") << "escape" << true << true << "";
        QTest::newRow("tap outside, not dismissible") << "barrier" << false << false << "";
        QTest::newRow("escape, not dismissible") << "escape" << false << false << "";
    }

    void yesNoAnswers()
    {
        QFETCH(QString, action);
        QFETCH(bool, dismissible);
        QFETCH(bool, answered);
        QFETCH(QString, answer);
        auto *screen = new DeletingScreen;
        watch(navigator()->push(screen));
        // Returns with the question on screen, because askToDelete() runs up to its co_await
        // within this call.
        const auto asking = watch(screen->askToDelete(dismissible));
        auto *dialog = qobject_cast<MyAlertDialog *>(navigator()->top());
        QVERIFY(dialog);
        // The order matters below: index 0 is "no" and index 1 is "yes".
        const QList<DialogButton *> buttons = dialog->findChildren<DialogButton *>();
        QCOMPARE(buttons.size(), 2);

        if (action == u"no"_s) {
            QTest::mouseClick(buttons.at(0), Qt::LeftButton);
        } else if (action == u"yes"_s) {
            QTest::mouseClick(buttons.at(1), Qt::LeftButton);
        } else if (action == u"barrier"_s) {
            m_window->tapBarrier();
        } else {
            // The key goes to the window, not to the dialog, so this also covers its way to the
            // top route.
            QTest::keyClick(m_window->window.get(), Qt::Key_Escape);
        }

        // Nothing signals that a dialog stayed open, so the test lets pending work finish and then
        // checks that the same dialog is still on top and the caller still waits.
        if (!answered) {
            kelmtest::settle();
            QVERIFY(!asking->done);
            QCOMPARE(navigator()->top(), dialog);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(asking->done, kelmtest::peerTimeout);
        QVERIFY(screen->asked);
        QCOMPARE(screen->answer, answer);
        QCOMPARE(screen->deleted, answer == u"yes"_s);
        // Closing takes away the dialog alone; the screen that asked is on top again.
        QCOMPARE(navigator()->top(), screen);
    }

    void yesNoTitles_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("translations") << "" << "" << QStringList{u"ҮГҮЙ"_s, u"ТИЙМ"_s};
        // Titles of the caller's own are put in capitals as well: Болих is shown as БОЛИХ.
        QTest::newRow("own titles") << "Болих" << "Устгах" << QStringList{u"БОЛИХ"_s, u"УСТГАХ"_s};
    }

    void yesNoTitles()
    {
        QFETCH(QString, no);
        QFETCH(QString, yes);
        QFETCH(QStringList, shown);
        // The question is never answered here. The dialog stays open until cleanup() removes the
        // window.
        watch(showYesNoDialog({.title = u"Анхаар"_s,
                               .note = u"Захиалгыг цуцлах уу?"_s,
                               .noBtnTitle = no,
                               .yesBtnTitle = yes,
                               .yesBtnTitleColor = kitColors::destructive}));
        QWidget *dialog = navigator()->top();
        const QList<DialogButton *> buttons = dialog->findChildren<DialogButton *>();
        // What is painted: a button made without its title would show none.
        QVERIFY(buttons.at(0)->titleText() && buttons.at(1)->titleText());
        QCOMPARE(QStringList({buttons.at(0)->titleText()->text(), buttons.at(1)->titleText()->text()}), shown);
        // The two buttons share the row evenly, although their titles differ in length.
        QCOMPARE(buttons.at(0)->width(), buttons.at(1)->width());
        QCOMPARE(textsOf(dialog), QStringList({u"Анхаар"_s, u"Захиалгыг цуцлах уу?"_s}));
    }

    void yesColourReadsOnTheCard_data()
    {
        // QFETCH and addColumn need ThemeMode as a metatype, which the declaration at the top of
        // the file provides.
        QTest::addColumn<ThemeMode>("theme");
        QTest::addColumn<QColor>("asked");
        QTest::addColumn<QColor>("shown");
        const QColor deleteRed(209, 6, 6, 222);
        const QColor lightRed(0xFF, 0x8A, 0x80);
        QTest::newRow("light, the kit's red") << ThemeMode::light << kitColors::destructive << kitColors::destructive;
        QTest::newRow("dark, the kit's red") << ThemeMode::dark << kitColors::destructive << lightRed;
        QTest::newRow("dark, the delete rows' red") << ThemeMode::dark << deleteRed << lightRed;
        // The teal is not a red, so in the dark theme it gives way to white and not to the lighter
        // red.
        QTest::newRow("dark, the brand teal") << ThemeMode::dark << kitColors::brand << QColor(Qt::white);
    }

    // A destructive "yes" stays red where its red cannot be read on the card: the lighter red;
    // any other colour that vanishes gives way to the theme's outline.
    void yesColourReadsOnTheCard()
    {
        QFETCH(ThemeMode, theme);
        QFETCH(QColor, asked);
        QFETCH(QColor, shown);
        ThemeChanger changer;
        changer.setThemeMode(theme);
        // The theme is switched before the dialog is built, so the button picks its colour for the
        // card of that theme.
        Theme::instance().follow(&changer);
        watch(showYesNoDialog({.note = u"Гарах уу?"_s, .yesBtnTitle = u"Гарах"_s, .yesBtnTitleColor = asked}));
        const QList<DialogButton *> buttons = navigator()->top()->findChildren<DialogButton *>();
        QCOMPARE(buttons.size(), 2);
        // Read while the asked theme still holds. The comparison itself comes last, because a
        // failing QCOMPARE returns at once and would skip the two lines that put the theme back.
        const QColor colour = buttons.at(1)->titleText()->textColor();
        changer.setThemeMode(ThemeMode::light);  // the next test starts light
        Theme::instance().follow(nullptr);
        // Compares red, green and blue only, so the alpha of 222 in one of the reds plays no part.
        QCOMPARE(colour.rgb(), shown.rgb());
    }

    void infoDialog_data()
    {
        QTest::addColumn<bool>("pressButton");
        QTest::addColumn<QString>("answer");
        // The answer is the button's title as it was given, not a fixed word like "yes".
        QTest::newRow("done") << true << "Болсон";
        QTest::newRow("tap outside") << false << "";
    }

    void infoDialog()
    {
        QFETCH(bool, pressButton);
        QFETCH(QString, answer);
        const auto shown = watch(showInfoDialog(u"Амжилттай хадгаллаа"_s));
        QWidget *dialog = navigator()->top();
        QCOMPARE(textsOf(dialog), QStringList{u"Амжилттай хадгаллаа"_s});  // no title
        const QList<Button *> buttons = dialog->findChildren<Button *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), u"Болсон"_s);
        // The 48 are the space beside the button, left and right together.
        QCOMPARE(buttons.first()->width(), dialog->width() - 48);  // the row's whole width
        if (pressButton) {
            QTest::mouseClick(buttons.first(), Qt::LeftButton);
        } else {
            m_window->tapBarrier();
        }
        QTRY_VERIFY_WITH_TIMEOUT(shown->done, kelmtest::peerTimeout);
        QCOMPARE(shown->value, answer);
        QCOMPARE(navigator()->depth(), 1);
    }

    // An action of its own takes the place of closing: the tap runs it once, the dialog stays on
    // top and the caller keeps waiting. Whoever passes onTap has to close the dialog.
    void infoDialogWithOwnAction()
    {
        int ran = 0;
        const auto shown =
            watch(showInfoDialog(u"note"_s, {.title = u"title"_s, .onTap = [&ran] { ++ran; }}));
        QWidget *dialog = navigator()->top();
        QCOMPARE(textsOf(dialog), QStringList({u"title"_s, u"note"_s}));
        QTest::mouseClick(dialog->findChild<Button *>(), Qt::LeftButton);
        QCOMPARE(ran, 1);
        // Gives a dialog that closes by mistake the time to do so before the checks.
        kelmtest::settle();
        QVERIFY(!shown->done);
        QCOMPARE(navigator()->top(), dialog);
    }

    void cardWidths_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("overlay");
        QTest::addColumn<int>("width");
        // The dialog frame keeps 40 free on each side.
        QTest::newRow("alert, narrow window") << 500 << false << 420;
        // 1200 - 2 × 40 leaves 1120, so the card's own limit of 600 decides. In the narrow window
        // 500 - 80 = 420 is below the limit and decides instead.
        QTest::newRow("alert, wide window") << 1200 << false << 600;
        QTest::newRow("overlay, narrow window") << 500 << true << 420;
        // The overlay has a lower limit than the alert, 500 against 600.
        QTest::newRow("overlay, wide window") << 1200 << true << 500;
    }

    void cardWidths()
    {
        QFETCH(int, windowWidth);
        QFETCH(bool, overlay);
        QFETCH(int, width);
        // The window gets its width before the dialog opens, so the card is laid out for it from
        // the start.
        m_window->window->resize(windowWidth, 800);
        if (overlay) {
            showLoadingDialog(u"Түр хүлээнэ үү"_s);
        } else {
            watch(showYesNoDialog({.note = u"?"_s}));
        }
        // Polled, because the width may settle only after the event loop has run.
        QTRY_COMPARE_WITH_TIMEOUT(navigator()->top()->width(), width, kelmtest::peerTimeout);
    }
};

KELM_TEST(TestDialogs)
#include "tst_dialogs.moc"
