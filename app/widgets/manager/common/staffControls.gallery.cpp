// The staff forms' controls on one page as a form shows them, one tile in edit mode, and the
// sheet that picks an employee. The forms' own texts come with their screens; these use
// the kit's.

#include "galleryScene.h"

#include "components/buttons/customBackButton.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "localize/lang.h"
#include "widgets/common/staff/fixedTilesModal.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/manager/common/textTile.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Sample people for the pick sheet. The first name doubles as the id, so a name added here must
// differ from the others to keep the ids distinct.
QList<Employee> galleryEmployees()
{
    const QList<std::pair<QString, QString>> names{
        {u"Болд"_s, u"Батбаяр"_s},   {u"Сараа"_s, u"Должин"_s},   {u"Тэмүүлэн"_s, u"Ганбат"_s},
        {u"Номин"_s, u"Эрдэнэ"_s},   {u"Анар"_s, u"Цэрэн"_s},     {u"Мөнх"_s, u"Очир"_s},
        {u"Саруул"_s, u"Пүрэв"_s},   {u"Хулан"_s, u"Дамба"_s}};
    QList<Employee> employees;
    for (const auto &[first, last] : names) {
        Employee employee;
        employee.id = first;
        employee.firstName = first;
        employee.lastName = last;
        employees << employee;
    }
    return employees;
}

// Builds the page from the same controls the real forms use, with callbacks that do nothing, so
// tapping changes only what the controls themselves show.
QWidget *staffForm()
{
    auto *page = new QWidget;
    // Owned by the page, because the tiles keep a mere reference to the key and it has to last as
    // long as they do.
    auto *myKey = new EditKey(page);
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new CustomBackButton(56, 0), 0, Qt::AlignLeft);
    column->addWidget(common::looseText(Lang::get(u"name"_s), 8, {.bottom = 8}));
    const QString name = Lang::get(u"name"_s);
    // The empty callback is allowed: TextTile tests it before calling.
    column->addWidget(new TextTile(name, *myKey, u"Батбаяр"_s, {}));
    column->addWidget(new TextTile(Lang::get(u"phone_number"_s), *myKey, u"99112233"_s, {},
                                   {.inputType = KeyboardKind::phone}));
    // The key equals the first tile's title, so that tile swaps its value for the input field,
    // while the phone tile keeps showing plain text.
    myKey->set(name);

    auto *timeRow = new QWidget;
    // Height, side padding and field width are borrowed from TextTile, so the time lines up with
    // the values of the tiles above.
    timeRow->setFixedHeight(TextTile::height);
    auto *timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(TextTile::sidePadding, 0, TextTile::sidePadding, 0);
    timeLayout->addWidget(common::looseText(Lang::get(u"start_date"_s), 0, {.left = 0}), 1);
    MyTextField *time = common::timeInput();
    time->setFixedWidth(TextTile::valueWidth);
    timeLayout->addWidget(time);
    column->addWidget(timeRow);

    column->addWidget(common::tileSwitch(Lang::get(u"active"_s), true, [](bool) {}));
    column->addWidget(fixedTilesModal::customTile(u"Батбаяр Болд"_s, [] {}, Lang::get(u"choose"_s), u"8"_s));
    column->addStretch();
    return page;
}

}  // namespace

KELM_GALLERY_ENTRY("staff-form-controls", {.mode = AppMode::manager},
                   [](GalleryScene &scene) { scene.push(staffForm()); })
KELM_GALLERY_ENTRY("staff-pick-sheet", {.mode = AppMode::manager}, [](GalleryScene &scene) {
    // Passes the sheet's own opening call to the scene, so no page has to be pushed for it.
    scene.open(fixedTilesModal::open(galleryEmployees(), Lang::get(u"choose"_s)));
})
