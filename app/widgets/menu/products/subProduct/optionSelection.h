#pragma once
// The option selector without its widgets: which options of a product start chosen, what a tap
// may add or remove under the group and item limits, what the set costs, and which cart lines a
// confirmed choice writes (or rewrites, when a set in the cart is edited).
//
// The dialog that draws it:
//     auto *selection = new OptionSelection(provider, product, {.editingSetId = setId}, dialog);
//     selection->setNestedOpener(...);   // opens a nested dialog, completes with its result
//     selection->setWarningSink(...);    // showInfoDialog("warning", Lang::getDynamic(...))
//     selection->setBeforeAdd(...);      // starts the fly-to-cart animation
//     connect(selection, &OptionSelection::changed, dialog, redraw);
//     connect(selection, &OptionSelection::closed, dialog, pop with selection->result());
//     detached(selection->load(), dialog);
// and runs each tap with detached(selection->increase(group, item), dialog). A card's count is
// optionUnits::countOf(selection->units(group), item). While loading the dialog shows a
// spinner; with loadFailed() it shows that message and no groups (confirming does nothing then;
// an edited set closes at once, and the dialog shows the message after it). Taps and confirming
// do nothing once the selection is closed.

#include "models/product.h"
#include "models/subProduct.h"
#include "widgets/menu/products/subProduct/subProductNestedResult.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class DataProvider;

// A limit the customer ran into: the translation key and its "#key_1"/"#key_2" values.
struct OptionWarning {
    QString key;
    QString key1;
    QString key2;

    bool operator==(const OptionWarning &) const = default;
};

class OptionSelection : public QObject {
    Q_OBJECT
public:
    struct Opening {
        // Chooses the options of an option; its confirmation hands back the choices and writes
        // nothing.
        bool isNested = false;
        // The set in the cart being edited; its lines are replaced on confirmation.
        std::optional<QString> editingSetId = std::nullopt;
        // The choices to start from instead of the defaults.
        std::optional<SubProductNestedResult> existingResult = std::nullopt;
    };

    // Opens a nested selector for an option's product, starting from the given choices;
    // completes with its result, or none when it was dismissed.
    using NestedOpener = std::function<QCoro::Task<std::optional<SubProductNestedResult>>(
        Product, std::optional<SubProductNestedResult>)>;
    // Shows a warning and completes when the customer has closed it.
    using WarningSink = std::function<QCoro::Task<void>(OptionWarning)>;

    OptionSelection(DataProvider &provider, Product product, Opening opening,
                    QObject *parent = nullptr);

    void setNestedOpener(NestedOpener opener) { m_nestedOpener = std::move(opener); }
    void setWarningSink(WarningSink sink) { m_warningSink = std::move(sink); }
    // Called right before a root selection writes its lines.
    void setBeforeAdd(std::function<void()> hook) { m_beforeAdd = std::move(hook); }

    const Product &product() const { return m_product; }
    bool isNested() const { return m_opening.isNested; }
    const std::optional<QString> &editingSetId() const { return m_opening.editingSetId; }
    const std::optional<SubProductNestedResult> &existingResult() const
    {
        return m_opening.existingResult;
    }
    bool isLoading() const { return m_isLoading; }
    // The failed load's message; none while the options are usable.
    const std::optional<QString> &loadFailed() const { return m_loadFailed; }
    const QList<SubProductGroup> &groups() const { return m_groups; }
    const OptionSelections &selections() const { return m_selections; }
    QList<SelectedUnit> units(const SubProductGroup &group) const;
    // What a confirmed nested selection hands back; none otherwise.
    const std::optional<SubProductNestedResult> &result() const { return m_result; }

    bool isOpen() const { return m_open; }
    // Closes without writing anything; pending results are dropped.
    void close();

    // Loads the options (for the kiosk's branch) and sets up the first selection: the existing
    // result, the edited set's lines, or the defaults. An edited set whose options cannot be
    // loaded or rebuilt closes the selection (with loadFailed set), leaving the cart alone.
    QCoro::Task<void> load();
    void initializeDefaults();
    // The selection rebuilt from the cart lines of the set; false when a nested rebuild failed.
    QCoro::Task<bool> initializeFromExisting(QString setId);
    // The choices under one option line of the set; none when its options cannot be loaded.
    QCoro::Task<std::optional<SubProductNestedResult>> reconstructNestedResult(
        QString subProductId, QString parentRowId, QString setId);

    // Taps. A single-choice group holds exactly one unit; a multiple-choice one grows and shrinks
    // within its limits, warning when a limit stops the tap.
    QCoro::Task<void> selectSingle(SubProductGroup group, SubProduct item);
    QCoro::Task<void> increase(SubProductGroup group, SubProduct item);
    QCoro::Task<void> decrease(SubProductGroup group, SubProduct item);
    // The unit at `index` of the group's list (the configured-unit rows).
    QCoro::Task<void> removeUnit(SubProductGroup group, qsizetype index);
    QCoro::Task<void> editUnit(SubProductGroup group, qsizetype index);
    // In a two-option group of a fixed size, the option that takes the unit just removed.
    static std::optional<SubProduct> autoPromote(const SubProductGroup &group,
                                                 const QList<SelectedUnit> &units,
                                                 const SubProduct &removedItem);
    // The starting units of one group.
    static QList<SelectedUnit> startingUnits(const SubProductGroup &group);

    double totalPrice() const;
    static double nestedTotal(const SubProductNestedResult &result);
    // The unit's own choices, first level, joined by ", "; none without any.
    static std::optional<QString> nestedLabel(const SelectedUnit &unit);
    // "+1.5k" for a price of 1500; empty for an option without price.
    static QString priceBadge(const SubProduct &item);

    // Checks the group minimums; then a nested selection closes with its result, a root one
    // writes its set into the cart and closes.
    QCoro::Task<void> addToCart();
    // The option lines of `selections` under `parentId`, nested lines right after their line.
    void pushSelections(const QString &setId, const QString &parentId,
                        const OptionSelections &selections,
                        const std::optional<QString> &subSetId = std::nullopt);
    // The product an option line and a nested selector are made from.
    Product productFromSubItem(const SubProduct &item) const;

Q_SIGNALS:
    void changed();
    // Once, when the selection closes for any reason.
    void closed();

private:
    DataProvider &m_provider;
    const Product m_product;
    const Opening m_opening;
    const int m_openedSaleGeneration;
    NestedOpener m_nestedOpener;
    WarningSink m_warningSink;
    std::function<void()> m_beforeAdd;

    bool m_open = true;
    bool m_isLoading = true;
    std::optional<QString> m_loadFailed;
    QList<SubProductGroup> m_groups;
    OptionSelections m_selections;
    std::optional<SubProductNestedResult> m_result;

    void onProviderChanged();
    void setUnits(const SubProductGroup &group, const QList<SelectedUnit> &units);
    QCoro::Task<void> warn(OptionWarning warning);
    QCoro::Task<std::optional<SubProductNestedResult>> openNested(
        SubProduct item, std::optional<SubProductNestedResult> existing);
    // The groups' lists rebuilt from the set's lines under `parentId`; none when a nested
    // rebuild failed.
    QCoro::Task<std::optional<OptionSelections>> rebuildSelections(QList<SubProductGroup> groups,
                                                                   QString setId,
                                                                   QString parentId);
    // A unit's removal (a minus or a row's remove) with the item's minimum and promotion.
    QCoro::Task<void> takeUnit(SubProductGroup group, qsizetype index);
};
