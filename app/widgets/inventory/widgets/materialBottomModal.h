#pragma once
// The sheet of one material: creates one of the business's own with its variants, edits one,
// takes a shared one into use (and then its variants, one tap each), or deletes it. It works on
// the catalogue's own material; what the service answers goes back through the handlers.

#include "components/modals/listSheet.h"
#include "inventory/models/iMaterial.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AddAndDeleteButton;
class CustomDropdownField;
class IconRowsView;
class ModalAppBar;
class MyIconButton;
class TextFormField;

struct MaterialSheetHandlers {
    // Deletes the material; true when it is gone (the sheet then closes).
    std::function<QCoro::Task<bool>(std::shared_ptr<IMaterial>)> onDelete{};
    // Created or taken into use: the service's version, which the sheet goes on showing.
    std::function<void(std::shared_ptr<IMaterial>)> onCreate{};
    // Edited, or its variants changed: the service's version.
    std::function<void(std::shared_ptr<IMaterial>)> onUpdate{};
};

class MaterialBottomModal : public ListSheet {
    Q_OBJECT
public:
    enum class Mode { create, addToMaster, edit, view };

    MaterialBottomModal(QString masterId, std::shared_ptr<IMaterial> material, MaterialSheetHandlers handlers,
                        QWidget *parent = nullptr);

    static Mode modeOf(const IMaterial &material);
    static QString titleOf(Mode mode);
    static QString primaryOf(Mode mode);

    Mode mode() const { return modeOf(*m_material); }
    const std::shared_ptr<IMaterial> &material() const { return m_material; }
    ModalAppBar *appBar() const { return m_appBar; }
    TextFormField *nameField() const { return m_nameField; }
    CustomDropdownField *unitField() const { return m_unitField; }
    MyIconButton *addVariantButton() const { return m_addVariant; }
    IconRowsView *variantsView() const { return m_variants; }
    AddAndDeleteButton *buttons() const { return m_buttons; }

    // Opens the sheet over the page; it answers nothing (the handlers carry the results).
    static QCoro::Task<void> createCustomBottomSheet(QString masterId, std::shared_ptr<IMaterial> material,
                                                     MaterialSheetHandlers handlers);

private:
    MaterialBottomModal(QString masterId, std::shared_ptr<IMaterial> material, MaterialSheetHandlers handlers,
                        ModalAppBar *header, QWidget *parent);
    void build();
    void showVariants();
    // Shows the variants, and tells the list of a stored material's.
    void variantsChanged();
    QCoro::Task<void> tapVariant(int row, int part);
    QCoro::Task<void> handleMaterialItemTap(int row);
    QCoro::Task<void> deleteVariant(int row);
    QCoro::Task<void> addVariant();
    QCoro::Task<void> handlePrimaryAction();
    QCoro::Task<void> askDelete();
    void replaceVariant(int row, const Imaterialitem &item);

    QString m_masterId;
    std::shared_ptr<IMaterial> m_material;
    MaterialSheetHandlers m_handlers;
    QString m_name;
    std::optional<IMeasureType> m_unit;
    ModalAppBar *m_appBar;
    QWidget *m_body = nullptr;
    TextFormField *m_nameField = nullptr;
    CustomDropdownField *m_unitField = nullptr;
    MyIconButton *m_addVariant = nullptr;
    IconRowsView *m_variants = nullptr;
    AddAndDeleteButton *m_buttons = nullptr;
};
