// Requests under the loading overlay, against the fake back office: the spinner while the
// request runs, the overlay gone after a success, the failure left in it.

#include "components/buttons/dialogButton.h"
#include "components/dialogs/closeLoadingDialog.h"
#include "components/dialogs/loadingDialog.h"
#include "components/dialogs/myAlertDialog.h"
#include "components/dialogs/showLoadingDialog.h"
#include "components/dialogs/showLoadingWithDynamic.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "kitTestSupport.h"
#include "localize/lang.h"
#include "providers/loading.h"
#include "support/accessibleLookup.h"
#include "support/fakeBackOffice.h"
#include "support/peerTimeout.h"
#include "support/tap.h"
#include "support/testRegistry.h"

#include <QAccessible>
#include <QCoroNetworkReply>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTest>

using namespace Qt::StringLiterals;
using kelmtest::FakeBackOffice;
using kelmtest::FakeResponse;
using kittest::watch;

// QTest::addColumn and QFETCH carry table values in a QVariant, so FakeResponse must be a
// registered metatype before the data functions below use it. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(FakeResponse)

namespace {

// One GET of the back office read into a MyResult, as the request path does.
QCoro::Task<MyResult> fetch(QUrl url, QString caFile)
{
    // The manager lives in the coroutine frame and so outlasts the suspended wait. The reply is
    // declared after it and is therefore destroyed first.
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The office's certificate authority is added to the configuration of this one request; the
    // process-wide default stays as it was.
    tls.addCaCertificates(caFile);
    request.setSslConfiguration(tls);
    std::unique_ptr<QNetworkReply> reply(co_await network.get(request));
    // When no HTTP answer came at all the attribute is invalid and converts to 0, so a connection
    // failure also takes the branch below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 200) {
        // Any code but 200 becomes a failure without a message and the body is not read. The code
        // is kept because a 401 is treated differently from a 500.
        MyResult failure = MyResult::error(std::nullopt);
        failure.statusCode = status;
        co_return failure;
    }
    // A body that is not a JSON object gives an empty object here, and a parse error from fromJson
    // becomes a failure carrying its message.
    Parsed<MyResult> result = MyResult::fromJson(QJsonDocument::fromJson(reply->readAll()).object());
    co_return result ? *std::move(result) : MyResult::error(result.error().message());
}

// Counts the copies of a captured value still alive.
struct LiveCopies {
    // The counter belongs to the caller and must outlive every copy that points to it.
    explicit LiveCopies(int *alive) : m_alive(alive) { ++*m_alive; }
    // Declaring the copy constructor suppresses the implicit move, so moving a closure that holds
    // this value also counts one more copy, matched by one more destructor call.
    LiveCopies(const LiveCopies &other) : m_alive(other.m_alive) { ++*m_alive; }
    // Assignment would redirect the pointer without adjusting either counter.
    LiveCopies &operator=(const LiveCopies &) = delete;
    ~LiveCopies() { --*m_alive; }
    int *m_alive;
};

// A screen's call: the request and its options named, awaited at once.
QCoro::Task<MyResult> awaitNamedRequest(int *alive, QString text)
{
    const LiveCopies capture(alive);
    // The closure holds its own copies, and its coroutine body reads the text through the closure.
    // It must therefore live until the task ends, which the named local in this frame ensures.
    const auto request = [capture, text]() -> QCoro::Task<MyResult> {
        co_return MyResult::success(text);
    };
    LoadingRequestOptions options;
    options.text = text;
    co_return co_await showLoadingWithRequest(request, options);
}

}  // namespace

// Every test gets a new window, loading state and fake back office. A test starts a call through
// watch(), then spins the event loop until its done flag is set, and only then looks at the
// result, the navigator and the shared Loading state.
class TestLoadingOverlay : public QObject {
    Q_OBJECT
    std::unique_ptr<kittest::Window> m_window;
    std::unique_ptr<FakeBackOffice> m_office;
    std::unique_ptr<Loading> m_loading;

    // The window's own page counts in depth(), so a depth of 1 means that no dialog or sheet is
    // open.
    Navigator *navigator() const { return m_window->navigator; }

    std::function<QCoro::Task<MyResult>()> request(const QString &path) const
    {
        // The address and certificate path are captured by value, and fetch() takes them by value
        // too, so a running request refers neither to this function object nor to the fixture.
        return [url = m_office->url(path), ca = m_office->certificate().pemFile()] {
            return fetch(url, ca);
        };
    }

    // Gives null when the topmost route is something other than a LoadingDialog. The two helpers
    // below dereference their argument, so call them only while the overlay is on top.
    LoadingDialog *overlay() const { return qobject_cast<LoadingDialog *>(navigator()->top()); }

    // What the overlay shows: its text when visible, and whether the close button is.
    static QString shownText(LoadingDialog *overlay)
    {
        // Only direct children are searched, so a MyText nested in another widget, such as a
        // button's label, is not taken for the message. With no match value(0) gives null.
        const MyText *text = overlay->findChildren<MyText *>(Qt::FindDirectChildrenOnly).value(0);
        return text && text->isVisible() ? text->text() : QString();
    }
    static bool closeShown(LoadingDialog *overlay)
    {
        // The button is looked up even while the spinner runs, so the overlay must contain it when
        // it is hidden too.
        const DialogButton *close = overlay->findChild<DialogButton *>();
        // A visible button without a label does not count as shown.
        return close->isVisible() && close->titleText() && !close->titleText()->text().isEmpty();
    }

private Q_SLOTS:
    // Runs before every test function and every data row. If a check in it fails, QTest does not
    // run the test itself.
    void init()
    {
        m_window = std::make_unique<kittest::Window>();
        QVERIFY(m_window->exposed);
        m_loading = std::make_unique<Loading>();
        // The dialogs get a plain pointer to the state that m_loading owns, so it must be set
        // before a test opens an overlay.
        LoadingDialog::setHolder(m_loading.get());
        m_office = std::make_unique<FakeBackOffice>();
        QVERIFY(m_office->start());
    }

    void cleanup()
    {
        // The order matters: the window goes first, so that a dialog left open by a test ends
        // while the state still exists, and the holder is cleared before the state it points to is
        // destroyed.
        m_window.reset();
        m_office.reset();
        LoadingDialog::setHolder(nullptr);
        m_loading.reset();
    }

    // While the request runs the overlay shows the spinner and the given text; a success
    // closes it a moment after the answer and leaves the state empty.
    void successCloses()
    {
        bool spinning = false;
        // The handler runs while the request is still unanswered, the only moment at which the
        // spinner can be observed. The finding goes into a flag because QVERIFY returns without a
        // value and cannot be used in a function that returns a response.
        m_office->on("GET", u"member/sale/get"_s, [this, &spinning](const kelmtest::RecordedRequest &) {
            LoadingDialog *shown = overlay();
            spinning = shown && shown->iconType() == LoadingType::loading
                       && shown->findChild<CircularProgress *>()->isRunning()
                       && shownText(shown) == u"Түр хүлээнэ үү"_s && !closeShown(shown);
            return FakeResponse::envelope(QJsonObject{{u"id"_s, 7}});
        });
        const auto done = watch(showLoadingWithRequest(request(u"member/sale/get"_s),
                                                       {.text = u"Түр хүлээнэ үү"_s}));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QVERIFY(spinning);
        QVERIFY(done->value.status);
        QCOMPARE(done->value.data.toObject().value(u"id"_s).toInt(), 7);
        // Checked without waiting: the call must finish only after the overlay has gone.
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(m_loading->data().textIsEmpty());
        QCOMPARE(m_loading->data().type, LoadingType::none);
    }

    // A missing message and one made of a single blank both fall back to a text naming the status,
    // here 200. The 500 row fails in fetch(), so its number comes from the statusCode set there.
    void failureStays_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << FakeResponse::error(u"Бараа олдсонгүй"_s) << "Бараа олдсонгүй";
        QTest::newRow("no message")
            << FakeResponse::envelope(QJsonValue::Null, false, QString())
            << "200-статустай алдаа гарлаа.";
        QTest::newRow("blank message")
            << FakeResponse::envelope(QJsonValue::Null, false, u" "_s)
            << "200-статустай алдаа гарлаа.";
        QTest::newRow("server error") << FakeResponse::raw(500) << "500-статустай алдаа гарлаа.";
    }

    // A failure turns the overlay into the message with the error icon and a close button; it
    // stays until closed, and the caller gets the failure at once.
    void failureStays()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(QString, text);
        m_office->on("GET", u"member/sale/get"_s, answer);
        const auto done = watch(showLoadingWithRequest(request(u"member/sale/get"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QVERIFY(!done->value.status);
        // Waiting twice the close delay gives an overlay that was wrongly scheduled to close the
        // time to disappear, so finding it afterwards shows that it stays.
        QTest::qWait(2 * loadingCloseDelay.count());
        LoadingDialog *shown = overlay();
        QVERIFY(shown);
        QCOMPARE(shown->iconType(), LoadingType::error);
        QCOMPARE(shownText(shown), text);
        QVERIFY(closeShown(shown));

        QVERIFY(kelmtest::tap(shown->findChild<DialogButton *>()));
        QTRY_COMPARE_WITH_TIMEOUT(navigator()->depth(), 1, kelmtest::peerTimeout);
        // Closing leaves the state; the next overlay overwrites it.
        QCOMPARE(m_loading->data().type, LoadingType::error);
    }

    // The close button ends the overlay's own route with "close", whatever lies above it.
    void closeButtonAnswersClose()
    {
        // The state is filled by hand, so no request is involved and the test holds the task of
        // the dialog's route itself.
        m_loading->setData(u"Алдаа"_s, true);
        auto *shown = new LoadingDialog(*m_loading);
        const auto closed = watch(navigator()->pushDialog(shown));
        QPointer<QWidget> above = new QWidget;
        watch(navigator()->pushSheet(above));
        auto *close = shown->findChild<DialogButton *>();
        QCOMPARE(close->text(), Lang::get(u"close"_s).toUpper());
        // A finger cannot reach it under the sheet; a screen reader presses it.
        QVERIFY(!kelmtest::whyNotTappable(close).isEmpty());
        kelmtest::pressAccessible(QAccessible::queryAccessibleInterface(close));
        QTRY_VERIFY_WITH_TIMEOUT(closed->done, kelmtest::peerTimeout);
        // The answer is the bare key, not the translated upper-case label compared above.
        QCOMPARE(closed->value, QVariant(u"close"_s));
        // The sheet is still on top, so the dialog's route was taken out from beneath it rather
        // than the topmost one popped.
        QCOMPARE(navigator()->top(), above.data());
    }

    // A 401 is the failure that does not stay on screen: the overlay closes by itself and leaves
    // no text, while the caller still receives the status code.
    void unauthorizedClosesSilently()
    {
        m_office->on("GET", u"member"_s, FakeResponse::raw(401));
        const auto done = watch(showLoadingWithRequest(request(u"member"_s)));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QVERIFY(!done->value.status);
        QCOMPARE(done->value.statusCode, 401);
        QCOMPARE(navigator()->depth(), 1);
        QVERIFY(m_loading->data().textIsEmpty());
    }

    void withoutOverlayShowsNothing_data()
    {
        QTest::addColumn<FakeResponse>("answer");
        QTest::addColumn<bool>("status");
        QTest::newRow("failure") << FakeResponse::error(u"Алдаа"_s) << false;
        QTest::newRow("success") << FakeResponse::envelope() << true;
    }

    void withoutOverlayShowsNothing()
    {
        QFETCH(FakeResponse, answer);
        QFETCH(bool, status);
        m_office->on("GET", u"branch"_s, answer);
        int pushed = 0;
        m_office->on("GET", u"branch"_s, [this, &pushed, answer](const kelmtest::RecordedRequest &) {
            // The page itself is subtracted, so 0 means that nothing was opened over it while the
            // request ran.
            pushed = navigator()->depth() - 1;
            return answer;
        });
        const auto done =
            watch(showLoadingWithRequest(request(u"branch"_s), {.showLoading = false}));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QCOMPARE(done->value.status, status);
        QCOMPARE(pushed, 0);
        QCOMPARE(navigator()->depth(), 1);
        // The type stays none in the failure row as well, so without an overlay an error does not
        // reach the shared state.
        QCOMPARE(m_loading->data().type, LoadingType::none);
    }

    // Awaited at once, with its request and options named: every copy of what the request
    // captured is destroyed once (GCC 12 destroys a temporary inside a co_await twice).
    void namedRequestAwaitedAtOnceIsDestroyedOnce()
    {
        int alive = 0;
        const auto done = watch(awaitNamedRequest(&alive, u"Нэг удаа"_s));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QVERIFY(done->value.status);
        // A count above 0 would mean a copy that was never destroyed, one below 0 a copy destroyed
        // twice.
        QCOMPARE(alive, 0);
        QCOMPARE(navigator()->depth(), 1);
    }

    // The lambda has no co_await or co_return, so it is a plain function that throws before any
    // task exists. The call to the request, not only the wait for it, must therefore be guarded,
    // and the exception's text becomes the message.
    void exceptionIsShown()
    {
        const auto done = watch(showLoadingWithRequest(
            []() -> QCoro::Task<MyResult> { throw std::runtime_error("Сервер хариу өгсөнгүй"); }));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QVERIFY(!done->value.status);
        QCOMPARE(shownText(overlay()), u"Сервер хариу өгсөнгүй"_s);
        QVERIFY(closeShown(overlay()));
    }

    // A dialog opened right after the work is done stays; the overlay goes.
    void closingLeavesALaterDialog()
    {
        QPointer<LoadingDialog> shown = showLoadingDialog(u"Хадгалж байна"_s);
        // The close is started but not awaited, so the question below opens while the overlay is
        // still there.
        const auto closing = watch(closeLoadingDialog());
        const auto question = watch(showYesNoDialog({.note = u"Хэвлэх үү?"_s}));
        QPointer<QWidget> dialog = navigator()->top();
        QVERIFY(qobject_cast<MyAlertDialog *>(dialog));
        QTRY_VERIFY_WITH_TIMEOUT(closing->done, kelmtest::peerTimeout);
        // The QPointer turns null once the overlay is deleted, which may come later than the end
        // of the closing task.
        QTRY_VERIFY_WITH_TIMEOUT(!shown, kelmtest::peerTimeout);
        QVERIFY(dialog);
        QCOMPARE(navigator()->top(), dialog.data());
        // The page and the question make 2; the overlay would make it 3.
        QCOMPARE(navigator()->depth(), 2);
        QVERIFY(!question->done);
        QVERIFY(m_loading->data().textIsEmpty());
    }

    // The overlay is dismissed by a tap while its close is still pending, and a question takes its
    // place on top. The pending close must notice that its overlay has gone and not close the
    // question instead.
    void closingAGoneOverlayDoesNothing()
    {
        QPointer<LoadingDialog> shown = showLoadingDialog(u"x"_s, {.dismissible = true});
        const auto closing = watch(closeLoadingDialog());
        m_window->tapBarrier();
        watch(showYesNoDialog({.note = u"?"_s}));
        QTRY_VERIFY_WITH_TIMEOUT(closing->done, kelmtest::peerTimeout);
        QCOMPARE(navigator()->depth(), 2);
        QVERIFY(qobject_cast<MyAlertDialog *>(navigator()->top()));
    }

    // No answer keeps the overlay open with a hint. Either answer closes it, but only false is
    // passed on: true returns nothing, just like a missing device.
    void deviceSearch_data()
    {
        QTest::addColumn<int>("answer");  // -1: no answer
        QTest::addColumn<bool>("overlayStays");
        QTest::addColumn<int>("returned");  // -1: nothing
        QTest::newRow("no device") << -1 << true << -1;
        QTest::newRow("false") << 0 << false << 0;
        QTest::newRow("true") << 1 << false << -1;
    }

    void deviceSearch()
    {
        QFETCH(int, answer);
        QFETCH(bool, overlayStays);
        QFETCH(int, returned);
        QString searching;
        const auto done = watch(showLoadingWithDynamic([&]() -> QCoro::Task<std::optional<bool>> {
            // The text is read inside the search, because the overlay has changed or gone by the
            // time the call ends.
            searching = shownText(overlay());
            // The row's number becomes the answer: -1 gives nullopt, 0 gives false and 1 gives
            // true.
            co_return answer < 0 ? std::nullopt : std::optional<bool>(answer == 1);
        }));
        QTRY_VERIFY_WITH_TIMEOUT(done->done, kelmtest::peerTimeout);
        QCOMPARE(searching, u"Төхөөрөмжийг хайж байна"_s);
        // The optional is folded back into the same numbers, so a returned true would read 1 and
        // fail the row that expects -1.
        QCOMPARE(done->value.has_value() ? int(*done->value) : -1, returned);
        if (overlayStays) {
            QCOMPARE(shownText(overlay()),
                     u"Төхөөрөмж олдсонгүй\nТөхөөрөмжийг асаагаад дахин оролдоно уу"_s);
            QVERIFY(closeShown(overlay()));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(navigator()->depth(), 1, kelmtest::peerTimeout);
        }
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file
// rather than a header.
KELM_TEST(TestLoadingOverlay)
#include "tst_loadingOverlay.moc"
