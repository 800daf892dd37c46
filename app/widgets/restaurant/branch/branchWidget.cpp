/*
 * Shows one branch as rows of tiles and edits it through a RecordEditor. A tap starts a coroutine
 * that asks for a value, wraps the answer in a Change and hands it to the editor, whose changed
 * signal leads back to showBranch, where the page is drawn again from the record. While a branch
 * is being created, changes are just kept on the record until create() sends it; the same page
 * then goes on as the editing page. Coroutines can outlast the page, so they check a QPointer
 * after waiting before they touch members.
 */
#include "widgets/restaurant/branch/branchWidget.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/deleteColour.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/modals/startAndEndTimePickerModal.h"
#include "components/modals/textFieldModal.h"
#include "components/screenState.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/unsureCreates.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "core/detached.h"
#include "core/myTextFormats.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "providers/dataProvider.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/restaurant/branch/branchValues.h"
#include "widgets/restaurant/branch/mapPickerScreen.h"
#include "widgets/restaurant/branch/modals/branchMoreModal.h"
#include "widgets/restaurant/branch/modals/floorsModal.h"
#include "widgets/restaurant/branch/modals/tableNoRangeModal.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal valueWidth = 180;

// The branch the business list holds under that id, so that the page edits the lists' record.
std::shared_ptr<Branch> heldBranch(const DataProvider &provider, const QString &id)
{
    for (const std::shared_ptr<Master> &master : provider.masters()) {
        for (const std::shared_ptr<Branch> &branch : master->branches) {
            if (branch->id == id) {
                return branch;
            }
        }
    }
    // Null makes the constructor start from a blank record and leave the page in its loading state
    // until the branch has been read.
    return nullptr;
}

bool hasLocation(const Branch &branch)
{
    // The pair 0 and 0 stands for no location. One coordinate other than 0 is enough to count as
    // set.
    return branch.latitude != 0 || branch.longitude != 0;
}

// The pair of hours a `field=` of the hours saves.
std::pair<Branch::Time *, Branch::Time *> hoursOf(Branch &branch, const QString &field)
{
    // The pointers lead into the branch passed in, so they hold just as long as it does. A field
    // name other than the two tested here gives the general opening hours.
    if (field == u"pickupTimes") {
        return {&branch.pickupOpenHour, &branch.pickupClosedHour};
    }
    if (field == u"deliveryTimes") {
        return {&branch.deliveryOpenHour, &branch.deliveryClosedHour};
    }
    return {&branch.openHour, &branch.closedHour};
}

QString orDefault(const QString &title)
{
    return title.isEmpty() ? Lang::get(u"default"_s) : title;
}

}  // namespace

BranchWidget::BranchWidget(QString branchId, QString masterId, bool isNew, DataProvider &provider, QWidget *parent)
    : QWidget(parent), m_branchId(std::move(branchId)), m_provider(provider), m_createMode(isNew)
{
    setObjectName(u"branchWidget"_s);
    setAutoFillBackground(true);
    std::shared_ptr<Branch> record = isNew ? nullptr : heldBranch(provider, m_branchId);
    const bool known = record != nullptr;
    if (!record) {
        record = std::make_shared<Branch>(Branch::newBranch());
        record->id = isNew ? QString() : m_branchId;
        record->masterId = masterId;  // a new branch's business; a loaded one brings its own
    }
    // The editor shares the record with the business list when the branch was found there. It is a
    // child of the page and goes with it.
    m_editor = new RecordEditor<Branch>(record, this);
    connect(m_editor, &RecordEditorSignals::changed, this, [this] { showBranch(); });
    // A single floor counts as having no floors: its tables are then edited in the table number
    // row and not in the floors sheet.
    m_hasFloors = record->floors.size() > 1;
    // The build fills the row, value and group maps that retranslate and showBranch look up, so it
    // has to come before either can run.
    buildPage();
    screen::translated(this, [this] { retranslate(); });
    // A new branch or one from the business list can be shown at once. The known one is still read
    // again below, behind the values already on show.
    if (m_createMode || known) {
        m_state->showContent();
    }
    if (!m_createMode) {
        followFloorCreates();
        QTimer::singleShot(0, m_pull, &PullToRefresh::refresh);  // after the first frame
    }
}

void BranchWidget::followFloorCreates()
{
    // Takes the branch id as it is at the call, so it must run once the id is known: from the
    // constructor for an existing branch, from create() for a new one.
    unsureCreates::reloadOn(this, {u"branch/floor"_s}, m_branchId, [this] { m_pull->reload(); });
}

void BranchWidget::buildPage()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *more = new MyIconButton({.icon = Icons::moreHorizontal,
                                   .padding = QMargins(12, 12, 12, 12),
                                   .onTap = [this] { detached(openMore(), this); }});
    more->setObjectName(u"btn-branch-more"_s);
    m_more = more;
    m_bar = new PageAppBar({.actions = {more}, .backButton = new MyBackButton([this] { goBack(); })});
    column->addWidget(m_bar);
    m_pull = new PullToRefresh([this] { return refreshData(); }, this);
    // The retry goes through the same pull as a drag does, so both end in refreshData.
    m_state = new ScreenState(buildRows(), [this] { m_pull->refresh(); });
    // Loading is the starting state; refreshData also tests for it to tell whether a failure has
    // to be shown in place of the content.
    m_state->showLoading();
    m_pull->setWidget(m_state);
    column->addWidget(m_pull, 1);
    m_create = new NextButton([this] { detached(create(), this); }, QString(),
                              {.backgroundColor = kitColors::accent});
    m_create->setObjectName(u"btn-create-branch"_s);
    auto *bottom = new QWidget;
    auto *padded = new QVBoxLayout(bottom);
    padded->setContentsMargins(16, 8, 16, 16);
    padded->addWidget(m_create);
    // The wrapper is hidden and not just the button, so its margins take no room on an existing
    // branch.
    bottom->setVisible(m_createMode);
    m_createBar = bottom;
    column->addWidget(bottom);
}

QWidget *BranchWidget::buildRows()
{
    auto *content = new QWidget;
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 8, 0, 24);
    rows->setSpacing(8);
    rows->addWidget(group(u"branch_info"_s, {valueRow(u"branch_name"_s, [this] { return editName(); }),
                                              valueRow(u"branch_location"_s, [this] { return editLocation(); })}));
    rows->addWidget(group(u"floor_settings"_s,
                          {switchRow(u"has_floors"_s, [this](bool on) { detached(switchFloors(on), this); }),
                           valueRow(u"floors"_s, [this] { return openFloors(); })}));
    rows->addWidget(group(u"table_number_hint"_s,
                          {valueRow(u"table_number"_s, [this] { return showTableNoRangeModal(); })}));
    rows->addWidget(section(u"time_table_info"_s, u"time_table"_s,
                            {valueRow(u"open_or_close_hour"_s, [this] { return editHours(u"times"_s); }),
                             switchRow(u"isPickup"_s, [this](bool on) {
                                 detached(apply(u"isPickup"_s, [on](Branch &b) { b.isPickup = on; }), this);
                             }),
                             valueRow(u"pickupTime"_s, [this] { return editHours(u"pickupTimes"_s); })}));
    rows->addWidget(section(u"delivery_settings"_s, u"delivery"_s,
                            {switchRow(u"isDelivery"_s, [this](bool on) {
                                 detached(apply(u"isDelivery"_s, [on](Branch &b) { b.isDelivery = on; }), this);
                             }),
                             valueRow(u"deliveryTime"_s, [this] { return editHours(u"deliveryTimes"_s); }),
                             valueRow(u"base_price"_s, [this] { return editPrice(u"base_price"_s); }),
                             valueRow(u"unit_price"_s, [this] { return editPrice(u"unit_price"_s); })}));
    rows->addWidget(group(u"pager_info"_s, {valueRow(u"pager"_s, [this] { return showConusRangeModal(); })}));
    // This switch and the isPickup row write the same field. Its group shows while the branch is
    // being created, the timetable group afterwards, so the two are not on show together.
    rows->addWidget(group(u"to_take_group"_s, {switchRow(u"to_take"_s, [this](bool on) {
                                                   detached(apply(u"isPickup"_s, [on](Branch &b) { b.isPickup = on; }), this);
                                               })}));
    rows->addWidget(group(u"home_button_titles"_s,
                          {valueRow(u"restaurant_title"_s, [this] { return editTitle(u"restaurant_title"_s); }),
                           valueRow(u"pickup_title"_s, [this] { return editTitle(u"pickup_title"_s); })}));
    rows->addStretch(1);
    return content;
}

DefaultTile *BranchWidget::valueRow(const QString &key, std::function<QCoro::Task<void>()> edit)
{
    // Without an edit function the callback stays empty, so the tile is given no action.
    std::function<void()> onTap;
    if (edit) {
        onTap = [this, edit] { detached(edit(), this); };
    }
    DefaultTile *tile = common::tileValue(key, valueWidth, std::move(onTap), true);
    tile->setObjectName(key);
    // One key serves as object name, translation key and map key, so it has to be unique among the
    // rows; a second row with the same key would replace the first in the maps.
    m_rows.insert(key, tile);
    m_values.insert(key, tile->findChild<TileTrailingText *>());
    return tile;
}

DefaultTile *BranchWidget::switchRow(const QString &key, std::function<void(bool)> onChanged)
{
    // Built as off; showBranch sets the real value from the record.
    DefaultTile *tile = common::tileSwitch(key, false, std::move(onChanged), 0);
    tile->setObjectName(key);
    m_rows.insert(key, tile);
    m_switches.insert(key, tile->findChild<MySwitch *>());
    return tile;
}

DefaultTileGrouped *BranchWidget::group(const QString &key, QList<QWidget *> rows)
{
    // The name and location lead without a caption; the take-away switch is its own caption.
    const bool captioned = key != u"branch_info" && key != u"to_take_group";
    // The key is a placeholder for the caption until retranslate puts the text in.
    auto *grouped = new DefaultTileGrouped({.title = captioned ? key : QString(),
                                            .children = std::move(rows),
                                            .margin = QMargins(16, 0, 16, 0)});
    grouped->setObjectName(key);
    m_groups.insert(key, grouped);
    return grouped;
}

DefaultTileGrouped *BranchWidget::section(const QString &groupKey, const QString &key, QList<QWidget *> rows)
{
    // A folding group inside a plain one, each registered under its own key. showBranch hides the
    // section by the outer key, while retranslate titles both. It starts folded.
    auto *folding = new DefaultTileGrouped({.title = key,
                                            .children = std::move(rows),
                                            .onExpansionChanged = [](bool) {},
                                            .initiallyExpanded = false});
    folding->setObjectName(key);
    m_groups.insert(key, folding);
    return group(groupKey, {folding});
}

void BranchWidget::retranslate()
{
    for (auto row = m_rows.cbegin(); row != m_rows.cend(); ++row) {
        row.value()->setTitle(Lang::get(row.key()));
    }
    // A group's caption in capitals; a folding section's title as the translation has it.
    for (auto grouped = m_groups.cbegin(); grouped != m_groups.cend(); ++grouped) {
        // A group may have no caption, as the two built with an empty title, so the pointer is
        // tested first.
        if (MyText *caption = grouped.value()->caption()) {
            const QString text = Lang::get(grouped.key());
            caption->setText(grouped.value()->isExpandable() ? text : text.toUpper());
        }
    }
    m_rows.value(u"to_take"_s)->setSubTitle(Lang::get(u"is_customer_to_take_order"_s));
    m_more->setAccessibleName(Lang::get(u"more"_s));
    m_create->setTitle(Lang::get(u"create_branch"_s).toUpper());
    // Comes last because it replaces the title the loop above gave the floors switch with the one
    // that fits its state, and renews the values that contain translated words.
    showBranch();
}

void BranchWidget::showBranch()
{
    // Sets the rows from the record and the two page flags without changing either, so it can be
    // called whenever a control may be out of step, such as after a refused save.
    const Branch &b = branch();
    m_bar->setTitle(m_createMode ? Lang::get(u"new_branch"_s).toUpper() : b.name.toUpper());
    m_more->setVisible(!m_createMode);
    setValue(u"branch_name"_s, b.name);
    setValue(u"branch_location"_s, hasLocation(b) ? u"Тохируулсан"_s : u"Тохируулаагүй"_s);
    // floor() also answers for a branch with no stored floor, where taking the first of the list
    // would fail.
    const BranchFloor floor = b.floor();
    setValue(u"table_number"_s, branchValues::rangeText(floor.startTableNo, floor.endTableNo));
    setValue(u"floors"_s, QString::number(b.floors.size()));
    setValue(u"open_or_close_hour"_s, branchValues::hoursText(b.openHour, b.closedHour));
    setValue(u"pickupTime"_s, branchValues::hoursText(b.pickupOpenHour, b.pickupClosedHour));
    setValue(u"deliveryTime"_s, branchValues::hoursText(b.deliveryOpenHour, b.deliveryClosedHour));
    setValue(u"base_price"_s, ExtendedDouble::toMoneyWithCurrency(b.basePrice));
    setValue(u"unit_price"_s, ExtendedDouble::toMoneyWithCurrency(b.unitPrice));
    // A branch without pager numbers shows as 0-0.
    setValue(u"pager"_s, branchValues::rangeText(b.conusStartNo.value_or(0), b.conusEndNo.value_or(0)));
    setValue(u"restaurant_title"_s, orDefault(b.restaurantTitle));
    setValue(u"pickup_title"_s, orDefault(b.pickupTitle));
    // This flag belongs to the page and not to the record, so the switch can stay on while the
    // branch has one floor and the second is still to be added.
    setSwitch(u"has_floors"_s, m_hasFloors);
    setSwitch(u"isPickup"_s, b.isPickup);
    setSwitch(u"to_take"_s, b.isPickup);
    setSwitch(u"isDelivery"_s, b.isDelivery);
    m_rows.value(u"has_floors"_s)->setTitle(Lang::get(m_hasFloors ? u"has_floors"_s : u"one_floor"_s));
    m_rows.value(u"floors"_s)->setVisible(m_hasFloors);
    m_rows.value(u"pickupTime"_s)->setVisible(b.isPickup);
    for (const QString &key : {u"deliveryTime"_s, u"base_price"_s, u"unit_price"_s}) {
        m_rows.value(key)->setVisible(b.isDelivery);
    }
    // Floors are offered as soon as the branch exists, also on the page that just created it.
    m_groups.value(u"floor_settings"_s)->setVisible(!m_createMode);
    // The floors row and the table number group take turns: with several floors the ranges belong
    // to the floors sheet.
    m_groups.value(u"table_number_hint"_s)->setVisible(!m_hasFloors);
    for (const QString &key : {u"time_table_info"_s, u"delivery_settings"_s, u"home_button_titles"_s}) {
        m_groups.value(key)->setVisible(!m_createMode);
    }
    m_groups.value(u"to_take_group"_s)->setVisible(m_createMode);
    m_createBar->setVisible(m_createMode);
    // Creating needs both a name and a location; the button follows as soon as the record has
    // them.
    m_create->setActive(!b.name.isEmpty() && hasLocation(b));
}

void BranchWidget::setValue(const QString &key, const QString &text)
{
    // The key must be one that valueRow registered, since the lookup gives null for an unknown one
    // and the result is used at once.
    m_values.value(key)->setText(text);
}

void BranchWidget::setSwitch(const QString &key, bool on)
{
    m_switches.value(key)->setValue(on);
}

void BranchWidget::goBack()
{
    if (Navigator *navigator = Navigator::root()) {
        // The answer "refresh" goes to whoever opened the page; leaving before the branch is
        // created answers with an empty value. After create() has succeeded, the flag is off and
        // going back answers "refresh" too.
        navigator->pop(m_createMode ? QVariant() : QVariant(u"refresh"_s));
    }
}

QCoro::Task<void> BranchWidget::refreshData()
{
    // The id is copied into the request, so the request does not depend on the page's member when
    // it runs.
    const auto request = [id = m_branchId] { return Branch::request(id); };
    const std::optional<MyResult> result = co_await m_requests.run(request);
    if (!result) {
        co_return;
    }
    // A refused request is turned into a parse error, so a refusal and an unreadable answer take
    // the same path below.
    const Parsed<Branch> loaded = result->status ? dataToBranch(*result) : Parsed<Branch>(ParseError{{}, result->messageWS()});
    if (!loaded) {
        // Nothing shown yet: say why, with a retry; otherwise the page keeps what it shows.
        if (m_state->phase() == ScreenState::Phase::loading) {
            m_state->showError(loaded.error().message());
        }
        co_return;
    }
    const Branch read = *loaded;
    // Set before the editor takes the new content, so that a redraw following from it already
    // reads the right flag.
    m_hasFloors = read.floors.size() > 1;
    // Overwrites the content of the record and leaves the shared pointer alone, so that the record
    // stays the one the business list holds.
    m_editor->keep(u"load"_s, [read](Branch &b) { b = read; });
    m_state->showContent();
}

QCoro::Task<bool> BranchWidget::apply(QString field, Change change)
{
    // A branch that does not exist yet has nothing to update on the back office. The change stays
    // on the record, and the answer is true because nothing can be refused.
    if (m_createMode) {
        m_editor->keep(field, change);
        co_return true;
    }
    const QPointer<BranchWidget> self(this);
    // The result sits in the coroutine and not in the page, so it can still be returned when the
    // page has gone while waiting.
    const bool saved = co_await m_editor->save(field, change);
    if (self && !saved) {
        showBranch();  // the controls show the value the branch kept
    }
    co_return saved;
}

QCoro::Task<void> BranchWidget::editName()
{
    const QPointer<BranchWidget> self(this);
    TextFieldModalOptions options;
    options.text = branch().name;
    const std::optional<QString> name = co_await textFieldModal(Lang::get(u"name"_s), Lang::get(u"branch_name"_s), options);
    // A closed dialog gives no value, and an unchanged name needs no request.
    if (!self || !name || *name == branch().name) {
        co_return;
    }
    const QString typed = *name;
    const Change rename = [typed](Branch &b) { b.name = typed; };
    co_await apply(u"name"_s, rename);
    // Brings the lists in line with the record. A branch still being created is not in them yet;
    // create() adds it.
    if (self && !m_createMode) {
        m_provider.setMasterBranch(branch().masterId, branch());
    }
}

QCoro::Task<void> BranchWidget::editLocation()
{
    const QPointer<BranchWidget> self(this);
    const Branch &b = branch();
    // Without a location the picker gets no start point, instead of being sent to 0 and 0.
    const std::optional<GeoPoint> start = hasLocation(b) ? std::optional(GeoPoint{b.latitude, b.longitude}) : std::nullopt;
    const std::optional<GeoPoint> picked = co_await openMapPicker(start);
    if (!self || !picked) {
        co_return;
    }
    const GeoPoint at = *picked;
    // Both coordinates travel in one change, so the record does not hold a half-moved point
    // between two saves.
    const Change move = [at](Branch &branch) {
        branch.latitude = at.latitude;
        branch.longitude = at.longitude;
    };
    co_await apply(u"location"_s, move);
}

QCoro::Task<void> BranchWidget::editPrice(QString key)
{
    const QPointer<BranchWidget> self(this);
    const bool base = key == u"base_price";
    const double now = base ? branch().basePrice : branch().unitPrice;
    // The same rule writes the current price into the field and reads the answer, so a price left
    // alone can be recognised as unchanged.
    const typedNumber::Rule rule = typedNumber::Rule::money(Lang::get(key));
    TextFieldModalOptions options;
    options.text = typedNumber::text(now, rule);
    const std::optional<typedNumber::Reading> typed =
        co_await numberFieldModal(Lang::get(u"price"_s), Lang::get(key), rule, options);
    if (!self || !typed) {
        co_return;
    }
    // A reading without a number counts as a price of 0.
    const double value = typed->value.value_or(0);
    if (value == now) {
        co_return;
    }
    const Change reprice = [base, value](Branch &b) { (base ? b.basePrice : b.unitPrice) = value; };
    const QString field = base ? u"basePrice"_s : u"unitPrice"_s;
    co_await apply(field, reprice);
}

QCoro::Task<void> BranchWidget::editTitle(QString key)
{
    const QPointer<BranchWidget> self(this);
    const bool restaurant = key == u"restaurant_title";
    const QString now = restaurant ? branch().restaurantTitle : branch().pickupTitle;
    TextFieldModalOptions options;
    options.text = now;
    // An empty answer is a real one here: it clears the title, and the row then shows the word for
    // the default.
    options.allowEmpty = true;
    const std::optional<QString> typed = co_await textFieldModal(Lang::get(u"title"_s), Lang::get(key), options);
    if (!self || !typed || *typed == now) {
        co_return;
    }
    const QString title = *typed;
    const Change retitle = [restaurant, title](Branch &b) { (restaurant ? b.restaurantTitle : b.pickupTitle) = title; };
    const QString field = restaurant ? u"restaurantTitle"_s : u"pickupTitle"_s;
    co_await apply(field, retitle);
}

// The hours go out as picked; the branch then takes the pair the back office kept.
QCoro::Task<void> BranchWidget::editHours(QString field)
{
    const QPointer<BranchWidget> self(this);
    // A local copy, because hoursOf needs a branch it may change. Its pointers stay valid across
    // the wait, whatever happens to the record meanwhile.
    Branch shown = branch();
    const auto [open, close] = hoursOf(shown, field);
    const HourPair current{*open, *close};
    const QString title = Lang::get(field == u"times" ? u"time_settings"_s : u"pickupTimeSettings"_s);
    const std::optional<QString> answer = co_await startAndEndTimePickerModal(current, title);
    if (!self || !answer) {
        co_return;
    }
    const HourPair picked = hourPairFromText(*answer);
    if (picked == current) {
        co_return;
    }
    // The pair is looked up again in the branch being changed, since the pointers above lead into
    // the local copy.
    const Change set = [field, picked](Branch &b) {
        const auto pair = hoursOf(b, field);
        *pair.first = picked.open;
        *pair.second = picked.close;
    };
    // Takes over just the edited pair from the answer and leaves the other fields as the page has
    // them. With no data or an unreadable answer, the picked hours stay.
    const RecordEditor<Branch>::Adopt kept = [field](Branch &b, const MyResult &result) {
        const Parsed<Branch> answered = dataToBranch(result);
        if (result.hasData() && answered) {
            Branch server = *answered;
            const auto from = hoursOf(server, field);
            const auto to = hoursOf(b, field);
            *to.first = *from.first;
            *to.second = *from.second;
        }
    };
    const bool saved = co_await m_editor->save(field, set, kept);
    if (self && !saved) {
        showBranch();
    }
}

QCoro::Task<void> BranchWidget::showConusRangeModal()
{
    co_await editRange(u"pager"_s, u"conus"_s);
}

QCoro::Task<void> BranchWidget::showTableNoRangeModal()
{
    co_await editRange(u"table_number"_s, u"floors"_s);
}

QCoro::Task<void> BranchWidget::editRange(QString key, QString field)
{
    const QPointer<BranchWidget> self(this);
    // One method serves two ranges: "floors" means the tables of the branch's floor, another field
    // the pager numbers.
    const bool tables = field == u"floors";
    const Branch &b = branch();
    // Both numbers are copied before the wait, so the answer is compared with what the sheet was
    // opened with.
    const int start = tables ? b.floor().startTableNo : b.conusStartNo.value_or(0);
    const int end = tables ? b.floor().endTableNo : b.conusEndNo.value_or(0);
    const std::optional<QString> range =
        co_await tableNoRangeModal(Lang::get(key), QString::number(start), QString::number(end));
    if (!self || !range) {
        co_return;
    }
    const std::pair<int, int> read = branchValues::readRange(*range);
    const int first = read.first;
    const int last = read.second;
    if (first == start && last == end) {
        co_return;
    }
    // Pager numbers are fields of the branch and go the ordinary way through apply. Table numbers
    // belong to a floor, which has requests of its own, so they need saveWith below.
    if (!tables) {
        const Change renumber = [first, last](Branch &b) {
            b.conusStartNo = first;
            b.conusEndNo = last;
        };
        co_await apply(field, renumber);
        co_return;
    }
    // An answer that could not be read arrives as 0 and 0 and is turned away here, as is a
    // reversed range such as 7 to 3.
    if (!branchValues::isTableRange(first, last)) {
        co_await showInfoDialog(Lang::get(u"table_range_invalid"_s));
        co_return;
    }
    // The branch's only floor, stored when it is missing: created when it has no id yet.
    const Change setRange = [first, last](Branch &b) {
        if (b.floors.isEmpty()) {
            b.floors.append(b.floor());
        }
        b.floors.first().startTableNo = first;
        b.floors.first().endTableNo = last;
    };
    if (m_createMode) {
        m_editor->keep(field, setRange);
        co_return;
    }
    // Reads the first floor without a test, so it depends on setRange having put one into an empty
    // list.
    const RecordEditor<Branch>::Request send = [](const Branch &b) {
        const BranchFloor floor = b.floors.first();
        return floor.id.isEmpty() ? floor.requestCreate() : floor.requestUpdate();
    };
    // The floor from the answer replaces the local one as a whole. Once it brings an id, the next
    // change of range is sent as an update and no longer as a create.
    const RecordEditor<Branch>::Adopt kept = [](Branch &b, const MyResult &result) {
        const Parsed<BranchFloor> floor = dataToBranchFloor(result);
        if (result.hasData() && floor) {
            b.floors.first() = *floor;
        }
    };
    const bool saved = co_await m_editor->saveWith(field, setRange, send, kept);
    if (self && !saved) {
        showBranch();
    }
}

QCoro::Task<void> BranchWidget::switchFloors(bool on)
{
    const QPointer<BranchWidget> self(this);
    // With one floor or none there is nothing to delete, so the switch changes just what the page
    // shows and sends no request.
    if (on || branch().floors.size() <= 1) {
        m_hasFloors = on;
        showBranch();
        co_return;
    }
    YesNoDialogOptions question;
    question.note = Lang::getDynamic(u"floor_duplicated_are_you_delete"_s, QString::number(branch().floors.size()));
    question.yesBtnTitle = Lang::get(u"delete"_s);
    question.yesBtnTitleColor = branchColours::deleteRed();
    const QString sure = co_await showYesNoDialog(question);
    if (!self) {
        co_return;
    }
    if (sure == u"yes"_s) {
        co_await floorsOff();
    }
    // Needed after a no as well: the flag is still on then, so the redraw puts the switch back to
    // on.
    if (self) {
        showBranch();
    }
}

// Every floor goes, then one floor 1 with tables 1 to 99 comes, each as the back office took
// it. The first refusal stops and reloads, so the page shows the floors that are left.
QCoro::Task<void> BranchWidget::floorsOff()
{
    const QPointer<BranchWidget> self(this);
    // The loop runs over a copy, because each drop removes a floor from the record's own list.
    const QList<BranchFloor> floors = branch().floors;
    for (const BranchFloor &floor : floors) {
        const QString id = floor.id;
        const Change drop = [id](Branch &b) { b.floors.removeIf([&](const BranchFloor &f) { return f.id == id; }); };
        const RecordEditor<Branch>::Request remove = [floor](const Branch &) { return floor.requestDelete(); };
        // An empty function: nothing is taken over from the answer to a delete.
        const RecordEditor<Branch>::Adopt nothing;
        // The deletes go one after another, and the next starts after the last was accepted, so a
        // refusal leaves the remaining floors untouched.
        const bool gone = co_await m_editor->saveWith(u"floors"_s, drop, remove, nothing);
        if (!self) {
            co_return;
        }
        if (!gone) {
            m_pull->refresh();
            co_return;
        }
    }
    const BranchFloor first{.id = {}, .branchId = branch().id, .floorNo = 1, .startTableNo = 1, .endTableNo = 99};
    const Change only = [first](Branch &b) { b.floors = {first}; };
    const RecordEditor<Branch>::Request make = [first](const Branch &) { return first.requestCreate(); };
    const RecordEditor<Branch>::Adopt kept = [](Branch &b, const MyResult &result) {
        const Parsed<BranchFloor> floor = dataToBranchFloor(result);
        if (result.hasData() && floor) {
            b.floors = {*floor};
        }
    };
    const bool made = co_await m_editor->saveWith(u"floors"_s, only, make, kept);
    if (!self) {
        co_return;
    }
    if (!made) {
        m_pull->refresh();
        co_return;
    }
    // Turned off after the new floor was accepted. On the earlier exits the flag is left to the
    // reload, which sets it from the floors that were read.
    m_hasFloors = false;
}

QCoro::Task<void> BranchWidget::openFloors()
{
    // The sheet works with the page's own editor, so its changes reach the same record and signal
    // that the rows here follow.
    co_await floorsModal(m_editor);
}

QCoro::Task<void> BranchWidget::openMore()
{
    const QPointer<BranchWidget> self(this);
    const QString answer = co_await branchMoreModal(branch(), m_provider);
    // The answer "pop" closes this page too, with the same "refresh" that goBack gives for an
    // existing branch.
    if (self && answer == u"pop"_s) {
        if (Navigator *navigator = Navigator::root()) {
            navigator->pop(u"refresh"_s);
        }
    }
}

QCoro::Task<void> BranchWidget::create()
{
    const QPointer<BranchWidget> self(this);
    // A copy, so the request and the business id used after the wait do not depend on the page's
    // record.
    const Branch sent = branch();
    const auto request = [sent] { return sent.requestCreate(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!self) {
        co_return;
    }
    // Tested before the status, because a request can fail here and still have made the branch.
    // The reload is tied to the provider and not to the page, so closing the page does not end it.
    if (result.mayHaveLanded) {
        // The lists show the branch if it was made; a second create finds it.
        detached(m_provider.reqMasterBranches(sent.masterId), &m_provider);
    }
    if (!result.status) {
        co_return;
    }
    const Parsed<Branch> created = dataToBranch(result);
    // An answer without an id counts as a failure: the page could neither load the branch nor save
    // to it.
    if (!created || created->id.isEmpty()) {
        const QString failure = created ? Lang::get(u"error"_s) : created.error().message();
        co_await showInfoDialog(failure);
        co_return;
    }
    const Branch made = *created;
    // The id comes first because followFloorCreates reads it, and the flag is turned before the
    // record is filled, so that a redraw already shows the rows of an existing branch.
    m_branchId = made.id;
    m_createMode = false;
    followFloorCreates();
    m_editor->keep(u"create"_s, [made](Branch &b) { b = made; });
    // The list receives the editor's own record, after it has been filled with the answer. From
    // here on the page and the list share one branch, as they do for a branch found by heldBranch.
    m_provider.addMasterBranch(made.masterId, m_editor->record());
}
