/*
 * Brings a save to the point where the program has stopped waiting while the fake office still
 * holds the answer. saveUnanswered joins the pieces: earlier requests end first, the route's
 * requests are counted, the receive time-out is shortened and the route held, and only then does
 * the save go and get checked. loseNextAnswer and cutNextAnswer work on the route's handler
 * instead, so the request is carried out and only its answer is replaced.
 */
#include "unansweredSave.h"

#include "components/buttons/dialogButton.h"
#include "components/dialogs/loadingDialog.h"
#include "core/myHttpOverrides.h"
#include "localize/lang.h"
#include "support/arrivals.h"
#include "support/fakeBackOffice.h"
#include "support/peerTimeout.h"
#include "support/tap.h"

#include <QPointer>
#include <QTest>
#include <QtDebug>

#include <memory>

namespace kelmtest {

ShortReceiveTimeout::ShortReceiveTimeout() : m_before(Connection::timeouts())
{
    shorten();
}

ShortReceiveTimeout::ShortReceiveTimeout(FakeBackOffice &office, const QByteArray &method, const QString &path)
    : m_before(Connection::timeouts())
{
    if (path.isEmpty()) {
        shorten();
        return;
    }
    // The slot uses `this`, which is why the destructor disconnects it. The method is upper-cased
    // once here, while the path must match exactly.
    m_trigger = QObject::connect(&office, &FakeBackOffice::requestReceived,
                                 [this, method = method.toUpper(), path](const RecordedRequest &request) {
                                     if (request.method == method && request.path == path) {
                                         // One arrival is enough: later requests of the route do
                                         // not set the time-outs again.
                                         QObject::disconnect(m_trigger);
                                         shorten();
                                     }
                                 });
}

ShortReceiveTimeout::~ShortReceiveTimeout()
{
    QObject::disconnect(m_trigger);
    Connection::setTimeouts(m_before);
}

void ShortReceiveTimeout::shorten()
{
    // Starts from the saved set, so that only the receive time-out differs from what the program
    // had.
    Connection::Timeouts quick = m_before;
    quick.receive = std::chrono::milliseconds(300);
    Connection::setTimeouts(quick);
}

bool nothingOnItsWay()
{
    if (QTest::qWaitFor([] { return HttpClient::runningReplies() == 0; }, peerTimeout)) {
        return true;
    }
    qWarning() << HttpClient::runningReplies() << "requests still on their way";
    return false;
}

bool gaveUpAfterArrival(FakeBackOffice &office, const QByteArray &method, const QString &path, qsizetype sentBefore)
{
    // With two earlier requests on the route, the third is the one given up, and the office must
    // have recorded more than two.
    office.noteGivenUp(method, path, sentBefore + 1);
    if (office.requests(method, path).size() > sentBefore) {
        return true;
    }
    qWarning().noquote() << QStringLiteral("The program gave up on %1 %2 before it reached the office:\n")
                                    .arg(QString::fromLatin1(method), path)
                                + arrivals(office, method, path);
    return false;
}

namespace {

void replaceNextAnswer(FakeBackOffice &office, const QByteArray &method, const QString &path, FakeResponse lostAs)
{
    // Taken before on() puts the wrapper in its place. The wrapper stays installed afterwards and
    // passes later answers through.
    const FakeHandler route = office.route(method, path);
    auto lost = std::make_shared<bool>(false);
    office.on(method, path, [route, lost, lostAs](const RecordedRequest &request) {
        // The route runs even when its answer is to be dropped, so its effects on the office
        // happen as for any request.
        const FakeResponse answer = route ? route(request) : FakeResponse::raw(404);
        if (*lost) {
            return answer;
        }
        *lost = true;
        return lostAs;
    });
}

}  // namespace

void loseNextAnswer(FakeBackOffice &office, const QByteArray &method, const QString &path)
{
    replaceNextAnswer(office, method, path, FakeResponse::noAnswer());
}

void cutNextAnswer(FakeBackOffice &office, const QByteArray &method, const QString &path)
{
    replaceNextAnswer(office, method, path, FakeResponse::hangUp());
}

bool saveUnanswered(FakeBackOffice &office, const QByteArray &method, const QString &path,
                    const std::function<bool()> &save, const QString &readPath, qsizetype reads,
                    const QString &readsFirst)
{
    if (!nothingOnItsWay()) {
        return false;
    }
    // Counted before the save is tapped, or its own request would pass for an earlier one.
    const qsizetype sent = office.requests(method, path).size();
    // Lives until the function returns: the usual time-outs are back while the answer is still
    // held.
    const ShortReceiveTimeout quick(office, "GET", readsFirst);
    office.hold(method, path);
    if (!save() || !overlaySays(Lang::get(QStringLiteral("may_have_been_saved")))
        || !gaveUpAfterArrival(office, method, path, sent)) {
        return false;
    }
    // Counts every recorded GET of the path, those from before the save included, so `reads` is a
    // total and not an increase.
    const auto readCount = [&] { return office.requests("GET", readPath).size(); };
    const bool read = QTest::qWaitFor([&] { return readCount() >= reads; }, peerTimeout);
    // The wait ends at `reads` or more; a surplus read fails here, as does anything but exactly
    // one held request.
    if (!read || readCount() != reads || office.heldCount() != 1) {
        qWarning().noquote() << readPath << "was read" << readCount() << "times, not" << reads << "; held:"
                             << office.heldCount();
        return false;
    }
    return true;
}

bool overlaySays(const QString &text)
{
    const bool said = QTest::qWaitFor(
        [&] { return LoadingDialog::current() && LoadingDialog::current()->text() == text; }, peerTimeout);
    if (!said) {
        qWarning().noquote() << "The loading overlay shows"
                             << (LoadingDialog::current() ? LoadingDialog::current()->text() : QStringLiteral("nothing"))
                             << "instead of" << text;
    }
    return said;
}

bool closeOverlay()
{
    // The pointer turns null only when the dialog is destroyed, so hiding it does not end the wait
    // below.
    const QPointer<LoadingDialog> overlay = LoadingDialog::current();
    if (!overlay) {
        return false;
    }
    auto *close = overlay->findChild<DialogButton *>();
    return close && tap(close) && QTest::qWaitFor([&] { return !overlay; }, peerTimeout);
}

}  // namespace kelmtest
