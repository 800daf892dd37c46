/*
 * Builds a keypad dialog that collects a code of fixed length and answers it as text. The
 * constructor makes one button for each entry of keys() and sends every tap to addToCode, which is
 * the one place that changes the code, redraws it and fades or lights "done". The buttons are kept
 * in the order of keys(), and key() depends on that to find one by its name.
 */
#include "widgets/menu/payment/modals/voucherDialog.h"

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "components/widgets/optionFlowLayout.h"

#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString voucherEraseKey = u"backspace"_s;
const QString voucherPlaceholder = u" _ _ _ _ _ _ "_s;
constexpr int voucherKeySize = 70;

// A quarter of the window, but never too narrow for a row of keys and the two buttons.
int voucherDialogWidth()
{
    // A window 1920 wide gives 480; one 1000 wide would give 250 and so gets 300.
    return std::max(300, int(utils::screenWidth() / 4));
}

QAbstractButton *makeVoucherKey(const QString &key, std::function<void()> onTap, QWidget *parent)
{
    ButtonOptions options{.title = key == voucherEraseKey ? QString() : key,
                          .fontSize = 24,
                          .fontWeight = QFont::Bold,
                          .titlePadding = QMargins(),
                          .mainAxisAlignment = MainAxisAlignment::center,
                          .mainAxisSize = MainAxisSize::max,
                          .borderRadius = 4,
                          .elevation = 2};
    // The erase key shows an icon and no title, so it gets a translated accessible name below in
    // place of the visible text.
    if (key == voucherEraseKey) {
        options.leadingIcon = Icons::backspace;
    }
    auto *button = new Button(std::move(onTap), options, parent);
    button->setMinimumSize(voucherKeySize, voucherKeySize);
    if (key == voucherEraseKey) {
        screen::translated(button, [button] { button->setAccessibleName(Lang::get(u"erase"_s)); });
    }
    return button;
}

}  // namespace

const QStringList &VoucherDialog::keys()
{
    static const QStringList all{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s,
                                 u"8"_s, u"9"_s, u"0"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s,
                                 u"E"_s, u"F"_s, u"G"_s, u"H"_s, u"K"_s, voucherEraseKey};
    return all;
}

VoucherDialog::VoucherDialog(const QString &title, QWidget *parent)
    : KeypadCard(voucherDialogWidth(), parent)
{
    if (!title.isEmpty()) {
        column()->addWidget(new MyText(title, {.fontWeight = QFont::Bold, .fontSize = 20,
                                               .textAlign = Qt::AlignHCenter, .lineHeight = 28},
                                       this));
    }
    setAccessibleName(title);
    m_shown = new MyText(shownCode(), {.fontWeight = QFont::Bold, .fontSize = 28,
                                       .textAlign = Qt::AlignHCenter, .lineHeight = 36},
                         this);
    column()->addWidget(m_shown);

    auto *keyArea = new QWidget(this);
    auto *flow = new OptionFlowLayout(keyArea, 4);
    for (const QString &key : keys()) {
        QAbstractButton *button = makeVoucherKey(key, [this, key] { addToCode(key); }, keyArea);
        flow->addWidget(button);
        m_keys.append(button);
    }
    column()->addWidget(keyArea);

    // "done" must exist before the addToCode call below, which sets its state. The empty key types
    // nothing: it only draws the placeholder and starts "done" faded.
    m_done = addCloseDone([this] { answer(u"cancel"_s); }, [this] { done(); });
    addToCode(QString());
}

QString VoucherDialog::shownCode() const
{
    return m_code.isEmpty() ? voucherPlaceholder : m_code;
}

QAbstractButton *VoucherDialog::key(const QString &key) const
{
    // The position in keys() is also the position in m_keys, as the constructor appends one button
    // per key in that order. An unknown name gives null.
    const qsizetype index = keys().indexOf(key);
    return index < 0 ? nullptr : m_keys.at(index);
}

void VoucherDialog::addToCode(const QString &key)
{
    // Erase is tested first, or its name would be typed into the code as text. Chopping an empty
    // code does nothing, and a seventh character is ignored.
    if (key == voucherEraseKey) {
        m_code.chop(1);
    } else if (!key.isEmpty() && m_code.size() < codeLength) {
        m_code += key;
    }
    m_shown->setText(shownCode());
    // "done" is drawn faded until the code is complete.
    m_done->setActive(m_code.size() == codeLength, 0.2);
}

void VoucherDialog::done()
{
    // The length is checked here as well, so a short code is not answered however this is reached.
    if (m_code.size() == codeLength) {
        answer(m_code);
    }
}
