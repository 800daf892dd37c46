#pragma once
// The owner's records on the fake back office, kept as the back office keeps them: businesses,
// their branches with floors, the branch members that bind devices to branches, and the kiosk
// settings and payment methods of those members. Lists answer what is stored; creating,
// updating and deleting change it, and the office records every request. Tests seed it and
// read it back; the sandbox serves its demo business through it, so the owner's edits stay for
// the run.
//
//     FakeOwnerOffice owners;
//     owners.setMasters(QJsonArray{master});   // each with its "branches"
//     owners.install(office);
//     ... the owner renames a branch ...
//     QCOMPARE(owners.branch(u"b-1"_s)[u"name"_s], u"Төв"_s);
//
// The businesses answer the owner's changes too: the default one ("master/isDefault"), a copy
// ("master/duplicate"), the review state (PUT "master?field=status"), the name, the logo (kept
// and served back at its address) and deleting one with the owner's password.
// A PUT "master" with a menu look field ("productPadding", "defaultColor", ...) keeps the look
// keys of the body; "productGroupModel" keeps the group's template in "productGroupModels".
//
// A new business (POST "master") is stored with the defaults of a fresh record, becomes the
// default one and is listed from then on; its social accounts ("master/sns") are kept by business. PUT "master" also takes the
// bank account ("bankInfo": only with the owner's password, for a bank the store lists, whose
// name and code it adds) and the e-receipt registration ("giveVat", "entityInfo"). The banks and
// the accounts their lookup ("account/name") knows are seeded.
//
// A PUT "branch" applies only the keys of the field it names (the body's other keys are the
// client's copy, which may be stale or lack keys); an unknown field, branch or floor is refused
// with the back office's envelope, as are floors with tables outside 1 ≤ start ≤ end and a
// second floor with the same number in one branch.
//
// The kiosk ("kiosk", "kiosk/paymentMethod") and kitchen section ("section", "section/product")
// settings of the stored devices' roles are kept per kiosk and section: "device" answers them
// with what was saved and which payment methods and products are on. The methods and products
// a role is seeded with (their "isMatched") start the store's marks.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelmtest {

class FakeBackOffice;
struct FakeResponse;
struct RecordedRequest;

class FakeOwnerOffice {
public:
    // Who sent a request: none for a sign-in the office does not know (answered 401), else
    // whether the sender owns the stored businesses. Everyone is the owner unless set.
    using Caller = std::function<std::optional<bool>(const RecordedRequest &)>;

    // Serves the store's routes on `office`; the store must outlive its routes.
    void install(FakeBackOffice &office);
    void setCaller(Caller caller);
    // The password that deletes a business ("master/delete"); none is accepted until it is set.
    void setPassword(const QString &password);

    // The banks "banks" lists ({"id","name","code","bankType"}).
    void setBanks(const QJsonArray &banks);
    // An account the lookup knows at a bank (by the bank's code): its holder and IBAN.
    void addBankAccount(const QString &bankCode, const QString &account, const QString &holder,
                        const QString &iban);
    // The social accounts created for a business, in order.
    QJsonArray snsAccounts(const QString &masterId) const;
    // Seeds a business's social accounts ("master/sns/items"; each given an id when it has none).
    void setSnsAccounts(const QString &masterId, const QJsonArray &accounts);
    // A business's product discounts as "product/discounts" lists them. Seeded ones keep their
    // display names ("groupName", "categoryName", "productPrice"); a created or updated one
    // takes the names of its branches, the rest as sent. Hours are taken as "9:30:00.000000"
    // or "09:30:00"; another form, a name left empty or a percent outside 0..100 is refused.
    void setDiscounts(const QString &masterId, const QJsonArray &discounts);
    QJsonArray discounts(const QString &masterId) const;
    // A business's gift-card groups as "giftcard/group" lists them, each with the cards of
    // "giftcard/group/item" in its "cards" (taken off the group; ids and promo codes given
    // where they have none). A created group gets its "qty" cards, active; PUT "giftcards" sets
    // the status of the cards it lists, all or none; deleting a group removes its cards.
    // Changes from a caller who is not the owner are refused.
    void setGiftcardGroups(const QString &masterId, const QJsonArray &groups);
    QJsonArray giftcardGroups(const QString &masterId) const;
    QJsonArray giftcards(const QString &groupId) const;

    // Businesses as "masters" lists them; each one's "branches" (with their "floors") become
    // the stored branches and floors.
    void setMasters(const QJsonArray &masters);
    // The businesses with their current branches.
    QJsonArray masters() const;
    // The stored business with that id, without its branches; an empty object when there is none.
    QJsonObject master(const QString &id) const;
    QJsonArray branches(const QString &masterId) const;
    // The stored record with that id; an empty object when there is none.
    QJsonObject branch(const QString &id) const;
    QJsonObject floor(const QString &id) const;
    QJsonObject member(const QString &id) const;
    // The members bound to that branch.
    QJsonArray members(const QString &branchId) const;
    // The kiosk's saved fields (only those saved), by kiosk id.
    QJsonObject kiosk(const QString &id) const;
    // The payment methods turned on for a kiosk, by method id.
    QStringList kioskPaymentMethods(const QString &kioskId) const;
    // The kitchen section's saved fields (only those saved), by section id.
    QJsonObject section(const QString &id) const;
    // The products a section prepares, by product id.
    QStringList sectionProducts(const QString &sectionId) const;
    // Devices as "devices" lists them, each with the "masterId" and "branchId" it is bound to,
    // its "code" and its pairing code "auth". "device" finds one by "id" or by "qr", the base64
    // of either code, and answers it with the members bound to it as its "branchMembers"
    // (given ones are stored as members bound to it).
    void setDevices(const QJsonArray &devices);
    // The stored device with that id, without its members; an empty object when there is none.
    QJsonObject device(const QString &id) const;
    // Answers "device" and "device/detail" for devices the store does not hold.
    void setDeviceFallback(std::function<FakeResponse(const RecordedRequest &)> fallback);
    // Told after a role of a stored device was made, unbound or moved: the device's code and the
    // members bound to it now (what its hub group hears as "OnDeviceChanged").
    using DeviceChanged = std::function<void(const QString &code, const QJsonArray &members)>;
    void setDeviceChanged(DeviceChanged changed);

private:
    struct StoredBranch {
        QJsonObject record;  // without "floors"
        QList<QJsonObject> floors;
    };

    void installMasters(FakeBackOffice &office);
    void installNewMasters(FakeBackOffice &office);
    void installBanks(FakeBackOffice &office);
    // The answer to PUT "master" for the bank and e-receipt fields; none for another field.
    std::optional<QJsonObject> updateProfile(const QString &field, const QJsonObject &sent, QString *refusal);
    void installBranches(FakeBackOffice &office);
    void installFloors(FakeBackOffice &office);
    void installMembers(FakeBackOffice &office);
    void installKiosks(FakeBackOffice &office);
    void installSections(FakeBackOffice &office);
    // A bound role as "device" answers it: its kiosk and section with what was saved since.
    QJsonObject memberJson(const QJsonObject &member) const;
    void installDevices(FakeBackOffice &office);
    void installLoyalty(FakeBackOffice &office);
    // The discount as stored from a body; a refusal's message instead when it is not acceptable.
    QString storeDiscount(QJsonObject discount, QJsonObject *stored);
    void installGiftcards(FakeBackOffice &office);
    // The group as stored from a create body; a refusal's message instead.
    QString storeGiftcardGroup(const QJsonObject &sent, QJsonObject *stored);
    // Why a change is refused to the sender: not the owner; empty when it may go on.
    QString changeRefusal(const RecordedRequest &request) const;
    QJsonObject newGiftcard(const QJsonObject &group);

    StoredBranch *findBranch(const QString &id);
    const StoredBranch *findBranch(const QString &id) const;
    StoredBranch *branchOfFloor(const QString &floorId);
    bool hasMaster(const QString &masterId) const;
    QJsonObject *findMaster(const QString &id);
    QJsonObject branchJson(const StoredBranch &branch) const;
    // Adds a branch read from the wire; its floors get ids where they have none.
    void store(QJsonObject branch);
    // Why the floor cannot be stored in `branch` (its numbers, its floor number taken by
    // another floor); empty when it can.
    QString floorRefusal(const StoredBranch &branch, const QJsonObject &floor) const;
    QString newId();

    Caller m_caller;
    QString m_password;
    QHash<QString, QByteArray> m_logos;  // by business id
    int m_logoVersion = 0;
    QList<QJsonObject> m_masters;  // without "branches"
    QList<StoredBranch> m_branches;
    QHash<QString, QJsonObject> m_members;
    QHash<QString, QJsonObject> m_kiosks;
    QHash<QString, QSet<QString>> m_kioskMethods;
    QHash<QString, QJsonObject> m_sections;
    QHash<QString, QSet<QString>> m_sectionProducts;
    QJsonArray m_banks;
    QHash<QString, QJsonObject> m_bankAccounts;  // by bank code + "/" + account
    QHash<QString, QJsonArray> m_sns;  // by business id
    QHash<QString, QJsonArray> m_discounts;  // by business id
    QHash<QString, QJsonArray> m_giftcardGroups;  // by business id
    QHash<QString, QJsonArray> m_giftcards;  // by group id
    QList<QJsonObject> m_devices;
    QJsonObject *findDevice(const QString &id);
    const QJsonObject *deviceByQr(const QString &qr) const;
    QJsonObject deviceJson(const QJsonObject &device) const;
    void tellDeviceChanged(const QString &deviceId) const;
    std::function<FakeResponse(const RecordedRequest &)> m_deviceFallback;
    DeviceChanged m_deviceChanged;
    int m_nextId = 1;
};

// The place of the record with this "id" in a stored list; -1 when none has it.
int indexOfId(const QJsonArray &list, const QString &id);

}  // namespace kelmtest
