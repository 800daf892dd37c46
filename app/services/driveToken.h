#pragma once
// The OAuth token endpoint's answer: an access token, and a refresh token on the first grant.
// The sign-in checks every answer with this reader before trusting it.

#include "core/parsed.h"

#include <QByteArray>
#include <QString>

struct DriveToken {
    QString accessToken;
    QString refreshToken;  // empty when the answer carries none (a refresh)
};

// A failure for a body that is not a JSON object with a non-empty "access_token" text.
Parsed<DriveToken> readDriveToken(const QByteArray &body);
