#pragma once
// The link of a table's QR code: the web menu's address with one "qrData" value of 39
// characters, the branch id (a UUID) followed by the table number in three digits.

#include <QString>

#include <optional>

struct TableLink {
    QString branchId;
    // Two characters below table 100 ("007" → "07"), else all three ("123").
    QString tableNo;
};

// The web menu's host from its setting, which names it alone ("menu.kelm.mn") or with its scheme.
QString webMenuHostName(const QString &setting);

// The link read from a scanned text; none unless its host is the web menu's host (the setting
// names it with or without a scheme) and the link ends in its only qrData value, of exactly the
// form above.
std::optional<TableLink> parseTableLink(const QString &text, const QString &webMenuHost);
