/*
 * Lists the taken variants of a material as tickable rows and answers the chosen ones. A tap
 * changes the choice, then showChoice rebuilds the rows and the button's state from it. In single
 * choice the pick lives in the sheet; in multiple choice the caller's list is edited as rows are
 * tapped, so it must outlive the sheet and keeps its changes when the sheet is dismissed.
 * showMaterialItemsModal checks that there is something to list, opens the sheet and turns its
 * QVariant answer back into a list.
 */
#include "widgets/inventory/widgets/materialItemsModal.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/modalAppBar.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "widgets/inventory/shared/commonMinis.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int chooserRowHeight = 64;

}  // namespace

// The header is made here, before the base class exists, because the private constructor needs the
// one widget twice: as the sheet's header and for its height.
MaterialItemsModal::MaterialItemsModal(IMaterial material, std::optional<QString> btnTitle, bool isMultiple,
                                       QList<Imaterialitem> *selectedItems, QWidget *parent)
    : MaterialItemsModal(std::move(material), std::move(btnTitle), isMultiple, selectedItems,
                         new ModalAppBar(u"Дэд материалууд"_s), parent)
{
}

MaterialItemsModal::MaterialItemsModal(IMaterial material, std::optional<QString> btnTitle, bool isMultiple,
                                       QList<Imaterialitem> *selectedItems, QWidget *header, QWidget *parent)
    : ListSheet(header, header->sizeHint().height(), parent), m_material(std::move(material)),
      m_isMultiple(isMultiple), m_selected(selectedItems), m_view(new IconRowsView(chooserRowHeight, true))
{
    // Filled once and not changed later, so a row's number in the view stays its index in
    // m_listed.
    for (const Imaterialitem &item : m_material.variants()) {
        if (item.isTaken()) {
            m_listed << item;
        }
    }
    m_view->setAccessibleName(u"Дэд материалууд"_s);
    rows()->addWidget(m_view);
    connect(m_view->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card) { tap(card.row()); });
    m_button = new NextButton(
        [this] {
            // The answer is a copy of the caller's list, which may hold variants that are not
            // listed here; without a list it is empty.
            if (m_isMultiple) {
                answer(QVariant::fromValue(m_selected ? *m_selected : QList<Imaterialitem>()));
            } else if (m_chosen) {
                // A list of one, so both modes answer the same type. With nothing chosen there is
                // no answer at all.
                answer(QVariant::fromValue(QList<Imaterialitem>{*m_chosen}));
            }
        },
        btnTitle.value_or(u"Хадгалах"_s));
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(0, 8, 0, 10);
    bottom->addWidget(m_button);
    rows()->addLayout(bottom);
    setMaximumHeight(int(utils::getScreenHeight(this) * 0.8));
    showChoice();
}

bool MaterialItemsModal::isChosen(const Imaterialitem &item) const
{
    // Variants are matched by oid alone, so a copy with another name or size still counts as
    // chosen.
    if (m_isMultiple) {
        return m_selected && std::any_of(m_selected->cbegin(), m_selected->cend(),
                                         [&item](const Imaterialitem &s) { return s.oid == item.oid; });
    }
    return m_chosen && m_chosen->oid == item.oid;
}

void MaterialItemsModal::tap(int row)
{
    if (row < 0 || row >= m_listed.size()) {
        return;
    }
    const Imaterialitem &item = m_listed.at(row);
    if (!m_isMultiple) {
        // Single choice replaces the pick; tapping the chosen row again leaves it chosen.
        m_chosen = item;
    } else if (m_selected) {
        // Toggles the variant. With A in the list, tapping B gives A, B, and tapping A then leaves
        // B: the order is that of the taps, not of the rows.
        const auto same = [&item](const Imaterialitem &s) { return s.oid == item.oid; };
        const auto found = std::find_if(m_selected->begin(), m_selected->end(), same);
        if (found != m_selected->end()) {
            m_selected->erase(found);
        } else {
            m_selected->append(item);
        }
    }
    showChoice();
}

void MaterialItemsModal::showChoice()
{
    QList<IconRow> rows;
    for (qsizetype i = 0; i < m_listed.size(); ++i) {
        const Imaterialitem &item = m_listed.at(i);
        const bool chosen = isChosen(item);
        rows << IconRow{.id = QString::number(i),
                        .title = item.name.value_or(QString()),
                        .subTitle = commonMinis::getColorSizeSubTitle(item.size, item.color, m_material.measure),
                        .leading = chosen ? Icons::tickSquare : Icons::emptySquare,
                        .leadingColor = kitColors::accent};
    }
    m_view->rowsModel()->assign(rows);
    m_button->setActive(m_isMultiple ? (m_selected && !m_selected->isEmpty()) : m_chosen.has_value());
}

namespace materialItems {

QCoro::Task<std::optional<QList<Imaterialitem>>> showMaterialItemsModal(IMaterial material,
                                                                        std::optional<QString> btnTitle,
                                                                        bool isMultiple,
                                                                        QList<Imaterialitem> *selectedItems)
{
    // Read before the material is moved into the sheet below; the variants must not be used after
    // that move.
    const QList<Imaterialitem> &variants = material.variants();
    const bool anyTaken =
        std::any_of(variants.cbegin(), variants.cend(), [](const Imaterialitem &item) { return item.isTaken(); });
    if (!anyTaken) {
        co_return std::nullopt;
    }
    auto *sheet = new MaterialItemsModal(std::move(material), std::move(btnTitle), isMultiple, selectedItems);
    const QVariant answer = co_await ListSheet::open(sheet, std::nullopt);
    // An answer that is not a list becomes nothing, which a caller can tell apart from an empty
    // list.
    if (!answer.canConvert<QList<Imaterialitem>>()) {
        co_return std::nullopt;
    }
    co_return answer.value<QList<Imaterialitem>>();
}

}  // namespace materialItems
