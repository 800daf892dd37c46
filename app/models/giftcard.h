#pragma once
// Gift cards: a business issues them in groups (batches) valid in some or all of its branches;
// the server makes the cards of a group, each with its own promo code.

#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"

#include <QColor>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

// A branch where the cards of a group are accepted.
struct GiftCardGroupBranch {
    QString groupId;  // empty in a link made here for a group not yet created
    QString branchId;
    QString branchName;  // for display; never sent

    static Parsed<GiftCardGroupBranch> fromJson(const QJsonObject &json);
    OrderedJson toMap() const;
};

struct GiftCardGroup {
    QString id;  // empty for a group not yet created
    QString masterId;
    QDateTime date;  // first day of validity
    QDateTime endDate;  // last day of validity
    double amount = 0;  // the value of each card
    int qty = 0;  // the number of cards
    QString note;  // the group's name
    QList<GiftCardGroupBranch> branches;  // none: valid in every branch of the business

    static Parsed<GiftCardGroup> fromJson(const QJsonObject &json);

    // The create body (no "id").
    OrderedJson toMap() const;
    OrderedJson toMapbranches() const;

    static QCoro::Task<MyResult> request(const QString &masterId);
    static QCoro::Task<MyResult> requestCreate(const GiftCardGroup &group);
    static QCoro::Task<MyResult> requestDelete(const QString &groupId);
};

struct Giftcard {
    QString id;
    QString promoCode;  // what a customer gives to pay with the card
    double amount = 0;
    int status = 0;  // 0 active, 1 locked, 2 used, 3 invalid, 4 cancelled
    bool isSelected = false;  // chosen in the group's card list for a status change

    static Parsed<Giftcard> fromJson(const QJsonObject &json);
    static Parsed<Giftcard> fromNode(const json::Node &json);

    // The status change body: every card given gets the one new status.
    static OrderedJson toMapItems(const QList<Giftcard> &cards, int status);
    QColor statusColor() const;

    // The cards of a group.
    static QCoro::Task<MyResult> request(const QString &groupId);
    static QCoro::Task<MyResult> requestUpdate(const QList<Giftcard> &cards, int status);
    // Pays a sale with the card of this promo code.
    static QCoro::Task<MyResult> requestUse(const QString &promoCode, const QString &saleId);
};

Parsed<QList<GiftCardGroup>> dataToGiftcardGroup(const MyResult &result);
Parsed<QList<Giftcard>> dataToGiftCards(const MyResult &result);
