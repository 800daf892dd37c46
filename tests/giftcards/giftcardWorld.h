#pragma once
// The gift-card tests' records: groups and cards as the owner store keeps them for business
// "m-1" of the loyalty tests' world.

#include "loyaltyWorld.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <utility>

namespace giftcardtest {

// Cards with these ids, promo codes and statuses.
inline QJsonArray cardsJson(const QList<std::pair<QString, int>> &codes)
{
    QJsonArray cards;
    for (const auto &[code, status] : codes) {
        cards.append(QJsonObject{{QStringLiteral("id"), QStringLiteral("c-") + code},
                                 {QStringLiteral("promoCode"), code},
                                 {QStringLiteral("status"), status}});
    }
    return cards;
}

inline QJsonObject groupJson(const QString &id, double amount, int qty, const QString &note,
                             const QJsonArray &cards = {}, const QJsonArray &branches = {})
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("date"), QStringLiteral("2025-01-01T00:00:00.000")},
            {QStringLiteral("endDate"), QStringLiteral("2025-12-31T00:00:00.000")},
            {QStringLiteral("amount"), amount},
            {QStringLiteral("qty"), qty},
            {QStringLiteral("note"), note},
            {QStringLiteral("branches"), branches},
            {QStringLiteral("cards"), cards}};
}

}  // namespace giftcardtest
