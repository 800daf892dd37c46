/*
 * Builds a test page whose controls write straight into members, which the print actions read when
 * they are pressed. Discovery runs in the shared ThermalPrinter: startScan subscribes to its
 * lists, and each list rebuilds the rows through showPrinters. A row can then print the sample or
 * toggle its printer's connection, while the network button opens its own connection for one job.
 * Work that waits may outlive the page, so the coroutines that touch the page afterwards check
 * first that it still exists.
 */
#include "widgets/androidPrinter/androidPrinter.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/snackBar/snackBar.h"
#include "components/textfields/myTextField.h"
#include "components/widgets/mySwitch.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "models/receiptLayout.h"
#include "services/networkPrinter.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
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
    box->setCurrentText(current);
    box->setAccessibleName(name);
    // Connected after the values and the current one are set, so filling the box does not call
    // chosen; only later changes do.
    QObject::connect(box, &QComboBox::currentTextChanged, box, std::move(chosen));
    return box;
}

// The sample receipt as printer bytes. One that cannot be laid out goes as an empty ticket,
// which the printer refuses.
QByteArray sampleTicket(const ReceiptChoices &choices)
{
    return receiptTicket(preparePrintData(choices)).valueOr({});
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
    body->addWidget(buildPrinterList(), 1);
    layout->addLayout(body, 1);
    // Waits for the event loop, so the scan starts after construction. With the page as context,
    // the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] { detached(startScan(), this); });
}

// Discovery belongs to the process-wide component and would go on without this page, so closing
// the page stops it.
AndroidPrinter::~AndroidPrinter()
{
    disconnect(m_subscription);
    stopScan();
}

// Each edit is stored as raw text, unchecked; printNetwork checks the port when the button is
// pressed. The fields start from the member defaults.
QWidget *AndroidPrinter::buildNetwork()
{
    auto *section = new QWidget;
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(printerTestTitle(u"NETWORK"_s));
    // On the page's background the fields take the card colour, so they show.
    auto *address = new MyTextField(u"Enter IP Address"_s, {.fillRole = &ColorScheme::onBackground,
                                                            .onChanged = [this](const QString &text) { m_ipAddress = text; }});
    address->setText(m_ipAddress);
    address->setAccessibleName(u"Enter IP Address"_s);
    auto *port = new MyTextField(u"Enter Port"_s, {.fillRole = &ColorScheme::onBackground,
                                                   .onChanged = [this](const QString &text) { m_port = text; }});
    port->setText(m_port);
    port->setAccessibleName(u"Enter Port"_s);
    column->addWidget(address);
    column->addWidget(port);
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
    // The choices are texts while the member is a number: picking "2" stores 2, and the starting 1
    // is shown as "1".
    flags->addWidget(printerChoice({u"1"_s, u"2"_s}, QString::number(m_printCount), u"Print Count"_s,
                                   [this](const QString &value) { m_printCount = value.toInt(); }));
    column->addLayout(flags);
    auto *paper = new QHBoxLayout;
    paper->addWidget(new MyText(u"Paper Size"_s));
    paper->addWidget(printerChoice({u"Pos80"_s, u"Pos58"_s}, m_paperSize, u"Paper Size"_s,
                                   [this](const QString &value) { m_paperSize = value; }));
    paper->addStretch();
    column->addLayout(paper);
    auto *scan = new QHBoxLayout;
    scan->addWidget(new Button([this] { detached(startScan(), this); }, {.title = u"Get Printers"_s}), 1);
    scan->addWidget(new Button([this] { stopScan(); }, {.title = u"Stop Scan"_s}), 1);
    column->addLayout(scan);
    return section;
}

QWidget *AndroidPrinter::buildPrinterList()
{
    auto *area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *rows = new QWidget;
    m_printerRows = new QVBoxLayout(rows);
    m_printerRows->setContentsMargins(0, 0, 0, 0);
    // The stretch stays the last item: it keeps a short list at the top, and showPrinters puts the
    // rows in front of it.
    m_printerRows->addStretch();
    area->setWidget(rows);
    return area;
}

QCoro::Task<> AndroidPrinter::startScan()
{
    // The page may be destroyed while the scan starts. The guard is checked after the wait, before
    // any member is touched.
    const QPointer<AndroidPrinter> self(this);
    // Dropping the old subscription first keeps a restart from leaving two, which would rebuild
    // the rows twice for each list.
    disconnect(m_subscription);
    ThermalPrinter &component = ThermalPrinter::instance();
    const QList<PrinterConnection> kinds{PrinterConnection::usb};
    co_await component.startScan(kinds);
    if (!self) {
        co_return;
    }
    // Another scan may have subscribed while this one started.
    disconnect(m_subscription);
    // The handle is kept so that the next scan or the destructor can cut exactly this connection.
    m_subscription = connect(&component, &ThermalPrinter::printersChanged, this, &AndroidPrinter::showPrinters);
}

void AndroidPrinter::stopScan()
{
    ThermalPrinter::instance().stopScan();
}

void AndroidPrinter::showPrinters(const QList<PrinterEntry> &printers)
{
    QStringList names;
    for (const PrinterEntry &printer : printers) {
        names.append(printer.name);
    }
    qInfo().noquote() << u"[%1]"_s.arg(names.join(u", "_s));
    m_printers.clear();
    // Printers without a name get no row, though the log line above still counts them: names "A",
    // "" and "B" log as [A, , B] but show two rows.
    std::copy_if(printers.begin(), printers.end(), std::back_inserter(m_printers),
                 [](const PrinterEntry &printer) { return !printer.name.isEmpty(); });
    while (m_printerRows->count() > 1) {
        delete m_printerRows->takeAt(0)->widget();
    }
    for (qsizetype i = 0; i < m_printers.size(); ++i) {
        // Inserting at i keeps the published order and leaves the stretch last: two printers take
        // places 0 and 1, and the stretch ends at 2.
        m_printerRows->insertWidget(int(i), printerRow(m_printers.at(i)));
    }
}

// Both handlers hold their own copy of the entry, so a tap does not depend on m_printers, which
// the next list replaces. The icon prints; the rest of the tile toggles the connection.
QWidget *AndroidPrinter::printerRow(const PrinterEntry &printer)
{
    auto *print = new MyIconButton({.icon = Icons::print,
                                    .name = u"Print"_s,
                                    .iconColor = kitColors::accent,
                                    .onTap = [this, printer] { detached(printListed(printer), this); }});
    return new DefaultTile({.title = printer.name,
                            .subTitle = u"Connected: "_s + (printer.connected ? u"true"_s : u"false"_s),
                            .trailing = print,
                            .trailingWidth = 56,
                            .onTap = [this, printer] { detached(togglePrinter(printer), this); }});
}

// Goes by the connected flag as it was when the row was built. The row's text is not changed here;
// it follows with the next published list.
QCoro::Task<> AndroidPrinter::togglePrinter(PrinterEntry printer)
{
    ThermalPrinter &component = ThermalPrinter::instance();
    if (printer.connected) {
        co_await component.disconnectPrinter(printer);
    } else {
        co_await component.connectPrinter(printer);
    }
}

QCoro::Task<> AndroidPrinter::printListed(PrinterEntry printer)
{
    // Laid out before the wait, from the choices as they stand at the press, so later changes on
    // the page do not affect this job.
    const QByteArray bytes = sampleTicket({m_paperSize, m_isNoVat, m_printCount});
    co_await ThermalPrinter::instance().printBytes(printer, bytes);
}

QCoro::Task<> AndroidPrinter::printNetwork()
{
    bool isNumber = false;
    // Spaces around the number are accepted: " 9100 " gives 9100. Empty text or "91a" clears
    // isNumber, and nothing is sent.
    const int port = m_port.trimmed().toInt(&isNumber);
    if (!isNumber) {
        SnackBar::show(this, u"Error: Port must be a number!"_s);
        co_return;
    }
    const QPointer<AndroidPrinter> self(this);
    // Copied before the first wait, because the sample is laid out after connecting, when the page
    // and its members may be gone.
    const ReceiptChoices choices{m_paperSize, m_isNoVat, m_printCount};
    NetworkPrinter printer(m_ipAddress, port);
    PrinterResult result = co_await printer.connect();
    if (result.ok()) {
        const QByteArray bytes = sampleTicket(choices);
        // The print's outcome replaces that of the connection, so the final message tells whether
        // the job went through. The disconnect follows a failed print too, and its own outcome is
        // not looked at.
        result = co_await printer.printTicket(bytes);
        co_await printer.disconnect();
    }
    // The message needs the page as its parent, so a closed page ends here, after the printer has
    // been dealt with.
    if (!self) {
        co_return;
    }
    SnackBar::show(this, result.ok() ? u"Print success!"_s : u"Connection Failed: "_s + result.message());
}
