#pragma once
// The business's material catalogue in four modes: browsing (groups and categories chosen in a
// side panel, materials created, edited, taken into use and deleted in their sheet), search
// (a material's movements), and the two pick dialogs through which a stock document or a
// recipe chooses its material lines. What it loads, holds and sends is its MaterialsCatalogue;
// the page shows it, the pick modes' lines on a MaterialLinesView.

#include "widgets/inventory/screens/materialsCatalogue.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class BuildDrawerGroup;
class MaterialLinesView;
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

class MaterialsPage : public QWidget {
    Q_OBJECT
public:
    MaterialsPage(IMaster master, MaterialsPageOptions options = {}, QWidget *parent = nullptr);
    ~MaterialsPage() override;

    // A pick dialog; the lines, or nothing when closed while no line is new.
    static QCoro::Task<std::optional<MaterialPick>> pick(IMaster master, MaterialsPageOptions options);

    MaterialsCatalogue *catalogue() const { return m_catalogue; }
    MaterialsMode mode() const { return m_catalogue->mode(); }
    bool isDialog() const { return m_catalogue->isPick(); }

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
    const std::optional<IGroup> &selectedGroup() const { return m_catalogue->selectedGroup(); }
    const std::optional<ICategory> &selectedCategory() const { return m_catalogue->selectedCategory(); }
    const QList<std::shared_ptr<IMaterial>> &materials() const { return m_catalogue->materials(); }
    const QList<std::shared_ptr<IMaterial>> &similarMaterials() const { return m_catalogue->similarMaterials(); }
    QList<IProductMaterial> lines() const { return m_catalogue->lines(); }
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
    void showEmptyState(bool hasRows);
    // The texts of our own beside the module's fixed ones, in the interface language.
    void retranslate();
    void addMaterial();
    // The state view, then what the catalogue holds.
    void showState();
    void showValues();
    void showBottom();
    void showChips();
    void placeChips();
    void showSearchRow();
    void showMaterials();
    void placeDrawer();
    bool showSearch() const;
    void selectCategory(const QString &id);

    QCoro::Task<void> tapMaterial(int row);
    QCoro::Task<void> tapSimilar(int row);
    QCoro::Task<void> openSheet(std::shared_ptr<IMaterial> material);
    QCoro::Task<void> pressBottom();
    QCoro::Task<void> chooseLineVariant(QString key);

    QPointer<InventoryProvider> m_inventory;
    MaterialsCatalogue *m_catalogue;
    bool m_showLines = false;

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
    MaterialLinesView *m_linesView = nullptr;
    Button *m_bottom = nullptr;
    QWidget *m_barrier = nullptr;
    BuildDrawerGroup *m_drawer = nullptr;
};
