#pragma once
// The change-password sheet's rule: at least eight characters with a capital letter, a digit
// and one of ! @ # $ % ^ & * (no small letter needed; sign-up has a rule of its own).

#include <QString>

struct PasswordChecks {
    bool length = false;
    bool capital = false;
    bool digit = false;
    bool special = false;

    bool all() const { return length && capital && digit && special; }
    bool operator==(const PasswordChecks &) const = default;
};

PasswordChecks passwordChecks(const QString &password);
// "update" may be pressed: every rule holds and the repetition matches. The old password is
// the server's to judge.
bool passwordUpdateAllowed(const QString &password, const QString &again);
