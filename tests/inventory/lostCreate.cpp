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
    // A read of the list before the create is not the list read again.
    const qsizetype reads = service.requests("GET", list).size() + (readsFirst == list ? 1 : 0);
    const qsizetype sent = service.requests("POST", route).size();
    const FakeHandler applies = service.route("POST", route);
    {
        const ShortReceiveTimeout quick(service, "GET", readsFirst);
        if (how == LostAnswer::late) {
            service.hold("POST", route);
        } else {
            service.on("POST", route, [applies](const RecordedRequest &request) {
                applies(request);
                return FakeResponse::hangUp();
            });
        }
        if (!save()) {
            qWarning().noquote() << "The save of" << route << "could not be tapped";
            return false;
        }
        if (!overlaySays(Lang::get(QStringLiteral("may_have_been_saved")))
            || !gaveUpAfterArrival(service, "POST", route, sent)) {
            return false;
        }
    }
    const bool readAgain =
        QTest::qWaitFor([&] { return service.requests("GET", list).size() > reads; }, peerTimeout);
    const bool stillHeld = how == LostAnswer::applied || service.heldCount() == 1;
    if (!readAgain || !stillHeld) {
        qWarning().noquote() << "After the lost" << route << "the list" << list << "was"
                             << (readAgain ? "read again, but the create was no longer held" : "not read again");
        return false;
    }
    if (how == LostAnswer::late) {
        service.release();
    } else {
        service.on("POST", route, applies);
    }
    return closeOverlay();
}

void addLostAnswerRows()
{
    QTest::addColumn<LostAnswer>("how");
    QTest::newRow("held past the time-out") << LostAnswer::late;
    QTest::newRow("applied, its answer lost") << LostAnswer::applied;
}

}  // namespace kelmtest
