#pragma once
// The business's material catalogue in four modes: browsing (groups and categories chosen in a
// side panel, materials created, edited, taken into use and deleted in their sheet), search
// (a material's movements), and the two pick dialogs through which a stock document or a
// recipe chooses its material lines.

#include "inventory/models/iGroup.h"
#include "inventory/models/iMaster.h"
#include "inventory/models/iMaterial.h"
#include "inventory/models/iProduct.h"
#include "inventory/models/materialPick.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BuildDrawerGroup;
class Button;
class IconRowsView;
class MyIconButton;
class MyText;
class MyTextField;
class PageAppBar;
class EmptyState;
class ParentItemWidget;
class QScrollArea;
class QStackedWidget;
class ScreenState;

enum class MaterialsMode { browse, search, invoicePick, recipePick };

struct MaterialsPageOptions {
    // Pick modes: the caller's groups (with the categories in use) and the materials offered.
    QList<IGroup> groups{};
    QList<IMaterial> materials{};
    // Recipe pick: the product, whose recipe lines the page edits in place.
    std::shared_ptr<IProduct> product{};
    bool isInvoice = false;
    bool isSearch = false;
};

class MaterialsPage : public QWidget {
    Q_OBJECT
public:
    // In search mode a tapped material goes here (its movements are shown), with no variant
    // chosen yet; none set: the tap does nothing.
    using MovementHook =
        std::function<QCoro::Task<void>(IMaster master, IMaterial material, std::optional<Imaterialitem> variant)>;
    static void setMovementHook(MovementHook hook);

    MaterialsPage(IMaster master, MaterialsPageOptions options = {}, QWidget *parent = nullptr);
    ~MaterialsPage() override;

    // A pick dialog; the lines, or nothing when closed while no line is new.
    static QCoro::Task<std::optional<MaterialPick>> pick(IMaster master, MaterialsPageOptions options);

    MaterialsMode mode() const { return m_mode; }
    bool isDialog() const { return m_mode == MaterialsMode::invoicePick || m_mode == MaterialsMode::recipePick; }

    // What the screen shows, for its tests and the gallery.
    PageAppBar *bar() const { return m_bar; }
    ScreenState *state() const { return m_state; }
    QWidget *groupChips() const { return m_groupChips; }
    QWidget *categoryChips() const { return m_categoryChips; }
    MyTextField *searchField() const { return m_search; }
    IconRowsView *similarView() const { return m_similar; }
    IconRowsView *materialsView() const { return m_list; }
    // Says what to do while there is no group, or the chosen category has no material.
    EmptyState *emptyState() const { return m_empty; }
    BuildDrawerGroup *drawer() const { return m_drawer; }
    Button *bottomButton() const { return m_bottom; }
    QList<ParentItemWidget *> lineRows() const;
    bool showsLines() const { return m_showLines; }
    const std::optional<IGroup> &selectedGroup() const { return m_selectedGroup; }
    const std::optional<ICategory> &selectedCategory() const { return m_selectedCategory; }
    const QList<std::shared_ptr<IMaterial>> &materials() const { return m_materials; }
    const QList<std::shared_ptr<IMaterial>> &similarMaterials() const { return m_similarMaterials; }
    const QList<IProductMaterial> &lines() const { return *m_lines; }
    // Opens and closes the side panel (closing reloads the materials).
    void openDrawer();
    void closeDrawer();
    bool drawerOpen() const;

    // Runs the search of `text` as a keystroke does, and completes when its answer is merged or
    // dropped.
    QCoro::Task<void> onSearchChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildCatalogue();
    QWidget *buildLinesPage();
    void showEmptyState(bool hasRows);
    void addMaterial();
    QCoro::Task<void> init();
    QCoro::Task<void> refresh();
    QCoro::Task<void> withLoadingGetMaterials();
    void initializeGroupCheckboxState();
    void setErrorMessage(const QString &message);
    void redraw();
    void showChips();
    void placeChips();
    void showSearchRow();
    void showMaterials();
    void showLines();
    void placeDrawer();
    bool showSearch() const;
    bool isFiltered() const;
    QList<std::shared_ptr<IMaterial>> categoryMaterials() const;
    QList<std::shared_ptr<IMaterial>> listedMaterials() const;
    std::shared_ptr<IMaterial> materialById(const QString &id) const;
    int newLineCount() const;
    void selectGroup(const QString &id);
    void selectCategory(const QString &id);

    QCoro::Task<void> tapMaterial(int row);
    QCoro::Task<void> tapSimilar(int row);
    QCoro::Task<void> openSheet(std::shared_ptr<IMaterial> material);
    QCoro::Task<bool> deleteMaterial(std::shared_ptr<IMaterial> material);
    void addLine(const IMaterial &material);
    QCoro::Task<void> pressBottom();
    QCoro::Task<void> deleteLine(int index);
    QCoro::Task<void> lineQtyFocus(int index, bool focused, double startQty);
    QCoro::Task<void> chooseLineVariant(int index);

    QCoro::Task<void> addGroupToMaster(QString groupId);
    QCoro::Task<void> removeGroupFromMaster(QString groupId);
    QCoro::Task<void> updateOrAddGroup(QString groupId);
    void updateCategoryState(const IGroup &group);
    void resetChecks();

    IMaster m_master;
    MaterialsMode m_mode;
    std::shared_ptr<IProduct> m_product;
    QList<IProductMaterial> m_ownLines;
    QList<IProductMaterial> *m_lines;

    QList<std::shared_ptr<IMaterial>> m_materials;
    QList<IGroup> m_groups;
    QList<IGroup> m_allGroups;
    bool m_isLoading = true;
    QHash<QString, bool> m_groupChecks;
    QHash<QString, bool> m_categoryChecks;
    std::optional<IGroup> m_selectedGroup;
    std::optional<ICategory> m_selectedCategory;
    QList<std::shared_ptr<IMaterial>> m_similarMaterials;
    bool m_showLines = false;
    std::optional<QString> m_errorMessage;
    int m_searchGeneration = 0;

    PageAppBar *m_bar = nullptr;
    ScreenState *m_state = nullptr;
    QStackedWidget *m_pages = nullptr;
    QWidget *m_groupChips = nullptr;
    QScrollArea *m_categoryStrip = nullptr;
    QWidget *m_categoryChips = nullptr;
    QWidget *m_searchRow = nullptr;
    MyTextField *m_search = nullptr;
    MyIconButton *m_searchAction = nullptr;
    IconRowsView *m_similar = nullptr;
    IconRowsView *m_list = nullptr;
    EmptyState *m_empty = nullptr;
    QWidget *m_linesBox = nullptr;
    QList<ParentItemWidget *> m_lineRows;
    Button *m_bottom = nullptr;
    QWidget *m_barrier = nullptr;
    BuildDrawerGroup *m_drawer = nullptr;
};
