/*
 * Keeps a product catalogue in memory and answers the office's product routes from it. Tests seed
 * and read it through the setters and getters, while the handlers set by install() read and change
 * the same rows, so what a screen saves shows up in its next list. A row pairs a JSON record with
 * the id it is listed under. What a branch changes is kept apart from the products and laid over
 * them when read; whether a branch sells a product is a separate mark. Handlers hold a pointer to
 * the catalogue, so it must outlive their use.
 */
#include "support/fakeCatalogue.h"

#include "support/fakeBackOffice.h"

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// The name is the prefix of ids made for new records, as in "group-7".
QString kindName(FakeCatalogue::Kind kind)
{
    switch (kind) {
    case FakeCatalogue::Kind::group: return u"group"_s;
    case FakeCatalogue::Kind::category: return u"category"_s;
    case FakeCatalogue::Kind::type: return u"type"_s;
    }
    return {};
}

}  // namespace

// Returns the list itself, so a handler's changes are kept.
QList<FakeCatalogue::Stored> &FakeCatalogue::table(Kind kind)
{
    return kind == Kind::group ? m_groups : kind == Kind::category ? m_categories : m_types;
}

const QList<FakeCatalogue::Stored> &FakeCatalogue::table(Kind kind) const
{
    return kind == Kind::group ? m_groups : kind == Kind::category ? m_categories : m_types;
}

// Records come in stored order, and the array is a copy: changing it leaves the catalogue as it
// was.
QJsonArray FakeCatalogue::records(Kind kind, const QString &masterId) const
{
    QJsonArray kept;
    for (const Stored &stored : table(kind)) {
        if (stored.masterId == masterId) {
            kept.append(stored.record);
        }
    }
    return kept;
}

// Replaces the rows of this master and leaves those of others. Records are stored as given, with
// no id or icon address added, so the caller supplies every field a screen will read.
void FakeCatalogue::setRecords(Kind kind, const QString &masterId, const QJsonArray &records)
{
    QList<Stored> &rows = table(kind);
    rows.removeIf([&](const Stored &stored) { return stored.masterId == masterId; });
    for (const QJsonValue record : records) {
        rows.append({masterId, record.toObject()});
    }
}

// Routes belong to the office and rows to the catalogue: after the office's reset() this must be
// called again, and it then serves the rows as they stand.
void FakeCatalogue::install(FakeBackOffice &office)
{
    installKind(office, Kind::group, u"product/groups"_s, u"product/group"_s);
    installKind(office, Kind::category, u"product/categories"_s, u"product/category"_s);
    installKind(office, Kind::type, u"product/types"_s, u"product/type"_s);
    installBranchProducts(office);
    installProducts(office);
    installProductBranches(office);
    installLinks(office);
    installLimits(office);
}

// Registers list, create, change and delete for one kind. The three kinds differ only in the group
// filter for categories and the icon address for groups.
void FakeCatalogue::installKind(FakeBackOffice &office, Kind kind, const QString &listPath,
                                const QString &recordPath)
{
    office.on("GET", listPath, [this, kind](const RecordedRequest &request) {
        const QString masterId = request.queryValue(u"masterId"_s);
        QJsonArray kept = records(kind, masterId);
        // Categories are listed per group: of the master's categories only those with the
        // requested groupId remain. A request without one matches only categories whose own
        // groupId is missing or empty.
        if (kind == Kind::category) {
            const QString groupId = request.queryValue(u"groupId"_s);
            QJsonArray ofGroup;
            for (const QJsonValue record : std::as_const(kept)) {
                if (record[u"groupId"_s].toString() == groupId) {
                    ofGroup.append(record);
                }
            }
            kept = ofGroup;
        }
        return FakeResponse::envelope(kept);
    });
    office.on("POST", recordPath, [this, kind](const RecordedRequest &request) {
        const QJsonValue body = request.json();
        if (!body.isObject()) {
            return FakeResponse::error(u"Буруу хүсэлт"_s);
        }
        QJsonObject record = body.toObject();
        // An id sent by the program is overwritten. The counter is shared by everything the
        // catalogue creates, so numbers are not consecutive within one kind: "group-1" may be
        // followed by "type-2".
        record.insert(u"id"_s, u"%1-%2"_s.arg(kindName(kind)).arg(m_nextId++));
        if (kind == Kind::group && !record.contains(u"svgUrl"_s)) {
            // The back office answers a new group with the address of its icon (none: empty).
            const QString icon = record.value(u"svgName"_s).toString();
            // An svgName of "cup" gives "images/icons/cup.svg". A body that brings its own svgUrl
            // keeps it.
            record.insert(u"svgUrl"_s, icon.isEmpty() ? QString() : u"images/icons/"_s + icon + u".svg"_s);
        }
        // For these kinds the master comes from the query, whereas a new product names it in its
        // body.
        table(kind).append({request.queryValue(u"masterId"_s), record});
        return FakeResponse::envelope(record);
    });
    office.on("PUT", recordPath, [this, kind](const RecordedRequest &request) {
        // A body that is not an object is read as an empty one.
        const QJsonObject record = request.json().toObject();
        for (Stored &stored : table(kind)) {
            if (stored.record.value(u"id"_s) == record.value(u"id"_s)) {
                // What the body leaves out (a group's icon address) stays as stored.
                for (auto field = record.begin(); field != record.end(); ++field) {
                    stored.record.insert(field.key(), field.value());
                }
                // The answer is the merged record, so the program also gets back the fields it did
                // not send.
                return FakeResponse::envelope(stored.record);
            }
        }
        return FakeResponse::error(u"Олдсонгүй"_s);
    });
    office.on("DELETE", recordPath, [this, kind](const RecordedRequest &request) {
        const QString id = request.queryValue(u"id"_s);
        // The id is searched under every master. Products that refer to the removed record are not
        // touched and keep the name stored with them.
        const qsizetype removed = table(kind).removeIf(
            [&](const Stored &stored) { return stored.record.value(u"id"_s).toString() == id; });
        return removed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Олдсонгүй"_s);
    });
}

// These are the master's own products, without the changes of any branch.
QJsonArray FakeCatalogue::products(const QString &masterId) const
{
    QJsonArray kept;
    for (const Stored &stored : m_products) {
        if (stored.masterId == masterId) {
            kept.append(stored.record);
        }
    }
    return kept;
}

// Products are stored as given and do not pass through keptProduct(), so group, category and type
// names must be in the data. Branch changes and sold marks are kept by product id and survive this
// call, so a product seeded again under the same id still shows them.
void FakeCatalogue::setProducts(const QString &masterId, const QJsonArray &products)
{
    m_products.removeIf([&](const Stored &stored) { return stored.masterId == masterId; });
    for (const QJsonValue product : products) {
        m_products.append({masterId, product.toObject()});
    }
}

// Every product of the master is listed, whether or not setSold() has marked it for the branch.
QJsonArray FakeCatalogue::branchProducts(const QString &masterId, const QString &branchId) const
{
    QJsonArray sold;
    for (const QJsonValue product : products(masterId)) {
        sold.append(branchProduct(branchId, product[u"id"_s].toString()));
    }
    return sold;
}

// Lays the branch's changes over a copy of the product: a stored price of 5000 with a change to
// 4500 reads 4500 here, while products() still gives 5000. An unknown product gives an empty
// object, and a branch without changes gives the product as stored.
QJsonObject FakeCatalogue::branchProduct(const QString &branchId, const QString &productId) const
{
    for (const Stored &stored : m_products) {
        if (stored.record[u"id"_s].toString() == productId) {
            QJsonObject sold = stored.record;
            const QJsonObject changes = m_branchChanges.value(branchId).value(productId);
            for (auto change = changes.begin(); change != changes.end(); ++change) {
                sold.insert(change.key(), change.value());
            }
            return sold;
        }
    }
    return {};
}

// The id may be a product's or a group's: a group with three products changes three and returns 3,
// and 0 means that nothing matched. The branch id is not checked against the known branches.
int FakeCatalogue::changeBranchProducts(const QString &branchId, const QString &id, const QJsonObject &changes)
{
    int changed = 0;
    for (const Stored &stored : std::as_const(m_products)) {
        if (stored.record[u"id"_s].toString() == id || stored.record[u"groupId"_s].toString() == id) {
            // Changes gather key by key, so setting a price after hiding a product keeps it
            // hidden.
            QJsonObject &kept = m_branchChanges[branchId][stored.record[u"id"_s].toString()];
            for (auto change = changes.begin(); change != changes.end(); ++change) {
                kept.insert(change.key(), change.value());
            }
            ++changed;
        }
    }
    return changed;
}

void FakeCatalogue::installBranchProducts(FakeBackOffice &office)
{
    // No matching product is the error case, so callers only pass on the count.
    const auto answer = [](int changed) {
        return changed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Бараа олдсонгүй"_s);
    };
    // A product's id shows or hides that product; a group's id every product of the group.
    office.on("GET", u"branch/menu/item/visible"_s, [this, answer](const RecordedRequest &request) {
        // Only the exact text "true" shows a product; anything else, a missing value included,
        // hides it.
        const bool active = request.queryValue(u"isActive"_s) == u"true"_s;
        return answer(changeBranchProducts(request.queryValue(u"branchId"_s), request.queryValue(u"id"_s),
                                           {{u"isActive"_s, active}}));
    });
    office.on("PUT", u"branch/menu/item/update"_s, [this, answer](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        // A key missing from the body reads as undefined, which a QJsonObject does not store. A
        // body with a price and no refundAmount therefore changes the price and leaves the earlier
        // refund amount.
        return answer(changeBranchProducts(
            request.queryValue(u"branchId"_s), body[u"id"_s].toString(),
            {{u"price"_s, body[u"price"_s]}, {u"refundAmount"_s, body[u"refundAmount"_s]}}));
    });
    // The body is the whole branch product; only the named field's keys are taken.
    office.on("PUT", u"branch/product"_s, [this, answer](const RecordedRequest &request) {
        // Maps the field named in the query to the body keys it covers: "timeLimit" takes
        // startTime and endTime and ignores, say, a changed price in the same body.
        static const QHash<QString, QStringList> fieldKeys{
            {u"isActive"_s, {u"isActive"_s}}, {u"timeLimit"_s, {u"startTime"_s, u"endTime"_s}}};
        const QJsonObject body = request.json().toObject();
        const QString field = request.queryValue(u"field"_s);
        // An unknown field is refused before anything is changed.
        if (!fieldKeys.contains(field)) {
            return FakeResponse::error(u"Талбар олдсонгүй"_s);
        }
        QJsonObject changes;
        for (const QString &key : fieldKeys.value(field)) {
            // A null is stored and so clears a time, while a key missing from the body is skipped
            // and the earlier value stays.
            changes.insert(key, body[key]);
        }
        const QString productId = body[u"productId"_s].toString();
        // An empty id must not reach changeBranchProducts(): it would equal the missing groupId of
        // products without a group and change them.
        return answer(productId.isEmpty() ? 0 : changeBranchProducts(body[u"branchId"_s].toString(), productId, changes));
    });
}

// Prepares a product from a request body for storing: fills in the names behind its ids, moves an
// uploaded picture to a route of its own and settles the image address. It needs the office to
// serve the picture. before is the record being replaced, or empty for a new product.
QJsonObject FakeCatalogue::keptProduct(FakeBackOffice &office, QJsonObject record, const QJsonObject &before)
{
    // Each entry gives the key holding an id, the key that receives the name, and the table where
    // the id is looked up.
    const struct {
        const char16_t *id;
        const char16_t *name;
        Kind kind;
    } named[] = {{u"groupId", u"groupName", Kind::group},
                 {u"categoryId", u"categoryName", Kind::category},
                 {u"typeId", u"typeName", Kind::type}};
    for (const auto &link : named) {
        const QString id = record.value(QString::fromUtf16(link.id)).toString();
        QString name;
        for (const Stored &stored : std::as_const(table(link.kind))) {
            if (!id.isEmpty() && stored.record.value(u"id"_s).toString() == id) {
                name = stored.record.value(u"name"_s).toString();
            }
        }
        // Written even when nothing was found, so a name sent by the program gives way to the
        // stored one, or to an empty string when the id is missing or unknown.
        record.insert(QString::fromUtf16(link.name), name);
    }
    // take() removes the encoded picture from the record, so it is neither stored nor sent back in
    // answers.
    const QByteArray picture = QByteArray::fromBase64(record.take(u"imageBase64"_s).toString().toLatin1());
    if (!picture.isEmpty()) {
        // Each upload gets a new number and so a new address; a client that caches by address does
        // not show the old picture.
        const QString file = u"picture-%1.png"_s.arg(m_nextId++);
        office.on("GET", u"images/products/"_s + file, FakeResponse::raw(200, picture, "image/png"));
        record.insert(u"imageUrl"_s, office.baseUrl() + u"images/products/"_s + file);
        record.insert(u"imageId"_s, file);
    } else if (!record.contains(u"imageUrl"_s)) {
        // A body with neither picture nor address keeps the address from before. For a new product
        // that value is undefined, so no imageUrl is added.
        record.insert(u"imageUrl"_s, before.value(u"imageUrl"_s));
    }
    return record;
}

void FakeCatalogue::installProducts(FakeBackOffice &office)
{
    // A branch id ("null" or empty for none) lists the products as that branch sells them.
    office.on("GET", u"products"_s, [this](const RecordedRequest &request) {
        const QString masterId = request.queryValue(u"masterId"_s);
        const QString branchId = request.queryValue(u"branchId"_s);
        // The text "null" counts as no branch.
        if (branchId.isEmpty() || branchId == u"null"_s) {
            return FakeResponse::envelope(products(masterId));
        }
        return FakeResponse::envelope(branchProducts(masterId, branchId));
    });
    office.on("POST", u"product"_s, [this, &office](const RecordedRequest &request) {
        const QJsonValue body = request.json();
        const QString masterId = body[u"masterId"_s].toString();
        // Reading masterId from a body that is not an object gives an empty string, so the lines
        // above need no check of their own.
        if (!body.isObject() || masterId.isEmpty()) {
            return FakeResponse::error(u"Буруу хүсэлт"_s);
        }
        QJsonObject record = keptProduct(office, body.toObject(), {});
        // The id is set after keptProduct(), which may take a number for the picture: with the
        // counter at 5, a product with a picture becomes "picture-5.png" and "product-6".
        record.insert(u"id"_s, u"product-%1"_s.arg(m_nextId++));
        m_products.append({masterId, record});
        return FakeResponse::envelope(record);
    });
    office.on("PUT", u"product"_s, [this, &office](const RecordedRequest &request) {
        const QJsonObject record = request.json().toObject();
        for (Stored &stored : m_products) {
            if (stored.record.value(u"id"_s) == record.value(u"id"_s)) {
                // The record is replaced, not merged as groups, categories and types are: a field
                // the body leaves out is gone, apart from the image address that keptProduct()
                // carries over. The row stays under its old master.
                stored.record = keptProduct(office, record, stored.record);
                return FakeResponse::envelope(stored.record);
            }
        }
        return FakeResponse::error(u"Олдсонгүй"_s);
    });
    office.on("DELETE", u"product"_s, [this](const RecordedRequest &request) {
        const QString id = request.queryValue(u"id"_s);
        // Links, limits, sold marks and branch changes that name the product are left in place.
        const qsizetype removed = m_products.removeIf(
            [&](const Stored &stored) { return stored.record.value(u"id"_s).toString() == id; });
        return removed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Олдсонгүй"_s);
    });
}

// Branches are kept as one array per master, so this replaces the master's whole list. The product
// branch routes know only the branches given here.
void FakeCatalogue::setBranches(const QString &masterId, const QJsonArray &branches)
{
    m_branches.insert(masterId, branches);
}

// Sets the mark alone. Unlike the routes, it neither makes the product active nor drops the
// branch's changes.
void FakeCatalogue::setSold(const QString &branchId, const QString &productId, bool sold)
{
    if (sold) {
        m_sold[branchId].insert(productId);
    } else {
        m_sold[branchId].remove(productId);
    }
}

void FakeCatalogue::setWindow(const QString &branchId, const QString &productId, std::optional<int> start,
                              std::optional<int> end)
{
    QJsonObject &kept = m_branchChanges[branchId][productId];
    // A missing bound is written as null and not left out, so it hides a time in the product's own
    // record where an absent key would let that time show through.
    kept.insert(u"startTime"_s, start ? QJsonValue(*start) : QJsonValue());
    kept.insert(u"endTime"_s, end ? QJsonValue(*end) : QJsonValue());
}

bool FakeCatalogue::isSold(const QString &branchId, const QString &productId) const
{
    // value() gives an empty set for an unknown branch and adds no entry, which is why this can be
    // const.
    return m_sold.value(branchId).contains(productId);
}

// Describes one product at one branch. Where the branch does not sell it, productId and both times
// are null and isActive is false, but the price is still given. A sold product counts as active
// unless its record or the branch's changes say otherwise.
QJsonObject FakeCatalogue::branchRow(const QString &masterId, const QJsonObject &branch, const QString &productId) const
{
    Q_UNUSED(masterId)
    const QString branchId = branch[u"id"_s].toString();
    const QJsonObject sold = branchProduct(branchId, productId);
    const bool matched = isSold(branchId, productId);
    return {{u"branchId"_s, branchId},
            {u"branchName"_s, branch[u"name"_s]},
            {u"productId"_s, matched ? QJsonValue(productId) : QJsonValue()},
            {u"matched"_s, matched},
            {u"price"_s, sold.value(u"price"_s).toDouble()},
            {u"isActive"_s, matched && sold.value(u"isActive"_s).toBool(true)},
            {u"startTime"_s, matched ? sold.value(u"startTime"_s) : QJsonValue()},
            {u"endTime"_s, matched ? sold.value(u"endTime"_s) : QJsonValue()}};
}

void FakeCatalogue::installProductBranches(FakeBackOffice &office)
{
    // Finds the master a product is stored under; an empty result means an unknown product. The
    // handlers below hold copies of this helper and the next.
    const auto masterOf = [this](const QString &productId) {
        for (const Stored &stored : std::as_const(m_products)) {
            if (stored.record[u"id"_s].toString() == productId) {
                return stored.masterId;
            }
        }
        return QString();
    };
    // Searches only the given master's branches and gives an empty object when the branch is not
    // among them.
    const auto branchOf = [this](const QString &masterId, const QString &branchId) {
        for (const QJsonValue branch : m_branches.value(masterId)) {
            if (branch[u"id"_s].toString() == branchId) {
                return branch.toObject();
            }
        }
        return QJsonObject();
    };
    office.on("GET", u"product/branches"_s, [this, masterOf](const RecordedRequest &request) {
        const QString productId = request.queryValue(u"productId"_s);
        const QString masterId = masterOf(productId);
        if (masterId.isEmpty()) {
            return FakeResponse::error(u"Бараа олдсонгүй"_s);
        }
        QJsonArray rows;
        // There is a row for each branch of the master, sold or not; matched tells them apart.
        for (const QJsonValue branch : m_branches.value(masterId)) {
            rows.append(branchRow(masterId, branch.toObject(), productId));
        }
        return FakeResponse::envelope(rows);
    });
    office.on("POST", u"branch/product"_s, [this, masterOf, branchOf](const RecordedRequest &request) {
        const QJsonObject body = request.json().toObject();
        const QString productId = body[u"productId"_s].toString();
        const QString branchId = body[u"branchId"_s].toString();
        const QString masterId = masterOf(productId);
        const QJsonObject branch = branchOf(masterId, branchId);
        // The branch was looked up under the product's own master, so a branch of another master
        // is refused like an unknown product.
        if (masterId.isEmpty() || branch.isEmpty()) {
            return FakeResponse::error(u"Бараа олдсонгүй"_s);
        }
        setSold(branchId, productId, true);
        // An earlier change may have hidden the product at this branch, so adding it also makes it
        // active. Both steps come before branchRow(), which reads the new state for the answer.
        changeBranchProducts(branchId, productId, {{u"isActive"_s, true}});
        return FakeResponse::envelope(branchRow(masterId, branch, productId));
    });
    office.on("DELETE", u"branch/product"_s, [this](const RecordedRequest &request) {
        const QString branchId = request.queryValue(u"branchId"_s);
        const QString productId = request.queryValue(u"productId"_s);
        // Removing a product the branch does not sell is an error, so a second delete of the same
        // pair fails.
        if (!isSold(branchId, productId)) {
            return FakeResponse::error(u"Бараа олдсонгүй"_s);
        }
        setSold(branchId, productId, false);
        // The branch's own price, times and visibility go with the product; if it is added again
        // it starts from the product's stored values.
        m_branchChanges[branchId].remove(productId);
        return FakeResponse::envelope();
    });
}

QJsonArray FakeCatalogue::links(const QString &masterId) const
{
    QJsonArray kept;
    for (const Stored &stored : m_links) {
        if (stored.masterId == masterId) {
            kept.append(stored.record);
        }
    }
    return kept;
}

// Links are stored as given. The product and type details that the create route copies in must
// already be in the data.
void FakeCatalogue::setLinks(const QString &masterId, const QJsonArray &links)
{
    m_links.removeIf([&](const Stored &stored) { return stored.masterId == masterId; });
    for (const QJsonValue link : links) {
        m_links.append({masterId, link.toObject()});
    }
}

// Limits use the same row type as the rest, but here its masterId holds the id of the product type
// they belong to.
QJsonArray FakeCatalogue::limits(const QString &typeId) const
{
    QJsonArray kept;
    for (const Stored &stored : m_limits) {
        if (stored.masterId == typeId) {
            kept.append(stored.record);
        }
    }
    return kept;
}

void FakeCatalogue::setLimits(const QString &typeId, const QJsonArray &limits)
{
    m_limits.removeIf([&](const Stored &stored) { return stored.masterId == typeId; });
    for (const QJsonValue limit : limits) {
        m_limits.append({typeId, limit.toObject()});
    }
}

// Looks a product up by id under any master; an empty object means there is none.
QJsonObject FakeCatalogue::productOf(const QString &productId) const
{
    for (const Stored &stored : m_products) {
        if (stored.record[u"id"_s].toString() == productId) {
            return stored.record;
        }
    }
    return {};
}

// Writes the body's fields over the row with the same id and returns the whole record: a limit
// changed by a body without productName keeps the stored one. An empty object means that no row
// matched, which the handlers report as not found. A body without a text id matches nothing.
QJsonObject FakeCatalogue::merge(QList<Stored> &rows, const QJsonObject &body)
{
    for (Stored &stored : rows) {
        if (!body.value(u"id"_s).toString().isEmpty() && stored.record.value(u"id"_s) == body.value(u"id"_s)) {
            for (auto field = body.begin(); field != body.end(); ++field) {
                stored.record.insert(field.key(), field.value());
            }
            return stored.record;
        }
    }
    return {};
}

void FakeCatalogue::installLinks(FakeBackOffice &office)
{
    office.on("GET", u"subproducts"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(links(request.queryValue(u"masterId"_s)));
    });
    office.on("POST", u"subproduct"_s, [this](const RecordedRequest &request) {
        QJsonObject link = request.json().toObject();
        // A link joins two stored products, the one sold and the option offered with it; both must
        // exist or nothing is stored.
        const QJsonObject parent = productOf(link.value(u"productId"_s).toString());
        const QJsonObject option = productOf(link.value(u"subProductId"_s).toString());
        if (parent.isEmpty() || option.isEmpty()) {
            return FakeResponse::error(u"Бүтээгдэхүүн олдсонгүй"_s);
        }
        link.insert(u"id"_s, u"link-%1"_s.arg(m_nextId++));
        // Names and pictures are copied when the link is made, so later changes to either product
        // do not show in it.
        link.insert(u"productName"_s, parent.value(u"name"_s));
        link.insert(u"productImageUrl"_s, parent.value(u"imageUrl"_s));
        link.insert(u"subProductName"_s, option.value(u"name"_s));
        link.insert(u"imageUrl"_s, option.value(u"imageUrl"_s));
        link.insert(u"typeId"_s, option.value(u"typeId"_s));
        // The option's type as the ordering screen groups the options by it.
        for (const Stored &type : std::as_const(m_types)) {
            // An option whose type is not stored still gets its link, only without the type's name
            // and selection bounds.
            if (type.record.value(u"id"_s) == option.value(u"typeId"_s)) {
                link.insert(u"typeName"_s, type.record.value(u"name"_s));
                link.insert(u"isMultiple"_s, type.record.value(u"isMultiple"_s));
                link.insert(u"typeMinSelect"_s, type.record.value(u"minSelect"_s));
                link.insert(u"typeMaxSelect"_s, type.record.value(u"maxSelect"_s));
            }
        }
        // The master moves from the record to the row: it decides where links() lists the link and
        // is absent from the answer.
        const QString masterId = link.take(u"masterId"_s).toString();
        m_links.append({masterId, link});
        return FakeResponse::envelope(link);
    });
    // The link's path takes no "field": the body is every setting of the link.
    office.on("PUT", u"subproduct"_s, [this](const RecordedRequest &request) {
        // merge() searches the links of every master, so the request needs only the link's id.
        const QJsonObject stored = merge(m_links, request.json().toObject());
        return stored.isEmpty() ? FakeResponse::error(u"Олдсонгүй"_s) : FakeResponse::envelope(stored);
    });
    office.on("DELETE", u"subproduct"_s, [this](const RecordedRequest &request) {
        const QString id = request.queryValue(u"id"_s);
        const qsizetype removed =
            m_links.removeIf([&](const Stored &stored) { return stored.record.value(u"id"_s).toString() == id; });
        return removed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Олдсонгүй"_s);
    });
}

void FakeCatalogue::installLimits(FakeBackOffice &office)
{
    office.on("GET", u"product/type/limits"_s, [this](const RecordedRequest &request) {
        return FakeResponse::envelope(limits(request.queryValue(u"typeId"_s)));
    });
    office.on("POST", u"product/type/limit"_s, [this](const RecordedRequest &request) {
        QJsonObject limit = request.json().toObject();
        const QString typeId = limit.value(u"typeId"_s).toString();
        const QJsonObject product = productOf(limit.value(u"productId"_s).toString());
        // Only the product has to exist. A limit for an unknown type is stored under that type id,
        // without the type's name and bounds.
        if (product.isEmpty()) {
            return FakeResponse::error(u"Бүтээгдэхүүн олдсонгүй"_s);
        }
        for (const Stored &type : std::as_const(m_types)) {
            if (type.record.value(u"id"_s).toString() == typeId) {
                // Copied from the type as it is now; changing the type later does not alter limits
                // already made.
                limit.insert(u"typeName"_s, type.record.value(u"name"_s));
                limit.insert(u"typeMinSelect"_s, type.record.value(u"minSelect"_s));
                limit.insert(u"typeMaxSelect"_s, type.record.value(u"maxSelect"_s));
            }
        }
        limit.insert(u"id"_s, u"limit-%1"_s.arg(m_nextId++));
        limit.insert(u"productName"_s, product.value(u"name"_s));
        // typeId stays in the record as well as on the row, unlike a link's masterId.
        m_limits.append({typeId, limit});
        return FakeResponse::envelope(limit);
    });
    office.on("PUT", u"product/type/limit"_s, [this](const RecordedRequest &request) {
        // Only the record changes, not the id it is listed under: a body with another typeId
        // leaves the limit in its old type's list.
        const QJsonObject stored = merge(m_limits, request.json().toObject());
        return stored.isEmpty() ? FakeResponse::error(u"Олдсонгүй"_s) : FakeResponse::envelope(stored);
    });
    office.on("DELETE", u"product/type/limit"_s, [this](const RecordedRequest &request) {
        const QString id = request.queryValue(u"id"_s);
        // The id is searched under every type, and the number removed tells a deletion from an
        // unknown id.
        const qsizetype removed =
            m_limits.removeIf([&](const Stored &stored) { return stored.record.value(u"id"_s).toString() == id; });
        return removed > 0 ? FakeResponse::envelope() : FakeResponse::error(u"Олдсонгүй"_s);
    });
}

}  // namespace kelmtest
