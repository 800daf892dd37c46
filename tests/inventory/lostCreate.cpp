/*
 * Stages a create whose answer gets lost and follows the screen through it. The applied way cuts
 * the answer and leaves the rest to the caller; the late way holds the POST until the screen has
 * given up and read its list again, then releases it.
 */
#include "lostCreate.h"

#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/unansweredSave.h"

#include <QTest>
#include <QtDebug>

namespace kelmtest {

bool loseCreate(FakeBackOffice &service, const QString &route, const QString &list, const std::function<bool()> &save,
                LostAnswer how, const QString &readsFirst)
{
    if (!nothingOnItsWay()) {
        return false;
    }
    if (how == LostAnswer::applied) {
        cutNextAnswer(service, "POST", route);
        if (!save()) {
            qWarning().noquote() << "The save of" << route << "could not be tapped";
            return false;
        }
        return true;
    }
    // A read of the list before the create is not the list read again.
    const qsizetype reads = service.requests("GET", list).size() + (readsFirst == list ? 1 : 0);
    // Counted before the save, so an earlier POST to the route is not taken for this one.
    const qsizetype sent = service.requests("POST", route).size();
    {
        // The inner block ends this object's life before the list is awaited below.
        const ShortReceiveTimeout quick(service, "GET", readsFirst);
        service.hold("POST", route);
        if (!save()) {
            qWarning().noquote() << "The save of" << route << "could not be tapped";
            return false;
        }
        if (!overlaySays(Lang::get(QStringLiteral("may_have_been_saved")))
            || !gaveUpAfterArrival(service, "POST", route, sent)) {
            return false;
        }
    }
    // With two list reads so far and readsFirst equal to list, reads is 3: the create's own read
    // makes three, and a fourth is needed.
    const bool readAgain =
        QTest::qWaitFor([&] { return service.requests("GET", list).size() > reads; }, peerTimeout);
    // One held request means the create was still unapplied when the list was read.
    if (!readAgain || service.heldCount() != 1) {
        qWarning().noquote() << "After the lost" << route << "the list" << list << "was"
                             << (readAgain ? "read again, but the create was no longer held" : "not read again");
        return false;
    }
    service.release();
    return closeOverlay();
}

void addLostAnswerRows()
{
    QTest::addColumn<LostAnswer>("how");
    QTest::newRow("held past the time-out") << LostAnswer::late;
    QTest::newRow("applied, its answer lost") << LostAnswer::applied;
}

}  // namespace kelmtest
