/*
 * Lists the kinds as radio rows and answers the one marked when save is tapped. The list from
 * snsTypes() is the one source of order: it fills the rows, turns a tapped row number back into a
 * kind and sets the row count for the sheet's height. A tap only moves the mark and redraws the
 * rows; the choice leaves the sheet through the save button.
 */
#include "widgets/common/sns/snsTypeModal.h"

#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/lists/iconRowsModel.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/modals/sheetFractions.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int snsTypeRowHeight = 60;
constexpr int snsTypeHeaderHeight = 76;
// The save button's room and the margins under the rows, besides the sheet's own 16.
constexpr int snsTypeFooterHeight = 96 + 32 - 16;
constexpr qreal snsTypeSheetCap = 0.95;

class SnsTypeSheet : public ListSheet {
public:
    explicit SnsTypeSheet(SnsType chosen)
        : ListSheet(new ModalAppBar(Lang::get(u"sns_type"_s).toUpper()), snsTypeHeaderHeight), m_chosen(chosen),
          m_view(new IconRowsView(snsTypeRowHeight, true))
    {
        m_view->setObjectName(u"snsTypes"_s);
        m_view->setAccessibleName(Lang::get(u"sns_type"_s));
        rows()->addWidget(m_view);
        connect(m_view->cards(), &CardDelegate::tapped, this, [this](const QModelIndex &card) {
            // Row numbers match places in snsTypes(), since showChoice fills the rows in that
            // order. A row outside the list keeps the present choice.
            m_chosen = snsTypes().value(card.row(), m_chosen);
            showChoice();
        });
        auto *save = new NextButton([this] { answer(QVariant::fromValue(m_chosen)); }, Lang::get(u"save"_s).toUpper());
        save->setObjectName(u"snsTypeSave"_s);
        rows()->addSpacing(16);
        rows()->addWidget(save);
        showChoice();
    }

    // Builds all rows afresh from m_chosen, so exactly one is marked. The id comes from the kind
    // and not from the mark, so a row keeps its id when the mark moves.
    void showChoice()
    {
        QList<IconRow> listed;
        for (const SnsType type : snsTypes()) {
            listed << IconRow{.id = QString::number(enumIndex(type)),
                              .title = snsTypeLabel(type),
                              .trailing = type == m_chosen ? Icons::radioOn : Icons::radioOff,
                              .trailingColor = kitColors::accent};
        }
        m_view->rowsModel()->assign(listed);
    }

private:
    SnsType m_chosen;
    IconRowsView *m_view;
};

}  // namespace

const QList<SnsType> &snsTypes()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QList<SnsType> types{SnsType::other,  SnsType::facebook, SnsType::instagram,
                                      SnsType::youtube, SnsType::tiktok,   SnsType::website};
    return types;
}

QString snsTypeLabel(SnsType type)
{
    // There is no default label, so compilers that warn about unhandled enumerators can point here
    // when a kind is added.
    switch (type) {
    case SnsType::facebook: return u"Facebook"_s;
    case SnsType::instagram: return u"Instagram"_s;
    case SnsType::youtube: return u"Youtube"_s;
    case SnsType::tiktok: return u"TikTok"_s;
    case SnsType::website: return Lang::get(u"sns_website"_s);
    case SnsType::other: break;
    }
    return Lang::get(u"sns_other"_s);
}

QCoro::Task<std::optional<SnsType>> snsTypeModal(SnsType chosen)
{
    auto *sheet = new SnsTypeSheet(chosen);
    // With six kinds the rows need 6 × 60 = 360, and the fixed parts add 76 + 112 = 188. A kind
    // added to snsTypes() raises the height by itself.
    const SheetSize size = listSheetSize(snsTypeRowHeight, int(snsTypes().size()),
                                         snsTypeHeaderHeight + snsTypeFooterHeight, utils::safeAreaHeight(),
                                         snsTypeSheetCap);
    const QVariant answer = co_await ListSheet::open(sheet, size);
    if (!answer.canConvert<SnsType>()) {
        co_return std::nullopt;
    }
    co_return answer.value<SnsType>();
}
