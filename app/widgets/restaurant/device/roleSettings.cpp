// The settings under the kiosk's and the kitchen's role switches of the device page.

#include "widgets/restaurant/device/deviceDetail.h"

#include "components/dialogs/showLoadingWithRequest.h"
#include "components/modals/textFieldModal.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/defaultTileGrouped.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "core/navigator.h"
#include "localize/lang.h"
#include "widgets/common/staff/staffCommon.h"
#include "widgets/restaurant/branch/modals/printerSelectorModal.h"
#include "widgets/restaurant/device/branchMemberPaymentMethodsModal.h"
#include "widgets/restaurant/device/sectionProducts.h"
#include "widgets/restaurant/device/tableNoDialog.h"

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr qreal roleValueWidth = 200;
constexpr int pinLength = 4;

// The two values choosePrinterSize writes to the kiosk's printerName. The sheet and the row show
// them as "80mm" and "58mm", so a new size needs a case in both directions: in printerSizeOf and
// in choosePrinterSize.
const QString wide = u"Pos80"_s;
const QString narrow = u"Pos58"_s;

// The role of that type on the device, or none: reading adds no unsaved one.
BranchMember *heldRole(Device &device, BranchMemberType type)
{
    // The first role of the type wins if there are several. The pointer leads into the device's
    // own list and is good only until that list changes, so callers look the role up again after a
    // wait instead of keeping it.
    const auto found = std::find_if(device.branchMembers.begin(), device.branchMembers.end(),
                                    [type](const BranchMember &member) { return member.memberType == type; });
    return found == device.branchMembers.end() ? nullptr : &*found;
}

const BranchMember &shownRole(const Device &device, BranchMemberType type)
{
    // One default role stands in for a missing one, so readers get default values and need no null
    // check. It is shared by all callers and handed out as const.
    static const BranchMember none;
    const BranchMember *found = heldRole(const_cast<Device &>(device), type);
    return found ? *found : none;
}

QString printerSizeOf(const QString &printerName)
{
    // Everything but "Pos80" reads as 58mm, an empty name included.
    return printerName == wide ? u"80mm"_s : u"58mm"_s;
}

// One bullet per digit: the PIN is never shown in clear.
QString maskedPin(const QString &pin)
{
    return QString(pin.size(), QChar(0x2022));
}

}  // namespace

CheckListSource<PaymentMethod> DeviceDetail::paymentMethods() const
{
    return {device(), kioskPaymentMethods, m_marks};
}

CheckListSource<SectionProduct> DeviceDetail::sectionProducts() const
{
    return {device(), chefSectionProducts, m_marks};
}

// The name does three jobs: it is the tile's label key, the end of its object name and the key in
// m_roleRows and m_roleValues. showRoleSettings and retranslateRoleSettings look rows up by the
// same string, so renaming one means changing it there too.
DefaultTile *DeviceDetail::settingsRow(const QString &name, std::function<QCoro::Task<void>()> edit)
{
    DefaultTile *tile = common::tileValue(name, roleValueWidth, [this, edit] { detached(edit(), this); }, true);
    tile->setObjectName(u"device-"_s + name);
    m_roleRows.insert(name, tile);
    m_roleValues.insert(name, tile->findChild<TileTrailingText *>());
    return tile;
}

DefaultTile *DeviceDetail::settingsSwitch(const QString &name)
{
    // Starts as off whatever the record says; showRoleSettings sets the real value. The name also
    // decides in saveRoleSwitch which field a flip saves.
    DefaultTile *tile = common::tileSwitch(name, false, [this, name](bool on) { detached(saveRoleSwitch(name, on), this); }, 0);
    tile->setObjectName(u"device-"_s + name);
    m_roleRows.insert(name, tile);
    m_roleSwitches.insert(name, tile->findChild<MySwitch *>());
    return tile;
}

// Builds the rows once and registers them by name; their titles and values come later from
// retranslateRoleSettings and showRoleSettings. The payment methods row stands outside the group
// because it is shown or hidden with the role. The edit callbacks are plain lambdas that return a
// member coroutine's task, so no coroutine depends on a lambda's captures.
QList<QWidget *> DeviceDetail::kioskSettings()
{
    DefaultTile *methods = common::tileValue(u"payment_methods"_s, 0, [this] {
        detached(branchMemberPaymentMethodsModal::branchMemberPaymentMethodsModal(paymentMethods()), this);
    }, true);
    methods->setObjectName(u"device-payment_methods"_s);
    m_roleRows.insert(u"payment_methods"_s, methods);
    QList<QWidget *> rows{settingsSwitch(u"kiosk-search"_s), settingsSwitch(u"kiosk-print"_s),
                          settingsRow(u"printer_size"_s, [this] { return choosePrinterSize(); }),
                          settingsSwitch(u"kiosk-novat"_s), settingsSwitch(u"kiosk-kass"_s),
                          settingsSwitch(u"kiosk-pin"_s), settingsRow(u"pin"_s, [this] { return changePin(); })};
    return {methods, new DefaultTileGrouped({.title = u"kiosk_settings"_s,
                                             .children = rows,
                                             .onExpansionChanged = [](bool) {},
                                             .initiallyExpanded = false})};
}

QList<QWidget *> DeviceDetail::chefSettings()
{
    // Only in m_roleRows: the row opens a page and has no value text to fill.
    DefaultTile *products = common::tileValue(u"products"_s, 0, [this] { detached(openSectionProducts(), this); }, true);
    products->setObjectName(u"device-products"_s);
    m_roleRows.insert(u"products"_s, products);
    QList<QWidget *> rows{settingsRow(u"employee_section"_s, [this] { return editSectionText(u"name"_s); }),
                          settingsRow(u"tables"_s, [this] { return showTableNoDialog(); }),
                          settingsSwitch(u"chef-notify"_s), settingsSwitch(u"chef-print"_s),
                          settingsRow(u"printer_name"_s, [this] { return editSectionText(u"printerName"_s); })};
    return {products, new DefaultTileGrouped({.title = u"chef_settings"_s,
                                              .children = rows,
                                              .onExpansionChanged = [](bool) {},
                                              .initiallyExpanded = false})};
}

// Writes the whole record into the rows, whichever field changed, so it can be run again at any
// time to undo what a control shows. Both kioskSettings and chefSettings must have run before it:
// the lookups give null for a name that was not registered, and the result is used unchecked. A
// device without the role shows the defaults of shownRole.
void DeviceDetail::showRoleSettings()
{
    const Device &held = *device();
    const BranchMember &kiosk = shownRole(held, BranchMemberType::kiosk);
    const BranchMember &chef = shownRole(held, BranchMemberType::chef);
    const bool kioskOn = kiosk.isAdded();
    const bool chefOn = chef.isAdded();
    m_roleRows.value(u"payment_methods"_s)->setVisible(kioskOn);
    m_roleRows.value(u"products"_s)->setVisible(chefOn);

    // Search is a field of the device itself, not of the kiosk role, which is why saveRoleSwitch
    // saves it apart from the other kiosk switches.
    m_roleSwitches.value(u"kiosk-search"_s)->setValue(held.useSearch);
    m_roleSwitches.value(u"kiosk-print"_s)->setValue(kiosk.kiosk.isPrint);
    m_roleRows.value(u"kiosk-print"_s)->setTitle(Lang::get(kiosk.kiosk.isPrint ? u"print_invoice"_s : u"no_print_invoice"_s));
    // Rows that depend on a switch follow it: the size shows only while printing is on, as the PIN
    // row does with hasPin and the printer's name with the kitchen's isPrint.
    m_roleRows.value(u"printer_size"_s)->setVisible(kiosk.kiosk.isPrint);
    m_roleValues.value(u"printer_size"_s)->setText(printerSizeOf(kiosk.kiosk.printerName));
    m_roleSwitches.value(u"kiosk-novat"_s)->setValue(kiosk.kiosk.isNoVat);
    m_roleRows.value(u"kiosk-novat"_s)->setTitle(kiosk.kiosk.isNoVat ? u"Нөат тооцохгүй"_s : u"Нөат тооцно"_s);
    m_roleSwitches.value(u"kiosk-kass"_s)->setValue(kiosk.kiosk.isKass);
    m_roleSwitches.value(u"kiosk-pin"_s)->setValue(kiosk.hasPin);
    m_roleRows.value(u"kiosk-pin"_s)->setTitle(kiosk.hasPin ? u"ПИН кодтой"_s : u"ПИН кодгүй"_s);
    m_roleRows.value(u"pin"_s)->setVisible(kiosk.hasPin);
    m_roleValues.value(u"pin"_s)->setText(maskedPin(kiosk.pin));

    m_roleValues.value(u"employee_section"_s)->setText(chef.section.name);
    // An empty tableNo is shown as "Бүгд" (all), so a section without chosen tables does not look
    // unset.
    m_roleValues.value(u"tables"_s)->setText(chef.section.tableNo.isEmpty() ? u"Бүгд"_s : chef.section.tableNo);
    m_roleSwitches.value(u"chef-notify"_s)->setValue(chef.isNotified);
    m_roleRows.value(u"chef-notify"_s)->setTitle(chef.isNotified ? u"Мэдэгдэл илгээнэ"_s : u"Мэдэгдэл илгээхгүй"_s);
    m_roleSwitches.value(u"chef-print"_s)->setValue(chef.section.isPrint);
    m_roleRows.value(u"chef-print"_s)->setTitle(Lang::get(chef.section.isPrint ? u"print_order"_s : u"no_print_order"_s));
    m_roleRows.value(u"printer_name"_s)->setVisible(chef.section.isPrint);
    m_roleValues.value(u"printer_name"_s)->setText(chef.section.printerName);
    // A switch is spoken as its row reads now.
    for (auto toggle = m_roleSwitches.cbegin(); toggle != m_roleSwitches.cend(); ++toggle) {
        // Has to come after the titles above, which it copies. Each switch has its row under the
        // same key, as settingsSwitch registers both together.
        toggle.value()->setAccessibleName(m_roleRows.value(toggle.key())->titleText()->text());
    }
}

void DeviceDetail::retranslateRoleSettings()
{
    // A call without a subtitle clears the one the row had.
    const auto titled = [this](const QString &name, const QString &title, const QString &subTitle = {}) {
        DefaultTile *row = m_roleRows.value(name);
        row->setTitle(title);
        row->setSubTitle(subTitle);
    };
    titled(u"payment_methods"_s, Lang::get(u"payment_methods"_s), Lang::get(u"payment_methods_hint"_s));
    titled(u"kiosk-search"_s, Lang::get(u"search"_s));
    titled(u"printer_size"_s, Lang::get(u"printer_size"_s));
    titled(u"kiosk-kass"_s, u"Касс эсэх"_s);
    // The title is left empty only until showRoleSettings below fills it from hasPin; chef-notify
    // works the same way. The rows for printing and VAT are not in this list at all, as their
    // titles come from the record and they have no subtitle.
    titled(u"kiosk-pin"_s, QString(), u"Бэлэн, Данс, 4G пос төлбөрийн хэрэгслээр төлөх үед ПИН код асуух эсэх"_s);
    titled(u"pin"_s, u"ПИН код өөрчлөх"_s);
    titled(u"products"_s, Lang::get(u"products"_s), Lang::get(u"chef_products_hint"_s));
    titled(u"employee_section"_s, Lang::get(u"employee_section"_s), Lang::get(u"employee_section_hint"_s));
    titled(u"tables"_s, u"Ширээний дугаар"_s, u"Тухайн тогооч харах ширээнүүд"_s);
    titled(u"chef-notify"_s, QString(), u"Хоол бэлэн болсон дарахад зөөгч, менежер лүү мэдэгдэл илгээх эсэх"_s);
    titled(u"printer_name"_s, Lang::get(u"printer_name"_s));
    // The titles that follow a switch come from the record.
    showRoleSettings();
}

// The one path by which the settings here are saved. `change` edits a copy, `send` posts that
// copy, and `take` writes the accepted value into the shared record. The callers pass `change` on
// to `take` as well, so it may run twice and must set a fixed value; one that toggles would undo
// itself.
QCoro::Task<bool> DeviceDetail::saveField(QString field, std::function<void(Device &)> change,
                                          std::function<QCoro::Task<MyResult>(const Device &)> send,
                                          std::function<void(Device &, const Device &, const MyResult &)> take)
{
    const QPointer<DeviceDetail> self(this);
    // Holds the record through the request, so `take` can still write to it after the page has
    // closed, for instance for a sheet that shares the device.
    const std::shared_ptr<Device> shared = device();
    Device copy = *shared;
    change(copy);
    // Works on its own copies, so edits made to the shared device during the request do not change
    // what is sent.
    const auto request = [send, copy] { return send(copy); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        // The controls show the record again: a switch flips back, a value keeps the old text.
        if (self) {
            show();
        }
        co_return false;
    }
    // Only the saved field: a list row answered meanwhile keeps its mark.
    take(*shared, copy, result);
    if (self) {
        // The writer is empty because `take` has already put the value into the record.
        m_editor->keep(field, [](Device &) {});
    }
    // True means the back office accepted the change, even if the page is gone by now.
    co_return true;
}

// Saves one field of the kiosk role through saveField. Without a kiosk role `change` has nothing
// to edit, and the request goes out from a default Kiosk.
QCoro::Task<bool> DeviceDetail::saveKiosk(QString field, std::function<void(Kiosk &)> change)
{
    const auto changeKiosk = [change](Device &held) {
        if (BranchMember *member = heldRole(held, BranchMemberType::kiosk)) {
            change(member->kiosk);
        }
    };
    const auto send = [field](const Device &sent) {
        return shownRole(sent, BranchMemberType::kiosk).kiosk.requestUpdate(field);
    };
    const auto take = [field, change](Device &held, const Device &, const MyResult &answer) {
        // Looked up again, since the role may have gone from the record while the request ran;
        // then there is nothing to write.
        BranchMember *member = heldRole(held, BranchMemberType::kiosk);
        if (!member) {
            return;
        }
        change(member->kiosk);
        // The width is the one the back office kept.
        if (field == u"printerName") {
            // Choosing 58mm over "Pos80" first writes "Pos58" and then the name from the answer.
            // An answer that cannot be read leaves the name empty, which printerSizeOf turns into
            // 58mm.
            const Parsed<Kiosk> saved = dataToKiosk(answer);
            member->kiosk.printerName = saved ? saved->printerName : QString();
        }
    };
    co_return co_await saveField(field, changeKiosk, send, take);
}

QCoro::Task<bool> DeviceDetail::saveSection(QString field, std::function<void(Section &)> change)
{
    const auto changeSection = [change](Device &held) {
        if (BranchMember *member = heldRole(held, BranchMemberType::chef)) {
            change(member->section);
        }
    };
    const auto send = [field](const Device &sent) {
        return shownRole(sent, BranchMemberType::chef).section.requestUpdate(field);
    };
    const auto take = [field, change](Device &held, const Device &, const MyResult &answer) {
        BranchMember *member = heldRole(held, BranchMemberType::chef);
        if (!member) {
            return;
        }
        change(member->section);
        // Texts are the ones the back office kept.
        const Parsed<Section> saved = dataToSection(answer);
        // An unreadable answer counts as a default Section, so the saved text falls back to that
        // section's value. Only the named text is taken: after a save of "name", tableNo and
        // printerName stay as held. For isPrint no branch matches and the value set by `change`
        // stands.
        const Section kept = saved ? *saved : Section();
        if (field == u"name") {
            member->section.name = kept.name;
        } else if (field == u"tableNo") {
            member->section.tableNo = kept.tableNo;
        } else if (field == u"printerName") {
            member->section.printerName = kept.printerName;
        }
    };
    co_return co_await saveField(field, changeSection, send, take);
}

// Saves a field of the role itself, such as hasPin, pin or isNotified. The answer's content is not
// read: once it is accepted, the value sent is the value kept.
QCoro::Task<bool> DeviceDetail::saveRole(QString field, BranchMemberType type, std::function<void(BranchMember &)> change)
{
    const auto changeRole = [change, type](Device &held) {
        if (BranchMember *member = heldRole(held, type)) {
            change(*member);
        }
    };
    const auto send = [field, type](const Device &sent) { return shownRole(sent, type).requestUpdate(field); };
    const auto take = [change, type](Device &held, const Device &, const MyResult &) {
        if (BranchMember *member = heldRole(held, type)) {
            change(*member);
        }
    };
    co_return co_await saveField(field, changeRole, send, take);
}

// Maps a row's name to the record that holds its field: the device, its kiosk, its section or the
// role. A name that fits no case saves nothing, so a new switch needs a case here besides its row.
QCoro::Task<void> DeviceDetail::saveRoleSwitch(QString name, bool on)
{
    if (name == u"kiosk-search") {
        const auto change = [on](Device &held) { held.useSearch = on; };
        const auto send = [](const Device &sent) { return sent.requestUpdate(u"useSearch"_s); };
        // The device keeps what the back office answered.
        const auto take = [](Device &held, const Device &, const MyResult &answer) {
            const Parsed<Device> saved = dataToDevice(answer);
            // An answer that cannot be read turns search off in the record, whatever was sent.
            held.useSearch = saved ? saved->useSearch : false;
        };
        co_await saveField(u"useSearch"_s, change, send, take);
    } else if (name.startsWith(u"kiosk-") && name != u"kiosk-pin") {
        // Any kiosk name other than print and novat ends at isKass: "kiosk-novat" gives isNoVat,
        // "kiosk-kass" gives isKass. A further switch with this prefix has to be handled before
        // this line, or it would be saved as isKass.
        const QString field = name == u"kiosk-print" ? u"isPrint"_s : name == u"kiosk-novat" ? u"isNoVat"_s : u"isKass"_s;
        const auto change = [field, on](Kiosk &kiosk) {
            (field == u"isPrint" ? kiosk.isPrint : field == u"isNoVat" ? kiosk.isNoVat : kiosk.isKass) = on;
        };
        co_await saveKiosk(field, change);
    } else if (name == u"kiosk-pin") {
        const auto change = [on](BranchMember &member) { member.hasPin = on; };
        co_await saveRole(u"hasPin"_s, BranchMemberType::kiosk, change);
    } else if (name == u"chef-notify") {
        const auto change = [on](BranchMember &member) { member.isNotified = on; };
        co_await saveRole(u"isNotified"_s, BranchMemberType::chef, change);
    } else if (name == u"chef-print") {
        const auto change = [on](Section &section) { section.isPrint = on; };
        co_await saveSection(u"isPrint"_s, change);
    }
}

QCoro::Task<void> DeviceDetail::choosePrinterSize()
{
    const QPointer<DeviceDetail> self(this);
    // A copy, as the record may change while the sheet is open.
    const QString current = shownRole(*device(), BranchMemberType::kiosk).kiosk.printerName;
    const QStringList sizes{u"80mm"_s, u"58mm"_s};
    const std::optional<QString> picked =
        co_await printerSelectorModal::selectorModal(sizes, printerSizeOf(current), Lang::get(u"printer_size"_s));
    if (!self || !picked) {
        co_return;
    }
    const QString printerName = *picked == u"80mm" ? wide : narrow;
    // Compares the stored names and not the sizes shown. With an empty name the row reads 58mm,
    // and picking 58mm still saves "Pos58", because that differs from the empty name.
    if (printerName == current) {
        co_return;
    }
    const auto change = [printerName](Kiosk &kiosk) { kiosk.printerName = printerName; };
    co_await saveKiosk(u"printerName"_s, change);
}

// Asks for a new PIN in a hidden number field. The sheet opens without the current PIN, unlike
// editSectionText, which starts from the held text.
QCoro::Task<void> DeviceDetail::changePin()
{
    const QPointer<DeviceDetail> self(this);
    const QString current = shownRole(*device(), BranchMemberType::kiosk).pin;
    TextFieldModalOptions options;
    options.keyboardType = KeyboardKind::number;
    options.inputFormatter = utils::inputPinMask();
    options.obscureText = true;
    options.isComplete = [](const QString &typed) { return typed.size() == pinLength; };
    const std::optional<QString> typed =
        co_await textFieldModal(u"Жишээ нь: 1234"_s, Lang::get(u"pin_code"_s), std::move(options));
    // The length is checked again on what the sheet returns: "12" or an empty text is dropped here
    // without a request, as is the PIN already held.
    if (!self || !typed || *typed == current || typed->size() != pinLength) {
        co_return;
    }
    const auto change = [pin = *typed](BranchMember &member) { member.pin = pin; };
    co_await saveRole(u"pin"_s, BranchMemberType::kiosk, change);
}

// Serves two rows with one sheet: "name" edits the section's name and any other field its
// printer's name, so `field` must be one of the two the header lists.
QCoro::Task<void> DeviceDetail::editSectionText(QString field)
{
    const QPointer<DeviceDetail> self(this);
    const bool name = field == u"name";
    const Section &section = shownRole(*device(), BranchMemberType::chef).section;
    // Copied before the wait: `section` refers into the record and is not used once the sheet is
    // open.
    const QString current = name ? section.name : section.printerName;
    TextFieldModalOptions options;
    options.text = current;
    const QString hint = Lang::get(name ? u"employee_section_hint_1"_s : u"printer_name_hint"_s);
    const QString title = Lang::get(name ? u"employee_section"_s : u"printer_name"_s);
    const std::optional<QString> typed = co_await textFieldModal(hint, title, std::move(options));
    // Only a dismissed sheet or an unchanged text stops the save; a text that was cleared differs
    // from the old one and is sent as empty.
    if (!self || !typed || *typed == current) {
        co_return;
    }
    const auto change = [name, text = *typed](Section &edited) { (name ? edited.name : edited.printerName) = text; };
    co_await saveSection(field, change);
}

QCoro::Task<void> DeviceDetail::showTableNoDialog()
{
    const QPointer<DeviceDetail> self(this);
    const QString current = shownRole(*device(), BranchMemberType::chef).section.tableNo;
    const std::optional<QString> chosen =
        co_await ::showTableNoDialog(current, m_branch.conusStartNo, m_branch.conusEndNo);
    if (!self || !chosen || *chosen == current) {
        co_return;
    }
    const auto change = [text = *chosen](Section &section) { section.tableNo = text; };
    co_await saveSection(u"tableNo"_s, change);
}

// The pushed page works on the shared device and on m_marks through its source, so nothing is
// saved or copied back here. Since no member is read after the wait, no QPointer is needed.
QCoro::Task<void> DeviceDetail::openSectionProducts()
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    co_await navigator->push(new SectionProducts(sectionProducts()), RouteTransition::GrowHorizontal);
}
