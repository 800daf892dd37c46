/*
 * Plays the owner's side of the back office in memory: setters seed the records, install()
 * registers a handler for each route, and the getters let a test see what the requests left
 * behind. Branches are kept apart from their business, and device roles apart from their device;
 * both are joined again whenever an answer is built. Handlers check first and write afterwards, so
 * a refusal leaves the records as they were. Changes to roles are reported through
 * tellDeviceChanged(). The handlers capture this object, so it must outlive the office's use of
 * them.
 */
#include "support/fakeOwnerOffice.h"

#include "support/fakeBackOffice.h"

#include <QUrl>
#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// The field keys of the menu look saves, and the record keys they keep.
QStringList lookFields()
{
    // Has one entry more than lookKeys(): productGroupModel is a field a client can save, but its
    // value is stored per group under productGroupModels rather than under its own key.
    return {u"defaultColor"_s, u"backgroundColor"_s, u"textColor"_s, u"groupIconColor"_s,
            u"productModel"_s, u"productGroupModel"_s, u"groupModel"_s, u"productPadding"_s,
            u"productRadius"_s, u"groupPadding"_s, u"groupRadius"_s};
}

// A key added here is copied on every look save that contains it, whichever field the request
// names, with productModel as the one exception for group saves.
QStringList lookKeys()
{
    return {u"defaultColor"_s, u"backgroundColor"_s, u"textColor"_s, u"groupIconColor"_s,
            u"productModel"_s, u"groupModel"_s, u"productPadding"_s, u"productRadius"_s,
            u"groupPadding"_s, u"groupRadius"_s};
}

// The program sends queries form-encoded, a blank as "+", as the back office reads them.
QString ownerQuery(const QByteArray &query, const QString &key)
{
    // The blanks are replaced before decoding, while a typed plus is still "%2B" and can be told
    // apart: "a+b%2Bc" becomes "a b+c". QUrlQuery itself leaves "+" as it is. An absent key reads
    // as an empty string.
    QByteArray blanks = query;
    blanks.replace('+', "%20");
    return QUrlQuery(QString::fromUtf8(blanks)).queryItemValue(key, QUrl::FullyDecoded);
}

// The keys of the branch that each `field=` of PUT "branch" changes.
QStringList branchFieldKeys(const QString &field)
{
    // Fields with two keys are saved as a pair, and PUT "branch" demands both. An unknown field
    // gives an empty list, which that route takes as the sign to refuse.
    static const QHash<QString, QStringList> keys{
        {u"name"_s, {u"name"_s}},
        {u"location"_s, {u"latitude"_s, u"longitude"_s}},
        {u"times"_s, {u"openHour"_s, u"closedHour"_s}},
        {u"isPickup"_s, {u"isPickup"_s}},
        {u"pickupTimes"_s, {u"pickupOpenHour"_s, u"pickupClosedHour"_s}},
        {u"isDelivery"_s, {u"isDelivery"_s}},
        {u"deliveryTimes"_s, {u"deliveryOpenHour"_s, u"deliveryClosedHour"_s}},
        {u"basePrice"_s, {u"basePrice"_s}},
        {u"unitPrice"_s, {u"unitPrice"_s}},
        {u"conus"_s, {u"conusStartNo"_s, u"conusEndNo"_s}},
        {u"restaurantTitle"_s, {u"restaurantTitle"_s}},
        {u"pickupTitle"_s, {u"pickupTitle"_s}},
    };
    return keys.value(field);
}

// The back office keeps a location as text and takes it as a number.
QJsonValue storedValue(const QString &key, const QJsonValue &value)
{
    // Fixed notation with six decimals, so 47.9 is kept as "47.900000". A location that is already
    // text passes through unchanged, which makes it harmless to convert a record twice.
    if ((key == u"latitude" || key == u"longitude") && value.isDouble()) {
        return QString::number(value.toDouble(), 'f', 6);
    }
    return value;
}

FakeResponse refused(const QString &message)
{
    return FakeResponse::error(message);
}

}  // namespace

// Records may be seeded before or after this call, since the handlers below read them when a
// request comes in. The office's base URL is the exception: installMasters() reads it right here
// for the logo links.
void FakeOwnerOffice::install(FakeBackOffice &office)
{
    installMasters(office);
    installNewMasters(office);
    installBanks(office);
    installBranches(office);
    installFloors(office);
    installMembers(office);
    installKiosks(office);
    installSections(office);
    installDevices(office);
    installLoyalty(office);
    installGiftcards(office);
}

// The callback has three answers: no value for a caller who is not signed in, false for one who is
// not the owner, true for the owner. Without a callback every request counts as the owner's.
void FakeOwnerOffice::setCaller(Caller caller)
{
    m_caller = std::move(caller);
}

// While the password is empty, deleting a business and changing its bank details are refused
// whatever the request carries.
void FakeOwnerOffice::setPassword(const QString &password)
{
    m_password = password;
}

// updateProfile() looks up a bank by its id and copies its name and code, so each entry needs all
// three.
void FakeOwnerOffice::setBanks(const QJsonArray &banks)
{
    m_banks = banks;
}

void FakeOwnerOffice::addBankAccount(const QString &bankCode, const QString &account, const QString &holder,
                                     const QString &iban)
{
    // GET "account/name" builds the same "code/account" key from its query, so the two must change
    // together. Adding the same pair again replaces the holder.
    m_bankAccounts.insert(bankCode + u'/' + account, QJsonObject{{u"iban"_s, iban}, {u"name"_s, holder}});
}

QJsonArray FakeOwnerOffice::snsAccounts(const QString &masterId) const
{
    return m_sns.value(masterId);
}

// Starts over with businesses and branches only; devices, members, accounts and discounts stay as
// they are.
void FakeOwnerOffice::setMasters(const QJsonArray &masters)
{
    m_masters.clear();
    m_branches.clear();
    for (const QJsonValue value : masters) {
        QJsonObject master = value.toObject();
        // take() removes the branches from the business record, so m_branches is the only place
        // that holds them and no stale copy can appear in an answer.
        const QJsonArray branches = master.take(u"branches"_s).toArray();
        m_masters.append(master);
        for (const QJsonValue branch : branches) {
            // A branch must bring its own masterId: it is not filled in from the business around
            // it, and branches() finds a branch by that key alone.
            store(branch.toObject());
        }
    }
}

QJsonArray FakeOwnerOffice::masters() const
{
    QJsonArray all;
    // The loop variable is a copy, so adding the branches changes the answer and not the stored
    // record.
    for (QJsonObject master : m_masters) {
        master.insert(u"branches"_s, branches(master[u"id"_s].toString()));
        all.append(master);
    }
    return all;
}

// Gives the record as stored, without the branches that masters() adds. An unknown id gives an
// empty object.
QJsonObject FakeOwnerOffice::master(const QString &id) const
{
    // findMaster() is non-const because handlers write through its result. Here the record is only
    // read and copied, so casting const away changes nothing in it.
    const QJsonObject *found = const_cast<FakeOwnerOffice *>(this)->findMaster(id);
    return found ? *found : QJsonObject();
}

QJsonArray FakeOwnerOffice::branches(const QString &masterId) const
{
    QJsonArray ofMaster;
    for (const StoredBranch &branch : m_branches) {
        if (branch.record[u"masterId"_s].toString() == masterId) {
            ofMaster.append(branchJson(branch));
        }
    }
    return ofMaster;
}

// An empty object means not found; the discount check and GET "branch" both rely on that.
QJsonObject FakeOwnerOffice::branch(const QString &id) const
{
    const StoredBranch *found = findBranch(id);
    return found ? branchJson(*found) : QJsonObject();
}

QJsonObject FakeOwnerOffice::floor(const QString &id) const
{
    // Floors live inside their branch and have no index of their own, so finding one means walking
    // all branches.
    for (const StoredBranch &branch : m_branches) {
        for (const QJsonObject &floor : branch.floors) {
            if (floor[u"id"_s].toString() == id) {
                return floor;
            }
        }
    }
    return {};
}

QJsonObject FakeOwnerOffice::member(const QString &id) const
{
    return m_members.value(id);
}

QJsonArray FakeOwnerOffice::members(const QString &branchId) const
{
    QJsonArray bound;
    for (const QJsonObject &member : m_members) {
        if (member[u"branchId"_s].toString() == branchId) {
            bound.append(member);
        }
    }
    return bound;
}

QJsonObject FakeOwnerOffice::kiosk(const QString &id) const
{
    return m_kiosks.value(id);
}

QStringList FakeOwnerOffice::kioskPaymentMethods(const QString &kioskId) const
{
    // The ids come out of a set in no fixed order; sorting lets a test compare the result with a
    // plain list.
    QStringList ids = m_kioskMethods.value(kioskId).values();
    ids.sort();
    return ids;
}

QJsonObject FakeOwnerOffice::section(const QString &id) const
{
    return m_sections.value(id);
}

QStringList FakeOwnerOffice::sectionProducts(const QString &sectionId) const
{
    QStringList ids = m_sectionProducts.value(sectionId).values();
    ids.sort();
    return ids;
}

// The pointer leads into m_branches, so it lets a handler edit the record in place, but it is
// valid only until a branch is added or removed. Use it within one request and do not keep it.
FakeOwnerOffice::StoredBranch *FakeOwnerOffice::findBranch(const QString &id)
{
    const auto found = std::find_if(m_branches.begin(), m_branches.end(), [&](const StoredBranch &branch) {
        return branch.record[u"id"_s].toString() == id;
    });
    return found == m_branches.end() ? nullptr : &*found;
}

const FakeOwnerOffice::StoredBranch *FakeOwnerOffice::findBranch(const QString &id) const
{
    return const_cast<FakeOwnerOffice *>(this)->findBranch(id);
}

// As with findBranch(), the pointer is good only until m_masters grows or shrinks. Null means the
// business is unknown.
QJsonObject *FakeOwnerOffice::findMaster(const QString &id)
{
    const auto found = std::find_if(m_masters.begin(), m_masters.end(),
                                    [&](const QJsonObject &master) { return master[u"id"_s].toString() == id; });
    return found == m_masters.end() ? nullptr : &*found;
}

// Finds the branch through the floor alone, as floor requests may name only the floor's id. A
// floor stored without an id would match an empty one, so callers also refuse an empty id.
FakeOwnerOffice::StoredBranch *FakeOwnerOffice::branchOfFloor(const QString &floorId)
{
    for (StoredBranch &branch : m_branches) {
        for (const QJsonObject &floor : std::as_const(branch.floors)) {
            if (floor[u"id"_s].toString() == floorId) {
                return &branch;
            }
        }
    }
    return nullptr;
}

bool FakeOwnerOffice::hasMaster(const QString &masterId) const
{
    return std::any_of(m_masters.cbegin(), m_masters.cend(),
                       [&](const QJsonObject &master) { return master[u"id"_s].toString() == masterId; });
}

// Puts a branch back into the shape clients expect, with its floors as an array. Handlers should
// answer with this instead of the bare record, which has no floors.
QJsonObject FakeOwnerOffice::branchJson(const StoredBranch &branch) const
{
    QJsonObject json = branch.record;
    QJsonArray floors;
    for (const QJsonObject &floor : branch.floors) {
        floors.append(floor);
    }
    json.insert(u"floors"_s, floors);
    return json;
}

// Splits a branch into its record and its floors. The branch's id must be set before the call,
// because every floor copies it as branchId.
void FakeOwnerOffice::store(QJsonObject branch)
{
    StoredBranch stored;
    const QString id = branch[u"id"_s].toString();
    for (const QJsonValue value : branch.take(u"floors"_s).toArray()) {
        QJsonObject floor = value.toObject();
        if (floor[u"id"_s].toString().isEmpty()) {
            floor.insert(u"id"_s, newId());
        }
        floor.insert(u"branchId"_s, id);
        stored.floors.append(floor);
    }
    for (const QString key : {u"latitude"_s, u"longitude"_s}) {
        // value() gives Undefined for an absent key, and inserting Undefined into a QJsonObject
        // stores nothing, so a branch without a location does not gain empty coordinates.
        branch.insert(key, storedValue(key, branch.value(key)));
    }
    stored.record = branch;
    m_branches.append(stored);
}

// Returns the reason for refusing a floor, or an empty string. Absent numbers read as 0 and fail
// the lower bounds. A floor with a single table is fine: start 5 and end 5 pass, start 5 and end 4
// do not.
QString FakeOwnerOffice::floorRefusal(const StoredBranch &branch, const QJsonObject &floor) const
{
    const int start = floor[u"startTableNo"_s].toInt();
    const int end = floor[u"endTableNo"_s].toInt();
    if (floor[u"floorNo"_s].toInt() < 1 || start < 1 || end < start) {
        return u"Давхар, ширээний дугаар буруу байна"_s;
    }
    // The floor itself is left out by its id, so an edit may keep its own floorNo. A new floor has
    // no id yet and is compared with all of them.
    const bool taken = std::any_of(branch.floors.cbegin(), branch.floors.cend(), [&](const QJsonObject &other) {
        return other[u"id"_s] != floor[u"id"_s] && other[u"floorNo"_s] == floor[u"floorNo"_s];
    });
    return taken ? u"Ийм дугаартай давхар байна"_s : QString();
}

// The counter fills the last group, padded to twelve digits: 7 gives
// "00000000-0000-4000-8000-000000000007". All kinds of records share it, so two generated ids
// never coincide, even across kinds.
QString FakeOwnerOffice::newId()
{
    // The back office's ids are UUIDs: table QR codes count on their 36 characters.
    return u"00000000-0000-4000-8000-%1"_s.arg(m_nextId++, 12, 10, QLatin1Char('0'));
}

void FakeOwnerOffice::installMasters(FakeBackOffice &office)
{
    office.on("GET", u"masters"_s, [this](const RecordedRequest &request) {
        // !owner below asks whether there is an answer at all, not whether it is false. A caller
        // who is signed in without being the owner gets an empty list instead of a 401.
        const std::optional<bool> owner = m_caller ? m_caller(request) : std::optional(true);
        if (!owner) {
            return FakeResponse::raw(401);
        }
        return FakeResponse::envelope(*owner ? masters() : QJsonArray());
    });
    office.on("PUT", u"master/isDefault"_s, [this](const RecordedRequest &request) {
        const QString id = ownerQuery(request.query, u"id"_s);
        // Has to precede the loop, which would otherwise clear the flag on every business when the
        // id is unknown.
        if (!hasMaster(id)) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        for (QJsonObject &master : m_masters) {
            // Writes the flag on every record, so the previous default loses it in the same pass.
            master.insert(u"isDefault"_s, master[u"id"_s].toString() == id);
        }
        return FakeResponse::envelope();
    });
    // The copy keeps the business's settings under a new id and name, without its branches.
    office.on("POST", u"master/duplicate"_s, [this](const RecordedRequest &request) {
        const QJsonObject *found = findMaster(ownerQuery(request.query, u"id"_s));
        if (!found) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        // Copied before the append below, which may move the list's storage and leave found
        // dangling. The branches stay behind because they are held in m_branches under the old id.
        QJsonObject copy = *found;
        copy.insert(u"id"_s, newId());
        copy.insert(u"name"_s, copy[u"name"_s].toString() + u" (хуулбар)"_s);
        copy.insert(u"isDefault"_s, false);
        copy.insert(u"status"_s, 0);
        m_masters.append(copy);
        return FakeResponse::envelope();
    });
    // One route serves three kinds of saves, tried in order: the look fields, the profile fields
    // of updateProfile(), and finally status. Each path tests for an unknown business itself, so
    // master may still be null up to that test.
    office.on("PUT", u"master"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        QJsonObject *master = findMaster(sent[u"id"_s].toString());
        const QString field = ownerQuery(request.query, u"field"_s);
        if (lookFields().contains(field)) {
            if (!master) {
                return refused(u"Байгууллага олдсонгүй"_s);
            }
            // The look screens send the whole record; the store keeps its look keys. A group's
            // template is kept for that group, apart from the business-wide one.
            const bool perGroup = field == u"productGroupModel";
            for (const QString &key : lookKeys()) {
                // Keys that were not sent keep their stored value. For a group save productModel
                // is skipped, since there it is the group's template and would overwrite the
                // business-wide one.
                if (sent.contains(key) && !(perGroup && key == u"productModel")) {
                    master->insert(key, sent[key]);
                }
            }
            if (perGroup) {
                // toObject() returns a copy, so the changed map has to be inserted back. Saving
                // the same group again replaces its template, and other groups keep theirs.
                QJsonObject groups = master->value(u"productGroupModels"_s).toObject();
                groups.insert(sent[u"groupId"_s].toString(), sent[u"productModel"_s]);
                master->insert(u"productGroupModels"_s, groups);
            }
            QJsonObject answer = *master;
            // Added to the copy only; the stored record must stay free of branches.
            answer.insert(u"branches"_s, branches(answer[u"id"_s].toString()));
            return FakeResponse::envelope(answer);
        }
        QString refusal;
        // No answer can mean two things: with a refusal text the save was rejected, and without
        // one the field is not a profile field and is tried as status below.
        if (const std::optional<QJsonObject> answer = updateProfile(field, sent, &refusal)) {
            return FakeResponse::envelope(*answer);
        }
        if (!refusal.isEmpty()) {
            return refused(refusal);
        }
        // Any field not recognised so far ends here, and so does a status that is not a JSON
        // number. This comes before the test for the business, so a bad field is reported even
        // when the id is unknown too.
        if (field != u"status" || !sent[u"status"_s].isDouble()) {
            return refused(u"Талбар буруу байна"_s);
        }
        if (!master) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        master->insert(u"status"_s, sent[u"status"_s]);
        QJsonObject answer = *master;
        answer.insert(u"branches"_s, branches(answer[u"id"_s].toString()));
        return FakeResponse::envelope(answer);
    });
    office.on("PUT", u"master/name"_s, [this](const RecordedRequest &request) {
        QJsonObject *master = findMaster(ownerQuery(request.query, u"id"_s));
        const QString name = ownerQuery(request.query, u"name"_s);
        if (!master) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        // Trimming is only for the test: the name is stored as sent, with any outer blanks, while
        // POST "master" stores the trimmed name.
        if (name.trimmed().isEmpty()) {
            return refused(u"Нэр хоосон байна"_s);
        }
        master->insert(u"name"_s, name);
        return FakeResponse::envelope();
    });
    // Computed once and captured by value, so the handler does not need the office reference after
    // install() returns.
    const QString logoBase = office.baseUrl() + u"images/master-logo?id="_s;
    office.on("POST", u"master/logo"_s, [this, logoBase](const RecordedRequest &request) {
        const QString id = ownerQuery(request.query, u"masterId"_s);
        QJsonObject *master = findMaster(id);
        // Absent or empty text decodes to an empty picture, which is refused below once the
        // business is known.
        const QByteArray picture = QByteArray::fromBase64(request.json()[u"imageBase64"_s].toString().toLatin1());
        if (!master) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        if (picture.isEmpty()) {
            return refused(u"Зураг хоосон байна"_s);
        }
        m_logos.insert(id, picture);
        // The counter gives every upload a new address, say "&v=4" and then "&v=5", so a client
        // that caches by URL fetches the new picture. GET "images/master-logo" reads only the id
        // and serves the latest one.
        const QString url = logoBase + QString::fromLatin1(QUrl::toPercentEncoding(id)) + u"&v="_s
                            + QString::number(++m_logoVersion);
        master->insert(u"logoUrl"_s, url);
        return FakeResponse::envelope(QJsonObject{{u"name"_s, u"logo"_s}, {u"url"_s, url}});
    });
    office.on("GET", u"images/master-logo"_s, [this](const RecordedRequest &request) {
        const QByteArray picture = m_logos.value(ownerQuery(request.query, u"id"_s));
        return picture.isEmpty() ? FakeResponse::raw(404) : FakeResponse::raw(200, picture, "image/jpeg");
    });
    office.on("DELETE", u"master/delete"_s, [this](const RecordedRequest &request) {
        const QString id = ownerQuery(request.query, u"id"_s);
        // Tested before the id, so a wrong password gets the same answer whether or not the
        // business exists.
        if (m_password.isEmpty() || ownerQuery(request.query, u"password"_s) != m_password) {
            return refused(u"Нууц үг буруу байна."_s);
        }
        if (!hasMaster(id)) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        m_masters.removeIf([&](const QJsonObject &master) { return master[u"id"_s].toString() == id; });
        // Branches are tied to the business only by masterId and do not vanish with its record.
        // Left in place, they would still be found by their own id.
        m_branches.removeIf([&](const StoredBranch &branch) { return branch.record[u"masterId"_s].toString() == id; });
        m_logos.remove(id);
        return FakeResponse::envelope();
    });
}

// Returns the updated business with its branches, or no value. In the latter case *refusal tells
// why; it stays untouched when the field is not one handled here, so the caller must pass in an
// empty string. Everything is checked before the first write.
std::optional<QJsonObject> FakeOwnerOffice::updateProfile(const QString &field, const QJsonObject &sent,
                                                          QString *refusal)
{
    static const QHash<QString, QStringList> keys{
        {u"bankInfo"_s, {u"bankId"_s, u"bankAccount"_s, u"bankAccountName"_s}},
        {u"giveVat"_s, {u"giveVat"_s}},
        {u"entityInfo"_s, {u"entityType"_s, u"entityCode"_s, u"entityName"_s, u"isVatPayer"_s, u"isCityPayer"_s}},
    };
    if (!keys.contains(field)) {
        return std::nullopt;
    }
    QJsonObject *master = findMaster(sent[u"id"_s].toString());
    if (!master) {
        *refusal = u"Байгууллага олдсонгүй"_s;
        return std::nullopt;
    }
    for (const QString &key : keys.value(field)) {
        // Only presence is tested, so a key sent as null counts as given and is stored as null.
        if (!sent.contains(key)) {
            *refusal = u"Талбар дутуу байна: "_s + key;
            return std::nullopt;
        }
    }
    QJsonObject changed;
    if (field == u"bankInfo") {
        if (m_password.isEmpty() || sent[u"password"_s].toString() != m_password) {
            *refusal = u"Нууц үг буруу байна."_s;
            return std::nullopt;
        }
        const QString bankId = sent[u"bankId"_s].toString();
        // Stays empty when no bank has this id, which the check below turns into a refusal.
        QJsonObject bank;
        for (qsizetype i = 0; i < m_banks.size(); ++i) {
            if (m_banks.at(i).toObject()[u"id"_s].toString() == bankId) {
                bank = m_banks.at(i).toObject();
            }
        }
        if (bank.isEmpty() || sent[u"bankAccount"_s].toString().trimmed().isEmpty()) {
            *refusal = u"Дансны мэдээлэл дутуу байна"_s;
            return std::nullopt;
        }
        // Name and code come from the bank list and not from the request, so they agree with the
        // chosen bankId whatever the client sent along.
        changed.insert(u"bankName"_s, bank[u"name"_s]);
        changed.insert(u"bankCode"_s, bank[u"code"_s]);
    } else if (field == u"entityInfo" && sent[u"entityCode"_s].toString().isEmpty()) {
        *refusal = u"Регистрийн дугаар хоосон байна"_s;
        return std::nullopt;
    }
    // Only the listed keys are copied, which keeps the password of a bank change out of the stored
    // record.
    for (const QString &key : keys.value(field)) {
        changed.insert(key, sent[key]);
    }
    for (auto value = changed.constBegin(); value != changed.constEnd(); ++value) {
        master->insert(value.key(), value.value());
    }
    QJsonObject answer = *master;
    answer.insert(u"branches"_s, branches(answer[u"id"_s].toString()));
    return answer;
}

void FakeOwnerOffice::installNewMasters(FakeBackOffice &office)
{
    // A fresh business as the back office makes it: the typed name and contacts, waiting to be
    // sent for review, with the default menu look.
    office.on("POST", u"master"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        // Only a caller without any answer is turned away. One who is not yet an owner gets false
        // and may go on, since this is how a first business is created.
        const std::optional<bool> caller = m_caller ? m_caller(request) : std::optional(true);
        if (!caller) {
            return FakeResponse::raw(401);
        }
        const QString name = sent[u"name"_s].toString().trimmed();
        if (name.isEmpty()) {
            return refused(u"Нэр хоосон байна"_s);
        }
        const QString id = newId();
        // The new business becomes the owner's current one.
        for (QJsonObject &other : m_masters) {
            // The new record below is the default one, so the flag is cleared on all others first.
            other.insert(u"isDefault"_s, false);
        }
        // newId() has already advanced the counter, so the code is one ahead of the id: an id
        // ending in 000000000005 comes with the code "M0006". Contacts that were not sent are
        // Undefined and leave no key, while a missing lang falls back to "mn".
        const QJsonObject master{
            {u"id"_s, id}, {u"code"_s, u"M%1"_s.arg(m_nextId, 4, 10, QLatin1Char('0'))}, {u"name"_s, name},
            {u"currency"_s, 0}, {u"giveVat"_s, false}, {u"status"_s, 0}, {u"entityType"_s, 0},
            {u"isVatPayer"_s, false}, {u"isCityPayer"_s, false}, {u"isDefault"_s, true},
            {u"defaultColor"_s, u"#f4841a"_s}, {u"backgroundColor"_s, u"#ffffff"_s},
            {u"textColor"_s, u"#00394d"_s}, {u"productModel"_s, 0}, {u"productPadding"_s, 8},
            {u"productRadius"_s, 8}, {u"kioskGroupModel"_s, 0}, {u"groupModel"_s, 0},
            {u"groupPadding"_s, 8}, {u"groupRadius"_s, 8}, {u"groupIconColor"_s, u"#00394d"_s},
            {u"lang"_s, sent[u"lang"_s].toString(u"mn"_s)},
            {u"emergencyContact"_s, sent[u"emergencyContact"_s]}, {u"mail"_s, sent[u"mail"_s]}};
        m_masters.append(master);
        return FakeResponse::envelope(master);
    });
    office.on("POST", u"master/sns"_s, [this](const RecordedRequest &request) {
        QJsonObject account = request.json().toObject();
        const QString masterId = account[u"masterId"_s].toString();
        if (!hasMaster(masterId)) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        if (account[u"url"_s].toString().trimmed().isEmpty()) {
            return refused(u"Хаяг хоосон байна"_s);
        }
        // Overwrites any id in the request, so posting always adds an account and never replaces
        // one.
        account.insert(u"id"_s, newId());
        // operator[] starts the list when the business has no accounts yet.
        m_sns[masterId].append(account);
        return FakeResponse::envelope(account);
    });
}

void FakeOwnerOffice::installBanks(FakeBackOffice &office)
{
    office.on("GET", u"banks"_s, [this](const RecordedRequest &) { return FakeResponse::envelope(m_banks); });
    office.on("GET", u"account/name"_s, [this](const RecordedRequest &request) {
        const QString key = ownerQuery(request.query, u"bankCode"_s) + u'/' + ownerQuery(request.query, u"account"_s);
        const auto found = m_bankAccounts.constFind(key);
        // Found only if the test added exactly this pair with addBankAccount(); the bank list from
        // setBanks() is not consulted.
        return found == m_bankAccounts.cend() ? refused(u"Данс олдсонгүй"_s) : FakeResponse::envelope(*found);
    });
}

void FakeOwnerOffice::installBranches(FakeBackOffice &office)
{
    office.on("GET", u"branches"_s, [this](const RecordedRequest &request) {
        // An unknown business is not refused here; it simply has no branches and gets an empty
        // list.
        return FakeResponse::envelope(branches(ownerQuery(request.query, u"masterId"_s)));
    });
    office.on("GET", u"branch"_s, [this](const RecordedRequest &request) {
        const QJsonObject found = branch(ownerQuery(request.query, u"id"_s));
        return found.isEmpty() ? refused(u"Салбар олдсонгүй"_s) : FakeResponse::envelope(found);
    });
    office.on("POST", u"branch"_s, [this](const RecordedRequest &request) {
        QJsonObject branch = request.json().toObject();
        if (!hasMaster(branch[u"masterId"_s].toString())) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        if (branch[u"name"_s].toString().trimmed().isEmpty()) {
            return refused(u"Салбарын нэр хоосон байна"_s);
        }
        // The id is set before store() so that the floors sent with the branch can take it as
        // their branchId.
        const QString id = newId();
        branch.insert(u"id"_s, id);
        store(branch);  // its floors are created with it
        // Read back from the store instead of echoing the request, so the answer shows the floors'
        // new ids and the location as text. this-> is needed because the local branch hides the
        // method.
        return FakeResponse::envelope(this->branch(id));
    });
    office.on("PUT", u"branch"_s, [this](const RecordedRequest &request) {
        const QJsonObject sent = request.json().toObject();
        const QStringList keys = branchFieldKeys(ownerQuery(request.query, u"field"_s));
        StoredBranch *stored = findBranch(sent[u"id"_s].toString());
        if (keys.isEmpty()) {
            return refused(u"Талбар буруу байна"_s);
        }
        if (!stored) {
            return refused(u"Салбар олдсонгүй"_s);
        }
        // All keys are checked before any is written. Otherwise "times" with only openHour would
        // leave the branch half changed.
        for (const QString &key : keys) {
            if (!sent.contains(key)) {
                return refused(u"Талбар дутуу байна: "_s + key);
            }
        }
        // first() may be called because an empty list was refused above. The blank test applies to
        // the name field alone; titles may be emptied.
        if (keys.first() == u"name" && sent[u"name"_s].toString().trimmed().isEmpty()) {
            return refused(u"Салбарын нэр хоосон байна"_s);
        }
        for (const QString &key : keys) {
            stored->record.insert(key, storedValue(key, sent[key]));
        }
        return FakeResponse::envelope(branchJson(*stored));
    });
    office.on("DELETE", u"branch"_s, [this](const RecordedRequest &request) {
        const QString id = ownerQuery(request.query, u"id"_s);
        if (!findBranch(id)) {
            return refused(u"Салбар олдсонгүй"_s);
        }
        // The floors go with the branch, since they are stored inside it.
        m_branches.removeIf([&](const StoredBranch &branch) { return branch.record[u"id"_s].toString() == id; });
        return FakeResponse::envelope();
    });
}

void FakeOwnerOffice::installFloors(FakeBackOffice &office)
{
    office.on("POST", u"branch/floor"_s, [this](const RecordedRequest &request) {
        QJsonObject floor = request.json().toObject();
        StoredBranch *branch = findBranch(floor[u"branchId"_s].toString());
        // A floor that already has an id belongs to PUT; posting it again would create a second
        // copy.
        if (!floor[u"id"_s].toString().isEmpty()) {
            return refused(u"Давхар бүртгэлтэй байна"_s);
        }
        if (!branch) {
            return refused(u"Салбар олдсонгүй"_s);
        }
        if (const QString why = floorRefusal(*branch, floor); !why.isEmpty()) {
            return refused(why);
        }
        // Assigned only after all checks. The answer carries it, so the client can edit or delete
        // the floor later.
        floor.insert(u"id"_s, newId());
        branch->floors.append(floor);
        return FakeResponse::envelope(floor);
    });
    office.on("PUT", u"branch/floor"_s, [this](const RecordedRequest &request) {
        const QJsonObject floor = request.json().toObject();
        const QString id = floor[u"id"_s].toString();
        // The branch is found from the floor's own id and any branchId in the request is ignored,
        // so an edit cannot move a floor to another branch.
        StoredBranch *branch = branchOfFloor(id);
        if (!branch || id.isEmpty()) {
            return refused(u"Давхар олдсонгүй"_s);
        }
        if (const QString why = floorRefusal(*branch, floor); !why.isEmpty()) {
            return refused(why);
        }
        for (QJsonObject &kept : branch->floors) {
            if (kept[u"id"_s].toString() == id) {
                // Only these three numbers are taken over. The id, the branchId and whatever else
                // the floor holds remain as stored.
                for (const QString key : {u"floorNo"_s, u"startTableNo"_s, u"endTableNo"_s}) {
                    kept.insert(key, floor[key]);
                }
                return FakeResponse::envelope(kept);
            }
        }
        return refused(u"Давхар олдсонгүй"_s);
    });
    office.on("DELETE", u"branch/floor"_s, [this](const RecordedRequest &request) {
        const QString id = ownerQuery(request.query, u"id"_s);
        StoredBranch *branch = branchOfFloor(id);
        if (!branch || id.isEmpty()) {
            return refused(u"Давхар олдсонгүй"_s);
        }
        branch->floors.removeIf([&](const QJsonObject &floor) { return floor[u"id"_s].toString() == id; });
        return FakeResponse::envelope();
    });
}

void FakeOwnerOffice::installMembers(FakeBackOffice &office)
{
    // Only the owner binds a device to a branch of the business.
    office.on("POST", u"branch/member"_s, [this](const RecordedRequest &request) {
        QJsonObject member = request.json().toObject();
        // No value means not signed in and gives 401, while false is a known caller without the
        // right and gets an ordinary refusal. The two tests below must stay in this order, since
        // *owner needs a value.
        const std::optional<bool> owner = m_caller ? m_caller(request) : std::optional(true);
        if (!owner) {
            return FakeResponse::raw(401);
        }
        if (!*owner) {
            return refused(u"Зөвхөн байгууллагын эзэмшигч эрх олгоно"_s);
        }
        const StoredBranch *branch = findBranch(member[u"branchId"_s].toString());
        if (!branch) {
            return refused(u"Салбар олдсонгүй"_s);
        }
        // A device already serving another business is not taken over.
        if (QJsonObject *device = findDevice(member[u"deviceId"_s].toString())) {
            const QString owner = device->value(u"masterId"_s).toString();
            const QString masterId = branch->record[u"masterId"_s].toString();
            // A device without a business can be claimed, and one of the same business can be
            // bound again, also to another of its branches.
            if (!owner.isEmpty() && owner != masterId) {
                return refused(u"Төхөөрөмж өөр байгууллагад бүртгэлтэй"_s);
            }
            // The device record follows the binding, because GET "devices" filters by these keys
            // and not by the members. A device the store does not know skips this block, and the
            // member is still kept.
            device->insert(u"masterId"_s, masterId);
            device->insert(u"branchId"_s, branch->record[u"id"_s].toString());
            device->insert(u"branchName"_s, branch->record[u"name"_s].toString());
        }
        // Comes before the account below, whose name is built from this id.
        member.insert(u"id"_s, newId());
        // The back office opens the role's own account with it.
        if (member[u"memberId"_s].toString().isEmpty()) {
            member.insert(u"memberId"_s, u"account-"_s + member[u"id"_s].toString());
        }
        // Stored before the device is told, because tellDeviceChanged() collects the roles from
        // m_members and would otherwise miss the new one.
        m_members.insert(member[u"id"_s].toString(), member);
        tellDeviceChanged(member[u"deviceId"_s].toString());
        return FakeResponse::envelope(member);
    });
    // A member the store has not seen (a device's roles come from elsewhere) is kept as sent.
    office.on("PUT", u"branch/member"_s, [this](const RecordedRequest &request) {
        static const QStringList fields{u"deviceId"_s, u"hasPin"_s, u"pin"_s, u"isNotified"_s};
        const QString field = ownerQuery(request.query, u"field"_s);
        const QJsonObject sent = request.json().toObject();
        const QString id = sent[u"id"_s].toString();
        // Only the named field is saved for a known member; other values in the request are
        // ignored.
        if (!fields.contains(field) || !sent.contains(field)) {
            return refused(u"Талбар буруу байна"_s);
        }
        if (id.isEmpty()) {
            return refused(u"Гишүүн олдсонгүй"_s);
        }
        // operator[] adds an empty entry for an unknown id, which is then filled with the sent
        // record. The empty-id test above keeps a nameless entry from being created.
        QJsonObject &kept = m_members[id];
        if (kept.isEmpty()) {
            kept = sent;
        }
        // Remembered before the write, so that the old device can be told when the field is
        // deviceId. For a member seen for the first time this is already the sent device.
        const QString before = kept[u"deviceId"_s].toString();
        kept.insert(field, sent[field]);
        // The device it left hears of it, as does the one it joined.
        tellDeviceChanged(before);
        // When the member stayed on its device, the call above has told it already; this test
        // prevents a second report.
        if (kept[u"deviceId"_s].toString() != before) {
            tellDeviceChanged(kept[u"deviceId"_s].toString());
        }
        return FakeResponse::envelope(kept);
    });
}

void FakeOwnerOffice::installKiosks(FakeBackOffice &office)
{
    office.on("PUT", u"kiosk"_s, [this](const RecordedRequest &request) {
        static const QStringList fields{u"isPrint"_s, u"printerName"_s, u"isNoVat"_s,
                                        u"isKass"_s, u"terminalId"_s, u"devport"_s};
        const QString field = ownerQuery(request.query, u"field"_s);
        QJsonObject kiosk = request.json().toObject();
        if (!fields.contains(field) || !kiosk.contains(field)) {
            return refused(u"Талбар буруу байна"_s);
        }
        // Holds only the fields changed through this route, not the whole kiosk. memberJson() lays
        // them over the kiosk the test seeded.
        QJsonObject &kept = m_kiosks[kiosk[u"id"_s].toString()];
        kept.insert(field, kiosk[field]);
        // Saved values win over the sent ones. If isPrint was saved as true and a later request
        // for printerName still carries false, the answer says true.
        for (auto saved = kept.constBegin(); saved != kept.constEnd(); ++saved) {
            kiosk.insert(saved.key(), saved.value());
        }
        return FakeResponse::envelope(kiosk);
    });
    // Builds the handlers for both switching on and switching off. The flag is captured by value
    // because the returned lambda outlives this call.
    const auto methodRoute = [this](bool on) {
        return [this, on](const RecordedRequest &request) {
            const QJsonObject pair = request.json().toObject();
            const QString kioskId = pair[u"kioskId"_s].toString();
            const QString id = pair[u"id"_s].toString();
            if (kioskId.isEmpty() || id.isEmpty()) {
                return refused(u"Төлбөрийн хэрэгсэл олдсонгүй"_s);
            }
            if (on) {
                // The ids form a set, so switching on twice leaves one entry and switching off an
                // absent one does nothing.
                m_kioskMethods[kioskId].insert(id);
            } else {
                m_kioskMethods[kioskId].remove(id);
            }
            return FakeResponse::envelope();
        };
    };
    office.on("POST", u"kiosk/paymentMethod"_s, methodRoute(true));
    office.on("DELETE", u"kiosk/paymentMethod"_s, methodRoute(false));
}

// Builds the current view of a member: the seeded kiosk and section, overlaid with the fields
// saved since, and with isMatched worked out afresh. The stored member is not modified, so this
// must be used for any answer that should show kiosk or section changes.
QJsonObject FakeOwnerOffice::memberJson(const QJsonObject &member) const
{
    QJsonObject answer = member;
    if (member[u"kiosk"_s].isObject()) {
        QJsonObject kiosk = member[u"kiosk"_s].toObject();
        const QString id = kiosk[u"id"_s].toString();
        const QJsonObject saved = m_kiosks.value(id);
        for (auto field = saved.constBegin(); field != saved.constEnd(); ++field) {
            kiosk.insert(field.key(), field.value());
        }
        QJsonArray methods;
        for (const QJsonValue value : kiosk[u"paymentMethods"_s].toArray()) {
            QJsonObject method = value.toObject();
            // The set decides, not the flag the record was seeded with: after DELETE
            // "kiosk/paymentMethod" a method seeded as matched reads false here. Methods missing
            // from the kiosk's own list are not added to the answer.
            method.insert(u"isMatched"_s, m_kioskMethods.value(id).contains(method[u"id"_s].toString()));
            methods.append(method);
        }
        // kiosk and methods are copies, so both have to be inserted back, the inner one first.
        kiosk.insert(u"paymentMethods"_s, methods);
        answer.insert(u"kiosk"_s, kiosk);
    }
    if (member[u"section"_s].isObject()) {
        QJsonObject section = member[u"section"_s].toObject();
        const QString id = section[u"id"_s].toString();
        const QJsonObject saved = m_sections.value(id);
        for (auto field = saved.constBegin(); field != saved.constEnd(); ++field) {
            section.insert(field.key(), field.value());
        }
        QJsonArray products;
        for (const QJsonValue value : section[u"products"_s].toArray()) {
            QJsonObject product = value.toObject();
            // Products are matched by productId, whereas payment methods go by id.
            product.insert(u"isMatched"_s, m_sectionProducts.value(id).contains(product[u"productId"_s].toString()));
            products.append(product);
        }
        section.insert(u"products"_s, products);
        answer.insert(u"section"_s, section);
    }
    return answer;
}

void FakeOwnerOffice::installSections(FakeBackOffice &office)
{
    office.on("PUT", u"section"_s, [this](const RecordedRequest &request) {
        static const QStringList fields{u"name"_s, u"tableNo"_s, u"isPrint"_s, u"printerName"_s};
        const QString field = ownerQuery(request.query, u"field"_s);
        QJsonObject section = request.json().toObject();
        if (!fields.contains(field) || !section.contains(field)) {
            return refused(u"Талбар буруу байна"_s);
        }
        // Refused before the lookup below, where operator[] would create an entry under an empty
        // id.
        if (section[u"id"_s].toString().isEmpty()) {
            return refused(u"Хэсэг олдсонгүй"_s);
        }
        QJsonObject &kept = m_sections[section[u"id"_s].toString()];
        kept.insert(field, section[field]);
        // As with kiosks, everything saved so far overrides what the request carried, so the
        // answer is the current state and not an echo.
        for (auto saved = kept.constBegin(); saved != kept.constEnd(); ++saved) {
            section.insert(saved.key(), saved.value());
        }
        return FakeResponse::envelope(section);
    });
    // The section's counterpart of methodRoute, with the same handler behind POST and DELETE. It
    // accepts any product id, without asking whether the section lists it.
    const auto productRoute = [this](bool on) {
        return [this, on](const RecordedRequest &request) {
            const QJsonObject pair = request.json().toObject();
            const QString sectionId = pair[u"sectionId"_s].toString();
            const QString productId = pair[u"productId"_s].toString();
            if (sectionId.isEmpty() || productId.isEmpty()) {
                return refused(u"Бүтээгдэхүүн олдсонгүй"_s);
            }
            if (on) {
                m_sectionProducts[sectionId].insert(productId);
            } else {
                m_sectionProducts[sectionId].remove(productId);
            }
            return FakeResponse::envelope();
        };
    };
    office.on("POST", u"section/product"_s, productRoute(true));
    office.on("DELETE", u"section/product"_s, productRoute(false));
    // Every product the section lists, or none.
    office.on("GET", u"section/product"_s, [this](const RecordedRequest &request) {
        const QString sectionId = ownerQuery(request.query, u"sectionId"_s);
        // Anything but the exact text "true", including an absent parameter, clears the section.
        const bool isAdd = ownerQuery(request.query, u"isAdd"_s) == u"true";
        if (sectionId.isEmpty()) {
            return refused(u"Хэсэг олдсонгүй"_s);
        }
        // Although a GET, this request changes the store. The set is emptied first in both cases,
        // so "all" means exactly the products listed now, without leftovers from single additions.
        QSet<QString> &matched = m_sectionProducts[sectionId];
        matched.clear();
        if (!isAdd) {
            return FakeResponse::envelope();
        }
        for (const QJsonObject &member : std::as_const(m_members)) {
            const QJsonObject section = member[u"section"_s].toObject();
            // The section's product list exists only inside the members, so it is looked up there.
            // If several members share the section, their lists are merged and the set drops
            // duplicates.
            if (section[u"id"_s].toString() != sectionId) {
                continue;
            }
            for (const QJsonValue product : section[u"products"_s].toArray()) {
                matched.insert(product[u"productId"_s].toString());
            }
        }
        return FakeResponse::envelope();
    });
}

// Takes devices in the shape the back office answers them and spreads them over m_devices,
// m_members and the two match sets. Only m_devices is cleared; members and matches from before
// remain, and a member with the same id is replaced.
void FakeOwnerOffice::setDevices(const QJsonArray &devices)
{
    m_devices.clear();
    for (const QJsonValue value : devices) {
        QJsonObject device = value.toObject();
        // Its roles are kept with the other members, bound to it.
        for (const QJsonValue role : device.take(u"branchMembers"_s).toArray()) {
            QJsonObject member = role.toObject();
            // This link is the only tie between a role and its device once the nested list has
            // been taken out; deviceJson() finds the roles by it.
            member.insert(u"deviceId"_s, device[u"id"_s].toString());
            m_members.insert(member[u"id"_s].toString(), member);
            const QJsonObject kiosk = member[u"kiosk"_s].toObject();
            for (const QJsonValue method : kiosk[u"paymentMethods"_s].toArray()) {
                // Seeded flags must be carried into the set, since memberJson() recomputes
                // isMatched from it. Without this step every method would read as not matched.
                if (method[u"isMatched"_s].toBool()) {
                    m_kioskMethods[kiosk[u"id"_s].toString()].insert(method[u"id"_s].toString());
                }
            }
            const QJsonObject section = member[u"section"_s].toObject();
            for (const QJsonValue product : section[u"products"_s].toArray()) {
                if (product[u"isMatched"_s].toBool()) {
                    m_sectionProducts[section[u"id"_s].toString()].insert(product[u"productId"_s].toString());
                }
            }
        }
        // Appended after take(), so the stored device has no branchMembers and deviceJson() is the
        // one place that supplies them.
        m_devices.append(device);
    }
}

// Returns the stored device without its roles, or an empty object for an unknown id.
QJsonObject FakeOwnerOffice::device(const QString &id) const
{
    for (const QJsonObject &device : m_devices) {
        if (device[u"id"_s].toString() == id) {
            return device;
        }
    }
    return {};
}

// An empty id never matches, so a request without one cannot pick up a device that was seeded
// without an id. The pointer stays valid until setDevices() rebuilds the list.
QJsonObject *FakeOwnerOffice::findDevice(const QString &id)
{
    for (QJsonObject &device : m_devices) {
        if (!id.isEmpty() && device[u"id"_s].toString() == id) {
            return &device;
        }
    }
    return nullptr;
}

const QJsonObject *FakeOwnerOffice::deviceByQr(const QString &qr) const
{
    // The QR text is base64 of either the device's code or its auth value: "SzEy" decodes to "K12"
    // and finds the device with that code.
    const QString read = QString::fromUtf8(QByteArray::fromBase64(qr.toLatin1()));
    for (const QJsonObject &device : m_devices) {
        const QString code = device[u"code"_s].toString();
        const QString auth = device[u"auth"_s].toString();
        // An absent code or auth reads as an empty string, so without the isEmpty() test an
        // undecodable QR would match the first device that lacks one of them.
        if (!read.isEmpty() && (read == code || read == auth)) {
            return &device;
        }
    }
    return nullptr;
}

// Joins the device with the roles bound to it, each passed through memberJson(), so the answer
// reflects every change made so far. The array is present even when no role is bound.
QJsonObject FakeOwnerOffice::deviceJson(const QJsonObject &device) const
{
    QJsonObject answer = device;
    QJsonArray members;
    for (const QJsonObject &member : m_members) {
        if (member[u"deviceId"_s].toString() == device[u"id"_s].toString()) {
            members.append(memberJson(member));
        }
    }
    answer.insert(u"branchMembers"_s, members);
    return answer;
}

// Asked only by the two lookup routes, and only when the device is not stored here. Without it
// they refuse.
void FakeOwnerOffice::setDeviceFallback(std::function<FakeResponse(const RecordedRequest &)> fallback)
{
    m_deviceFallback = std::move(fallback);
}

void FakeOwnerOffice::setDeviceChanged(DeviceChanged changed)
{
    m_deviceChanged = std::move(changed);
}

// Hands the callback the device's code and its full list of roles, not just what changed, so call
// it after the write. Unknown devices are skipped silently, which lets callers pass the id of any
// member without checking it first.
void FakeOwnerOffice::tellDeviceChanged(const QString &deviceId) const
{
    const QJsonObject stored = device(deviceId);
    if (m_deviceChanged && !stored.isEmpty()) {
        m_deviceChanged(stored[u"code"_s].toString(), deviceJson(stored)[u"branchMembers"_s].toArray());
    }
}

void FakeOwnerOffice::installDevices(FakeBackOffice &office)
{
    const auto lookup = [this](const RecordedRequest &request) {
        const QString qr = ownerQuery(request.query, u"qr"_s);
        // A qr in the query takes precedence and the id is then ignored; there is no second try by
        // id when the code is not found.
        const QJsonObject *found = qr.isEmpty() ? findDevice(ownerQuery(request.query, u"id"_s)) : deviceByQr(qr);
        if (found) {
            return FakeResponse::envelope(deviceJson(*found));
        }
        return m_deviceFallback ? m_deviceFallback(request) : refused(u"Төхөөрөмж олдсонгүй"_s);
    };
    office.on("GET", u"device"_s, lookup);
    office.on("GET", u"device/detail"_s, lookup);
    office.on("PUT", u"device"_s, [this](const RecordedRequest &request) {
        static const QStringList fields{u"name"_s, u"userName"_s, u"hasSpeaker"_s, u"useSearch"_s,
                                        u"newOrderSpeaker"_s};
        const QString field = ownerQuery(request.query, u"field"_s);
        const QJsonObject sent = request.json().toObject();
        QJsonObject *kept = findDevice(sent[u"id"_s].toString());
        if (!fields.contains(field) || !sent.contains(field)) {
            return refused(u"Талбар буруу байна"_s);
        }
        if (!kept) {
            return refused(u"Төхөөрөмж олдсонгүй"_s);
        }
        // The stored record is changed in place, and the answer is built from it with the roles
        // added.
        kept->insert(field, sent[field]);
        return FakeResponse::envelope(deviceJson(*kept));
    });
    // Every member bound to the device moves to the branch.
    office.on("PUT", u"device/members/branch"_s, [this](const RecordedRequest &request) {
        const QString deviceId = ownerQuery(request.query, u"deviceId"_s);
        const QString branchId = ownerQuery(request.query, u"branchId"_s);
        QJsonObject *device = findDevice(deviceId);
        const StoredBranch *branch = findBranch(branchId);
        // Both must exist before anything moves; one message serves either case.
        if (!device || !branch) {
            return refused(u"Салбар олдсонгүй"_s);
        }
        // Iterates by reference, so the members are edited in the store itself.
        for (QJsonObject &member : m_members) {
            if (member[u"deviceId"_s].toString() == deviceId) {
                member.insert(u"branchId"_s, branchId);
            }
        }
        // The device's own branch has to follow its members, or GET "devices" would go on listing
        // it under the old one.
        device->insert(u"branchId"_s, branchId);
        device->insert(u"branchName"_s, branch->record[u"name"_s].toString());
        // Called once after the loop, so the callback sees all roles at the new branch and no
        // half-moved state.
        tellDeviceChanged(deviceId);
        return FakeResponse::envelope(deviceJson(*device));
    });
    // "branchId=null" lists the devices of every branch of the business.
    office.on("GET", u"devices"_s, [this](const RecordedRequest &request) {
        const QString masterId = ownerQuery(request.query, u"masterId"_s);
        const QString branchId = ownerQuery(request.query, u"branchId"_s);
        if (!hasMaster(masterId)) {
            return refused(u"Байгууллага олдсонгүй"_s);
        }
        QJsonArray listed;
        for (const QJsonObject &device : std::as_const(m_devices)) {
            // "null" is compared as plain text, since a query has no null value. An absent
            // branchId is something else: it reads as empty and matches only devices without a
            // branch.
            if (device[u"masterId"_s].toString() == masterId
                && (branchId == u"null" || device[u"branchId"_s].toString() == branchId)) {
                // The list carries the stored records without their roles; a client gets those
                // from GET "device".
                listed.append(device);
            }
        }
        return FakeResponse::envelope(listed);
    });
}

}  // namespace kelmtest
