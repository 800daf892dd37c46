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

#include "core/connection.h"

#include <QByteArray>
#include <QString>

namespace kelmtest {

class FakeBackOffice;

class ShortReceiveTimeout {
public:
    ShortReceiveTimeout();
    ~ShortReceiveTimeout();
    ShortReceiveTimeout(const ShortReceiveTimeout &) = delete;
    ShortReceiveTimeout &operator=(const ShortReceiveTimeout &) = delete;

private:
    Connection::Timeouts m_before;
};

// The next request of the route is applied at once and its answer never comes back (the answer
// lost on its way, where hold() stands for a back office that applies it late); later ones are
// answered as the route answers them.
void loseNextAnswer(FakeBackOffice &office, const QByteArray &method, const QString &path);

// Waits for the loading overlay to show `text`; false (with what it shows) when it never did.
[[nodiscard]] bool overlaySays(const QString &text);
// Taps the overlay's close button and waits for it to go; false when it could not.
[[nodiscard]] bool closeOverlay();

}  // namespace kelmtest
