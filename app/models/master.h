#pragma once
// One business of the signed-in owner: its e-receipt registration, bank account, review state,
// the look of its customer menu, its language, two feature switches and its branches.
// DataProvider keeps the owner's businesses; screens change them in place through it.

#include "core/enums.h"
#include "core/myResult.h"
#include "core/orderedJson.h"
#include "core/parsed.h"
#include "models/branch.h"
#include "models/masterSns.h"

#include <QColor>
#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The kind of business sent when one is created.
struct BussinessType {
    QString id;
    QString name;

    // The kind the create screen sends.
    static BussinessType restaurant();
    OrderedJson toMap() const;
};

struct Master {
    QString id;
    QString code;  // the inventory module links its own business record by it
    QString name;
    std::optional<QString> vipProductId = QString();  // carried for the back office
    int currency = 0;
    bool giveVat = false;  // issues VAT e-receipts
    MasterStatus status = MasterStatus::addForReview;
    std::optional<QString> statusNote;  // the reviewer's note
    EntityType entityType = EntityType::organization;
    QString entityCode;
    QString entityName;
    bool isVatPayer = false;
    bool isCityPayer = false;
    std::optional<QString> bankId = QString();
    std::optional<QString> bankName = QString();
    std::optional<QString> bankCode = QString();
    std::optional<QString> bankAccount = QString();
    std::optional<QString> bankAccountName = QString();
    QString logoUrl;
    bool isDefault = false;  // the owner's default business
    // Colours of the customer menu, as HexColor writes them.
    QString defaultColor;
    QString backgroundColor;
    QString textColor;
    MenuModel productModel = MenuModel::r2W1H1;
    double productPadding = 0;
    double productRadius = 0;
    MenuGroupModel kioskGroupModel = MenuGroupModel::listText;
    MenuGroupModel groupModel = MenuGroupModel::gridText;
    double groupPadding = 0;
    double groupRadius = 0;
    QString groupIconColor;
    QString lang = QStringLiteral("mn");
    bool hasSubProduct = false;  // the catalogue shows its options hub
    bool hasSimpleInventory = false;
    QList<std::shared_ptr<Branch>> branches;

    // Set by screens, never read from an answer.
    QString groupId;  // the group of a per-group template change ("productGroupModel")
    std::optional<QString> logoFile;  // the picked logo
    QString logoBase64;  // its bytes, as sent
    // The create screen's fields.
    std::optional<QString> nameForCreate;
    std::optional<QString> emergencyContact;
    std::optional<QString> mail;
    std::optional<BussinessType> bussinessType;
    QList<MasterSns> snsAccounts;  // created on the server once the business exists

    static Parsed<Master> fromJson(const QJsonObject &json);
    // The whole record as updates send it; review state, bank names, switches and branches
    // are never sent. The owner's password goes only into a bank account change; every other
    // update sends it empty, so the record never holds it.
    OrderedJson toMap(const QString &password = QString()) const;
    OrderedJson toMapCreate() const;
    OrderedJson toStatusMap(MasterStatus newStatus) const;

    QColor statusColor() const;
    int branchLength() const { return static_cast<int>(branches.size()); }

    // The signed-in owner's businesses.
    static QCoro::Task<MyResult> requestMasters();
    QCoro::Task<MyResult> requestCreate() const;
    // `field` names what changed ("bankInfo", "giveVat", "defaultColor", ...).
    QCoro::Task<MyResult> requestUpdate(const QString &field) const;
    // The bank account fields ("bankInfo"), confirmed by the owner's login password.
    QCoro::Task<MyResult> requestUpdateBankInfo(const QString &password) const;
    QCoro::Task<MyResult> requestDelete(const QString &password) const;
    QCoro::Task<MyResult> requestDuplicate() const;
    static QCoro::Task<MyResult> requestSetIsDefault(const QString &masterId);
    // Submits the business for review, or withdraws it.
    QCoro::Task<MyResult> requestPending() const;
    QCoro::Task<MyResult> requestCancelStatus() const;
    static QCoro::Task<MyResult> requestUpdateName(const QString &masterId, const QString &name);
    static QCoro::Task<MyResult> requestLogoChange(const QString &masterId,
                                                   const QString &imageBase64);
    // Without a branch the back office gets the text null as the branch id.
    static QCoro::Task<MyResult> requestProducts(const QString &masterId,
                                                 const std::optional<QString> &branchId);
};

// The owner's businesses and what hangs on them. No data gives an empty list, the empty
// business, or one empty page of size 5.
Parsed<QList<Master>> dataToMasters(const MyResult &result);
Parsed<Master> dataToMaster(const MyResult &result);
