/*
 * Holds the groups, materials, selection, search results and chosen lines behind the material
 * screens, and announces changes to them by signals. The mode fixed in the constructor decides
 * where data comes from: browse and search catalogues wait for load, while pick catalogues are
 * filled from their options. Lists are replaced as a whole by loads, so the selection and the
 * search results are brought up to date afterwards. Coroutines check after a wait that the
 * catalogue still exists before touching its members. Edits to the lines end in writeBack, which
 * can copy them into the product being edited.
 */
#include "widgets/inventory/screens/materialsCatalogue.h"
#include "widgets/inventory/shared/loadFailed.h"
#include "components/unsureCreates.h"

#include "components/dialogs/showLoadingWithRequest.h"

#include <QDebug>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The order of the tests is the precedence: a product beats isInvoice, which beats isSearch, so
// options with both a product and isInvoice set give recipePick.
MaterialsMode modeOf(const MaterialsPageOptions &options)
{
    if (options.product) {
        return MaterialsMode::recipePick;
    }
    if (options.isInvoice) {
        return MaterialsMode::invoicePick;
    }
    return options.isSearch ? MaterialsMode::search : MaterialsMode::browse;
}

// Each material gets a shared object of its own, so one already handed out stays alive with its
// old data when a later load replaces the list.
QList<std::shared_ptr<IMaterial>> heldMaterials(const QList<IMaterial> &materials)
{
    QList<std::shared_ptr<IMaterial>> held;
    held.reserve(materials.size());
    for (const IMaterial &material : materials) {
        held << std::make_shared<IMaterial>(material);
    }
    return held;
}

}  // namespace

MaterialsCatalogue::MaterialsCatalogue(IMaster master, MaterialsPageOptions options, QObject *parent)
    : QObject(parent), m_master(std::move(master)), m_mode(modeOf(options)), m_product(options.product),
      m_lines(new MaterialLinesModel(this))
{
    if (m_mode == MaterialsMode::browse) {
        // What the sheets and the side panel create shows in the lists and the panel.
        unsureCreates::reloadOn(this, {u"material"_s, u"materialItem"_s, u"masterGroup"_s, u"category"_s}, {},
                                            [this] { detached(reload(), this); });
    }
    if (!isPick()) {
        return;
    }
    // From here on only pick modes: groups and materials come from the options, so there is no
    // load to wait for.
    m_groups = options.groups;
    m_materials = heldMaterials(options.materials);
    m_isLoading = false;
    if (m_product && !m_product->productMaterials.isEmpty()) {
        // The product's own recipe: lines added or removed here are its lines at once.
        QList<MaterialLine> rows;
        for (const IProductMaterial &line : std::as_const(m_product->productMaterials)) {
            rows << MaterialLine{m_lines->nextKey(), std::make_shared<IProductMaterial>(line)};
        }
        m_lines->reset(rows);
        // Raised only for a product that came with lines, and after the model has been filled with
        // copies of them. From then on writeBack replaces the product's list with the model's.
        m_writesBack = true;
    }
}

MaterialsCatalogue::~MaterialsCatalogue()
{
    // Rows write quantities straight into the shared lines, so a last copy catches edits made
    // since the previous writeBack. The model is a child object and is still alive here, as
    // QObject deletes its children after this body.
    writeBack();
}

// --- loading -------------------------------------------------------------------------------

QCoro::Task<void> MaterialsCatalogue::load()
{
    const bool loaded = co_await loadAll();
    if (!loaded) {
        co_return;  // gone, or a newer load took over
    }
    // Runs before the signals below, so listeners find the check marks, the selected group and the
    // loading flag already updated.
    initializeGroupCheckboxState();
    // A newer object of the chosen group takes its place.
    if (m_selectedGroup) {
        for (const IGroup &group : std::as_const(m_groups)) {
            if (group.id() == m_selectedGroup->id()) {
                m_selectedGroup = group;
            }
        }
    }
    m_isLoading = false;
    Q_EMIT stateChanged();
    Q_EMIT changed();
}

// Sends three requests one after another through the same slot. False means only that a request
// gave no result; a failed or unreadable answer still ends in true, with m_errorMessage set and
// the earlier list kept. When several parts fail, the last message stands.
QCoro::Task<bool> MaterialsCatalogue::loadAll()
{
    // Each part is asked for even when one before failed; the failure shows once all are in.
    const QString masterId = m_master.oid;
    const auto groups = [masterId] { return IGroup::getGroups(masterId); };
    const std::optional<MyResult> groupsResult = co_await m_requests.run(groups);
    // The catalogue may be gone after an empty result, so the method leaves without touching a
    // member.
    if (!groupsResult) {
        co_return false;
    }
    if (!groupsResult->status) {
        m_errorMessage = inventoryLoadFailed();
    } else if (Parsed<QList<IGroup>> read = IGroup::fromListJson(groupsResult->data)) {
        m_groups = std::move(read).value();
    } else {
        m_errorMessage = read.error().message();
    }
    const auto all = [] { return IGroup::getAllGroups(); };
    const std::optional<MyResult> allResult = co_await m_requests.run(all);
    if (!allResult) {
        co_return false;
    }
    if (!allResult->status) {
        m_errorMessage = inventoryLoadFailed();
    } else if (Parsed<QList<IGroup>> read = IGroup::fromListJson(allResult->data)) {
        m_allGroups = std::move(read).value();
    } else {
        m_errorMessage = read.error().message();
    }
    const auto materials = [masterId] { return IMaterial::getMaterials(masterId); };
    const std::optional<MyResult> materialsResult = co_await m_requests.run(materials);
    if (!materialsResult) {
        co_return false;
    }
    if (!materialsResult->status) {
        m_errorMessage = inventoryLoadFailed();
    } else if (const Parsed<QList<IMaterial>> read = IMaterial::fromListJson(materialsResult->data)) {
        m_materials = heldMaterials(*read);
    } else {
        m_errorMessage = read.error().message();
    }
    co_return true;
}

// load puts new objects into m_materials while m_similarMaterials still points at the old ones, so
// the same text is searched again. Unlike refresh, this neither clears m_errorMessage nor raises
// m_isLoading.
QCoro::Task<void> MaterialsCatalogue::reload()
{
    const QPointer<MaterialsCatalogue> self(this);
    co_await load();
    if (self) {
        co_await search(m_searchText);
    }
}

QCoro::Task<void> MaterialsCatalogue::refresh()
{
    // A retry starts afresh: an earlier failure does not outlive a load that succeeds.
    m_errorMessage.reset();
    m_isLoading = true;
    Q_EMIT stateChanged();
    co_await load();
}

// Replaces the materials alone, under the loading overlay. A failure keeps the earlier list and
// sets the message; both signals go out in either case.
QCoro::Task<void> MaterialsCatalogue::reloadMaterials()
{
    const QPointer<MaterialsCatalogue> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId] { return IMaterial::getMaterials(masterId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    if (!result.status) {
        m_errorMessage = inventoryLoadFailed();
    } else if (const Parsed<QList<IMaterial>> read = IMaterial::fromListJson(result.data)) {
        m_materials = heldMaterials(*read);
    } else {
        m_errorMessage = read.error().message();
    }
    Q_EMIT stateChanged();
    Q_EMIT changed();
}

// insert overwrites, so each full load ticks the business's groups and their categories again,
// even those unticked before. Entries for other ids stay as they were.
void MaterialsCatalogue::initializeGroupCheckboxState()
{
    for (const IGroup &group : std::as_const(m_groups)) {
        m_groupChecks.insert(group.id(), true);
        for (const ICategory &category : group.categories) {
            m_categoryChecks.insert(category.oid, true);
        }
    }
}

// --- choosing ------------------------------------------------------------------------------

QList<std::shared_ptr<IMaterial>> MaterialsCatalogue::categoryMaterials() const
{
    QList<std::shared_ptr<IMaterial>> shown;
    // With no category chosen nothing is listed, rather than all materials.
    if (!m_selectedCategory) {
        return shown;
    }
    for (const std::shared_ptr<IMaterial> &material : m_materials) {
        if (material->categoryId == m_selectedCategory->oid) {
            shown << material;
        }
    }
    return shown;
}

QList<std::shared_ptr<IMaterial>> MaterialsCatalogue::listedMaterials() const
{
    // The row count and the rows always come from the same list.
    if (!isFiltered()) {
        return categoryMaterials();
    }
    if (m_mode != MaterialsMode::browse) {
        return m_similarMaterials;
    }
    // In browse mode the search results only decide whether anything is listed: one match or more
    // gives the whole category, none gives an empty list.
    return m_similarMaterials.isEmpty() ? QList<std::shared_ptr<IMaterial>>() : categoryMaterials();
}

std::shared_ptr<IMaterial> MaterialsCatalogue::materialById(const QString &id) const
{
    for (const std::shared_ptr<IMaterial> &material : m_materials) {
        if (material->id() == id) {
            return material;
        }
    }
    return nullptr;
}

// Stores a copy of the group, which is why load and resetChecks have to renew it. An unknown id
// keeps the current group, but the category is cleared and the signal sent all the same.
void MaterialsCatalogue::selectGroup(const QString &id)
{
    for (const IGroup &group : std::as_const(m_groups)) {
        if (group.id() == id) {
            m_selectedGroup = group;
        }
    }
    m_selectedCategory.reset();
    Q_EMIT changed();
}

// The result says only whether a group is selected: an unknown category id leaves the current
// category in place and still returns true. Unlike selectGroup, no signal is sent from here.
bool MaterialsCatalogue::selectCategory(const QString &id)
{
    if (!m_selectedGroup) {
        return false;
    }
    for (const ICategory &category : m_selectedGroup->categories) {
        if (category.oid == id) {
            m_selectedCategory = category;
        }
    }
    return true;
}

void MaterialsCatalogue::clearSearch()
{
    m_searchText.clear();
    m_similarMaterials.clear();
    // Without this, the answer to a search still under way could refill the list just cleared.
    m_searches.forget();
}

// Works in two stages. The current category is matched first, by a case-insensitive part of the
// name, and announced at once; in browse mode a server search then adds further hits while there
// is room under similarLimit.
QCoro::Task<void> MaterialsCatalogue::search(QString text)
{
    m_searchText = text;
    m_similarMaterials.clear();
    // A search still on its way is for an older text: its answer is dropped.
    m_searches.forget();
    if (!text.isEmpty()) {
        const QString wanted = text.toLower();
        for (const std::shared_ptr<IMaterial> &material : categoryMaterials()) {
            if (m_similarMaterials.size() >= similarLimit) {
                break;
            }
            if (material->name.value_or(QString()).toLower().contains(wanted)) {
                m_similarMaterials << material;
            }
        }
    }
    // Sent even when the text is empty or nothing matched, so that views drop the previous results
    // before the server is asked.
    Q_EMIT similarChanged();
    if (text.isEmpty() || m_mode != MaterialsMode::browse || m_similarMaterials.size() >= similarLimit) {
        co_return;
    }
    const QString categoryId = m_selectedCategory ? m_selectedCategory->oid : QString();
    const auto request = [categoryId, text] { return IMaterial::searchMaterial(categoryId, text); };
    const std::optional<MyResult> result = co_await m_searches.run(request);
    if (!result) {
        co_return;
    }
    // A failed or unreadable answer is only logged: the local matches already shown stay, and
    // m_errorMessage is not set.
    if (!result->status) {
        qWarning().noquote() << "similar materials:" << result->message.value_or(QString());
        co_return;
    }
    const Parsed<QList<IMaterial>> found = IMaterial::fromListJson(result->data);
    if (!found) {
        qWarning().noquote() << "similar materials:" << found.error().message();
        co_return;
    }
    for (const IMaterial &material : *found) {
        if (m_similarMaterials.size() >= similarLimit) {
            break;
        }
        // Matched by oid, so a material found locally keeps its place and its object, and a repeat
        // within the server's answer is dropped too.
        const bool known = std::any_of(m_similarMaterials.cbegin(), m_similarMaterials.cend(),
                                       [&material](const std::shared_ptr<IMaterial> &m) { return m->oid == material.oid; });
        if (!known) {
            // Server hits get objects of their own, separate from those in m_materials even when
            // the same material is held there under another category.
            m_similarMaterials << std::make_shared<IMaterial>(material);
        }
    }
    Q_EMIT similarChanged();
}

// --- the material sheet --------------------------------------------------------------------

QCoro::Task<bool> MaterialsCatalogue::deleteMaterial(std::shared_ptr<IMaterial> material)
{
    const QPointer<MaterialsCatalogue> self(this);
    const QString id = material->id();
    const QString link = material->masterMaterialId.value_or(QString());
    const auto request = [id, link] { return IMaterial::deleteMaterial(id, link); };
    const MyResult result = co_await showLoadingWithRequest(request);
    // On a refusal the material stays listed, and the caller learns of it only through the false.
    if (!self || !result.status) {
        co_return false;
    }
    // A reload during the request may have put another object with the same id in the list, so
    // comparing pointers alone could miss it.
    m_materials.removeIf([&material](const std::shared_ptr<IMaterial> &m) { return m == material || m->id() == material->id(); });
    // Rebuilds the search results without the deleted material. It runs detached, so the caller
    // gets its answer without waiting for the server search.
    detached(search(m_searchText), this);
    co_return true;
}

void MaterialsCatalogue::materialCreated(std::shared_ptr<IMaterial> material)
{
    // Found by the look-up after a reload, it may be listed already.
    const auto listed = std::find_if(m_materials.begin(), m_materials.end(), [&material](const auto &held) {
        // A material without an id cannot be matched to a listed one, so it is appended.
        return material->hasId() && held->id() == material->id();
    });
    if (listed != m_materials.end()) {
        *listed = std::move(material);
    } else {
        m_materials << std::move(material);
    }
    detached(search(m_searchText), this);
}

// Swaps the pointer in the list and leaves the old object as it was; the repeated search then
// brings the new one into the results. A material that is not listed is not added.
void MaterialsCatalogue::materialUpdated(std::shared_ptr<IMaterial> edited)
{
    for (std::shared_ptr<IMaterial> &material : m_materials) {
        if (material->id() == edited->id()) {
            material = edited;
        }
    }
    detached(search(m_searchText), this);
}

// --- the side panel ------------------------------------------------------------------------

void MaterialsCatalogue::setCategoryCheck(const QString &categoryId, bool checked)
{
    m_categoryChecks.insert(categoryId, checked);
}

QCoro::Task<void> MaterialsCatalogue::addGroupToMaster(QString groupId)
{
    const QPointer<MaterialsCatalogue> self(this);
    const QString masterId = m_master.oid;
    const auto request = [masterId, groupId] { return IGroup::addGroupToMaster(masterId, groupId); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    co_await updateOrAddGroup(groupId);
    if (!self) {
        co_return;
    }
    // The server has accepted the group by now, so it is ticked even if reading it back in
    // updateOrAddGroup failed.
    m_groupChecks.insert(groupId, true);
    Q_EMIT changed();
}

QCoro::Task<void> MaterialsCatalogue::removeGroupFromMaster(QString groupId)
{
    const QPointer<MaterialsCatalogue> self(this);
    // The request needs masterGroupId, not the group's own id, so the link is looked up among the
    // loaded groups first.
    QString link;
    bool known = false;
    for (const IGroup &group : std::as_const(m_groups)) {
        if (group.id() == groupId) {
            link = group.masterGroupId.value_or(QString());
            known = true;
        }
    }
    if (!known) {
        co_return;  // not among the business's groups (a failed refresh): nothing to send
    }
    const auto request = [link] { return IGroup::removeGroupFromMaster(link); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return;
    }
    // The group has to leave m_groups before resetChecks runs, because that method looks the
    // selected group up there and clears the selection when it is missing.
    m_groups.removeIf([&groupId](const IGroup &group) { return group.id() == groupId; });
    resetChecks();
    m_groupChecks.insert(groupId, false);
    Q_EMIT changed();
}

// Reads one group back from the server and puts it in place of the held copy, or appends it when
// there is none. A failed, unreadable or empty answer changes nothing and sends no signal.
QCoro::Task<void> MaterialsCatalogue::updateOrAddGroup(QString groupId)
{
    const QPointer<MaterialsCatalogue> self(this);
    const MyResult result = co_await IGroup::getGroup(m_master.oid, groupId);
    if (!self || !result.status) {
        co_return;
    }
    const Parsed<QList<IGroup>> read = IGroup::fromListJson(result.data);
    if (!read || read->isEmpty()) {
        co_return;
    }
    const IGroup group = read->first();
    updateCategoryState(group);
    bool replaced = false;
    for (IGroup &own : m_groups) {
        if (own.id() == group.id()) {
            own = group;
            replaced = true;
        }
    }
    if (!replaced) {
        m_groups << group;
    }
    // Comes after m_groups holds the new copy, so that a selected group is renewed from it.
    resetChecks();
    Q_EMIT changed();
}

// Unticks the categories that the shared group has but the given copy lacks. With A, B and C in
// the shared group and A and C in the copy, a ticked B becomes unticked, while A and C keep
// whatever mark they had.
void MaterialsCatalogue::updateCategoryState(const IGroup &group)
{
    for (const IGroup &shared : std::as_const(m_allGroups)) {
        if (shared.id() != group.id()) {
            continue;
        }
        for (const ICategory &category : shared.categories) {
            const bool held = std::any_of(group.categories.cbegin(), group.categories.cend(),
                                          [&category](const ICategory &c) { return c.oid == category.oid; });
            if (!held && m_categoryChecks.value(category.oid, false)) {
                m_categoryChecks.insert(category.oid, false);
            }
        }
    }
}

// Changes no check marks despite its name: it brings the selected group and category into line
// with m_groups. A group no longer there clears both; a category missing from the renewed group
// clears the category alone.
void MaterialsCatalogue::resetChecks()
{
    std::optional<IGroup> current;
    if (m_selectedGroup) {
        for (const IGroup &group : std::as_const(m_groups)) {
            if (group.id() == m_selectedGroup->id()) {
                current = group;
            }
        }
    }
    if (!current) {
        m_selectedGroup.reset();
        m_selectedCategory.reset();
        return;
    }
    m_selectedGroup = current;
    if (m_selectedCategory) {
        const QString id = m_selectedCategory->oid;
        const bool still = std::any_of(current->categories.cbegin(), current->categories.cend(),
                                       [&id](const ICategory &c) { return c.oid == id; });
        if (!still) {
            m_selectedCategory.reset();
        }
    }
}

// --- the lines -----------------------------------------------------------------------------

bool MaterialsCatalogue::isPicked(const IMaterial &material) const
{
    const QList<MaterialLine> &rows = m_lines->records();
    return std::any_of(rows.cbegin(), rows.cend(),
                       [&material](const MaterialLine &l) { return l.line->materialId == material.oid; });
}

int MaterialsCatalogue::newLineCount() const
{
    const QList<MaterialLine> &rows = m_lines->records();
    return int(std::count_if(rows.cbegin(), rows.cend(), [](const MaterialLine &l) { return l.line->isNew(); }));
}

// A second call for the same material appends another line under a key of its own. Both signals
// follow writeBack, so listeners find the product already updated.
void MaterialsCatalogue::addLine(const IMaterial &material)
{
    auto line = std::make_shared<IProductMaterial>();
    line->materialId = material.oid;
    line->name = material.name;
    line->measure = material.measure;
    // A material not measured by unit gets size 1.0 and its first variant's colour, so only the
    // quantity is left to enter before saveLines accepts it. A unit material has no size until
    // setLineVariant gives it one.
    if (material.measure != IMeasureType::unit) {
        line->size = 1.0;
        if (!material.variants().isEmpty()) {
            line->color = material.variants().first().color;
        }
    }
    m_lines->append({MaterialLine{m_lines->nextKey(), std::move(line)}});
    writeBack();
    Q_EMIT linesChanged();
    Q_EMIT changed();
}

// A stored line is deleted on the server first and stays in the list if that fails; a new line
// exists only here and is dropped directly.
QCoro::Task<void> MaterialsCatalogue::deleteLine(QString key)
{
    const QPointer<MaterialsCatalogue> self(this);
    const int row = m_lines->rowOf(key);
    if (row < 0) {
        co_return;
    }
    const IProductMaterial line = *m_lines->record(row).line;
    if (!line.isNew()) {
        const QString id = *line.oid;
        const auto request = [id] { return IProductMaterial::deleteProductMaterial(id); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
    }
    // The line may have gone while the request ran; nothing is written back or announced then.
    if (m_lines->removeId(key)) {
        writeBack();
        Q_EMIT linesChanged();
        Q_EMIT changed();
    }
}

QCoro::Task<void> MaterialsCatalogue::lineQtyLeft(QString key, double startQty)
{
    // Done before the early returns because the row has already put the new quantity into the
    // line, whatever the mode.
    writeBack();
    const int row = m_lines->rowOf(key);
    if (m_mode != MaterialsMode::recipePick || row < 0) {
        co_return;
    }
    const IProductMaterial line = *m_lines->record(row).line;
    // A new line's quantity goes with the save.
    if (line.isNew() || line.qty.value_or(0) == startQty) {
        // An unset quantity counts as 0, so a field left empty after starting at 0 sends nothing,
        // while a change from 2 to 3 goes on to the update.
        co_return;
    }
    const OrderedJson body = line.toUpdateQtyJson();
    const auto request = [body] { return IProductMaterial::editProductMaterialWithCustomData(body); };
    co_await showLoadingWithRequest(request);
}

QCoro::Task<void> MaterialsCatalogue::setLineVariant(QString key, Imaterialitem variant)
{
    const QPointer<MaterialsCatalogue> self(this);
    int row = m_lines->rowOf(key);
    if (row < 0) {
        co_return;
    }
    const IProductMaterial line = *m_lines->record(row).line;
    const std::shared_ptr<IMaterial> material = materialById(line.materialId.value_or(QString()));
    if (!material) {
        co_return;
    }
    const bool isUnit = material->measure == IMeasureType::unit;
    // Size tells variants apart only for unit materials. For others the same colour means no
    // change: a line of size 1.0 given a variant of size 5 in its own colour returns here.
    if (variant.color == line.color && (variant.size == line.size || !isUnit)) {
        co_return;
    }
    // Only a line already stored in a recipe is updated on the server now, and a failure leaves it
    // unchanged. New lines go with saveLines, and an invoice's lines are changed locally.
    if (!line.isNew() && m_mode == MaterialsMode::recipePick) {
        const OrderedJson body = IProductMaterial::toUpdateItemJsonStatic(*line.oid, variant.size, variant.color);
        const auto request = [body] { return IProductMaterial::editProductMaterialWithCustomData(body); };
        const MyResult result = co_await showLoadingWithRequest(request);
        if (!self || !result.status) {
            co_return;
        }
    }
    // Rows may have moved or gone during the request, so the key is looked up again instead of
    // using the earlier number.
    row = m_lines->rowOf(key);
    if (row < 0) {
        co_return;
    }
    // Copying the record copies a shared pointer, so colour and size go into the very line the
    // model holds. The raised look is what makes the new record differ from the old one.
    MaterialLine changed = m_lines->record(row);
    changed.line->color = variant.color;
    changed.line->size = isUnit ? variant.size : std::optional<double>(1.0);
    ++changed.look;
    m_lines->update({changed});
    writeBack();
}

QCoro::Task<MaterialsCatalogue::Save> MaterialsCatalogue::saveLines()
{
    const QPointer<MaterialsCatalogue> self(this);
    writeBack();
    // Outside a recipe there is nothing to send: the lines are handed over through pick.
    if (m_mode != MaterialsMode::recipePick) {
        co_return Save::saved;
    }
    const QList<IProductMaterial> all = m_lines->lines();
    // Stored lines are checked along with new ones. Only unset values count as incomplete: a
    // quantity of 0 with size 1.0 passes, a missing quantity does not.
    const bool incomplete = std::any_of(all.cbegin(), all.cend(), [](const IProductMaterial &l) {
        return !l.qty || !l.size;
    });
    if (incomplete) {
        co_return Save::incomplete;
    }
    const QString productId = m_product ? m_product->oid : QString();
    // Without a product id the lines have nothing to be attached to on the server, so no request
    // is made and they stay available through pick.
    if (productId.isEmpty()) {
        co_return Save::saved;
    }
    // Only new lines are sent, because lineQtyLeft and setLineVariant send changes to stored lines
    // as they are made.
    const QList<IProductMaterial> fresh = MaterialPick{all}.newLines();
    const auto request = [productId, fresh] { return IProductMaterial::addProductMaterials(productId, fresh); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self || !result.status) {
        co_return Save::failed;
    }
    co_return Save::saved;
}

MaterialPick MaterialsCatalogue::pick() const
{
    return MaterialPick{m_lines->lines()};
}

void MaterialsCatalogue::writeBack()
{
    // The flag is raised only where m_product is known to be set, so the pointer needs no check of
    // its own here.
    if (m_writesBack) {
        m_product->productMaterials = m_lines->lines();
    }
}
