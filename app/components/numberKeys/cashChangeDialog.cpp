/*
 * Collects the cash a customer hands over, digit by digit, and works out the change. Taps and the
 * keyboard both go through addKey(), which changes the entry string and calls refresh(); that
 * redraws the amounts and the done button from the entry and the total. The entry is the single
 * source for these, so code that changes it must call refresh() afterwards. The dialog answers
 * "confirm" or "cancel".
 */
#include "components/numberKeys/cashChangeDialog.h"

#include "components/numberKeys/numberKeysCommon.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString cashTugrik = u"₮"_s;

// A label on the left and its amount on the right.
MyText *addCashRow(QVBoxLayout *column, const QString &labelKey, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    auto *label = new MyText(QString(), {}, parent);
    screen::translated(label, [label, labelKey] { label->setText(Lang::get(labelKey)); });
    auto *amount = new MyText(QString(), {.fontWeight = QFont::Bold, .textAlign = Qt::AlignRight}, parent);
    row->addWidget(label, 1);
    row->addWidget(amount);
    column->addLayout(row);
    return amount;
}

}  // namespace

CashChangeDialog::CashChangeDialog(double total, QWidget *parent) : KeypadCard(320, parent), m_total(total)
{
    addTitle(u"cash_payment"_s);
    addCashRow(column(), u"total_pay"_s, this)->setText(ExtendedDouble::toMoneyWithCurrency(total));
    m_received = addCashRow(column(), u"cash_received"_s, this);
    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    column()->addWidget(divider);
    m_change = addCashRow(column(), u"cash_change"_s, this);
    m_change->setObjectName(u"cashChange"_s);

    QStringList keys = numberKeys::digitKeys();
    // Puts "00" right in front of the erase key. This relies on digitKeys() containing that key,
    // since indexOf() would otherwise give -1.
    keys.insert(keys.indexOf(numberKeys::eraseKey), u"00"_s);
    m_keys = new NumberKeysCommon(keys, [this](const QString &key) { addKey(key); },
                                  [this] { addKey(numberKeys::eraseKey); },
                                  {.spacing = 12, .margin = 0, .elevation = 2}, this);
    column()->addWidget(m_keys, 0, Qt::AlignHCenter);

    // refresh() uses the amount labels and the done button, so it can run only after all of them
    // exist.
    m_done = addCloseDone([this] { answer(u"cancel"_s); }, [this] { confirm(); });
    refresh();
}

double CashChangeDialog::received() const
{
    return m_entry.isEmpty() ? 0 : m_entry.toDouble();
}

bool CashChangeDialog::isEnough() const
{
    // The exact amount is enough. An empty entry counts as 0, so it falls short of any positive
    // total.
    return received() >= m_total;
}

void CashChangeDialog::addKey(const QString &key)
{
    // Erasing an empty entry is harmless, as chop() then changes nothing.
    if (key == numberKeys::eraseKey) {
        m_entry.chop(1);
    } else if (key == u"00"_s) {
        // "00" needs room for both digits and is dropped whole otherwise: with one place left it
        // is ignored, while a single digit still fits. It is also ignored at the start, like a
        // lone "0", so the entry never begins with a zero.
        if (!m_entry.isEmpty() && m_entry.size() <= maxDigits - 2) {
            m_entry += key;
        }
    } else if (!(m_entry.isEmpty() && key == u"0"_s) && m_entry.size() < maxDigits) {
        m_entry += key;
    }
    refresh();
}

void CashChangeDialog::confirm()
{
    // Checked again here because the Enter key reaches this method without going through the done
    // button.
    if (isEnough()) {
        answer(u"confirm"_s);
    }
}

void CashChangeDialog::refresh()
{
    // The typed digits as they are, without grouping.
    m_received->setText((m_entry.isEmpty() ? u"0"_s : m_entry) + cashTugrik);
    // Nothing typed shows a change of 0 in the accent colour, not a shortfall. With a total of
    // 12500, "20000" gives 7500, while "10000" gives -2500, which is shown as 0 in the error
    // colour with done inactive.
    const double change = m_entry.isEmpty() ? 0 : received() - m_total;
    if (change >= 0) {
        m_change->setText(ExtendedDouble::toMoneyWithCurrency(change));
        m_change->setColor(kitColors::accent);
    } else {
        m_change->setText(u"0"_s + cashTugrik);
        m_change->setColor(errorColor());
    }
    m_done->setActive(isEnough());
}

void CashChangeDialog::keyPressEvent(QKeyEvent *event)
{
    // A negative result means that the key is not a digit; keys not handled here go on to the base
    // card.
    const int digit = numberKeys::digitOfKey(event->key(), event->modifiers());
    if (digit >= 0) {
        addKey(QString::number(digit));
    } else if (event->key() == Qt::Key_Backspace) {
        addKey(numberKeys::eraseKey);
    } else if (numberKeys::isEnterKey(event->key())) {
        confirm();
    } else {
        KeypadCard::keyPressEvent(event);
    }
}
