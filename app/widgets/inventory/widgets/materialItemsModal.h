#pragma once
// The chooser of a material's variants that the business has taken: one (single choice) or
// several (multiple choice, kept in the caller's list).

#include "components/modals/listSheet.h"
#include "inventory/models/iMaterial.h"
#include "widgets/inventory/widgets/materialItemDialog.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class IconRowsView;
class NextButton;

class MaterialItemsModal : public ListSheet {
    Q_OBJECT
public:
    // `selectedItems` (multiple choice) is the caller's list, changed in place.
    MaterialItemsModal(IMaterial material, std::optional<QString> btnTitle, bool isMultiple,
                       QList<Imaterialitem> *selectedItems, QWidget *parent = nullptr);

    IconRowsView *rowsView() const { return m_view; }
    NextButton *button() const { return m_button; }
    // The variants listed: those with a link, in order.
    const QList<Imaterialitem> &listed() const { return m_listed; }

private:
    MaterialItemsModal(IMaterial material, std::optional<QString> btnTitle, bool isMultiple,
                       QList<Imaterialitem> *selectedItems, QWidget *header, QWidget *parent);
    void tap(int row);
    void showChoice();
    bool isChosen(const Imaterialitem &item) const;

    IMaterial m_material;
    bool m_isMultiple;
    QList<Imaterialitem> *m_selected;
    std::optional<Imaterialitem> m_chosen;
    QList<Imaterialitem> m_listed;
    IconRowsView *m_view;
    NextButton *m_button;
};

namespace materialItems {

// Nothing, and nothing shown, when the material has no taken variant; nothing when dismissed.
QCoro::Task<std::optional<QList<Imaterialitem>>> showMaterialItemsModal(IMaterial material,
                                                                        std::optional<QString> btnTitle = std::nullopt,
                                                                        bool isMultiple = false,
                                                                        QList<Imaterialitem> *selectedItems = nullptr);

}  // namespace materialItems
