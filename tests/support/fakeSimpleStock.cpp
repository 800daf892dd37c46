/*
 * Keeps branches with their balances and members, a product list and stock documents in memory,
 * and serves the stock routes over them. Balances follow the documents: `apply` adds a document's
 * effect with sign 1 and takes it back with -1, so creating, editing and deleting all go through
 * it. A count is the exception, as it touches balances only once finished. Most handlers look up
 * their target, ask `allows` for the right of the signed-in member at that branch, and change
 * state only after every check has passed. Test-side methods such as `addDocument` work on the
 * same state without asking for rights.
 */
#include "support/fakeSimpleStock.h"

#include "support/fakeBackOffice.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// The word is both the route of a single document and the prefix of its id, as `addDocument`
// passes it to `nextId`.
QString kindPath(FakeSimpleStock::Kind kind)
{
    switch (kind) {
    case FakeSimpleStock::Kind::purchase: return u"purchase"_s;
    case FakeSimpleStock::Kind::loss: return u"loss"_s;
    case FakeSimpleStock::Kind::movement: return u"movement"_s;
    case FakeSimpleStock::Kind::count: return u"count"_s;
    }
    return {};
}

// The plurals are spelled out because adding an "s" to `kindPath` would not give "losses".
QString listPath(FakeSimpleStock::Kind kind)
{
    switch (kind) {
    case FakeSimpleStock::Kind::purchase: return u"purchases"_s;
    case FakeSimpleStock::Kind::loss: return u"losses"_s;
    case FakeSimpleStock::Kind::movement: return u"movements"_s;
    case FakeSimpleStock::Kind::count: return u"counts"_s;
    }
    return {};
}

// The right a kind of document asks of its branch.
const char *rightOf(FakeSimpleStock::Kind kind)
{
    switch (kind) {
    case FakeSimpleStock::Kind::purchase: return "canPurchase";
    case FakeSimpleStock::Kind::loss: return "canLoss";
    case FakeSimpleStock::Kind::movement: return "canMovement";
    case FakeSimpleStock::Kind::count: return "canCount";
    }
    return "";
}

QString stockPath(const QString &path)
{
    return u"simpleInventory/"_s + path;
}

FakeResponse refused()
{
    return FakeResponse::error(QString::fromUtf8(FakeSimpleStock::refusal));
}

// Also the answer when an id exists but belongs to another kind of document, so the loss route
// cannot reach a purchase.
FakeResponse notFound()
{
    return FakeResponse::error(u"Олдсонгүй"_s);
}

// The lines of a body's "items"; none when one is not a line.
std::optional<QList<FakeSimpleStock::Line>> bodyLines(const QJsonValue &items)
{
    if (!items.isArray()) {
        return std::nullopt;
    }
    QList<FakeSimpleStock::Line> lines;
    for (const QJsonValue item : items.toArray()) {
        if (!item[u"productId"_s].isString() || !item[u"qty"_s].isDouble()) {
            return std::nullopt;
        }
        lines.append({item[u"productId"_s].toString(), item[u"qty"_s].toDouble(),
                      item[u"price"_s].toDouble()});
    }
    return lines;
}

}  // namespace

void FakeSimpleStock::addBranch(const QString &branchId, const QString &name)
{
    m_branches.append({branchId, name, {}, {}, {}});
}

void FakeSimpleStock::setProducts(QList<Product> products)
{
    m_products = std::move(products);
}

// Overwrites the balance without making a document. Documents stored earlier keep their effect, so
// editing or deleting one later still shifts the new balance by its quantities. An unknown branch
// is ignored.
void FakeSimpleStock::setBalance(const QString &branchId, const QString &productId, double balance)
{
    if (Branch *found = branch(branchId)) {
        found->balances.insert(productId, balance);
    }
}

// Answers 0 for an unknown branch as well as for a product that has had no balance yet.
double FakeSimpleStock::balance(const QString &branchId, const QString &productId) const
{
    const Branch *found = branch(branchId);
    return found ? found->balances.value(productId) : 0;
}

// `mine` marks the member whose rights the requests are judged by. A branch has one such member,
// and the last one added with `mine` wins.
void FakeSimpleStock::addMember(const QString &branchId, const QJsonObject &member, bool mine)
{
    if (Branch *found = branch(branchId)) {
        found->members.append(member);
        if (mine) {
            found->mineId = member.value(u"branchMemberId"_s).toString();
        }
    }
}

QJsonObject FakeSimpleStock::member(const QString &branchId, const QString &memberId) const
{
    const Branch *found = branch(branchId);
    if (!found) {
        return {};
    }
    for (const QJsonObject &member : found->members) {
        if (member.value(u"branchMemberId"_s).toString() == memberId) {
            return member;
        }
    }
    return {};
}

// The signed-in member's own entry without its id and name, which leaves the rights. It is empty
// for an unknown branch, and `allows` reads that as no right at all.
QJsonObject FakeSimpleStock::myRights(const QString &branchId) const
{
    const Branch *found = branch(branchId);
    QJsonObject rights = found ? member(branchId, found->mineId) : QJsonObject();
    rights.remove(u"branchMemberId"_s);
    rights.remove(u"memberName"_s);
    return rights;
}

void FakeSimpleStock::setMyRights(const QString &branchId, const QJsonObject &rights)
{
    Branch *found = branch(branchId);
    if (!found) {
        return;
    }
    for (QJsonObject &member : found->members) {
        if (member.value(u"branchMemberId"_s).toString() == found->mineId) {
            // Merges rather than replaces: rights that are not named keep their value. The change
            // is made in the member's own entry, so the members route shows it too.
            for (auto right = rights.begin(); right != rights.end(); ++right) {
                member.insert(right.key(), right.value());
            }
        }
    }
}

QString FakeSimpleStock::addDocument(Kind kind, const QString &branchId, const QList<Line> &lines,
                                     const QDateTime &date, const QString &toBranchId)
{
    // Ids are drawn from left to right, so the document takes its number before its lines: a first
    // purchase with two lines is "purchase-1" with "line-2" and "line-3".
    Document document{kind, nextId(kindPath(kind)), branchId, toBranchId, date, {}, false, storedLines(lines)};
    apply(document, 1);
    m_documents.append(document);
    return document.id;
}

// Starts a count, and finishes it at once when `counted` is given. Quantities in `counted` belong
// to the products at the same positions; products beyond its end keep the system quantity, and
// extra quantities are ignored.
QString FakeSimpleStock::addCount(const QString &branchId, const QStringList &productIds,
                                  const QDateTime &date, const QList<double> &counted)
{
    Document count{Kind::count, nextId(u"count"_s), branchId, {}, date, {}, false, {}};
    for (const QString &productId : productIds) {
        const double system = balance(branchId, productId);
        // The balance at the start is stored as the system quantity and also as the counted one. A
        // line nobody counts therefore differs by 0 and leaves its balance alone when the count is
        // finished.
        count.lines.append({nextId(u"line"_s), productId, 0, 0, system, system});
    }
    if (!counted.isEmpty()) {
        for (qsizetype i = 0; i < count.lines.size() && i < counted.size(); ++i) {
            count.lines[i].countedQty = counted.at(i);
        }
        count.isFinalized = true;
        apply(count, 1);
    }
    m_documents.append(count);
    return count.id;
}

QJsonArray FakeSimpleStock::documents(Kind kind, const QString &branchId) const
{
    QJsonArray list;
    // Walks backwards so that the document added last comes first; the order follows adding, not
    // the documents' dates. A movement shows up in the lists of both its branches.
    for (auto document = m_documents.crbegin(); document != m_documents.crend(); ++document) {
        if (document->kind == kind && (document->branchId == branchId || document->toBranchId == branchId)) {
            list.append(documentJson(*document));
        }
    }
    return list;
}

FakeSimpleStock::Branch *FakeSimpleStock::branch(const QString &id)
{
    const auto found = std::find_if(m_branches.begin(), m_branches.end(),
                                    [&](const Branch &branch) { return branch.id == id; });
    return found == m_branches.end() ? nullptr : &*found;
}

const FakeSimpleStock::Branch *FakeSimpleStock::branch(const QString &id) const
{
    // Reuses the search of the other overload; the cast is harmless here since that search changes
    // no branch and the result goes back as const.
    return const_cast<FakeSimpleStock *>(this)->branch(id);
}

// The pointer leads into `m_documents`, so adding or removing a document can leave it dangling.
// Use it before such a change, not after.
FakeSimpleStock::Document *FakeSimpleStock::document(const QString &id)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [&](const Document &document) { return document.id == id; });
    return found == m_documents.end() ? nullptr : &*found;
}

// Every working right needs "isEnabled" too; the history and the rights screen only their own.
bool FakeSimpleStock::allows(const QString &branchId, const char *right) const
{
    // An unknown branch gives an empty object here, where each right reads as false, so the answer
    // is a refusal and not a crash.
    const QJsonObject rights = myRights(branchId);
    const QString name = QString::fromLatin1(right);
    const bool own = rights.value(name).toBool();
    if (name == u"canViewHistory"_s || name == u"canManagePermissions"_s) {
        return own;
    }
    return own && rights.value(u"isEnabled"_s).toBool();
}

// Looked up when a document is answered, not when it is stored, so a new product list renames the
// products in old documents. A product no longer listed gets an empty name.
QString FakeSimpleStock::productName(const QString &productId) const
{
    for (const Product &product : m_products) {
        if (product.id == productId) {
            return product.name;
        }
    }
    return {};
}

QJsonObject FakeSimpleStock::documentJson(const Document &document) const
{
    QJsonArray items;
    for (const StoredLine &line : document.lines) {
        // All kinds share one line shape: counts have 0 for "qty" and "price", the others 0 for
        // "systemQty" and "countedQty".
        items.append(QJsonObject{{u"id"_s, line.id},
                                 {u"productId"_s, line.productId},
                                 {u"productName"_s, productName(line.productId)},
                                 {u"imageUrl"_s, QJsonValue::Null},
                                 {u"qty"_s, line.qty},
                                 {u"price"_s, line.price},
                                 {u"systemQty"_s, line.systemQty},
                                 {u"countedQty"_s, line.countedQty}});
    }
    // Branch names are given for movements only; for the other kinds both fields are null.
    const bool movement = document.kind == Kind::movement;
    const Branch *from = branch(document.branchId);
    const Branch *to = branch(document.toBranchId);
    return {{u"id"_s, document.id},
            {u"branchId"_s, document.branchId},
            {u"fromBranchName"_s, movement && from ? QJsonValue(from->name) : QJsonValue()},
            {u"toBranchName"_s, movement && to ? QJsonValue(to->name) : QJsonValue()},
            {u"date"_s, document.date.toString(u"yyyy-MM-ddTHH:mm:ss"_s)},
            {u"note"_s, document.note},
            {u"isFinalized"_s, document.isFinalized},
            {u"items"_s, items}};
}

// Adds the document's effect for `sign` 1 and removes it for -1. The two cancel out only if the
// lines are the same in both calls, so a document must be taken back before its lines are changed.
// It does not look at `isFinalized`; callers must keep unfinished counts away.
void FakeSimpleStock::apply(const Document &document, int sign)
{
    for (const StoredLine &line : document.lines) {
        Branch *from = branch(document.branchId);
        if (!from) {
            continue;
        }
        // A product without a balance is created at 0 by this access, so a first purchase of 5
        // leaves 5.
        double &held = from->balances[line.productId];
        switch (document.kind) {
        case Kind::purchase: held += sign * line.qty; break;
        case Kind::loss: held -= sign * line.qty; break;
        case Kind::movement:
            // Moving 4 takes 4 from the source and adds 4 to the target; with sign -1 both go
            // back. If the target branch is unknown, only the source changes.
            held -= sign * line.qty;
            if (Branch *to = branch(document.toBranchId)) {
                to->balances[line.productId] += sign * line.qty;
            }
            break;
        case Kind::count:
            // Finished counts only: the counted quantity replaces what the system held.
            held += sign * (line.countedQty - line.systemQty);
            break;
        }
    }
}

QList<FakeSimpleStock::StoredLine> FakeSimpleStock::storedLines(const QList<Line> &lines)
{
    QList<StoredLine> stored;
    for (const Line &line : lines) {
        // Each call gives the lines new ids, so after an edit the old line ids of a document are
        // gone.
        stored.append({nextId(u"line"_s), line.productId, line.qty, line.price, 0, 0});
    }
    return stored;
}

// One counter serves every prefix, so no number is used twice, even between documents and lines.
// `countItem` relies on this to find a line without knowing its document.
QString FakeSimpleStock::nextId(const QString &prefix)
{
    return u"%1-%2"_s.arg(prefix).arg(m_nextId++);
}

void FakeSimpleStock::install(FakeBackOffice &office)
{
    office.on("GET", stockPath(u"balance"_s), [this](const RecordedRequest &request) {
        const Branch *found = branch(request.queryValue(u"branchId"_s));
        if (!found) {
            return notFound();
        }
        QJsonArray balances;
        // Goes by the product list, so a product without a balance is answered with 0, and a
        // balance of an unlisted product is left out.
        for (const Product &product : std::as_const(m_products)) {
            balances.append(QJsonObject{
                {u"productId"_s, product.id},
                {u"productName"_s, product.name},
                {u"imageUrl"_s, product.imageUrl.isEmpty() ? QJsonValue() : QJsonValue(product.imageUrl)},
                {u"balance"_s, found->balances.value(product.id)}});
        }
        return FakeResponse::envelope(balances);
    });
    office.on("GET", stockPath(u"permission/mine"_s), [this](const RecordedRequest &request) {
        return FakeResponse::envelope(myRights(request.queryValue(u"branchId"_s)));
    });
    office.on("GET", stockPath(u"permission/members"_s), [this](const RecordedRequest &request) {
        const QString branchId = request.queryValue(u"branchId"_s);
        if (!allows(branchId, "canManagePermissions")) {
            return refused();
        }
        QJsonArray members;
        // The branch can be used without a null check because `allows` has already refused unknown
        // branches. Members are copied in this loop, so removing the field changes the answer and
        // not the stored rights.
        for (QJsonObject member : branch(branchId)->members) {
            member.remove(u"canManagePermissions"_s);
            members.append(member);
        }
        return FakeResponse::envelope(members);
    });
    office.on("PUT", stockPath(u"permission"_s),
              [this](const RecordedRequest &request) { return setPermission(request); });
    for (const Kind kind : {Kind::purchase, Kind::loss, Kind::movement, Kind::count}) {
        office.on("GET", stockPath(listPath(kind)),
                  [this, kind](const RecordedRequest &request) { return list(kind, request); });
        office.on("DELETE", stockPath(kindPath(kind)),
                  [this, kind](const RecordedRequest &request) { return remove(kind, request); });
        // Counts share only the list and delete routes. They are made from product ids, filled
        // line by line and then finished, so they have handlers of their own after the loop.
        if (kind == Kind::count) {
            continue;
        }
        office.on("POST", stockPath(kindPath(kind)),
                  [this, kind](const RecordedRequest &request) { return create(kind, request); });
        office.on("PUT", stockPath(kindPath(kind)),
                  [this, kind](const RecordedRequest &request) { return update(kind, request); });
    }
    office.on("POST", stockPath(u"count"_s), [this](const RecordedRequest &request) { return createCount(request); });
    office.on("PUT", stockPath(u"count/item"_s), [this](const RecordedRequest &request) { return countItem(request); });
    office.on("PUT", stockPath(u"count/finalize"_s), [this](const RecordedRequest &request) { return finalize(request); });
}

FakeResponse FakeSimpleStock::list(Kind kind, const RecordedRequest &request) const
{
    const QString branchId = request.queryValue(u"branchId"_s);
    // Who may make a kind of document reads its list too: the stock take finds the count it
    // started there, and a create whose answer was lost looks there for what it made.
    if (!allows(branchId, rightOf(kind)) && !allows(branchId, "canViewHistory")) {
        return refused();
    }
    return FakeResponse::envelope(documents(kind, branchId));
}

FakeResponse FakeSimpleStock::create(Kind kind, const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    // A movement names its source "fromBranchId" where other kinds say "branchId". The source
    // becomes the document's branch, and its rights alone decide; the receiving branch is not
    // asked.
    const bool movement = kind == Kind::movement;
    const QString branchId = body.value(movement ? u"fromBranchId"_s : u"branchId"_s).toString();
    const QString toBranchId = movement ? body.value(u"toBranchId"_s).toString() : QString();
    const std::optional<QList<Line>> lines = bodyLines(body.value(u"items"_s));
    // Runs before the rights check, so an unknown branch is answered as a bad request instead of a
    // refusal. A movement also needs a known target that differs from its source.
    if (!branch(branchId) || (movement && (!branch(toBranchId) || toBranchId == branchId)) || !lines
        || lines->isEmpty()) {
        return FakeResponse::error(u"Буруу хүсэлт"_s);
    }
    if (!allows(branchId, rightOf(kind))) {
        return refused();
    }
    addDocument(kind, branchId, *lines, QDateTime::currentDateTime(), toBranchId);
    return FakeResponse::envelope();
}

FakeResponse FakeSimpleStock::update(Kind kind, const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    Document *found = document(body.value(u"id"_s).toString());
    const std::optional<QList<Line>> lines = bodyLines(body.value(u"items"_s));
    if (!found || found->kind != kind) {
        return notFound();
    }
    if (!lines || lines->isEmpty()) {
        return FakeResponse::error(u"Буруу хүсэлт"_s);
    }
    if (!allows(found->branchId, rightOf(kind))) {
        return refused();
    }
    // The old lines must be taken back before they are replaced. A purchase edited from 5 to 8 at
    // a balance of 15 goes to 10 and then to 18; replacing first would subtract 8 and add 8,
    // leaving 15. The document keeps its id, date and branches.
    apply(*found, -1);
    found->lines = storedLines(*lines);
    found->note = body.value(u"note"_s).toString();
    apply(*found, 1);
    return FakeResponse::envelope();
}

FakeResponse FakeSimpleStock::remove(Kind kind, const RecordedRequest &request)
{
    const Document *found = document(request.queryValue(u"id"_s));
    if (!found || found->kind != kind) {
        return notFound();
    }
    if (!allows(found->branchId, rightOf(kind))) {
        return refused();
    }
    if (kind == Kind::count && found->isFinalized) {
        return FakeResponse::error(u"Дууссан тооллогыг устгах боломжгүй"_s);
    }
    // An open count has not touched any balance, so there is nothing to take back, and finished
    // ones were turned away above.
    if (kind != Kind::count) {
        apply(*found, -1);
    }
    // Copied because `found` points into the list that `removeIf` is about to rearrange.
    const QString id = found->id;
    m_documents.removeIf([&](const Document &document) { return document.id == id; });
    return FakeResponse::envelope();
}

FakeResponse FakeSimpleStock::createCount(const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    const QString branchId = body.value(u"branchId"_s).toString();
    QStringList productIds;
    for (const QJsonValue id : body.value(u"productIds"_s).toArray()) {
        productIds.append(id.toString());
    }
    if (!branch(branchId) || productIds.isEmpty()) {
        return FakeResponse::error(u"Буруу хүсэлт"_s);
    }
    if (!allows(branchId, "canCount")) {
        return refused();
    }
    // Unlike `create`, this answers with the new document's id, the one `finalize` expects.
    // Without counted quantities the count stays open and balances do not move.
    return FakeResponse::envelope(addCount(branchId, productIds, QDateTime::currentDateTime()));
}

FakeResponse FakeSimpleStock::countItem(const RecordedRequest &request)
{
    const QString lineId = request.queryValue(u"id"_s);
    bool read = false;
    // `read` is false when the quantity is missing or not a number. It is tested only after the
    // line is found, so an unknown line is "not found" whatever the quantity.
    const double counted = request.queryValue(u"countedQty"_s).toDouble(&read);
    for (Document &count : m_documents) {
        for (StoredLine &line : count.lines) {
            if (count.kind != Kind::count || line.id != lineId) {
                continue;
            }
            if (!read) {
                return FakeResponse::error(u"Буруу хүсэлт"_s);
            }
            if (!allows(count.branchId, "canCount")) {
                return refused();
            }
            if (count.isFinalized) {
                return FakeResponse::error(u"Тооллого дууссан"_s);
            }
            // Changes the count alone and may be repeated until the count is finished, the last
            // quantity winning; balances follow in `finalize`.
            line.countedQty = counted;
            return FakeResponse::envelope();
        }
    }
    return notFound();
}

FakeResponse FakeSimpleStock::finalize(const RecordedRequest &request)
{
    Document *count = document(request.queryValue(u"id"_s));
    if (!count || count->kind != Kind::count) {
        return notFound();
    }
    if (!allows(count->branchId, "canCount")) {
        return refused();
    }
    // A second finish must stop here, or the difference would be added twice: 10 counted as 7
    // would drop to 7 and then to 4.
    if (count->isFinalized) {
        return FakeResponse::error(u"Тооллого дууссан"_s);
    }
    count->isFinalized = true;
    apply(*count, 1);
    return FakeResponse::envelope();
}

FakeResponse FakeSimpleStock::setPermission(const RecordedRequest &request)
{
    const QJsonObject body = request.json().toObject();
    const QString memberId = body.value(u"branchMemberId"_s).toString();
    // The request names a member but no branch, so the branch is found through the member, and the
    // right to manage is then asked at that branch.
    for (Branch &found : m_branches) {
        for (QJsonObject &member : found.members) {
            if (member.value(u"branchMemberId"_s).toString() != memberId) {
                continue;
            }
            if (!allows(found.id, "canManagePermissions")) {
                return refused();
            }
            // "canManagePermissions" is not in this list, so a request cannot grant or withdraw
            // it. A right that is missing from the body or not a boolean keeps its stored value.
            // Changing the signed-in member's own entry affects the very next `allows`.
            for (const char *right : {"isEnabled", "canPurchase", "canLoss", "canMovement", "canCount",
                                      "canViewHistory"}) {
                const QString key = QString::fromLatin1(right);
                if (body.value(key).isBool()) {
                    member.insert(key, body.value(key));
                }
            }
            return FakeResponse::envelope();
        }
    }
    return notFound();
}

}  // namespace kelmtest
