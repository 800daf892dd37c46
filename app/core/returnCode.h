#pragma once
// The code that guards item returns. The settings keep only a salted PBKDF2-SHA256 hash of it,
// written "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", so the code itself never sits in
// a file, a log or on the screen. A typed code is compared in constant time.

#include <QString>

namespace returnCode {

inline constexpr int defaultIterations = 120000;

// The stored form of `code` with a fresh random salt.
QString hash(const QString &code, int iterations = defaultIterations);

// Whether `typed` is the code behind `stored`. A stored form that is empty or malformed
// matches nothing.
bool matches(const QString &typed, const QString &stored);

}  // namespace returnCode
