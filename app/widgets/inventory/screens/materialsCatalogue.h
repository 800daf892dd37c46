#pragma once
// The material catalogue apart from what shows it: it loads the business's groups (and all
// shared groups) and materials, holds the chosen group and category and the materials like a
// typed text, sends the deletions and the group changes of the side panel, and, in the pick
// modes, holds the material lines being chosen and sends a recipe's changes. What the page must
// redraw comes as signals.

#include "components/screen.h"
#include "inventory/models/iGroup.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iProduct.h"
#include "inventory/models/materialPick.h"
#include "widgets/inventory/screens/materialLines.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class InventoryProvider;

enum class MaterialsMode { browse, search, invoicePick, recipePick };

struct MaterialsPageOptions {
    // Pick modes: the caller's groups (with the categories in use) and the materials offered.
    QList<IGroup> groups{};
    QList<IMaterial> materials{};
    // Recipe pick: the product, whose recipe lines the page edits in place.
    std::shared_ptr<IProduct> product{};
    bool isInvoice = false;
    bool isSearch = false;
    // Search mode: a tapped material's movements open on this holder's business and branch;
    // none: the tap does nothing.
    InventoryProvider *inventory = nullptr;
};

class MaterialsCatalogue : public QObject {
    Q_OBJECT
public:
    // How many materials like the typed text are offered.
    static constexpr int similarLimit = 5;

    MaterialsCatalogue(IMaster master, MaterialsPageOptions options, QObject *parent = nullptr);
    ~MaterialsCatalogue() override;

    const IMaster &master() const { return m_master; }
    MaterialsMode mode() const { return m_mode; }
    // A recipe pick that opened on the product's own lines.
    bool editsRecipe() const { return m_writesBack; }
    bool isPick() const { return m_mode == MaterialsMode::invoicePick || m_mode == MaterialsMode::recipePick; }

    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const QList<IGroup> &groups() const { return m_groups; }
    const QList<IGroup> &allGroups() const { return m_allGroups; }
    const QHash<QString, bool> &groupChecks() const { return m_groupChecks; }
    const QHash<QString, bool> &categoryChecks() const { return m_categoryChecks; }
    const std::optional<IGroup> &selectedGroup() const { return m_selectedGroup; }
    const std::optional<ICategory> &selectedCategory() const { return m_selectedCategory; }
    const QList<std::shared_ptr<IMaterial>> &materials() const { return m_materials; }
    const QList<std::shared_ptr<IMaterial>> &similarMaterials() const { return m_similarMaterials; }
    const QString &searchText() const { return m_searchText; }
    bool isFiltered() const { return !m_searchText.isEmpty(); }

    // The chosen category's materials, and those the list shows for the typed text.
    QList<std::shared_ptr<IMaterial>> categoryMaterials() const;
    QList<std::shared_ptr<IMaterial>> listedMaterials() const;
    std::shared_ptr<IMaterial> materialById(const QString &id) const;

    // Loads the groups and the materials (browse and search modes); a retry starts afresh.
    QCoro::Task<void> load();
    // The same, and what the typed text finds among them.
    QCoro::Task<void> reload();
    QCoro::Task<void> refresh();
    // The materials again, under the loading overlay (the side panel closed).
    QCoro::Task<void> reloadMaterials();

    void selectGroup(const QString &id);
    // False when no group is chosen.
    bool selectCategory(const QString &id);
    // The text typed: the chosen category's materials that hold it, then (browse mode, fewer
    // than the limit) those the back office finds; completes when that answer is merged or
    // dropped for a newer text.
    QCoro::Task<void> search(QString text);
    // Drops the typed text and what it found, without a redraw.
    void clearSearch();

    // The material sheet's outcomes.
    QCoro::Task<bool> deleteMaterial(std::shared_ptr<IMaterial> material);
    void materialCreated(std::shared_ptr<IMaterial> material);
    void materialUpdated(std::shared_ptr<IMaterial> material);

    // The side panel's changes.
    QCoro::Task<void> addGroupToMaster(QString groupId);
    QCoro::Task<void> removeGroupFromMaster(QString groupId);
    QCoro::Task<void> updateOrAddGroup(QString groupId);
    void setCategoryCheck(const QString &categoryId, bool checked);

    // The lines being chosen (pick modes).
    MaterialLinesModel *linesModel() const { return m_lines; }
    QList<IProductMaterial> lines() const { return m_lines->lines(); }
    bool isPicked(const IMaterial &material) const;
    int newLineCount() const;
    void addLine(const IMaterial &material);
    // Deletes the line (on the back office first when it is stored there).
    QCoro::Task<void> deleteLine(QString key);
    // A recipe line's quantity left its field: sent when it changed on a stored line.
    QCoro::Task<void> lineQtyLeft(QString key, double startQty);
    // The line's material variant (on the back office first for a stored recipe line).
    QCoro::Task<void> setLineVariant(QString key, Imaterialitem variant);

    enum class Save { incomplete, failed, saved };
    // A recipe's new lines go out; a line without a size or quantity stops it. Other modes
    // save nothing.
    QCoro::Task<Save> saveLines();
    MaterialPick pick() const;

Q_SIGNALS:
    // Loading, failed or loaded: the state view follows.
    void stateChanged();
    // Groups, checks, selection or materials changed: chips and lists are shown again.
    void changed();
    // What the typed text found changed.
    void similarChanged();
    // The count of new lines changed.
    void linesChanged();

private:
    // False once the catalogue is gone or a newer load took over.
    QCoro::Task<bool> loadAll();
    void initializeGroupCheckboxState();
    void updateCategoryState(const IGroup &group);
    void resetChecks();
    // A recipe's lines are the product's own: they follow each change.
    void writeBack();

    IMaster m_master;
    MaterialsMode m_mode;
    std::shared_ptr<IProduct> m_product;
    // The product came with lines: they are its lines, changed here in place.
    bool m_writesBack = false;
    QList<std::shared_ptr<IMaterial>> m_materials;
    QList<IGroup> m_groups;
    QList<IGroup> m_allGroups;
    bool m_isLoading = true;
    std::optional<QString> m_errorMessage;
    QHash<QString, bool> m_groupChecks;
    QHash<QString, bool> m_categoryChecks;
    std::optional<IGroup> m_selectedGroup;
    std::optional<ICategory> m_selectedCategory;
    QString m_searchText;
    QList<std::shared_ptr<IMaterial>> m_similarMaterials;
    MaterialLinesModel *m_lines;
    screen::RequestSlot m_requests{this};
    screen::RequestSlot m_searches{this};
};
