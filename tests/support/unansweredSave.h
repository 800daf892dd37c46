#pragma once
// What a test of a save whose answer never comes needs: the main API's receive time-out made
// short for the test (so that a held answer outlasts it at once), and the loading overlay read
// and closed as a person would.
//
//     const kelmtest::ShortReceiveTimeout quick;
//     office.hold("POST", "employee");
//     ... tap save ...
//     QVERIFY(kelmtest::overlaySays(Lang::get("may_have_been_saved")));
//     office.release();   // the back office applies it late, when nobody waits for the answer
//     QVERIFY(kelmtest::closeOverlay());
//
// or, for a screen that reads its list again at once:
//
//     QVERIFY(kelmtest::saveUnanswered(office, "POST", u"branch"_s, tapCreate, u"branches"_s, 1));
//     office.release();
//     QVERIFY(kelmtest::closeOverlay());

#include "core/connection.h"

#include <QByteArray>
#include <QMetaObject>
#include <QString>

#include <functional>

namespace kelmtest {

class FakeBackOffice;

class ShortReceiveTimeout {
public:
    // Short at once.
    ShortReceiveTimeout();
    // Short once `office` has received a request of the route (at once when `path` is empty): a
    // save that reads first (the sale before a return, the list a document adds to) sends its
    // change under it, while that read, sent before, keeps the usual time-out however slowly a
    // busy machine answers it.
    ShortReceiveTimeout(FakeBackOffice &office, const QByteArray &method, const QString &path);
    ~ShortReceiveTimeout();
    ShortReceiveTimeout(const ShortReceiveTimeout &) = delete;
    ShortReceiveTimeout &operator=(const ShortReceiveTimeout &) = delete;

private:
    void shorten();

    Connection::Timeouts m_before;
    QMetaObject::Connection m_trigger;
};

// Waits until no request of the program is on its way, so that a save tapped next goes out at
// once and a short time-out counts from its sending, not from a wait behind earlier requests (a
// client sends six at a time; a type-ahead search sends one a letter). False, with how many
// still run, when they do not end.
[[nodiscard]] bool nothingOnItsWay();

// Once the program has said that the route's next request may have been saved: notes that it
// gave up on it (`sentBefore` of the route came before it) and checks that it reached `office`
// first. False, with what arrived when, when it had not: then the request came late, not its
// answer.
[[nodiscard]] bool gaveUpAfterArrival(FakeBackOffice &office, const QByteArray &method, const QString &path,
                                      qsizetype sentBefore);

// The next request of the route is applied at once and its answer never comes back (the answer
// lost on its way, where hold() stands for a back office that applies it late); later ones are
// answered as the route answers them.
void loseNextAnswer(FakeBackOffice &office, const QByteArray &method, const QString &path);
// The same, the connection closed at once instead of the answer: no time-out to wait for.
void cutNextAnswer(FakeBackOffice &office, const QByteArray &method, const QString &path);

// A save whose answer the office holds past the time-out, as a screen shows it: once nothing
// else is on its way, `save` taps it, it reaches the office, the overlay says it may have been
// saved, and the list at `readPath` is read again at once (its GET requests reach `reads` while
// the answer is still held). A save that reads `readsFirst` just before it goes has the time-out
// made short only once that read arrived. False, with a warning, when any of that did not
// happen. The answer stays held for the test to release.
[[nodiscard]] bool saveUnanswered(FakeBackOffice &office, const QByteArray &method, const QString &path,
                                  const std::function<bool()> &save, const QString &readPath, qsizetype reads,
                                  const QString &readsFirst = {});

// Waits for the loading overlay to show `text`; false (with what it shows) when it never did.
[[nodiscard]] bool overlaySays(const QString &text);
// Taps the overlay's close button and waits for it to go; false when it could not.
[[nodiscard]] bool closeOverlay();

}  // namespace kelmtest
