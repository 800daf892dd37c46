#pragma once
// How many requests of one route reached a fake peer, and, when that is not the count a test
// expects, when each came and what it was: a create the program sent twice reads otherwise than
// one that came only after the program had given up on it.
//
//     QVERIFY(kelmtest::arrivedTimes(service(), "POST", u"material"_s, 1));
//
// warns, for instance:
//
//     POST material arrived 2 times, not 1:
//       #1 POST material at 1.204 s, 0.012 s after the program had given up on it: it came late
//       #2 POST material at 1.530 s, the query and body of #1 again, after #1 came late
//       meanwhile: GET materials at 1.310 s

#include "support/fakeBackOffice.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace kelmtest {

// Exactly `times` requests of the route reached `office`; false, with what arrived when, otherwise.
[[nodiscard]] bool arrivedTimes(const FakeBackOffice &office, const QByteArray &method, const QString &path,
                                qsizetype times);
// The requests of the route in the order they arrived, a line each, as arrivedTimes() tells them.
QString arrivals(const FakeBackOffice &office, const QByteArray &method, const QString &path);
// The same for any requests.
QString arrivals(const QList<RecordedRequest> &sent);

}  // namespace kelmtest
