/*
 * Keeps an inventory catalogue in memory and answers the back office's inventory routes from it.
 * Groups, materials and products sit in plain lists, while what a master has taken is kept apart
 * as links from the master to a group, category, material or variant. The add and take methods
 * fill the same lists that the routes read and change, so seeded data and posted data behave
 * alike. The JSON builders join the two by looking up the master's link for an item. The lists
 * hold values, so a pointer from findLink or material lasts only until its list changes.
 */
#include "fakeInventoryCatalogue.h"

#include <QDateTime>
#include <QJsonValue>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// A missing member, a null and a number all read as an empty string, so the routes need just one
// check for "not given".
QString catalogueText(const QJsonValue &value)
{
    return value.isString() ? value.toString() : QString();
}

// The service reads a size sent as a number or as its text.
std::optional<double> catalogueNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        return value.toDouble();
    }
    // The text "1.5" reads as 1.5. A null or missing value turns into empty text, which fails to
    // parse and gives no size.
    bool ok = false;
    const double read = value.toString().toDouble(&ok);
    return ok ? std::optional(read) : std::nullopt;
}

// A default QJsonValue is JSON null, so an unset text or an absent link is sent as null and not as
// "".
QJsonValue nullWhenEmpty(const QString &value)
{
    return value.isEmpty() ? QJsonValue() : QJsonValue(value);
}

// Builds the error answer for an item that was not found; `what` names the kind of item and starts
// the message.
FakeResponse catalogueMissing(const QString &what)
{
    return FakeResponse::error(what + u" олдсонгүй"_s);
}

}  // namespace

// One counter serves all kinds of item, so numbers are not shared between them: a group "grp-1" is
// followed by a category "cat-2". It only grows, so the id of a deleted item does not come back.
// Comparing a link's target with an id therefore needs no check of the kind.
QString FakeInventoryCatalogue::nextId(const QString &prefix)
{
    return prefix + u'-' + QString::number(++m_serial);
}

QString FakeInventoryCatalogue::addGroup(const QString &name)
{
    const QString oid = nextId(u"grp"_s);
    m_groups.append({oid, name, {}});
    return oid;
}

// With an unknown group the category is not stored, yet an id is still returned.
QString FakeInventoryCatalogue::addCategory(const QString &groupId, const QString &name)
{
    const QString oid = nextId(u"cat"_s);
    for (Group &group : m_groups) {
        if (group.oid == groupId) {
            group.categories.append({oid, groupId, name});
        }
    }
    return oid;
}

QString FakeInventoryCatalogue::addMaterial(const QString &categoryId, const QString &name,
                                            std::optional<IMeasureType> measure)
{
    const QString oid = nextId(u"mat"_s);
    // The empty string is the owner, which marks the material as shared. The routes let a master
    // take it but not edit it.
    m_materials.append({oid, categoryId, name, measure, QString(), {}});
    return oid;
}

// Adds the variant without any link, so no master has taken it yet. With an unknown material
// nothing is stored, though an id is returned.
QString FakeInventoryCatalogue::addVariant(const QString &materialId, const QString &name, const QString &color,
                                           std::optional<double> size)
{
    const QString oid = nextId(u"var"_s);
    if (Material *found = material(materialId)) {
        found->variants.append({oid, name, color, size});
    }
    return oid;
}

QString FakeInventoryCatalogue::addOwnMaterial(const QString &masterId, const QString &categoryId,
                                               const QString &name, std::optional<IMeasureType> measure)
{
    const QString oid = nextId(u"own"_s);
    // The owner is set and a link is made at once, because materialsOf lists by link and would not
    // show the material otherwise. The link has no parent.
    m_materials.append({oid, categoryId, name, measure, masterId, {}});
    addLink(u"material"_s, masterId, oid, QString());
    return oid;
}

QString FakeInventoryCatalogue::addProduct(const QString &masterId, const QString &name, const QString &code)
{
    const QString oid = nextId(u"prd"_s);
    m_products.append({oid, name, code, masterId, {}});
    return oid;
}

QString FakeInventoryCatalogue::addRecipeLine(const QString &productId, const QJsonObject &line)
{
    const QString oid = nextId(u"pm"_s);
    for (Product &product : m_products) {
        if (product.oid == productId) {
            // The line is stored as given except for its id and product, which are overwritten, so
            // values sent for these two have no effect. An unknown product stores nothing.
            QJsonObject stored = line;
            stored.insert(u"oid"_s, oid);
            stored.insert(u"productId"_s, productId);
            product.lines.append(stored);
        }
    }
    return oid;
}

// Can be repeated without making a second link: a group already taken keeps its link, and the same
// goes for its categories. The category ids are not checked against the group. New category links
// get the group's link as parent, which is what makes dropLink remove them together.
QString FakeInventoryCatalogue::takeGroup(const QString &masterId, const QString &groupId, const QStringList &categoryIds)
{
    QString link = linkOf(u"group"_s, masterId, groupId);
    if (link.isEmpty()) {
        link = addLink(u"group"_s, masterId, groupId, QString());
    }
    for (const QString &category : categoryIds) {
        if (linkOf(u"category"_s, masterId, category).isEmpty()) {
            addLink(u"category"_s, masterId, category, link);
        }
    }
    return link;
}

// Works as takeGroup does, with the variants under the material's link. Without `withVariants`
// only the material is taken and its variants stay untaken until they are linked one by one.
QString FakeInventoryCatalogue::takeMaterial(const QString &masterId, const QString &materialId, bool withVariants)
{
    QString link = linkOf(u"material"_s, masterId, materialId);
    if (link.isEmpty()) {
        link = addLink(u"material"_s, masterId, materialId, QString());
    }
    if (Material *found = material(materialId); found && withVariants) {
        for (const Variant &variant : found->variants) {
            if (linkOf(u"variant"_s, masterId, variant.oid).isEmpty()) {
                addLink(u"variant"_s, masterId, variant.oid, link);
            }
        }
    }
    return link;
}

// Returns an empty string when the master has not taken the item; callers use that as the test.
QString FakeInventoryCatalogue::linkOf(const QString &kind, const QString &masterId, const QString &targetId) const
{
    for (const Link &link : m_links) {
        if (link.kind == kind && link.masterId == masterId && link.targetId == targetId) {
            return link.id;
        }
    }
    return QString();
}

// Makes a link without looking for an existing one. Callers ask linkOf first, or pass an item they
// have just made. An empty parent marks a link that stands on its own.
QString FakeInventoryCatalogue::addLink(const QString &kind, const QString &masterId, const QString &targetId,
                                        const QString &parent)
{
    const QString id = nextId(u"link"_s);
    m_links.append({id, kind, masterId, targetId, parent});
    return id;
}

void FakeInventoryCatalogue::dropLink(const QString &id)
{
    // The id is copied first, since callers pass a reference into the very list that is thinned
    // out below. It must be the id of a found link: an empty id would match the empty parent of
    // the links that stand alone.
    QStringList gone{id};
    // A group's link takes its categories' links along, a material's its variants'.
    for (qsizetype i = 0; i < gone.size(); ++i) {
        for (const Link &link : std::as_const(m_links)) {
            if (link.parent == gone.at(i)) {
                gone << link.id;
            }
        }
    }
    m_links.removeIf([&gone](const Link &link) { return gone.contains(link.id); });
}

// The pointer leads into m_links and is dead after the next addLink or dropLink. Routes that add
// links copy the link first.
const FakeInventoryCatalogue::Link *FakeInventoryCatalogue::findLink(const QString &id) const
{
    for (const Link &link : m_links) {
        if (link.id == id) {
            return &link;
        }
    }
    return nullptr;
}

// The pointer leads into m_materials. Adding variants or links leaves it good; adding or removing
// a material does not.
FakeInventoryCatalogue::Material *FakeInventoryCatalogue::material(const QString &oid)
{
    for (Material &found : m_materials) {
        if (found.oid == oid) {
            return &found;
        }
    }
    return nullptr;
}

bool FakeInventoryCatalogue::hasMaterial(const QString &materialId) const
{
    return std::any_of(m_materials.cbegin(), m_materials.cend(),
                       [&materialId](const Material &m) { return m.oid == materialId; });
}

// Serves two views. With `onlyTaken` the categories the master has not taken are left out and the
// link ids are filled in; without it the whole group is shown, with null in place of the link ids.
QJsonObject FakeInventoryCatalogue::groupJson(const Group &group, const QString &masterId, bool onlyTaken) const
{
    QJsonArray categories;
    for (const Category &category : group.categories) {
        const QString link = linkOf(u"category"_s, masterId, category.oid);
        if (onlyTaken && link.isEmpty()) {
            continue;
        }
        categories.append(QJsonObject{{u"oid"_s, category.oid},
                                      {u"groupId"_s, group.oid},
                                      {u"masterCategoryId"_s, onlyTaken ? nullWhenEmpty(link) : QJsonValue()},
                                      {u"name"_s, category.name},
                                      {u"code"_s, QJsonValue()}});
    }
    return QJsonObject{{u"oid"_s, group.oid},
                       {u"masterGroupId"_s, onlyTaken ? nullWhenEmpty(linkOf(u"group"_s, masterId, group.oid)) : QJsonValue()},
                       {u"name"_s, group.name},
                       {u"code"_s, QJsonValue()},
                       {u"categories"_s, categories}};
}

QJsonObject FakeInventoryCatalogue::variantJson(const Variant &variant, const QString &materialId,
                                                const QString &masterId) const
{
    return QJsonObject{{u"oid"_s, variant.oid},
                       {u"materialId"_s, materialId},
                       {u"masterMaterialItemId"_s, nullWhenEmpty(linkOf(u"variant"_s, masterId, variant.oid))},
                       {u"name"_s, variant.name},
                       {u"color"_s, nullWhenEmpty(variant.color)},
                       {u"size"_s, variant.size ? QJsonValue(*variant.size) : QJsonValue()}};
}

QJsonObject FakeInventoryCatalogue::materialJson(const Material &material, const QString &masterId) const
{
    // All variants are listed, including those the master has not taken; these are told apart by
    // their null masterMaterialItemId.
    QJsonArray variants;
    for (const Variant &variant : material.variants) {
        variants.append(variantJson(variant, material.oid, masterId));
    }
    return QJsonObject{{u"oid"_s, material.oid},
                       {u"categoryId"_s, material.categoryId},
                       {u"masterMaterialId"_s, nullWhenEmpty(linkOf(u"material"_s, masterId, material.oid))},
                       {u"name"_s, material.name},
                       {u"measure"_s, material.measure ? QJsonValue(enumIndex(*material.measure)) : QJsonValue()},
                       {u"isGlobal"_s, material.owner.isEmpty()},
                       {u"code"_s, QJsonValue()},
                       {u"items"_s, variants}};
}

QJsonArray FakeInventoryCatalogue::groupsOf(const QString &masterId) const
{
    QJsonArray groups;
    for (const Group &group : m_groups) {
        if (!linkOf(u"group"_s, masterId, group.oid).isEmpty()) {
            groups.append(groupJson(group, masterId, true));
        }
    }
    return groups;
}

QJsonArray FakeInventoryCatalogue::materialsOf(const QString &masterId) const
{
    QJsonArray materials;
    for (const Material &material : m_materials) {
        if (!linkOf(u"material"_s, masterId, material.oid).isEmpty()) {
            materials.append(materialJson(material, masterId));
        }
    }
    return materials;
}

// Returns an empty object for an unknown product, which the productMaterial route takes as "not
// found".
QJsonObject FakeInventoryCatalogue::productJson(const QString &productId) const
{
    for (const Product &product : m_products) {
        if (product.oid == productId) {
            return QJsonObject{{u"oid"_s, product.oid},
                               {u"name"_s, product.name},
                               {u"code"_s, product.code},
                               {u"masterId"_s, product.masterId},
                               {u"productMaterials"_s, product.lines}};
        }
    }
    return QJsonObject();
}

void FakeInventoryCatalogue::install(FakeBackOffice &server, std::function<QString(const RecordedRequest &)> masterOf)
{
    // Kept for the similar materials route, the one place where the master is asked of this
    // function and not read from the request. It may be empty.
    m_masterOf = std::move(masterOf);
    installRoutes(server);
}

// The handlers hold `this`, so the catalogue must live as long as the server may call them. They
// look items up afresh on each request, so changes made by a test show in the next answer.
void FakeInventoryCatalogue::installRoutes(FakeBackOffice &server)
{
    server.on("GET", u"groups"_s, [this](const RecordedRequest &r) {
        return FakeResponse::envelope(groupsOf(r.queryValue(u"masterId"_s)));
    });
    server.on("GET", u"groups/all"_s, [this](const RecordedRequest &) {
        QJsonArray groups;
        for (const Group &group : m_groups) {
            // The empty master has no part here, as the full view does not read links.
            groups.append(groupJson(group, QString(), false));
        }
        return FakeResponse::envelope(groups);
    });
    server.on("GET", u"group"_s, [this](const RecordedRequest &r) {
        const QString masterId = r.queryValue(u"masterId"_s);
        // The answer is a list even for one group. A group that is unknown or not taken gives an
        // empty list, not an error.
        QJsonArray found;
        for (const Group &group : m_groups) {
            if (group.oid == r.queryValue(u"groupId"_s) && !linkOf(u"group"_s, masterId, group.oid).isEmpty()) {
                found.append(groupJson(group, masterId, true));
            }
        }
        return FakeResponse::envelope(found);
    });
    server.on("POST", u"masterGroup"_s, [this](const RecordedRequest &r) {
        const QJsonObject body = r.json().toObject();
        const QString groupId = catalogueText(body.value(u"groupId"));
        // Checked here because takeGroup itself would link an id that no group has.
        if (std::none_of(m_groups.cbegin(), m_groups.cend(), [&groupId](const Group &g) { return g.oid == groupId; })) {
            return catalogueMissing(u"Бүлэг"_s);
        }
        takeGroup(catalogueText(body.value(u"masterId")), groupId);
        return FakeResponse::envelope();
    });
    server.on("DELETE", u"MasterGroup"_s, [this](const RecordedRequest &r) {
        const Link *link = findLink(r.queryValue(u"masterGroupId"_s));
        // The kind is checked so that the id of a category's or material's link is not dropped
        // through this route. The category links go along with the group's.
        if (!link || link->kind != u"group"_s) {
            return catalogueMissing(u"Бүлэг"_s);
        }
        dropLink(link->id);
        return FakeResponse::envelope();
    });
    server.on("POST", u"category"_s, [this](const RecordedRequest &r) {
        const Link *group = findLink(r.queryValue(u"masterGroupId"_s));
        if (!group || group->kind != u"group"_s) {
            return catalogueMissing(u"Бүлэг"_s);
        }
        // A copy, because addLink below may move the list's storage and leave the pointer
        // dangling.
        const Link parent = *group;
        for (const QJsonValue &category : r.json().toArray()) {
            const QString oid = catalogueText(category[u"oid"_s]);
            // Entries without an id and categories already taken are passed over, so sending the
            // same list twice adds nothing.
            if (!oid.isEmpty() && linkOf(u"category"_s, parent.masterId, oid).isEmpty()) {
                addLink(u"category"_s, parent.masterId, oid, parent.id);
            }
        }
        return FakeResponse::envelope();
    });
    server.on("DELETE", u"category"_s, [this](const RecordedRequest &r) {
        const Link *link = findLink(r.queryValue(u"masterCategoryId"_s));
        if (!link || link->kind != u"category"_s) {
            return catalogueMissing(u"Ангилал"_s);
        }
        // Drops the link only; the category stays in its group and can be taken again.
        dropLink(link->id);
        return FakeResponse::envelope();
    });
    server.on("GET", u"materials"_s, [this](const RecordedRequest &r) {
        return FakeResponse::envelope(materialsOf(r.queryValue(u"masterId"_s)));
    });
    server.on("GET", u"materials/similar"_s, [this](const RecordedRequest &r) {
        // Without the function the master is empty, and the found materials then carry null link
        // ids.
        const QString masterId = m_masterOf ? m_masterOf(r) : QString();
        const QString wanted = r.queryValue(u"text"_s).toLower();
        const QString categoryId = r.queryValue(u"categoryId"_s);
        // A missing or unreadable count reads as 0 and a negative one is raised to 0; both give an
        // empty list.
        const int count = qMax(0, r.queryValue(u"count"_s).toInt());
        QJsonArray found;
        for (const Material &material : std::as_const(m_materials)) {
            if (found.size() >= count) {
                break;
            }
            // Only shared materials are offered. The comparison ignores case, an empty text
            // matches any name, and an empty category does not narrow the search. With a count of
            // 2, the first two matches in the order added are returned.
            if (material.owner.isEmpty() && material.name.toLower().contains(wanted)
                && (categoryId.isEmpty() || material.categoryId == categoryId)) {
                found.append(materialJson(material, masterId));
            }
        }
        return FakeResponse::envelope(found);
    });
    server.on("POST", u"material"_s, [this](const RecordedRequest &r) {
        const QString masterId = r.queryValue(u"masterId"_s);
        const QJsonObject body = r.json().toObject();
        const QString oid = catalogueText(body.value(u"oid"));
        // A body with an id takes an existing shared material; a body without one creates the
        // master's own.
        if (!oid.isEmpty()) {
            Material *shared = material(oid);
            if (!shared || !shared->owner.isEmpty()) {
                return catalogueMissing(u"Материал"_s);
            }
            // Taken without its variants, so the answer shows them with null link ids. Taking
            // changes only the links, so the pointer is still good for the answer.
            takeMaterial(masterId, oid, false);
            return FakeResponse::envelope(materialJson(*shared, masterId));
        }
        // The name is trimmed for the check only and is stored as it was sent.
        if (catalogueText(body.value(u"name")).trimmed().isEmpty()) {
            return FakeResponse::error(u"Материалын нэр хоосон байна"_s);
        }
        // A measure counts only when sent as a number; null, text or a missing member leaves the
        // material without one.
        const QJsonValue measure = body.value(u"measure");
        const QString made = addOwnMaterial(masterId, catalogueText(body.value(u"categoryId")), catalogueText(body.value(u"name")),
                                            measure.isDouble() ? enumFromIndex<IMeasureType>(measure.toInt())
                                                               : std::nullopt);
        // addOwnMaterial has already linked the material. That link becomes the parent of the
        // variants' links, which addVariant does not make itself.
        const QString link = linkOf(u"material"_s, masterId, made);
        for (const QJsonValue &item : body.value(u"items").toArray()) {
            const QString variant = addVariant(made, catalogueText(item[u"name"_s]), catalogueText(item[u"color"_s]), catalogueNumber(item[u"size"_s]));
            addLink(u"variant"_s, masterId, variant, link);
        }
        return FakeResponse::envelope(materialJson(*material(made), masterId));
    });
    server.on("PUT", u"material"_s, [this](const RecordedRequest &r) {
        const QJsonObject body = r.json().toObject();
        Material *own = material(catalogueText(body.value(u"oid")));
        // An unknown material and a shared one get the same refusal.
        if (!own || own->owner.isEmpty()) {
            return FakeResponse::error(u"Зөвхөн өөрийн материалыг засна"_s);
        }
        // Name and measure are both replaced, so a member left out of the body clears its value.
        // The category is not touched.
        own->name = catalogueText(body.value(u"name"));
        const QJsonValue measure = body.value(u"measure");
        own->measure = measure.isDouble() ? enumFromIndex<IMeasureType>(measure.toInt()) : std::nullopt;
        // The request names no master, so the owner's links fill the answer.
        return FakeResponse::envelope(materialJson(*own, own->owner));
    });
    server.on("DELETE", u"material"_s, [this](const RecordedRequest &r) {
        const QString oid = r.queryValue(u"materialId"_s);
        Material *found = material(oid);
        if (!found) {
            return catalogueMissing(u"Материал"_s);
        }
        // An own material is removed for good together with its link. `found` is dead after the
        // removal, so the handler returns at once.
        if (!found->owner.isEmpty()) {
            m_links.removeIf([&oid](const Link &l) { return l.targetId == oid; });
            m_materials.removeIf([&oid](const Material &m) { return m.oid == oid; });
            return FakeResponse::envelope();
        }
        // A shared material stays in the catalogue for the other masters; only the link named in
        // the request goes, with its variants' links. The link must point at this very material.
        const Link *link = findLink(r.queryValue(u"masterMaterialId"_s));
        if (!link || link->targetId != oid) {
            return FakeResponse::error(u"Нийтийн материалыг устгах боломжгүй"_s);
        }
        dropLink(link->id);
        return FakeResponse::envelope();
    });
    server.on("POST", u"materialItem"_s, [this](const RecordedRequest &r) {
        const Link *parent = findLink(r.queryValue(u"masterMaterialId"_s));
        const QJsonObject body = r.json().toObject();
        Material *found = material(catalogueText(body.value(u"materialId")));
        // The link must belong to the material named in the body, or the variant would be attached
        // to another material's link.
        if (!parent || !found || parent->targetId != found->oid) {
            return catalogueMissing(u"Материал"_s);
        }
        // Copied because addLink below changes the list that `parent` points into.
        const Link materialLink = *parent;
        QString oid = catalogueText(body.value(u"oid"));
        // A name in the body asks for a new variant, which only an own material accepts. Without a
        // name, the id picks an existing variant to take.
        if (body.contains(u"name"_s)) {
            if (!found->owner.isEmpty()) {
                oid = addVariant(found->oid, catalogueText(body.value(u"name")), catalogueText(body.value(u"color")),
                                 catalogueNumber(body.value(u"size")));
            } else {
                return FakeResponse::error(u"Нийтийн материалд дэд материал нэмэх боломжгүй"_s);
            }
        }
        found = material(materialLink.targetId);
        // A new and an existing variant both end here: the variant is linked unless it already is,
        // then returned. For a new one this is where its link is made.
        for (const Variant &variant : found->variants) {
            if (variant.oid == oid) {
                if (linkOf(u"variant"_s, materialLink.masterId, oid).isEmpty()) {
                    addLink(u"variant"_s, materialLink.masterId, oid, materialLink.id);
                }
                return FakeResponse::envelope(variantJson(variant, found->oid, materialLink.masterId));
            }
        }
        return catalogueMissing(u"Дэд материал"_s);
    });
    server.on("PUT", u"materialItem"_s, [this](const RecordedRequest &r) {
        const QJsonObject body = r.json().toObject();
        const QString oid = catalogueText(body.value(u"oid"));
        for (Material &own : m_materials) {
            for (Variant &variant : own.variants) {
                // A shared material's variant does not pass this test, so it ends in the same "not
                // found" answer as an unknown id.
                if (variant.oid == oid && !own.owner.isEmpty()) {
                    // The three values are replaced as a whole: a missing colour is sent back as
                    // null afterwards, and so is a missing size.
                    variant.name = catalogueText(body.value(u"name"));
                    variant.color = catalogueText(body.value(u"color"));
                    variant.size = catalogueNumber(body.value(u"size"));
                    return FakeResponse::envelope(variantJson(variant, own.oid, own.owner));
                }
            }
        }
        return catalogueMissing(u"Дэд материал"_s);
    });
    server.on("DELETE", u"materialItem"_s, [this](const RecordedRequest &r) {
        const QString oid = r.queryValue(u"materialItemId"_s);
        for (Material &found : m_materials) {
            const bool holds = std::any_of(found.variants.cbegin(), found.variants.cend(),
                                           [&oid](const Variant &v) { return v.oid == oid; });
            if (!holds) {
                continue;
            }
            // Follows the material's own removal: from an own material the variant itself goes,
            // with its links; from a shared one only the link named in the request.
            if (!found.owner.isEmpty()) {
                m_links.removeIf([&oid](const Link &l) { return l.targetId == oid; });
                found.variants.removeIf([&oid](const Variant &v) { return v.oid == oid; });
                return FakeResponse::envelope();
            }
            const Link *link = findLink(r.queryValue(u"masterMaterialItemId"_s));
            if (!link || link->targetId != oid) {
                return catalogueMissing(u"Дэд материал"_s);
            }
            dropLink(link->id);
            return FakeResponse::envelope();
        }
        return catalogueMissing(u"Дэд материал"_s);
    });
    server.on("GET", u"master/products"_s, [this](const RecordedRequest &r) {
        QJsonArray products;
        for (const Product &product : std::as_const(m_products)) {
            if (product.masterId == r.queryValue(u"masterId"_s)) {
                products.append(productJson(product.oid));
            }
        }
        return FakeResponse::envelope(products);
    });
    server.on("POST", u"products"_s, [this](const RecordedRequest &r) {
        // The ids made here are not in the answer; they can be read from master/products
        // afterwards.
        for (const QJsonValue &product : r.json().toArray()) {
            addProduct(catalogueText(product[u"masterId"_s]), catalogueText(product[u"name"_s]), catalogueText(product[u"code"_s]));
        }
        return FakeResponse::envelope();
    });
    server.on("DELETE", u"product"_s, [this](const RecordedRequest &r) {
        const QString oid = r.queryValue(u"productId"_s);
        // Deleting an unknown product succeeds too, as nothing then matches.
        m_products.removeIf([&oid](const Product &p) { return p.oid == oid; });
        return FakeResponse::envelope();
    });
    server.on("PUT", u"productMaterial/price"_s, [this](const RecordedRequest &r) {
        const QString masterId = r.queryValue(u"masterId"_s);
        const QDateTime start = QDateTime::fromString(r.queryValue(u"startDate"_s), u"yyyy-MM-dd HH:mm:ss.zzz"_s);
        const QDateTime end = QDateTime::fromString(r.queryValue(u"endDate"_s), u"yyyy-MM-dd HH:mm:ss.zzz"_s);
        // The dates must have the full form with milliseconds, as in 2024-01-31 08:00:00.000; a
        // date alone does not parse. Equal start and end are accepted. The period is only checked
        // and does not affect which prices are used.
        if (masterId.isEmpty() || !start.isValid() || !end.isValid() || end < start) {
            return FakeResponse::error(u"Хугацаа буруу байна"_s);
        }
        for (Product &product : m_products) {
            if (product.masterId != masterId) {
                continue;
            }
            for (qsizetype i = 0; i < product.lines.size(); ++i) {
                // The array gives out copies of its values, so the changed line has to be put back
                // in its place. Lines whose material has no entry in m_prices keep the price they
                // had.
                QJsonObject line = product.lines.at(i).toObject();
                const auto price = m_prices.constFind(catalogueText(line.value(u"materialId")));
                if (price != m_prices.cend()) {
                    line.insert(u"price"_s, *price);
                    product.lines.replace(i, line);
                }
            }
        }
        return FakeResponse::envelope();
    });
    server.on("GET", u"productMaterial"_s, [this](const RecordedRequest &r) {
        const QJsonObject product = productJson(r.queryValue(u"productId"_s));
        return product.isEmpty() ? catalogueMissing(u"Бүтээгдэхүүн"_s) : FakeResponse::envelope(product);
    });
    server.on("POST", u"productMaterials"_s, [this](const RecordedRequest &r) {
        for (const QJsonValue &line : r.json().toArray()) {
            // A line for an unknown product is dropped without notice, and the answer is still a
            // success.
            addRecipeLine(catalogueText(line[u"productId"_s]), line.toObject());
        }
        return FakeResponse::envelope();
    });
    server.on("PUT", u"productMaterial"_s, [this](const RecordedRequest &r) {
        const QJsonObject body = r.json().toObject();
        const QString oid = catalogueText(body.value(u"oid"));
        for (Product &product : m_products) {
            for (qsizetype i = 0; i < product.lines.size(); ++i) {
                QJsonObject line = product.lines.at(i).toObject();
                if (catalogueText(line.value(u"oid")) != oid) {
                    continue;
                }
                // Only the members named in PropertiesToUpdate are copied. If it lists "price"
                // alone, a name sent along is ignored. A listed member that the body lacks is
                // removed from the line, since inserting an undefined value removes the key.
                for (const QJsonValue &key : body.value(u"PropertiesToUpdate").toArray()) {
                    line.insert(key.toString(), body.value(key.toString()));
                }
                product.lines.replace(i, line);
                return FakeResponse::envelope();
            }
        }
        return catalogueMissing(u"Технологи карт"_s);
    });
    server.on("DELETE", u"productMaterial"_s, [this](const RecordedRequest &r) {
        const QString oid = r.queryValue(u"productMaterialId"_s);
        for (Product &product : m_products) {
            for (qsizetype i = 0; i < product.lines.size(); ++i) {
                if (catalogueText(product.lines.at(i)[u"oid"_s]) == oid) {
                    // The removal shifts the later lines down, which does no harm because the
                    // handler returns right after it.
                    product.lines.removeAt(i);
                    return FakeResponse::envelope();
                }
            }
        }
        return catalogueMissing(u"Технологи карт"_s);
    });
}

}  // namespace kelmtest
