#pragma once
// The sign-out asked first: "answer_logout" with "cancel" and a red "logout"; on "yes" the
// member signs out (Member::logout) and the shell follows the new mode.

#include <QCoroTask>

QCoro::Task<void> confirmLogout();
