/*
 * Drives a Navigator inside a real window and checks its stack of pages, dialogs and sheets: who
 * is on top, what is visible, where content is placed and what each awaited push returns. watch()
 * turns the task of a push into an Outcome that a test can poll while events run. Before each test
 * or data row, init() builds a new window with one first page and transitions of zero length, and
 * cleanup() tears it down. Tests of the transitions set their own duration scale after that.
 */
#include "core/navigator.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// What a push completed with, once it has.
struct Outcome {
    bool done = false;
    QVariant value;
};

// Awaits the push in a coroutine of its own and returns at once, so the test can go on to close
// the route. The Outcome is shared because the coroutine may finish after the caller has dropped
// it, or the other way round.
std::shared_ptr<Outcome> watch(QCoro::Task<QVariant> task)
{
    auto outcome = std::make_shared<Outcome>();
    // The task and the outcome are parameters, not captures. Parameters are kept in the
    // coroutine's frame, while captures would die with this temporary lambda as soon as the
    // coroutine suspends.
    [](QCoro::Task<QVariant> task, std::shared_ptr<Outcome> outcome) -> QCoro::Task<> {
        // The value is stored before done is set, so whoever sees done can read the value.
        outcome->value = co_await task;
        outcome->done = true;
    }(std::move(task), outcome);
    return outcome;
}

// A content that asks for a given size, as a laid-out widget would.
class Hinted : public QWidget {
public:
    // Only the horizontal policy varies. An Expanding one makes a dialog take the full width
    // allowed, as the placement rows show.
    explicit Hinted(QSize hint, QSizePolicy::Policy horizontal = QSizePolicy::Preferred)
        : m_hint(hint)
    {
        setSizePolicy(horizontal, QSizePolicy::Preferred);
    }
    QSize sizeHint() const override { return m_hint; }

private:
    QSize m_hint;
};

// Returns a widget without a parent. Once pushed it belongs to the navigator, which deletes it
// when its route goes.
QWidget *named(const QString &name)
{
    auto *widget = new Hinted(QSize(200, 100));
    widget->setObjectName(name);
    return widget;
}

// The route's surface (barrier and content) is the content's parent.
QWidget *surfaceOf(QWidget *content)
{
    return content->parentWidget();
}

// Objects passed to deleteLater() are not removed by processEvents() in a test body. Sending the
// DeferredDelete events by hand makes the deletion happen now, so a QPointer can be checked right
// after.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class TestNavigator : public QObject {
    Q_OBJECT
    std::unique_ptr<QWidget> m_window;
    // The window owns the navigator and some tests delete it early, so this pointer has to clear
    // itself.
    QPointer<Navigator> m_navigator;
    // The page init() puts at the bottom of the stack. It clears itself too, which is how tests
    // see that the page was deleted.
    QPointer<QWidget> m_first;

    // Pages ignore dismissible, since they have no such option. Any kind other than "page" and
    // "sheet" opens a dialog, so a misspelt kind in a table would not be noticed here.
    std::shared_ptr<Outcome> pushKind(const QString &kind, QWidget *content, bool dismissible = true)
    {
        if (kind == QLatin1String("page")) {
            return watch(m_navigator->push(content));
        }
        if (kind == QLatin1String("sheet")) {
            return watch(m_navigator->pushSheet(content, {dismissible}));
        }
        DialogOptions options;
        options.dismissible = dismissible;
        return watch(m_navigator->pushDialog(content, options));
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so no stack carries over from one row to
    // the next.
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(800, 600);
        m_navigator = new Navigator(m_window.get());
        // Must come before the first route is placed. At scale 0 a route is in its final state
        // when the push returns, and most checks below rely on that without waiting.
        m_navigator->setDurationScale(0);
        Navigator::setRoot(m_navigator);
        m_first = named(QStringLiteral("first"));
        m_navigator->replaceAll(m_first);
        m_window->show();
        // Visibility, focus and key checks need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Destroying the window takes the navigator with it. The flush then removes what was only
    // marked for deletion, so it cannot leak into the next row.
    void cleanup()
    {
        m_window.reset();
        flushDeletes();
    }

    void popCompletesTheWaitWithItsValue_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("page, refresh") << "page" << QVariant(QStringLiteral("refresh"));
        QTest::newRow("dialog, yes") << "dialog" << QVariant(QStringLiteral("yes"));
        // An invalid QVariant is a legal answer and looks the same as a dismissal to the one who
        // waits.
        QTest::newRow("dialog, nothing") << "dialog" << QVariant();
        QTest::newRow("sheet, index") << "sheet" << QVariant(3);
        QTest::newRow("sheet, map") << "sheet"
                                    << QVariant(QVariantMap{{QStringLiteral("minSelect"), 1}});
    }

    void popCompletesTheWaitWithItsValue()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, value);
        QPointer<QWidget> content = named(kind);
        const auto outcome = pushKind(kind, content);
        QCOMPARE(m_navigator->top(), content.data());
        QCOMPARE(m_navigator->depth(), 2);

        // pop() changes the stack at once, but the waiting coroutine may resume only when events
        // run, so done is polled.
        QVERIFY(m_navigator->pop(value));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        QCOMPARE(outcome->value, value);
        QCOMPARE(m_navigator->top(), m_first.data());
        // The closed content is deleted later, not inside pop(), hence the flush before the check.
        flushDeletes();
        QVERIFY(content.isNull());
    }

    void barrierTap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dialog") << "dialog" << true;
        QTest::newRow("dialog that stays") << "dialog" << false;
        QTest::newRow("sheet") << "sheet" << true;
        QTest::newRow("sheet that stays") << "sheet" << false;
    }

    void barrierTap()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dismissible);
        QWidget *content = named(kind);
        const auto outcome = pushKind(kind, content, dismissible);

        // A click on the content itself never dismisses.
        QVERIFY(kelmtest::tap(content, QPoint(5, 5)));
        // In the 800 by 600 window the 200 by 100 content lies at (300, 250) as a dialog and along
        // the bottom as a sheet, so (2, 2) hits the barrier in both cases.
        QVERIFY(kelmtest::tap(surfaceOf(content), QPoint(2, 2)));
        // A route that must stay open gives nothing to wait for. One round of events gives a wrong
        // dismissal the chance to show.
        QCoreApplication::processEvents();

        QCOMPARE(outcome->done, dismissible);
        // Holds for both outcomes: a dismissal returns no value, and a route still open has not
        // set one.
        QVERIFY(!outcome->value.isValid());
        QCOMPARE(m_navigator->depth(), dismissible ? 1 : 2);
    }

    // pop() takes the top route alone. The page below stays visible and its wait stays open.
    void popClosesTheDialogAboveAPage()
    {
        QWidget *page = named(QStringLiteral("page"));
        const auto pageOutcome = watch(m_navigator->push(page));
        const auto dialogOutcome = watch(m_navigator->pushDialog(named(QStringLiteral("dialog"))));

        QVERIFY(m_navigator->pop(QStringLiteral("yes")));
        QTRY_VERIFY_WITH_TIMEOUT(dialogOutcome->done, kelmtest::peerTimeout);
        QCOMPARE(dialogOutcome->value, QVariant(QStringLiteral("yes")));
        QVERIFY(!pageOutcome->done);
        QCOMPARE(m_navigator->top(), page);
        QVERIFY(page->isVisible());
    }

    // close() finds its route by widget and not by position, so something that finishes late can
    // remove its own overlay without touching a dialog opened above it.
    void closeByIdentityLeavesWhatWasPushedMeanwhile()
    {
        DialogOptions overlayOptions;
        overlayOptions.dismissible = false;
        overlayOptions.transition = RouteTransition::FadeScale;
        QPointer<QWidget> overlay = named(QStringLiteral("overlay"));
        const auto overlayOutcome = watch(m_navigator->pushDialog(overlay, overlayOptions));
        auto *message = named(QStringLiteral("message"));
        // A child of the dialog's content, used further down to close the dialog from within.
        auto *button = new QWidget(message);
        const auto messageOutcome = watch(m_navigator->pushDialog(message));

        QVERIFY(m_navigator->close(overlay));
        QTRY_VERIFY_WITH_TIMEOUT(overlayOutcome->done, kelmtest::peerTimeout);
        QVERIFY(!overlayOutcome->value.isValid());
        // The overlay was the lower of the two dialogs, so taking it out must not change the top
        // or end the wait above it.
        QCOMPARE(m_navigator->top(), message);
        QVERIFY(!messageOutcome->done);

        // Gone already: nothing happens, whether the handle is stale or cleared.
        QVERIFY(!m_navigator->close(overlay));
        flushDeletes();
        QVERIFY(overlay.isNull());
        QVERIFY(!m_navigator->close(overlay));
        QCOMPARE(m_navigator->top(), message);

        // A widget inside a route closes its own route (a back button in a dialog).
        QVERIFY(m_navigator->close(button, QStringLiteral("no")));
        QTRY_VERIFY_WITH_TIMEOUT(messageOutcome->done, kelmtest::peerTimeout);
        QCOMPARE(messageOutcome->value, QVariant(QStringLiteral("no")));
    }

    void replaceAllCompletesEveryWaitWithNothing()
    {
        QList<std::shared_ptr<Outcome>> outcomes;
        // Starts with the first page, so five widgets are checked for deletion but only four
        // waits: init() placed that page with replaceAll(), which has no result to watch.
        QList<QPointer<QWidget>> contents{m_first};
        for (const QString &kind : {QStringLiteral("page"), QStringLiteral("dialog"),
                                    QStringLiteral("sheet"), QStringLiteral("page")}) {
            contents.append(named(kind));
            // None of them is dismissible, which shows that replaceAll() does not ask.
            outcomes.append(pushKind(kind, contents.last(), false));
        }
        QWidget *home = named(QStringLiteral("home"));
        m_navigator->replaceAll(home);

        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(m_navigator->top(), home);
        QVERIFY(home->isVisible());
        // Each wait must end, or a caller awaiting a route that no longer exists would hang for
        // good.
        for (const auto &outcome : outcomes) {
            QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
            QVERIFY(!outcome->value.isValid());
        }
        flushDeletes();
        for (const auto &content : contents) {
            QVERIFY(content.isNull());
        }
    }

    // The stack holds three routes, the first page, login and a dialog. The upper two give way to
    // the shell, which leaves a depth of 2.
    void replaceAboveFirstKeepsTheFirstRoute()
    {
        const auto pageOutcome = watch(m_navigator->push(named(QStringLiteral("login"))));
        const auto dialogOutcome = watch(m_navigator->pushDialog(named(QStringLiteral("dialog"))));
        QWidget *shell = named(QStringLiteral("shell"));
        // Unlike replaceAll(), this returns a task, so the new route can be awaited and popped
        // with a value like a pushed one.
        const auto shellOutcome = watch(m_navigator->replaceAboveFirst(shell));

        QCOMPARE(m_navigator->depth(), 2);
        QCOMPARE(m_navigator->top(), shell);
        QTRY_VERIFY_WITH_TIMEOUT(pageOutcome->done && dialogOutcome->done, kelmtest::peerTimeout);
        QVERIFY(!pageOutcome->value.isValid() && !dialogOutcome->value.isValid());

        QVERIFY(m_navigator->pop(1));
        QTRY_VERIFY_WITH_TIMEOUT(shellOutcome->done, kelmtest::peerTimeout);
        QCOMPARE(shellOutcome->value, QVariant(1));
        QCOMPARE(m_navigator->top(), m_first.data());
    }

    void destroyingCompletesTheWaits_data()
    {
        QTest::addColumn<bool>("wholeWindow");
        QTest::newRow("navigator") << false;
        QTest::newRow("window") << true;
    }

    // The waits must end however the navigator dies, whether deleted directly or as a child of its
    // window.
    void destroyingCompletesTheWaits()
    {
        QFETCH(bool, wholeWindow);
        const auto pageOutcome = watch(m_navigator->push(named(QStringLiteral("page"))));
        const auto dialogOutcome = watch(m_navigator->pushDialog(named(QStringLiteral("dialog"))));
        const auto sheetOutcome = watch(m_navigator->pushSheet(named(QStringLiteral("sheet"))));

        if (wholeWindow) {
            // cleanup() resets the pointer again later, which does nothing once it is empty.
            m_window.reset();
        } else {
            delete m_navigator;
        }
        QVERIFY(m_navigator.isNull());
        // The static root must be cleared with the navigator, or callers of root() would get a
        // dangling pointer.
        QCOMPARE(Navigator::root(), nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(pageOutcome->done && dialogOutcome->done && sheetOutcome->done,
                                 kelmtest::peerTimeout);
        QVERIFY(!pageOutcome->value.isValid());
        QVERIFY(!dialogOutcome->value.isValid());
        QVERIFY(!sheetOutcome->value.isValid());
        // The first page goes with the navigator, although its own window lives on in the first
        // row.
        QVERIFY(m_first.isNull());
    }

    void lastPageIsNeverRemoved()
    {
        QVERIFY(!m_navigator->canPop());
        QVERIFY(!m_navigator->pop());
        QVERIFY(!m_navigator->close(m_first));

        // Not even from beneath a dialog.
        m_navigator->pushDialog(named(QStringLiteral("dialog")));
        // The depth is 2 here, so the refusal is about the last page and not about the number of
        // routes.
        QVERIFY(!m_navigator->close(m_first));
        QVERIFY(m_navigator->canPop());
        QVERIFY(m_navigator->pop());
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(m_navigator->top(), m_first.data());
    }

    void coveredPagesStayAliveAndHidden()
    {
        QWidget *second = named(QStringLiteral("second"));
        // The returned task is dropped. A push takes effect during the call and not when it is
        // awaited, so the checks can follow directly.
        m_navigator->push(second);
        // A page covers the whole window, so the one beneath is hidden but kept.
        QVERIFY(!m_first->isVisible());
        QVERIFY(!m_first.isNull());

        QWidget *dialog = named(QStringLiteral("dialog"));
        m_navigator->pushDialog(dialog);
        // A dialog leaves its surroundings in view, so the page under it stays visible.
        QVERIFY(second->isVisible());
        QVERIFY(dialog->isVisible());

        // The first pop removes the dialog and the second the page, which brings the first page
        // back into view.
        m_navigator->pop();
        m_navigator->pop();
        QVERIFY(m_first->isVisible());
    }

    void backKey_data()
    {
        QTest::addColumn<QString>("kind");  // empty: the first page alone
        QTest::addColumn<bool>("dismissible");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("pops");
        // With nothing to pop the key has no effect on the stack.
        QTest::newRow("first page alone") << "" << true << int(Qt::Key_Escape) << false;
        QTest::newRow("second page") << "page" << true << int(Qt::Key_Escape) << true;
        QTest::newRow("second page, back key") << "page" << true << int(Qt::Key_Back) << true;
        QTest::newRow("dialog") << "dialog" << true << int(Qt::Key_Escape) << true;
        // The back key respects dismissible just as a tap on the barrier does.
        QTest::newRow("dialog that stays") << "dialog" << false << int(Qt::Key_Escape) << false;
        QTest::newRow("sheet") << "sheet" << true << int(Qt::Key_Escape) << true;
    }

    void backKey()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dismissible);
        QFETCH(int, key);
        QFETCH(bool, pops);
        std::shared_ptr<Outcome> outcome;
        // The key reaches the navigator from a field inside the route, which does not use it.
        auto *field = new QLineEdit(kind.isEmpty() ? m_first.data() : new QWidget);
        // A child added to a page that is already on screen stays hidden until shown. For the
        // other kinds the field appears together with its route.
        field->show();
        if (!kind.isEmpty()) {
            // The field's parent is the route's content. It has to be read before the push, though
            // the push does not change it.
            outcome = pushKind(kind, field->parentWidget(), dismissible);
        }
        const int depth = m_navigator->depth();

        // QLineEdit ignores both keys, so the event travels up through its parents until the
        // navigator takes it.
        QTest::keyClick(field, Qt::Key(key));
        QCOMPARE(m_navigator->depth(), pops ? depth - 1 : depth);
        if (outcome) {
            // A row that does not pop passes at once, since done is already false.
            QTRY_COMPARE_WITH_TIMEOUT(outcome->done, pops, kelmtest::peerTimeout);
            QVERIFY(!outcome->value.isValid());
        }
    }

    // Opening a route moves the focus into it, and closing it returns the focus to the widget that
    // had it before.
    void focusMovesIntoTheRouteAndBack()
    {
        m_window->activateWindow();
        // QApplication::focusWidget() reports a widget only while its window is active, so the
        // test has to wait for that.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        auto *pageField = new QLineEdit(m_first);
        pageField->show();
        pageField->setFocus();
        QCOMPARE(QApplication::focusWidget(), pageField);

        auto *dialog = named(QStringLiteral("dialog"));
        auto *dialogField = new QLineEdit(dialog);
        // The navigator focuses the content as a whole. The proxy passes that on to the field.
        dialog->setFocusProxy(dialogField);
        m_navigator->pushDialog(dialog);
        QCOMPARE(QApplication::focusWidget(), dialogField);

        m_navigator->pop();
        QCOMPARE(QApplication::focusWidget(), pageField);
    }

    void placement_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QSize>("hint");
        QTest::addColumn<bool>("expanding");
        QTest::addColumn<QRect>("at800x600");
        QTest::addColumn<QRect>("at1000x700");
        // A page fills the window whatever size it asks for.
        QTest::newRow("page") << "page" << QSize(10, 10) << false << QRect(0, 0, 800, 600)
                              << QRect(0, 0, 1000, 700);
        // The size asked for is kept and centred: (800 - 300) / 2 = 250 and (600 - 200) / 2 = 200.
        // In the larger window this gives 350 and 250.
        QTest::newRow("dialog, centred") << "dialog" << QSize(300, 200) << false
                                         << QRect(250, 200, 300, 200) << QRect(350, 250, 300, 200);
        // A margin of 40 stays free on each side, so the width is 800 - 80 = 720 and later 920.
        // The height stays at 100, centred at (600 - 100) / 2 = 250.
        QTest::newRow("dialog, as wide as the margins allow")
            << "dialog" << QSize(100, 100) << true << QRect(40, 250, 720, 100)
            << QRect(40, 300, 920, 100);
        // Both directions are capped. The 24 above and below leave 600 - 48 = 552, and 652 in the
        // larger window.
        QTest::newRow("dialog, larger than the window")
            << "dialog" << QSize(2000, 2000) << false << QRect(40, 24, 720, 552)
            << QRect(40, 24, 920, 652);
        // A sheet takes the full width and stands on the bottom edge: 600 - 200 = 400, then 700 -
        // 200 = 500.
        QTest::newRow("sheet") << "sheet" << QSize(300, 200) << false << QRect(0, 400, 800, 200)
                               << QRect(0, 500, 1000, 200);
        // The height of 900 is cut to the window's own, with no margin left at the top.
        QTest::newRow("sheet, taller than the window")
            << "sheet" << QSize(300, 900) << false << QRect(0, 0, 800, 600) << QRect(0, 0, 1000, 700);
    }

    void placement()
    {
        QFETCH(QString, kind);
        QFETCH(QSize, hint);
        QFETCH(bool, expanding);
        QFETCH(QRect, at800x600);
        QFETCH(QRect, at1000x700);
        auto *content = new Hinted(hint, expanding ? QSizePolicy::Expanding : QSizePolicy::Preferred);
        pushKind(kind, content);
        // Content coordinates are relative to the route's surface, so they are mapped to the
        // window before comparing.
        const auto inWindow = [&] {
            return QRect(content->mapTo(m_window.get(), QPoint()), content->size());
        };
        QCOMPARE(inWindow(), at800x600);

        m_window->resize(1000, 700);
        // The push places content at once, but a resize of the window reaches the route through
        // events, so this check polls.
        QTRY_COMPARE_WITH_TIMEOUT(inWindow(), at1000x700, kelmtest::peerTimeout);
    }

    // New heights for an open draggable sheet, as shares of the window: it moves from its
    // opening height to the new one and follows the window; other routes refuse them.
    void resizeSheet()
    {
        QWidget *sheet = named(QStringLiteral("sheet"));
        SheetOptions options;
        // Half of the 600 high window is 300. The content asks for 100, so the shares and not its
        // hint set the height.
        options.size = SheetSize{0.5, 0.3, 0.5};
        watch(m_navigator->pushSheet(sheet, options));
        QCOMPARE(sheet->height(), 300);
        QVERIFY(m_navigator->resizeSheet(sheet, {0.8, 0.5, 0.8}));
        // 0.8 of 600 is 480, reached without waiting because transitions have no length here.
        QCOMPARE(sheet->height(), 480);
        m_window->resize(800, 1000);
        // The share is kept and not the pixels: 0.8 of the new height of 1000 is 800.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->height(), 800, kelmtest::peerTimeout);

        QWidget *contentSized = named(QStringLiteral("content-sized"));
        watch(m_navigator->pushSheet(contentSized));
        // A sheet pushed without a size takes its height from its content and has no shares to
        // change.
        QVERIFY(!m_navigator->resizeSheet(contentSized, {0.8, 0.5, 0.8}));
        QWidget *dialog = named(QStringLiteral("dialog"));
        watch(m_navigator->pushDialog(dialog));
        QVERIFY(!m_navigator->resizeSheet(dialog, {0.8, 0.5, 0.8}));
    }

    void contentThatGrowsIsPlacedAgain()
    {
        auto *label = new QLabel(QStringLiteral("short"));
        m_navigator->pushSheet(label);
        const int before = label->height();
        label->setText(QStringLiteral("one\ntwo\nthree\nfour"));
        // The longer text only posts a layout request, so the new height arrives when events run.
        QTRY_VERIFY_WITH_TIMEOUT(label->height() > before, kelmtest::peerTimeout);
        // QRect::bottom() is the last row inside the rectangle, 599 in a window 600 high. The
        // sheet must grow upwards and keep its foot on the edge.
        QCOMPARE(label->geometry().bottom(), m_window->height() - 1);
    }

    // Content may be deleted behind the navigator's back. Its route then leaves the stack and the
    // wait ends with nothing.
    void contentDeletedElsewhereLeavesTheStack()
    {
        QWidget *dialog = named(QStringLiteral("dialog"));
        const auto outcome = watch(m_navigator->pushDialog(dialog));
        delete dialog;
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        QVERIFY(!outcome->value.isValid());
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(m_first->isVisible());
    }

    void waiterMayPushAgain()
    {
        // A caller that asks a second question on the first answer.
        auto second = std::make_shared<Outcome>();
        // Takes its arguments as parameters for the same reason as watch(): they must outlive the
        // first co_await.
        [](Navigator *navigator, std::shared_ptr<Outcome> second) -> QCoro::Task<> {
            const QVariant first = co_await navigator->pushDialog(named(QStringLiteral("ask")));
            if (first == QStringLiteral("yes")) {
                second->value = co_await Navigator::root()->pushDialog(named(QStringLiteral("again")));
                second->done = true;
            }
        }(m_navigator, second);

        QVERIFY(m_navigator->pop(QStringLiteral("yes")));
        // The pop brings the depth down to 1. It returns to 2 only when the coroutine resumes with
        // "yes" and asks again, so the test polls for it.
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->depth(), 2, kelmtest::peerTimeout);
        QCOMPARE(m_navigator->top()->objectName(), QStringLiteral("again"));
        QVERIFY(m_navigator->pop(QStringLiteral("done")));
        QTRY_VERIFY_WITH_TIMEOUT(second->done, kelmtest::peerTimeout);
        QCOMPARE(second->value, QVariant(QStringLiteral("done")));
    }

    void pushRefusesWhatCannotBeARoute()
    {
        // The expected warning has to be announced before the call that prints it, and Qt Test
        // fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not on the stack")));
        const auto none = watch(m_navigator->push(nullptr));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not on the stack")));
        // The first page is already on the stack and may not appear there twice.
        const auto again = watch(m_navigator->pushDialog(m_first));
        // A refused push still completes, with no value, so a caller that awaits it is not left
        // hanging.
        QTRY_VERIFY_WITH_TIMEOUT(none->done && again->done, kelmtest::peerTimeout);
        QVERIFY(!none->value.isValid() && !again->value.isValid());
        QCOMPARE(m_navigator->depth(), 1);
        QCOMPARE(m_navigator->top(), m_first.data());
    }

    void transitions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<RouteTransition>("transition");
        QTest::newRow("page, fade") << "page" << RouteTransition::Fade;
        QTest::newRow("page, horizontal growth") << "page" << RouteTransition::GrowHorizontal;
        QTest::newRow("dialog, fade") << "dialog" << RouteTransition::Fade;
        QTest::newRow("dialog, fade and scale") << "dialog" << RouteTransition::FadeScale;
        QTest::newRow("sheet, slide") << "sheet" << RouteTransition::SlideUp;
    }

    void transitions()
    {
        QFETCH(QString, kind);
        QFETCH(RouteTransition, transition);
        // init() set the scale to 0. Here the transitions must take some time, so that the state
        // between start and end can be seen.
        m_navigator->setDurationScale(0.4);
        QWidget *content = named(kind);
        std::shared_ptr<Outcome> outcome;
        if (kind == QLatin1String("page")) {
            outcome = watch(m_navigator->push(content, transition));
        } else if (kind == QLatin1String("sheet")) {
            // No transition is passed for a sheet, so the column only names the row's case.
            outcome = watch(m_navigator->pushSheet(content));
        } else {
            DialogOptions options;
            options.transition = transition;
            outcome = watch(m_navigator->pushDialog(content, options));
        }
        // Taken while the route is open, because the pointer is needed at the end to see the
        // surface go.
        QPointer<QWidget> surface = surfaceOf(content);

        // While it comes in, a picture of the content is drawn over what lies beneath.
        QVERIFY(surface->isVisible());
        QVERIFY(!content->isVisible());
        QVERIFY(m_first->isVisible());
        // grab() paints the window, which runs the drawing code of the transition while it is
        // under way.
        QVERIFY(!m_window->grab().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(content->isVisible(), kelmtest::peerTimeout);
        // Once a page has fully come in it hides the first page. Dialogs and sheets leave it in
        // view.
        QCOMPARE(m_first->isVisible(), kind != QLatin1String("page"));

        // The wait completes when the route is closed, before it has finished leaving.
        QVERIFY(m_navigator->pop(QStringLiteral("left")));
        // The page beneath is shown again as soon as the leaving starts, since the departing route
        // no longer covers it fully.
        QVERIFY(m_first->isVisible());
        QVERIFY(!m_window->grab().isNull());
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        QCOMPARE(outcome->value, QVariant(QStringLiteral("left")));
        QTRY_VERIFY_WITH_TIMEOUT(surface.isNull(), kelmtest::peerTimeout);
    }

    void transitionHalfway_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<RouteTransition>("transition");
        QTest::addColumn<QPointF>("spot");  // within the content's final place, as fractions
        QTest::addColumn<bool>("red");
        QTest::newRow("fade, middle") << "dialog" << RouteTransition::Fade << QPointF(0.5, 0.5) << true;
        QTest::newRow("scale, middle")
            << "dialog" << RouteTransition::FadeScale << QPointF(0.5, 0.5) << true;
        // The content's final place is (300, 250), 200 by 100, so this spot is (310, 255). The
        // scaled picture is still smaller than that place and has not reached it.
        QTest::newRow("scale, corner not yet reached")
            << "dialog" << RouteTransition::FadeScale << QPointF(0.05, 0.05) << false;
        QTest::newRow("growth, middle")
            << "page" << RouteTransition::GrowHorizontal << QPointF(0.5, 0.5) << true;
        // Growth starts from the middle. At 0.02 of 800 the spot is at x = 16, close to the left
        // edge.
        QTest::newRow("growth, edge not yet reached")
            << "page" << RouteTransition::GrowHorizontal << QPointF(0.02, 0.5) << false;
        // The sheet ends at y = 500 with a height of 100. Halfway in, its picture covers the spot
        // at 575 but not the one at 525 in the next row.
        QTest::newRow("slide, lower half in")
            << "sheet" << RouteTransition::SlideUp << QPointF(0.5, 0.75) << true;
        QTest::newRow("slide, upper half not yet")
            << "sheet" << RouteTransition::SlideUp << QPointF(0.5, 0.25) << false;
    }

    void transitionHalfway()
    {
        QFETCH(QString, kind);
        QFETCH(RouteTransition, transition);
        QFETCH(QPointF, spot);
        QFETCH(bool, red);
        m_navigator->setDurationScale(1000);  // so that it stands still while we look
        auto *content = new Hinted(QSize(200, 100));
        QPalette palette;
        palette.setColor(QPalette::Window, Qt::red);
        content->setPalette(palette);
        // Without this a plain widget paints no background, and the red of the palette would not
        // be seen.
        content->setAutoFillBackground(true);
        if (kind == QLatin1String("page")) {
            m_navigator->push(content, transition);
        } else if (kind == QLatin1String("sheet")) {
            m_navigator->pushSheet(content);
        } else {
            DialogOptions options;
            options.transition = transition;
            m_navigator->pushDialog(content, options);
        }
        // Sets the progress by hand instead of waiting for a moment in time, so the picture is the
        // same on slow and fast machines.
        surfaceOf(content)->setProperty("progress", 0.5);

        // The content is hidden during the transition but already has its final geometry, so the
        // spot can be worked out from it.
        const QRect place(content->mapTo(m_window.get(), QPoint()), content->size());
        const QPoint at(place.left() + int(spot.x() * place.width()),
                        place.top() + int(spot.y() * place.height()));
        const QColor seen = m_window->grab().toImage().pixelColor(at);
        // In a grey, red and green are equal, while red at half opacity over it leaves a
        // difference of about 127. The limit of 60 separates the two without fixing an exact
        // colour.
        QCOMPARE(seen.red() - seen.green() > 60, red);
    }

    void closedWhileComingIn()
    {
        // With the scale left at 0 the dialog would be in place before close() could interrupt its
        // arrival.
        m_navigator->setDurationScale(1);
        QWidget *dialog = named(QStringLiteral("dialog"));
        const auto outcome = watch(m_navigator->pushDialog(dialog));
        QPointer<QWidget> surface = surfaceOf(dialog);
        QVERIFY(m_navigator->close(dialog, 7));
        // Already off the stack: clicks go to what lies beneath while it fades.
        QCOMPARE(m_navigator->depth(), 1);
        QVERIFY(surface->testAttribute(Qt::WA_TransparentForMouseEvents));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, kelmtest::peerTimeout);
        QCOMPARE(outcome->value, QVariant(7));
        // The surface outlives its route until it has faded out, and then it must be deleted.
        QTRY_VERIFY_WITH_TIMEOUT(surface.isNull(), kelmtest::peerTimeout);
    }
};

KELM_TEST(TestNavigator)
#include "tst_navigator.moc"
