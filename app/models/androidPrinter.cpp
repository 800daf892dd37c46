/*
 * A page for trying out receipt printing. Its controls write each change straight into the page's
 * members through callbacks, and nothing is sent until the network button is pressed.
 * `printNetwork` then takes the members as they are at that moment, lays out a receipt, sends it
 * to the given address and port, and reports the outcome in a snack bar. The paper, VAT and count
 * choices of the lower section apply to this network print too.
 */
#include "models/androidPrinter.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "models/receiptLayout.h"
#include "services/networkPrinter.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QWidget *printerTestTitle(const QString &text)
{
    return new MyText(text, {.fontWeight = QFont::Bold, .fontSize = 22});
}

// A drop-down of `values` showing `current`, calling `chosen` with the new value.
QComboBox *printerChoice(const QStringList &values, const QString &current, const QString &name,
                         std::function<void(const QString &)> chosen)
{
    auto *box = new QComboBox;
    box->addItems(values);
    // Selected before the signal is connected, so filling the box does not call `chosen`.
    // `current` has to be one of `values`: a text that is not in the list leaves the first item
    // showing.
    box->setCurrentText(current);
    box->setAccessibleName(name);
    QObject::connect(box, &QComboBox::currentTextChanged, box, std::move(chosen));
    return box;
}

}  // namespace

AndroidPrinter::AndroidPrinter(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageAppBar({.title = u"Printer Test Widget"_s}));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 16);
    body->setSpacing(12);
    body->addWidget(buildNetwork());
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    body->addWidget(divider);
    body->addWidget(buildChoices());
    // Takes up the spare height, so the sections stay together at the top of the page.
    body->addStretch();
    layout->addLayout(body, 1);
}

QWidget *AndroidPrinter::buildNetwork()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(printerTestTitle(u"NETWORK"_s));
    auto *address = new MyTextField(u"Enter IP Address"_s, {.onChanged = [this](const QString &text) { m_ipAddress = text; }});
    address->setText(m_ipAddress);
    address->setAccessibleName(u"Enter IP Address"_s);
    auto *port = new MyTextField(u"Enter Port"_s, {.onChanged = [this](const QString &text) { m_port = text; }});
    port->setText(m_port);
    port->setAccessibleName(u"Enter Port"_s);
    column->addWidget(address);
    column->addWidget(port);
    // The button's callback cannot await, so the coroutine is started detached, tied to this page.
    column->addWidget(new Button([this] { detached(printNetwork(), this); }, {.title = u"Test network printer widget"_s}));
    return section;
}

QWidget *AndroidPrinter::buildChoices()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(printerTestTitle(u"USB/BLE"_s));
    auto *flags = new QHBoxLayout;
    flags->addWidget(new MyText(u"No VAT"_s));
    auto *noVat = new MySwitch(m_isNoVat, [this](bool value) { m_isNoVat = value; });
    noVat->setAccessibleName(u"No VAT"_s);
    flags->addWidget(noVat);
    flags->addStretch();
    flags->addWidget(new MyText(u"Print Count"_s));
    // `toInt` needs no check here because the box offers nothing but "1" and "2".
    flags->addWidget(printerChoice({u"1"_s, u"2"_s}, QString::number(m_printCount), u"Print Count"_s,
                                   [this](const QString &value) { m_printCount = value.toInt(); }));
    column->addLayout(flags);
    auto *paper = new QHBoxLayout;
    paper->addWidget(new MyText(u"Paper Size"_s));
    paper->addWidget(printerChoice({u"Pos80"_s, u"Pos58"_s}, m_paperSize, u"Paper Size"_s,
                                   [this](const QString &value) { m_paperSize = value; }));
    paper->addStretch();
    column->addLayout(paper);
    return section;
}

// The port is checked before any connection is tried: " 9100 " is trimmed and accepted as 9100,
// while "91a" or an empty field ends with the message. After that, `result` carries the outcome of
// the last step that decides: a failed connect skips printing, and a successful one is replaced by
// the result of the print.
QCoro::Task<> AndroidPrinter::printNetwork()
{
    bool isNumber = false;
    const int port = m_port.trimmed().toInt(&isNumber);
    if (!isNumber) {
        SnackBar::show(this, u"Error: Port must be a number!"_s);
        co_return;
    }
    // The page can be closed while the printer is being awaited. From here to the test of `guard`
    // only local variables are used, and the members must not be touched in between.
    const QPointer<AndroidPrinter> guard(this);
    // A copy of the choices, so switching the paper size or the VAT flag during the connection
    // does not change the receipt being printed.
    const ReceiptChoices choices{m_paperSize, m_isNoVat, m_printCount};
    NetworkPrinter printer(m_ipAddress, port);
    PrinterResult result = co_await printer.connect();
    if (result.ok()) {
        // A receipt that cannot be laid out goes as an empty ticket, which the printer refuses.
        const QByteArray bytes = receiptTicket(preparePrintData(choices)).valueOr({});
        result = co_await printer.printTicket(bytes);
        // Runs after a failed print as well, so an opened connection is closed either way; its own
        // result is not looked at.
        co_await printer.disconnect();
    }
    // With the page gone there is no widget left to show the message on, so the outcome is
    // dropped.
    if (!guard) {
        co_return;
    }
    SnackBar::show(this, result.ok() ? u"Print success!"_s : u"Connection Failed: "_s + result.message());
}
