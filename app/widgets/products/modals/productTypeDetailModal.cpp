/*
 * Describes an adding type to the shared detail sheet: TypeDetail gives the tiles, the text keys
 * and the requests, and openCatalogueDetail runs the sheet with them. The tiles work on the
 * caller's own record, so that record must stay alive and in place until the sheet has closed.
 */
#include "widgets/products/modals/productTypeDetailModal.h"

#include "components/icons/icons.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/mySwitch.h"

using namespace Qt::StringLiterals;

namespace {

// The switch writes the flag at once; nothing else on the sheet follows it.
DetailTile multipleTile(AddingType &type)
{
    const QString title = Lang::get(u"is_multiple"_s);
    // Captures a pointer to the flag inside the caller's record. The switch reads its state when
    // this function builds it, not when the list of tiles is made, so a rebuilt tile shows the
    // latest value.
    return {title, type.isMultiple ? u"1"_s : u"0"_s, [flag = &type.isMultiple, title] {
                auto *toggle = new MySwitch(*flag, [flag](bool on) { *flag = on; });
                toggle->setAccessibleName(title);
                return new DefaultTile({.title = title, .trailing = toggle, .trailingWidth = 72});
            }};
}

// Holds no data of its own; the record and the business id are passed in with each call.
struct TypeDetail {
    using Record = AddingType;

    static inline const QString newTitleKey = u"add_new_type"_s;
    static inline const QString deleteNoteKey = u"any_delete_type"_s;

    QList<DetailTile> tiles(AddingType &type, const DetailEdits &edits) const
    {
        // Each tile pairs the text shown now with an editor for the same field. Only the
        // most-options tile uses the limit editor, as that field may hold no number.
        return {detailTile(Icons::pencil, Lang::get(u"name"_s), type.name, edits.text(type.name, u"type_name"_s)),
                detailTile(Icons::sort, Lang::get(u"rank"_s), QString::number(type.order),
                           edits.whole(type.order, u"rank"_s)),
                detailTile(Icons::arrowDown, Lang::get(u"min_select"_s), QString::number(type.minSelect),
                           edits.whole(type.minSelect, u"min_select"_s)),
                detailTile(Icons::arrowUp, Lang::get(u"max_select"_s), maxSelectText(type.maxSelect),
                           edits.limit(type.maxSelect, u"max_select"_s)),
                multipleTile(type)};
    }
    static Parsed<AddingType> parse(const MyResult &result) { return dataToAddingType(result); }
    static QCoro::Task<MyResult> requestCreate(const AddingType &type, const QString &masterId)
    {
        return type.requestCreate(masterId);
    }
    static QCoro::Task<MyResult> requestUpdate(const AddingType &type) { return type.requestUpdate(QString()); }
    static QCoro::Task<MyResult> requestDelete(const AddingType &type) { return type.requestDelete(); }
};

}  // namespace

QString maxSelectText(const std::optional<int> &maxSelect)
{
    // None and 0 both become 0 and read as unlimited. The optional is dereferenced only for
    // another value, so never when empty: 3 shows "3".
    return maxSelect.value_or(0) == 0 ? Lang::get(u"unlimited"_s) : QString::number(*maxSelect);
}

QCoro::Task<DetailAnswer<AddingType>> productTypeDetailModal(AddingType &type, QString masterId)
{
    // TypeDetail is passed as a value, while the type goes by reference, so edits reach the
    // caller's object.
    return openCatalogueDetail(TypeDetail(), type, std::move(masterId));
}
