/*
 * Edits one option link, or creates links from one option to one or several parent products. The
 * widgets write straight into the shared m_link as the user types or switches, while the chosen
 * option and parents of a new link are held apart until saving. An empty link id marks the page as
 * new, and save() picks its path by that: update the stored link, create a single one, or create a
 * batch. A single create that returns its record turns the page into the editor of that stored
 * link. The page closes by emitting closeWith, which its opener turns into a pop.
 */
#include "widgets/products/subProducts/subProductDetail.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/textfields/myTextField.h"
#include "components/textfields/numberInput.h"
#include "components/textfields/textFieldWidget.h"
#include "components/tiles/defaultTile.h"
#include "components/tiles/tileTrailingText.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/focusDrop.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/stackPage.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/typedNumber.h"
#include "localize/lang.h"
#include "models/product.h"
#include "models/subProduct.h"
#include "widgets/common/catalogue/changedOrders.h"
#include "widgets/products/modals/subProductPickerModal.h"
#include "widgets/products/subProducts/modals/subProductDetailMoreModal.h"

#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int linkSaveClearance = 80;
constexpr qreal linkTrailingWidth = 180;
constexpr QMargins linkFieldSpacing(0, 4, 0, 4);

// A save or create answered without a record: the link stays as edited.
bool carriesRecord(const MyResult &result)
{
    return result.data.isObject();
}

}  // namespace

// With failures both counts are named, without them just the linked ones: (3, 1) tells of 3 linked
// and 1 not linked, (4, 0) of 4 linked.
QString linkBatchNote(int ok, int failed)
{
    if (failed > 0) {
        return QString::number(ok) + u" бүтээгдэхүүн амжилттай, "_s + QString::number(failed)
             + u" бүтээгдэхүүн холбогдож чадсангүй"_s;
    }
    return QString::number(ok) + u" бүтээгдэхүүн амжилттай холбогдлоо"_s;
}

// Completes with the answer the page was popped with, or with an invalid QVariant when there is no
// root navigator to push on.
QCoro::Task<QVariant> openSubProductDetail(QString masterId, std::shared_ptr<SubProduct> link)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return QVariant();
    }
    auto *page = new SubProductDetail(std::move(masterId), std::move(link));
    QObject::connect(page, &SubProductDetail::closeWith, navigator, [navigator, page](const QString &answer) {
        // The signal can come while another page lies on top; without this test the pop would take
        // that page away instead.
        if (navigator->top() == page) {
            navigator->pop(answer);
        }
    });
    co_return co_await navigator->push(page);
}

SubProductDetail::SubProductDetail(QString masterId, std::shared_ptr<SubProduct> link, QWidget *parent)
    : QWidget(parent), m_masterId(std::move(masterId)), m_link(std::move(link))
{
    setObjectName(u"subProductDetail"_s);
    setAutoFillBackground(true);
    dropFocusOnTapOutside(this);
    // A null link means a new one. From here on m_link is not null, so the other methods use it
    // without a test, and the empty id of the fresh link makes isNew() true.
    if (!m_link) {
        m_link = std::make_shared<SubProduct>();
    }
    m_more = new MyIconButton({.icon = Icons::moreVertical, .onTap = [this] { detached(openMore(), this); }});
    m_more->setObjectName(u"subProductMore"_s);
    // Going back answers "refresh" as well, whether or not anything was saved.
    auto *back = new MyBackButton([this] { Q_EMIT closeWith(u"refresh"_s); });
    m_bar = new PageAppBar({.actions = {AppBarFrame::keepsPlaceWhenHidden(m_more)}, .backButton = back});

    m_optionTile = new DefaultTile({.leadingType = LeadingType::none,
                                    .title = Lang::get(u"sub_product"_s),
                                    .trailing = new TileTrailingText(QString()),
                                    .trailingWidth = linkTrailingWidth,
                                    .onTap = [this] {
                                        // Asked at the tap, not when the tile is built: once
                                        // saveSingle() has filled in the id, the same tile no
                                        // longer opens a chooser. A stored link keeps its option
                                        // and parent.
                                        if (isNew()) {
                                            detached(chooseOption(), this);
                                        }
                                    }});
    m_optionTile->setObjectName(u"subProductOption"_s);
    m_parentTile = new DefaultTile({.leadingType = LeadingType::none,
                                    .title = Lang::get(u"parent_product"_s),
                                    .trailing = new TileTrailingText(QString()),
                                    .trailingWidth = linkTrailingWidth,
                                    .onTap = [this] {
                                        if (isNew()) {
                                            detached(chooseParents(), this);
                                        }
                                    }});
    m_parentTile->setObjectName(u"subProductParents"_s);

    // showLink() runs after the change because the default quantity box is shown just while this
    // flag is on.
    QWidget *defaultRow = switchRow(u"default"_s, [this](bool on) {
        m_link->isDefault = on;
        showLink();
    }, &m_default);
    const auto count = [](const QString &key) { return typedNumber::Rule::count(Lang::get(key)); };
    // An emptied count field writes 0 into the link, here and in the other three count fields. The
    // price callback passes its optional on untouched instead.
    m_defaultQty = numberField(u"default_qty"_s, u"1"_s, count(u"default_qty"_s), false,
                               [this](std::optional<double> value) { m_link->defaultQty = int(value.value_or(0)); });
    m_defaultQtyBox = m_defaultQty->parentWidget();
    m_maxQty = numberField(u"max_qty"_s, u"0"_s, count(u"max_qty"_s), false,
                           [this](std::optional<double> value) { m_link->maxQty = int(value.value_or(0)); });
    m_minQty = numberField(u"min_qty"_s, u"0"_s, count(u"min_qty"_s), false,
                           [this](std::optional<double> value) { m_link->minQty = int(value.value_or(0)); });
    // An empty override is none; a typed 0 stays "0", an option given away free.
    m_price = numberField(u"price_override"_s, Lang::get(u"price_override_hint"_s),
                          typedNumber::Rule::money(Lang::get(u"price_override"_s)), true,
                          [this](std::optional<double> value) { m_link->price = value; });
    QWidget *lockedRow = switchRow(u"locked"_s, [this](bool on) { m_link->isLocked = on; }, &m_locked);
    QWidget *imageRow = switchRow(u"show_image"_s, [this](bool on) { m_link->isShowImage = on; }, &m_showImage);
    m_rank = numberField(u"rank"_s, u"0"_s, count(u"rank"_s), false,
                         [this](std::optional<double> value) { m_link->orderNo = int(value.value_or(0)); });

    const CentredColumn column = centredColumn({.bottom = linkSaveClearance, .spacing = 8});
    // The order of this list is the order of the rows on the page. parentWidget() gives the
    // labelled box around a field, since adding the bare field would leave its box behind.
    for (QWidget *row : {static_cast<QWidget *>(m_optionTile), static_cast<QWidget *>(m_parentTile), defaultRow,
                         m_defaultQtyBox, m_maxQty->parentWidget(), m_minQty->parentWidget(), m_price->parentWidget(),
                         lockedRow, imageRow, m_rank->parentWidget()}) {
        column.rows->addWidget(row);
    }
    column.rows->addStretch(1);

    m_save = new NextButton([this] { detached(save(), this); }, Lang::get(u"save"_s).toUpper(),
                            {.leadingIcon = std::nullopt, .trailingIcon = std::nullopt});
    m_save->setObjectName(u"subProductSave"_s);

    stackPage(this, m_bar, scrollingBody(column.body), m_save);

    // Has to follow the creation of the widgets: it goes on to showLink(), which uses the bar,
    // both tiles and the switches without testing them.
    fillFields();
    screen::translated(this, [this] { retranslate(); });
}

// The id is filled when saveSingle() takes over the stored record. saveBulk() leaves it empty, so
// after a batch the page is still a new one and can link further parents.
bool SubProductDetail::isNew() const
{
    return m_link->id.isEmpty();
}

// Builds a labelled number box and returns the field inside it. The constructor gets the box back
// with parentWidget(), so the field has to stay a direct child of the box. `onValue` receives the
// field's number, or nothing when there is none. `keepsZero` is for fields where 0 and empty mean
// different things, as with the price.
MyTextField *SubProductDetail::numberField(const QString &labelKey, const QString &hint, const typedNumber::Rule &rule,
                                           bool keepsZero, std::function<void(std::optional<double>)> onValue)
{
    auto *box = new TextFieldWidget(hint,
                                    {.fillRole = &ColorScheme::onBackground,
                                     .keyboardType = KeyboardKind::number,
                                     .labelText = Lang::get(labelKey)},
                                    linkFieldSpacing);
    MyTextField *field = box->field();
    makeNumberField(field, rule, keepsZero);
    followNumber(field, std::move(onValue));
    field->setObjectName(u"field-"_s + labelKey);
    field->setAccessibleName(Lang::get(labelKey));
    box->putLabelAbove(labelKey);
    return field;
}

// `made` must point to a member; it is set before the row is built, as the row takes the switch
// over. The switch starts off and gets its real value from showLink().
QWidget *SubProductDetail::switchRow(const QString &titleKey, std::function<void(bool)> onChanged, MySwitch **made)
{
    *made = new MySwitch(false, std::move(onChanged));
    return linkFlagRow(titleKey, *made);
}

// Overwrites what is typed with the link's numbers, so it is called when the page is built and
// after a successful save, not after a mere change of flag or choice.
void SubProductDetail::fillFields()
{
    const SubProduct &link = *m_link;
    showStored(m_maxQty, link.maxQty);
    showStored(m_rank, link.orderNo);
    showStored(m_defaultQty, link.defaultQty);
    showStored(m_minQty, link.minQty);
    showStored(m_price, link.price);
    showLink();
}

// Everything shown from the link that is not typed.
void SubProductDetail::showLink()
{
    const SubProduct &link = *m_link;
    const bool fresh = isNew();
    m_bar->setTitle(fresh ? Lang::get(u"sub_product_registration"_s).toUpper() : link.subProductName.toUpper());
    m_more->setVisible(!fresh);
    QString option = link.subProductName;
    QString parents = link.productName;
    // A stored link carries both names itself; a new one takes them from the choices. One chosen
    // parent is shown by its name, three as "3" and the translated word for products in lower
    // case, none as empty text.
    if (fresh) {
        option = m_option ? m_option->name : QString();
        parents = m_parents.size() == 1 ? m_parents.first()->name
                : m_parents.size() > 1  ? QString::number(m_parents.size()) + u" "_s + Lang::get(u"products"_s).toLower()
                                        : QString();
    }
    m_optionTile->findChild<TileTrailingText *>()->setText(option);
    m_parentTile->findChild<TileTrailingText *>()->setText(parents);
    m_default->setValue(link.isDefault);
    m_locked->setValue(link.isLocked);
    m_showImage->setValue(link.isShowImage);
    // Hiding the box does not clear the number: it stays in the link and goes along with a save.
    m_defaultQtyBox->setVisible(link.isDefault);
}

void SubProductDetail::retranslate()
{
    m_optionTile->setTitle(Lang::get(u"sub_product"_s));
    m_parentTile->setTitle(Lang::get(u"parent_product"_s));
    m_save->setTitle(Lang::get(u"save"_s).toUpper());
    m_more->setAccessibleName(Lang::get(u"more"_s));
    m_price->setPlaceholderText(Lang::get(u"price_override_hint"_s));
    // The page title and the count of chosen parents contain translated words, so they are built
    // anew as well.
    showLink();
}

// Makes the link to be created for one parent: the ids come from the page's choices, the settings
// from m_link, so several parents get the same settings. The link's own id is left as it is by
// default, since nothing is stored yet. Without a chosen option the option id would be empty;
// save() stops before that can happen.
SubProduct SubProductDetail::linkFor(const Product &parent) const
{
    const SubProduct &edited = *m_link;
    SubProduct link;
    link.masterId = m_masterId;
    link.productId = parent.id;
    link.subProductId = m_option ? m_option->id : QString();
    link.isDefault = edited.isDefault;
    link.maxQty = edited.maxQty;
    link.price = edited.price;
    link.isLocked = edited.isLocked;
    link.isShowImage = edited.isShowImage;
    link.orderNo = edited.orderNo;
    link.defaultQty = edited.defaultQty;
    link.minQty = edited.minQty;
    return link;
}

QCoro::Task<void> SubProductDetail::chooseOption()
{
    QPointer<SubProductDetail> self(this);
    // The picker works on this separate list, so a dismissed sheet leaves m_option as it was.
    QList<std::shared_ptr<Product>> chosen;
    if (m_option) {
        chosen.append(m_option);
    }
    const QString title = Lang::get(u"sub_product"_s);
    const bool confirmed = co_await subProductPickerModal(chosen, false, title);
    if (!self || !confirmed) {
        co_return;
    }
    const QString before = m_option ? m_option->id : QString();
    m_option = chosen.isEmpty() ? nullptr : chosen.first();
    // m_linked holds the parents already linked to the option chosen before. Kept for another
    // option, it would make saveBulk() skip them although they have no link to the new one.
    // Choosing the same option again keeps it.
    if ((m_option ? m_option->id : QString()) != before) {
        m_linked.clear();  // links of another option
    }
    if (m_option) {
        const QString optionId = m_option->id;
        // A product cannot be an option of itself, so the new option is taken out of parents
        // chosen earlier. chooseParents() covers the other order by excluding the option from its
        // picker.
        m_parents.removeIf([&](const std::shared_ptr<Product> &parent) { return parent->id == optionId; });
    }
    showLink();
}

QCoro::Task<void> SubProductDetail::chooseParents()
{
    QPointer<SubProductDetail> self(this);
    // A copy again: the parents are replaced after the choice is confirmed, not while rows are
    // tapped.
    QList<std::shared_ptr<Product>> chosen = m_parents;
    const QString title = Lang::get(u"parent_product"_s);
    const std::optional<QString> excludeId = m_option ? std::optional<QString>(m_option->id) : std::nullopt;
    const std::optional<bool> withoutType = false;
    const bool confirmed = co_await subProductPickerModal(chosen, true, title, excludeId, withoutType);
    if (!self || !confirmed) {
        co_return;
    }
    m_parents = chosen;
    showLink();
}

QCoro::Task<void> SubProductDetail::openMore()
{
    QPointer<SubProductDetail> self(this);
    // The sheet gets the link itself, not a copy, so its flag changes are already in m_link when
    // it closes.
    const std::optional<QString> answer = co_await subProductDetailMoreModal(m_link);
    if (!self) {
        co_return;
    }
    // The link was deleted, so the page has nothing left to edit and closes.
    if (answer == u"pop"_s) {
        Q_EMIT closeWith(u"refresh"_s);
        co_return;
    }
    // Brings the changed flags onto the page. fillFields() is not used, so the typed numbers are
    // left alone.
    showLink();
}

QCoro::Task<void> SubProductDetail::save()
{
    // Ends the editing of the focused field first, so that whatever it does on losing focus is
    // done before the numbers are checked.
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
    // What a number field shows is what is saved: nothing goes while one shows a refusal (a
    // refused price override is no "none").
    if (!numbersTaken({m_defaultQty, m_maxQty, m_minQty, m_price, m_rank})) {
        co_return;
    }
    if (!isNew()) {
        co_await saveStored();
        co_return;
    }
    const bool chosen = m_option && !m_option->id.isEmpty() && !m_parents.isEmpty();
    if (!chosen) {
        const InfoDialogOptions warning{.title = Lang::get(u"warning"_s)};
        const QString note = u"Бүтээгдэхүүнүүдээ сонгоно уу"_s;
        co_await showInfoDialog(note, warning);
        co_return;
    }
    // The single path needs one parent and no earlier links. If a batch linked A and refused B,
    // and the user then leaves just B chosen, there is one parent but m_linked still holds A, so
    // the save goes on as a batch.
    if (m_parents.size() == 1 && m_linked.isEmpty()) {
        co_await saveSingle();
    } else {
        co_await saveBulk();
    }
}

QCoro::Task<void> SubProductDetail::saveStored()
{
    QPointer<SubProductDetail> self(this);
    // Keeps the link alive and reachable after the wait without going through the page, which may
    // be closed by then.
    const std::shared_ptr<SubProduct> link = m_link;
    const auto request = [sent = *link] { return sent.requestUpdate(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return;
    }
    if (carriesRecord(result)) {
        // The whole link is replaced in place, so other holders of the same object see the stored
        // values too. A record that cannot be parsed leaves the link as edited.
        if (Parsed<SubProduct> saved = dataToSubProduct(result)) {
            *link = std::move(saved).value();
        }
    }
    if (!self) {
        co_return;
    }
    // The server's record may differ from what was typed, so the fields are filled from the link
    // again.
    fillFields();
    const InfoDialogOptions options{.title = Lang::get(u"success"_s)};
    const QString note = u"Тохиргоо амжилттай хадгалагдлаа"_s;
    co_await showInfoDialog(note, options);
}

QCoro::Task<void> SubProductDetail::saveSingle()
{
    QPointer<SubProductDetail> self(this);
    const std::shared_ptr<SubProduct> link = m_link;
    // save() has made sure that there is an option and one parent, so first() is valid here.
    const auto request = [created = linkFor(*m_parents.first())] { return created.requestCreate(); };
    const MyResult result = co_await showLoadingWithRequest(request);
    if (!result.status) {
        co_return;
    }
    // Without the stored record the page cannot go on as that link (a second save would link
    // again): it closes once the dialog is read, and the list shows the new link.
    bool stored = false;
    if (carriesRecord(result)) {
        // The id is asked for as well because isNew() goes by it: a record without one would leave
        // the page new after it had reported success.
        if (Parsed<SubProduct> saved = dataToSubProduct(result); saved && !saved.value().id.isEmpty()) {
            *link = std::move(saved).value();
            stored = true;
        }
    }
    if (!self) {
        co_return;
    }
    // With the id in place this also switches the page over: the title becomes the option's name,
    // the menu button appears and the two tiles stop opening choosers.
    fillFields();
    const InfoDialogOptions options{.title = Lang::get(u"success"_s)};
    const QString note = u"Дэд бүтээгдэхүүн амжилттай холбогдлоо"_s;
    co_await showInfoDialog(note, options);
    if (self && !stored) {
        Q_EMIT closeWith(u"refresh"_s);
    }
}

QCoro::Task<void> SubProductDetail::saveBulk()
{
    QPointer<SubProductDetail> self(this);
    // A parent linked by an earlier save is not linked twice; one whose answer was lost goes
    // again, and the request path looks for its link before it sends anything.
    QStringList sent;
    // `sent` and `creates` grow together, so the same place in both belongs to the same parent.
    // The places in counts.taken are turned back into parent ids through that; anything added to
    // one list has to go into the other.
    QList<std::function<QCoro::Task<MyResult>()>> creates;
    for (const std::shared_ptr<Product> &parent : std::as_const(m_parents)) {
        if (!m_linked.contains(parent->id)) {
            sent.append(parent->id);
            creates.append([link = linkFor(*parent)] { return link.requestCreate(); });
        }
    }
    // One overlay over every create; a refused parent is counted and the next is still sent.
    BatchCounts counts;
    // When the chosen parents were all linked earlier, nothing is sent, the counts stay zero and
    // the note reports them as linked.
    if (!creates.isEmpty()) {
        counts = co_await sendBatch(creates);
    }
    if (!self) {
        co_return;
    }
    // Remembered before the dialog, so that a further save on this page leaves out the parents the
    // server took.
    for (const qsizetype place : std::as_const(counts.taken)) {
        m_linked.insert(sent.at(place));
    }
    // Parents linked by earlier saves count as successes. With four chosen, one of them linked
    // before, three are sent; if one is refused, ok is 4 - 3 + 2 = 3 and failed is 1.
    const int ok = int(m_parents.size() - sent.size()) + counts.ok;
    const int failed = counts.failed;
    const InfoDialogOptions options{.title = Lang::get(failed > 0 ? u"warning"_s : u"success"_s)};
    const QString note = linkBatchNote(ok, failed);
    const QString closed = co_await showInfoDialog(note, options);
    // An empty answer from the dialog leaves the page open, and saving again then sends just the
    // parents not linked yet.
    if (self && !closed.isEmpty()) {
        Q_EMIT closeWith(u"refresh"_s);
    }
}
