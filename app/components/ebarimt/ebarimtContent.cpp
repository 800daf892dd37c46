/*
 * Builds the widgets for all receipt kinds once, then shows, hides and resizes them as the choice
 * changes. m_segmentValue and m_invoiceMode decide which entry is current. Keypad presses and
 * typing both go into that entry and start lookUp when the number has its full length; the answer
 * reaches m_name and m_isSave through setFound. refresh brings the widgets in line with this state
 * and ends in placeBlock, which sets the scrolling block's height. confirm reads the same state,
 * asks first for an invoice, then stores the values and closes.
 */
#include "components/ebarimt/ebarimtContent.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/ebarimt/bankAccountChooser.h"
#include "components/ebarimt/invoiceConfirmDialog.h"
#include "components/ebarimt/slidingSegments.h"
#include "components/icons/icons.h"
#include "components/modals/sheetSurface.h"
#include "components/numberKeys/numberKeysCommon.h"
#include "components/primaryFill.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/modalHeader.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/inputMasks.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/ebarimtRegiserCheck.h"
#include "models/memberSale.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int companyRegisterLength = 7;
constexpr int personRegisterLength = 10;
constexpr int ebarimtContentCap = 600;
constexpr int ebarimtSheetMargin = 10;
constexpr int ebarimtInnerMargin = 16;

const QStringList &ebarimtLetterKeys()
{
    static const QStringList letters = u"а б в г д е ё ж з и й к л м н о ө п р с т у ү ф х ц ч ш щ ъ ы ь э ю я"_s.split(u' ');
    return letters;
}

// A key counts only when it is a whole number written the usual way: "." adds nothing.
QString ebarimtDigitOf(const QString &key)
{
    return QString::number(key.toInt()) == key ? key : QString();
}

// Doubles as the mark for "no name found": refresh and confirm compare m_name with it, so a reset
// of the name has to use exactly this text.
QString ebarimtRegisterText()
{
    return Lang::get(u"register"_s);
}

}  // namespace

EbarimtContent::EbarimtContent(const EbarimtInputs &inputs, QWidget *parent)
    : QWidget(parent),
      m_inputs(inputs),
      m_segmentValue(enumIndex(inputs.initialType)),
      m_type(inputs.initialType),
      m_name(ebarimtRegisterText()),
      m_accountText(Lang::get(u"choose"_s))
{
    setAccessibleName(Lang::get(u"ebarimtType"_s));
    const bool user = Utils::appMode() == AppMode::user;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(ebarimtInnerMargin, ebarimtInnerMargin, ebarimtInnerMargin, ebarimtInnerMargin);
    column->setSpacing(12);
    if (!inputs.isDialog) {
        column->setContentsMargins(ebarimtSheetMargin, 8, ebarimtSheetMargin, ebarimtInnerMargin);
        column->addWidget(new ModalHeader);
    }
    column->addWidget(new MyText(Lang::get(u"ebarimtType"_s).toUpper(),
                                 {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter}));
    // The segment values are also EbarimtType indices: enumIndex gives the first one and
    // chooseSegment turns a tapped one back into a type, so the numbers have to keep step with the
    // enum.
    QList<SlidingSegments::Segment> kinds{{1, Lang::get(u"citizen"_s).toUpper()},
                                          {2, Lang::get(u"company"_s).toUpper()},
                                          {3, Lang::get(u"individual"_s).toUpper()}};
    if (!user && !inputs.hideForeign) {
        kinds.append({4, Lang::get(u"foreign"_s).toUpper()});
    }
    if (!user && inputs.hasInvoice) {
        kinds.append({5, Lang::get(u"invoice"_s).toUpper()});
    }
    // This comes before the segments are built, since they take m_segmentValue as their start and
    // have no 4 or 5 for a user.
    if (user && (m_segmentValue == 4 || m_segmentValue == 5)) {
        // Users never get the foreign or invoice receipt.
        m_segmentValue = 1;
        m_type = EbarimtType::person;
    }
    m_segments = new SlidingSegments(kinds, m_segmentValue, [this](int value) { chooseSegment(value); });
    column->addWidget(m_segments);

    // The number, its keypad and, for an invoice, the account: a block that scrolls when it
    // is taller than the invoice's share of the screen.
    m_block = new QWidget;
    auto *block = new QVBoxLayout(m_block);
    block->setContentsMargins(0, 0, 0, 0);
    block->setSpacing(12);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidget(m_block);
    // After setWidget, which fills the block with the window colour: the fields keep the
    // content's surface behind them.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_block->setAutoFillBackground(false);
    column->addWidget(m_scroll);
    m_invoiceModes = new SlidingSegments({{0, Lang::get(u"company"_s).toUpper()},
                                          {1, Lang::get(u"citizen"_s).toUpper()}},
                                         0, [this](int mode) { chooseInvoiceMode(mode); });
    block->addWidget(m_invoiceModes);
    m_entryBox = new QWidget;
    auto *entries = new QVBoxLayout(m_entryBox);
    entries->setContentsMargins(0, 0, 0, 0);
    m_nameLabel = new MyText(m_name);
    entries->addWidget(m_nameLabel);
    m_company = makeEntry(false);
    m_person = makeEntry(true);
    m_invoiceCompany = makeEntry(false);
    m_invoicePerson = makeEntry(true);
    // All four share one column and refresh shows at most one, so the invoice's numbers stay apart
    // from those of the other kinds.
    for (MyTextField *entry : {m_company, m_person, m_invoiceCompany, m_invoicePerson}) {
        entries->addWidget(entry);
    }
    m_keysSlot = new QVBoxLayout;
    entries->addLayout(m_keysSlot);
    block->addWidget(m_entryBox);

    m_accountBox = new QWidget;
    auto *account = new QVBoxLayout(m_accountBox);
    account->setContentsMargins(0, 0, 0, 0);
    account->addWidget(new MyText(Lang::get(u"account"_s), {.fontSize = 14}));
    auto *tile = new Button([this] { detached(chooseAccount(), this); },
                            {.title = m_accountText,
                             .backgroundColor = QColor(Qt::white),
                             .fontColor = kitColors::brand,  // the box is white in both themes
                             .trailingIcon = Icons::chevronRight,
                             .trailingIconColor = kitColors::brand,
                             .mainAxisSize = MainAxisSize::max,
                             .borderColor = Theme::colors().outlineVariant,
                             .borderWidth = 1,
                             .borderStyle = BorderStyle::solid});
    tile->setAccessibleName(Lang::get(u"account"_s));
    account->addWidget(tile);
    block->addWidget(m_accountBox);
    m_gap = new QWidget;
    m_gap->setFixedHeight(16);
    column->addWidget(m_gap);

    auto *buttons = new QHBoxLayout;
    if (inputs.isDialog) {
        buttons->addWidget(new Button([this] { Navigator::root()->close(this); },
                                      {.title = Lang::get(u"back"_s), .capitalTitle = true}));
        const PrimaryFill primary = primaryFill();
        buttons->addWidget(new Button([this] { detached(confirm(), this); },
                                      {.title = Lang::get(u"continue"_s),
                                       .capitalTitle = true,
                                       .backgroundColor = primary.fill,
                                       .fontColor = primary.ink}));
    } else {
        m_done = new NextButton([this] { detached(confirm(), this); },
                                Lang::get(u"done"_s).toUpper());
        buttons->addWidget(m_done);
    }
    column->addLayout(buttons);

    // Kinds that need a register number start as not ready and wait for a lookup to find a name;
    // the others are ready at once.
    m_isSave = !(m_type == EbarimtType::company || m_type == EbarimtType::vatPerson
                 || m_segmentValue == 5);
    if (m_type == EbarimtType::company) {
        m_company->setText(inputs.initialCustomerNo.value_or(QString()));
    } else if (m_type == EbarimtType::vatPerson) {
        m_person->setText(inputs.initialCustomerNo.value_or(QString()).toUpper());
    }
    // For a kind without an entry isPersonEntry(nullptr) is false and the text is not read, so the
    // digits are built. An individual with fewer than two characters starts on the letters.
    showKeys(isPersonEntry(currentEntry()) && currentEntry()->text().size() < 2);
    refresh();
    if (MyTextField *entry = currentEntry()) {
        entry->setFocus();
    }
}

MyTextField *EbarimtContent::makeEntry(bool person)
{
    auto *entry = new MyTextField(
        person ? u"АЯ00000000"_s : u"0"_s,
        {.inputFormatter = person ? utils::inputMongolianPersonRegister()
                                  : utils::inputMongolianCompanyRegister(),
         .keyboardType = person ? KeyboardKind::text : KeyboardKind::number});
    if (person) {
        // textEdited reports the user's typing and not setText, so the handlers can rewrite the
        // text without calling themselves again.
        connect(entry, &QLineEdit::textEdited, this,
                [this, entry](const QString &text) { onPersonTyped(entry, text); });
    } else {
        connect(entry, &QLineEdit::textEdited, this, [this, entry](const QString &text) {
            lookupRule(entry, text, false, companyRegisterLength);
        });
    }
    entry->setClearButton([this, entry] {
        return new MyIconButton({.icon = Icons::clear,
                                 .name = Lang::get(u"clear"_s),
                                 .iconSize = 20,
                                 .padding = QMargins(4, 4, 4, 4),
                                 .onTap = [this, entry] { clearEntry(entry); }});
    });
    return entry;
}

MyTextField *EbarimtContent::currentEntry() const
{
    switch (m_segmentValue) {
    case 2: return m_company;
    case 3: return m_person;
    case 5: return m_invoiceMode == 0 ? m_invoiceCompany : m_invoicePerson;
    default: return nullptr;
    }
}

bool EbarimtContent::isPersonEntry(const MyTextField *entry) const
{
    return entry && (entry == m_person || entry == m_invoicePerson);
}

void EbarimtContent::paintEvent(QPaintEvent *)
{
    // On the on-background, where the entries' own fill shows.
    if (!m_inputs.isDialog) {
        paintSheetSurface(this, &ColorScheme::onBackground);
        return;
    }
    paintDialogSurface(this, 16, &ColorScheme::onBackground);
}

// The account survives a change of segment because only chooseAccount sets it, while m_isSave is
// set anew with each change.
bool EbarimtContent::canConfirm() const
{
    return m_isSave && (m_segmentValue != 5 || m_account.has_value());
}

void EbarimtContent::chooseSegment(int value)
{
    m_segmentValue = value;
    m_type = enumFromIndex<EbarimtType>(value).value_or(EbarimtType::person);
    m_name = ebarimtRegisterText();
    if (value == 2 || value == 3) {
        currentEntry()->clear();
        m_isSave = false;
        showKeys(value == 3);
    } else if (value == 5) {
        m_isSave = false;
        // An invoice's entry keeps its text when the segment comes back, so the keypad follows its
        // length: letters only while a citizen's number lacks its first two characters.
        showKeys(m_invoiceMode == 1 && m_invoicePerson->text().size() < 2);
    } else {
        m_isSave = true;
    }
    refresh();
    if (MyTextField *entry = currentEntry()) {
        entry->setFocus();
    }
}

void EbarimtContent::chooseInvoiceMode(int mode)
{
    // Set first, because currentEntry depends on it and the entry cleared below has to be the new
    // mode's. The invoice segment must be current here, or currentEntry could be null.
    m_invoiceMode = mode;
    m_isSave = false;
    m_name = ebarimtRegisterText();
    currentEntry()->clear();
    showKeys(mode == 1);
    refresh();
    currentEntry()->setFocus();
}

void EbarimtContent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_inputs.isDialog) {
        // The sheet spans the window; its content keeps to a centred column of at most 600.
        const int side = std::max(ebarimtSheetMargin, (width() - ebarimtContentCap) / 2);
        // With a width of 1000 each side gets (1000 - 600) / 2 = 200; at 500 the result is -50, so
        // the plain margin of 10 holds.
        const QMargins margins = layout()->contentsMargins();
        layout()->setContentsMargins(side, margins.top(), side, margins.bottom());
    }
    // The keypad is built for a fixed width, so a new one is made when the available width
    // changed; showKeys returns early otherwise.
    if (m_keys) {
        showKeys(m_letters);
    }
    placeBlock();
}

int EbarimtContent::keypadWidth(bool letters) const
{
    // 300 for the twelve digit keys, 600 for the letters, within the content's width.
    const QMargins margins = layout()->contentsMargins();
    const int inner = width() - margins.left() - margins.right();
    const int wanted = letters ? 2 * 300 : 300;
    // Before layout has given a width, inner can be zero or less and the wanted width stands. With
    // an inner width of 368 the digits keep 300 and the letters get 368.
    return inner > 0 ? std::min(wanted, inner) : wanted;
}

void EbarimtContent::showKeys(bool letters)
{
    const int width = keypadWidth(letters);
    if (m_keys && letters == m_letters && width == m_keysWidth) {
        return;
    }
    m_letters = letters;
    m_keysWidth = width;
    if (m_keys) {
        // onKey can arrive here from a press on this very keypad, so it must outlive the call:
        // deleteLater waits for the event loop, and hiding removes it from the layout meanwhile.
        m_keys->hide();
        m_keys->deleteLater();
    }
    const QStringList &keys = letters ? ebarimtLetterKeys() : numberKeys::standardKeys();
    m_keys = new NumberKeysCommon(
        keys, [this](const QString &key) { onKey(key); }, [this] { onErase(); },
        // Keys up to 100 for the digits, up to 80 for the letters; less room makes them smaller.
        NumberKeysOptions{.keySize = letters ? 80 : 100, .columns = 0, .width = width});
    m_keysSlot->addWidget(m_keys, 0, Qt::AlignHCenter);
    placeBlock();
}

void EbarimtContent::placeBlock()
{
    QLayout *blockLayout = m_block->layout();
    // Works the hints out anew, so a fresh keypad or changed visibility counts in the height
    // below.
    blockLayout->activate();
    const int blockWidth = m_scroll->viewport()->width();
    const int natural = blockLayout->hasHeightForWidth() && blockWidth > 0
                            ? blockLayout->totalHeightForWidth(blockWidth)
                            : blockLayout->totalSizeHint().height();
    // Before it is placed the content is its own window: the main window gives the sizes.
    const QWidget *context = parentWidget() ? this : nullptr;
    int cap = natural;
    if (m_inputs.isDialog) {
        // The dialog keeps within the window: its block gets what the rest leaves and scrolls.
        const int shown = m_scroll->isHidden() ? 0
                          : qBound(m_scroll->minimumHeight(), m_scroll->sizeHint().height(),
                                   m_scroll->maximumHeight());
        // The rest is the whole content's height without the block. shown is bounded by the limits
        // from the last setFixedHeight, because the layout counts the block that way. With a hint
        // of 700, a block of 400 and a getSafeHeight of 800, rest is 300 and cap is 800 - 24 - 24
        // - 300 = 452.
        const int rest = layout()->sizeHint().height() - shown;
        cap = int(utils::getSafeHeight(context)) - ebarimtDialogMargins.top()
              - ebarimtDialogMargins.bottom() - rest;
    } else if (m_segmentValue == 5) {
        // An invoice's block is cut to its share of the screen and scrolls, so the sheet
        // leaves room above it to tap away.
        cap = utils::getSafeHeight(context) > 500 ? qRound(0.7 * utils::getScreenHeight(context)) : 500;
    }
    // A block shorter than the cap keeps its natural height; a cap below zero, in a very low
    // window, becomes 0. For an invoice's sheet with a screen height of 1000 and a getSafeHeight
    // above 500 the cap is 700: a block of 620 stays 620, one of 800 gets 700 and scrolls.
    m_scroll->setFixedHeight(std::max(0, std::min(natural, cap)));
}

void EbarimtContent::onKey(const QString &key)
{
    MyTextField *entry = currentEntry();
    if (!entry) {
        return;
    }
    const int length = int(entry->text().size());
    if (isPersonEntry(entry)) {
        if (length >= personRegisterLength) {
            return;
        }
        // length is from before this press: the first two characters come from the letters, the
        // rest from digits. The second letter makes the size 2, and the keypad changes to digits.
        if (length < 2) {
            lookupRule(entry, key.toUpper(), true, personRegisterLength);
            if (entry->text().size() == 2) {
                showKeys(false);
            }
        } else {
            lookupRule(entry, ebarimtDigitOf(key), true, personRegisterLength);
        }
    } else if (length < companyRegisterLength) {
        lookupRule(entry, ebarimtDigitOf(key), true, companyRegisterLength);
    }
    entry->setFocus();
}

void EbarimtContent::onErase()
{
    MyTextField *entry = currentEntry();
    if (!entry) {
        return;
    }
    const QString text = entry->text();
    if (!text.isEmpty()) {
        // The two letters of a person's number go together.
        const int count = isPersonEntry(entry) && text.size() == 2 ? 2 : 1;
        // With "АЯ12" this leaves "АЯ1"; with "АЯ" it leaves nothing, and the letters come back
        // below.
        entry->setText(text.chopped(count));
        // The name found belonged to the old number.
        setFound(ebarimtRegisterText(), false);
        if (isPersonEntry(entry)) {
            showKeys(entry->text().size() < 2);
        }
    }
    entry->setFocus();
}

// Shared by the keypad, which appends its key at the end, and by typing in a company entry, which
// passes the whole text. Only the exact full length starts a lookup; any other length drops the
// name found before and clears m_isSave.
void EbarimtContent::lookupRule(MyTextField *entry, const QString &text, bool append,
                                int fullLength)
{
    const QString number = append ? entry->text() + text : text;
    entry->setText(number);
    entry->setCursorPosition(int(number.size()));
    if (number.size() == fullLength) {
        detached(lookUp(entry, number, false), this);
    } else {
        setFound(ebarimtRegisterText(), false);
    }
}

// Typed letters are raised to capitals in place, and the lookup is quiet: a number that isn't
// found brings no dialog, unlike one entered on the keypad.
void EbarimtContent::onPersonTyped(MyTextField *entry, const QString &text)
{
    const QString upper = text.toUpper();
    entry->setText(upper);
    entry->setCursorPosition(int(upper.size()));
    if (upper.size() == personRegisterLength) {
        detached(lookUp(entry, upper, true), this);
    } else {
        setFound(ebarimtRegisterText(), false);
    }
}

// number is taken by value because the coroutine goes on after its caller's string is gone.
QCoro::Task<void> EbarimtContent::lookUp(MyTextField *entry, QString number, bool quiet)
{
    // The content may be closed during the request. self is tested before entry is touched, since
    // the entry is a child and goes with it.
    QPointer<EbarimtContent> self(this);
    const MyResult result = co_await EbarimtRegiserCheck::request(number);
    // An answer for a number that is no longer shown is dropped.
    if (!self || entry->text() != number) {
        co_return;
    }
    const Parsed<EbarimtRegiserCheck> merchant = dataToMerchantInfo(result);
    // A request can succeed and still carry no merchant, so all three have to hold before the
    // number counts as found.
    if (result.status && merchant && merchant->found) {
        setFound(merchant->name, true);
        co_return;
    }
    if (quiet) {
        co_return;
    }
    setFound(ebarimtRegisterText(), false);
    // The service's own message is shown only when the request failed; a blank one, or a
    // successful answer without a merchant, gives the general text.
    QString message = result.status ? QString() : result.message.value_or(QString());
    if (message.trimmed().isEmpty()) {
        message = Lang::get(u"merchant_not_found"_s);
    }
    const InfoDialogOptions look{.title = Lang::get(u"error"_s)};
    co_await showInfoDialog(message, look);
}

void EbarimtContent::clearEntry(MyTextField *entry)
{
    entry->clear();
    setFound(ebarimtRegisterText(), false);
    if (isPersonEntry(entry) && entry == currentEntry()) {
        showKeys(true);
    }
    entry->setFocus();
}

// Name and readiness change together here, so a found name is not left beside a number it doesn't
// belong to. Only lookUp passes true.
void EbarimtContent::setFound(const QString &name, bool save)
{
    m_name = name;
    m_isSave = save;
    refresh();
}

// Changes no choice itself: it derives visibility, label and button from the members, so it has to
// run after they are set.
void EbarimtContent::refresh()
{
    const bool withEntry = m_segmentValue == 2 || m_segmentValue == 3 || m_segmentValue == 5;
    m_invoiceModes->setVisible(m_segmentValue == 5);
    m_scroll->setVisible(withEntry);
    m_entryBox->setVisible(withEntry);
    m_accountBox->setVisible(m_segmentValue == 5);
    m_gap->setVisible(!withEntry);
    for (MyTextField *entry : {m_company, m_person, m_invoiceCompany, m_invoicePerson}) {
        entry->setVisible(entry == currentEntry());
    }
    m_nameLabel->setSpans({{.text = m_name,
                            .fontWeight = m_name == ebarimtRegisterText() ? QFont::Normal
                                                                           : QFont::Bold}});
    if (m_done) {
        m_done->setActive(canConfirm());
    }
    // Last, because the natural height depends on what was just shown or hidden.
    placeBlock();
}

QCoro::Task<void> EbarimtContent::chooseAccount()
{
    QPointer<EbarimtContent> self(this);
    QCoro::Task<std::optional<BankAccount>> choosing =
        chooseBankAccount(Lang::get(u"choose_account"_s));
    const std::optional<BankAccount> chosen = co_await std::move(choosing);
    // A dismissed chooser leaves the earlier account in place.
    if (!self || !chosen) {
        co_return;
    }
    m_account = chosen;
    m_accountText = chosen->name + u" - "_s + chosen->code;
    for (Button *tile : m_accountBox->findChildren<Button *>()) {
        tile->setTitle(m_accountText);
    }
    refresh();
}

QCoro::Task<void> EbarimtContent::confirm()
{
    // m_confirming turns away a second press while the invoice question is open. The canConfirm
    // test applies to the sheet form alone.
    if (m_confirming || (!m_inputs.isDialog && !canConfirm())) {
        co_return;
    }
    QPointer<EbarimtContent> self(this);
    // An empty name is stored when none was found, not the translated placeholder.
    const QString found = m_name == ebarimtRegisterText() ? QString() : m_name;
    if (m_segmentValue == 5) {
        m_confirming = true;
        const InvoiceConfirmation shown{found, currentEntry()->text(), m_accountText};
        const bool yes = co_await confirmInvoice(shown);
        if (!self) {
            co_return;
        }
        // Released on either answer, so after a no the user can go on and confirm again.
        m_confirming = false;
        if (!yes) {
            co_return;
        }
    }
    // Nothing is stored before this point, so a refused invoice leaves the order's values as they
    // were.
    Utils::setEbarimtBillType(m_type);
    if (m_segmentValue == 5) {
        Utils::setEbarimtCustomerNo(currentEntry()->text());
        Utils::setEbarimtCustomerName(found);
        if (m_account) {
            setCurrentInvoiceAccountCode(m_account->code);
            setCurrentInvoiceAccountName(m_account->name);
        }
    } else {
        Utils::setEbarimtCustomerNo(m_type == EbarimtType::company     ? m_company->text()
                                    : m_type == EbarimtType::vatPerson ? m_person->text()
                                                                       : QString());
        Utils::setEbarimtCustomerName(m_type == EbarimtType::person ? QString() : found);
        forgetInvoiceAccount();
    }
    Navigator::root()->close(this, true);
}
