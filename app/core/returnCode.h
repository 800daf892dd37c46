#pragma once
// The code that guards item returns. The settings keep only a salted PBKDF2-SHA256 hash of it,
// written "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", so the code itself never sits in
// a file, a log or on the screen. A typed code is compared in constant time, and wrong codes
// are limited: a four-digit code would otherwise fall to trying them all.

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

namespace returnCode {

inline constexpr int defaultIterations = 120000;

// The stored form of `code` with a fresh random salt.
QString hash(const QString &code, int iterations = defaultIterations);

// Whether `typed` is the code behind `stored`. A stored form that is empty or malformed
// matches nothing.
bool matches(const QString &typed, const QString &stored);

// Whether `stored` is a stored form at all (none set, or one that cannot be read, is not).
bool isConfigured(const QString &stored);

// A code as the settings take it: four to eight digits.
bool isValidCode(const QString &code);

// The line of the settings file that stores `code`, `"returnCodeHash": "<stored form>"`; none
// when the code is not one the settings take.
std::optional<QString> settingsLine(const QString &code);

// Wrong codes allowed before a wait, and the first wait; each wrong code after it doubles the
// wait, up to the longest.
inline constexpr int freeAttempts = 3;
inline constexpr std::chrono::seconds firstWait{30};
inline constexpr std::chrono::seconds longestWait{15 * 60};

// What a typed code gets.
struct Verdict {
    enum class Kind { accepted, wrong, notConfigured, wait };
    Kind kind = Kind::wrong;
    qint64 waitSeconds = 0;  // for `wait`: how long before the next try, rounded up
};

// Checks `typed` against `stored` at `now`, counting the wrong codes of the whole run (closing a
// dialog and opening another does not start afresh). While a wait runs no code is compared, the
// right one neither; the right code starts the count afresh.
Verdict attempt(const QString &typed, const QString &stored, const QDateTime &now);

// Forgets the wrong codes counted so far (tests start afresh).
void forgetAttempts();

}  // namespace returnCode
