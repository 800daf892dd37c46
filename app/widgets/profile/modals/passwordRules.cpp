/*
 * Tests a password against four separate rules, and allows the update only when they all hold and
 * the repetition is identical.
 */
#include "widgets/profile/modals/passwordRules.h"

#include <algorithm>

using namespace Qt::StringLiterals;

PasswordChecks passwordChecks(const QString &password)
{
    const auto any = [&password](auto test) { return std::any_of(password.begin(), password.end(), test); };
    // Only A to Z and 0 to 9 count, so "Ä" is no capital. "Abcdefg1" has its 8 characters, a
    // capital and a digit but fails on `special`.
    return {.length = password.size() >= 8,
            .capital = any([](QChar c) { return c >= u'A' && c <= u'Z'; }),
            .digit = any([](QChar c) { return c >= u'0' && c <= u'9'; }),
            // The dollar sign counts although the rule's text does not show it.
            .special = any([](QChar c) { return u"!@#$%^&*"_s.contains(c); })};
}

bool passwordUpdateAllowed(const QString &password, const QString &again)
{
    return passwordChecks(password).all() && again == password;
}
