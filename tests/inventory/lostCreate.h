#pragma once
// A create whose answer the inventory service never gives, as a screen's save sends it:
//
//     QVERIFY(kelmtest::loseCreate(service(), u"branches"_s, u"branches"_s,
//                                  [&] { return kelmtest::tap(page->addButton()); }));
//     ... save again: the service has it once ...

#include "support/fakeBackOffice.h"

#include <QMetaType>
#include <QString>

#include <functional>

namespace kelmtest {

enum class LostAnswer {
    // Held past the time-out, and applied late, once the screen has read its list again.
    late,
    // Applied at once, and the connection closed before the answer: the read right after finds
    // the record, and the screen goes on as after a save.
    applied,
};

// Runs `save` (false when it could not be tapped) once nothing else is on its way, while the
// service loses the answer to the POST of `route` as `how` says. Late: with the receive time-out
// made short, it waits for the overlay's "may have been saved" once the POST has arrived; the
// screen must then read `list` again at once, and the overlay is closed as a person would. A
// create that reads `readsFirst` just before it goes has the time-out made short only once that
// read arrived. Applied: the save goes on as answered, which the caller checks. False, with what
// went otherwise, when any of it did not happen.
[[nodiscard]] bool loseCreate(FakeBackOffice &service, const QString &route, const QString &list,
                              const std::function<bool()> &save, LostAnswer how = LostAnswer::late,
                              const QString &readsFirst = {});

// The column "how" of a table test, with a row for each way.
void addLostAnswerRows();

}  // namespace kelmtest

Q_DECLARE_METATYPE(kelmtest::LostAnswer)
