#include "lostCreate.h"

#include "localize/lang.h"
#include "support/peerTimeout.h"
#include "support/unansweredSave.h"

#include <QTest>
#include <QtDebug>

namespace kelmtest {

bool loseCreate(FakeBackOffice &service, const QString &route, const QString &list, const std::function<bool()> &save,
                LostAnswer how)
{
    if (how == LostAnswer::applied) {
        cutNextAnswer(service, "POST", route);
        if (!save()) {
            qWarning().noquote() << "The save of" << route << "could not be tapped";
            return false;
        }
        return true;
    }
    const qsizetype reads = service.requests("GET", list).size();
    {
        const ShortReceiveTimeout quick;
        service.hold("POST", route);
        if (!save()) {
            qWarning().noquote() << "The save of" << route << "could not be tapped";
            return false;
        }
        if (!overlaySays(Lang::get(QStringLiteral("may_have_been_saved")))) {
            return false;
        }
    }
    const bool readAgain =
        QTest::qWaitFor([&] { return service.requests("GET", list).size() > reads; }, peerTimeout);
    if (!readAgain || service.heldCount() != 1) {
        qWarning().noquote() << "After the lost" << route << "the list" << list << "was"
                             << (readAgain ? "read again only after the create" : "not read again");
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
