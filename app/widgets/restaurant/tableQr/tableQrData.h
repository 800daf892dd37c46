#pragma once
// What the table QR codes of a branch say and how their documents are named: one code per
// table, one general code without a table and one for delivery, all links to the web menu with
// the branch id and a three-digit table number in one "qrData" value (the home tab's scanner
// reads them back). Table numbers run from 1 to 999, and a range document holds at most 500.

#include <QString>

#include <optional>

struct Branch;

namespace tableQr {

inline constexpr int maxTableNumber = 999;
inline constexpr int maxRangeTables = 500;

// The link of table `number` (0: the general code); none outside 0–999.
std::optional<QString> tableQrData(const QString &webMenuHost, const QString &branchId, int number);
QString deliveryQrData(const QString &webMenuHost, const QString &branchId);

// A branch name as a file name keeps to its folder: path and reserved characters and control
// characters become "_", leading and trailing dots and blanks go, at most 100 characters.
QString fileSafeName(const QString &name);

// One code's sheet title, caption on its page, file name and link.
struct QrCodeTexts {
    QString title;
    QString caption;
    QString fileName;
    QString data;
};

std::optional<QrCodeTexts> tableTexts(const QString &webMenuHost, const Branch &branch, int number);
QrCodeTexts generalTexts(const QString &webMenuHost, const Branch &branch);
QrCodeTexts deliveryTexts(const QString &webMenuHost, const Branch &branch);
// The caption of table `number`'s page, also in the range document.
QString tableCaption(int number);
QString rangeFileName(const Branch &branch);

// Whether the range sheet's two texts make a range it takes: whole numbers, 1 ≤ start ≤ end ≤
// 999, at most 500 tables.
bool rangeIsValid(const QString &start, const QString &end);

}  // namespace tableQr
