#pragma once
// What the request-path tests share: a signed-in member in a private encrypted store, and the
// settings that point the program at a fake back office.

#include "core/config.h"
#include "models/member.h"
#include "support/fakeBackOffice.h"

#include <QString>

#include <memory>

// Table columns of the request tests.
Q_DECLARE_METATYPE(kelmtest::FakeResponse)
Q_DECLARE_METATYPE(HttpRequestType)

namespace requesttest {

inline const QString phone = QStringLiteral("99112233");
inline const QString password = QStringLiteral("Secret12");

// The API base at the office, whose certificate is trusted as the extra CA.
Config officeConfig(const kelmtest::FakeBackOffice &office);

// A private store for this test executable; `forgetStore` removes its key from the keystore.
void useOwnStore(const QString &folder);
void forgetStore(const QString &folder);

// A started office that the settings point at, the language "mn" and the member signed in
// with "token-1"; null when the office cannot start.
std::unique_ptr<kelmtest::FakeBackOffice> startSignedIn();

// Signs out, then stores a member with the remembered phone and password (when `storeMember`)
// and sets the token; an empty token leaves nobody signed in.
void signIn(const QString &token, bool storeMember = true);
bool memberStored();

}  // namespace requesttest
