/*
 * Runs card terminal operations from a column of buttons and shows the received records and the
 * latest answer in two panes. The operations go through runOperation, which awaits the bridge,
 * turns the outcome into one text and shows it; a text that is a JSON object is also appended to
 * m_transactions and drawn as a row. Sales first pass through openAmountDialog, which writes the
 * typed values straight into members of the page. An approved row offers a void, which is one more
 * operation and takes the same path.
 */
#include "widgets/settings/dtbAndroidEx.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/modals/sheetSurface.h"
#include "components/textfields/myTextField.h"
#include "components/tiles/defaultTile.h"
#include "components/widgets/myText.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "localize/lang.h"

#include <QHBoxLayout>
#include <QJsonDocument>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The answer as a terminal record, when it is one.
std::optional<QJsonObject> terminalRecord(const QString &text)
{
    // Text that is not JSON gives a null document, and an array is no object either, so
    // {"status_code":"ok"} counts as a record while [1] does not.
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
    return document.isObject() ? std::optional<QJsonObject>(document.object()) : std::nullopt;
}

// Reads a field of the nested "ret" object. If "ret" is missing or is no object, toObject gives an
// empty one and the result is "None" as well. Going through a variant keeps numbers readable: 5
// gives "5", where the JSON value's own toString would give an empty text.
QString recordField(const QJsonObject &entry, const QString &key)
{
    const QJsonValue value = entry.value(u"ret"_s).toObject().value(key);
    return value.isUndefined() || value.isNull() ? u"None"_s : value.toVariant().toString();
}

// Both codes have to match, and as JSON texts: a response code sent as the number 0 reads as an
// empty text here and does not count as approved.
bool isApproved(const QJsonObject &entry)
{
    return entry.value(u"status_code"_s).toString() == u"ok"_s
           && entry.value(u"ret"_s).toObject().value(u"response_code"_s).toString() == u"000"_s;
}

// The loyalty initialisation of a 20,000 test sale of one item.
QString tblpInitialisation()
{
    const Config &config = Config::current();
    // The amounts belong together: 1 unit at 20000 makes the item's total of 20000, which is also
    // the total of the sale below. A change to one of them calls for the others.
    const OrderedJson item = OrderedJson::object({{u"name"_s, u"test"_s},
                                                  {u"barcode"_s, u"123123123"_s},
                                                  {u"measure_unit"_s, u"unit"_s},
                                                  {u"qty"_s, u"1"_s},
                                                  {u"unit_price"_s, u"20000"_s},
                                                  {u"total_amount"_s, u"20000"_s}});
    return QString::fromUtf8(OrderedJson::object({{u"merchant_id"_s, config.tblpMerchantId},
                                                  {u"terminal_id"_s, config.tblpTerminalId},
                                                  {u"user_id"_s, u"12333"_s},
                                                  {u"total_amount"_s, u"20000"_s},
                                                  {u"items"_s, OrderedJson::array({item})}})
                                 .toJson());
}

// An amount the terminal may be asked for: typed, and not exactly "0".
bool terminalAmountGiven(const QString &amount)
{
    return !amount.isEmpty() && amount != u"0"_s;
}

// The amount dialog's card, in the on-background colour as the kit's sheets with fields:
// on the background colour the fields' own fill did not show.
class TerminalAmountCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintDialogSurface(this, 0, &ColorScheme::onBackground); }
};

}  // namespace

DTBAndroidEx::DTBAndroidEx(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PageAppBar({.title = u"Terminal bridge example"_s}));
    auto *body = new QHBoxLayout;
    body->setContentsMargins(16, 8, 16, 8);
    body->setSpacing(16);
    // The stretches share the width 2 to 3 to 3. In a window 864 wide the margins and gaps take
    // 64, and the remaining 800 splits into 200, 300 and 300 where the minimum widths allow it.
    body->addWidget(buildButtons(), 2);
    auto *rows = new QWidget;
    m_transactionRows = new QVBoxLayout(rows);
    m_transactionRows->setContentsMargins(0, 0, 0, 0);
    body->addWidget(buildPane(u"TRANSACTIONS"_s, rows), 3);
    m_responseText = new MyText(m_response, {.fontSize = 13});
    body->addWidget(buildPane(u"RESPONSE"_s, m_responseText), 3);
    layout->addLayout(body, 1);
    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(16, 0, 16, 8);
    footer->addWidget(new MyText(u"Running on: "_s + m_platform + u"\n"_s));
    layout->addLayout(footer);
    // Needs m_transactionRows, so it comes after the panes; at the start it puts in the line for
    // an empty list.
    showTransactions();
}

QWidget *DTBAndroidEx::buildButtons()
{
    auto *column = new QWidget;
    auto *buttons = new QVBoxLayout(column);
    buttons->setContentsMargins(0, 0, 0, 0);
    const auto add = [buttons](const QString &title, std::function<void()> tap) {
        buttons->addWidget(new Button(std::move(tap), {.title = title}));
    };
    // The bridge is called at the tap, not while the page is built, so each tap gets its own task.
    // The two texts stand in for an answer without text and for a platform error.
    add(u"Ping"_s, [this] {
        detached(runOperation(m_bridge.ping(), {u"Unkown ping result"_s, u"Failed to ping."_s}), this);
    });
    add(u"Last Transaction"_s, [this] {
        detached(runOperation(m_bridge.lastTransaction(),
                              {u"Unkown lastTransaction result"_s, u"Failed to lastTransaction."_s}),
                 this);
    });
    add(u"Settlement"_s, [this] {
        detached(runOperation(m_bridge.settlement(), {u"Unkown settlement result"_s, u"Failed to settlement."_s}),
                 this);
    });
    add(u"TBLP INIT"_s, [this] { tblpInit(); });
    add(u"Sale"_s, [this] {
        // The request is put together inside the callback, so it carries the amount as it stands
        // when Sale is tapped in the dialog, not when the dialog opened.
        openAmountDialog(u"Enter amount"_s, &DTBAndroidEx::m_saleAmount, nullptr, [this] {
            const QString request = AndroidTerminalRequest{.amount = m_saleAmount}.toRawJson();
            detached(runOperation(m_bridge.sale(request), {u"Unkown sale result"_s, u"Failed to sale."_s}), this);
        });
    });
    add(u"Pass Mpm Sale"_s, [this] {
        // This sale has its own amount member, so a value typed here does not turn up in the
        // dialog of another sale.
        openAmountDialog(u"Enter amount"_s, &DTBAndroidEx::m_mpmAmount, nullptr, [this] {
            const QString request = AndroidTerminalRequest{.amount = m_mpmAmount}.toRawJson();
            detached(runOperation(m_bridge.passMpm(request), {u"Unkown passMpm result"_s, u"Failed to passMpm."_s}),
                     this);
        });
    });
    add(u"Pass Cpm Sale"_s, [this] {
        // Passing the token member is what makes the dialog show a second field and insist on it.
        openAmountDialog(u"Enter amount & payment token"_s, &DTBAndroidEx::m_cpmAmount, &DTBAndroidEx::m_cpmToken, [this] {
            const QString request =
                AndroidTerminalRequest{.amount = m_cpmAmount, .paymentToken = m_cpmToken}.toRawJson();
            detached(runOperation(m_bridge.passCpm(request), {u"Unkown passCpm result"_s, u"Failed to passCpm."_s}),
                     this);
        });
    });
    buttons->addStretch();
    return column;
}

// Puts a heading over scrolled content. The stretch below the content keeps it at the top when it
// is shorter than the pane, since the resizable scroll area makes the holder fill the view.
QWidget *DTBAndroidEx::buildPane(const QString &title, QWidget *content)
{
    auto *pane = new QWidget;
    auto *column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new MyText(title, {.fontWeight = QFont::Bold, .fontSize = 18}));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *inner = new QVBoxLayout(holder);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(content);
    inner->addStretch();
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    return pane;
}

// Draws the rows again from m_transactions. takeAt hands over the layout item but leaves its
// widget alive, so both are deleted; the loop ends when the layout is empty and takeAt gives null.
void DTBAndroidEx::showTransactions()
{
    while (QLayoutItem *item = m_transactionRows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_transactions.isEmpty()) {
        m_transactionRows->addWidget(new MyText(u"No transaction"_s));
        return;
    }
    for (const QJsonObject &entry : std::as_const(m_transactions)) {
        m_transactionRows->addWidget(transactionRow(entry));
    }
}

// A record with "status_code" "ok" and a "ret" holding "operation" "SALE" and "response_code"
// "000" reads as SALE, "ok : 000" and, having no amount, "None" below, with a VOID button. Without
// a status code the title starts with "Failed".
QWidget *DTBAndroidEx::transactionRow(const QJsonObject &entry)
{
    QWidget *trailing = nullptr;
    if (isApproved(entry)) {
        // The variant lets the trace number arrive as a number or as text, and the button keeps
        // its own copy, independent of the entry.
        const QString traceNo = entry.value(u"ret"_s).toObject().value(u"trace_no"_s).toVariant().toString();
        trailing = new Button([this, traceNo] { voidTransaction(traceNo); }, {.title = u"VOID"_s});
    }
    const QString status =
        entry.contains(u"status_code"_s) ? entry.value(u"status_code"_s).toVariant().toString() : u"Failed"_s;
    return new DefaultTile({.leadingType = LeadingType::widget,
                            .leadingElement = new MyText(recordField(entry, u"operation"_s)),
                            .title = status + u" : "_s + recordField(entry, u"response_code"_s),
                            .subTitle = recordField(entry, u"amount"_s),
                            .trailing = trailing,
                            .trailingWidth = trailing ? 96.0 : 0.0,
                            .leadingSize = 80});
}

// Awaits one bridge call and shows its outcome. The call and the texts are taken by value, so they
// live in the coroutine through the wait, however long the terminal takes.
QCoro::Task<> DTBAndroidEx::runOperation(QCoro::Task<TerminalAnswer> call, FailureTexts texts)
{
    const QPointer<DTBAndroidEx> self(this);
    const TerminalAnswer answer = co_await std::move(call);
    QString result;
    if (!answer.error) {
        // An answer without an error may still have no text, and then the first of the failure
        // texts is shown.
        result = answer.text.value_or(texts.null);
    } else if (answer.isPlatformError()) {
        result = texts.platformError;
    } else if (answer.error->kind == TerminalChannelError::Kind::missingHandler) {
        // This PC drives no card terminal: say so rather than doing nothing.
        result = Lang::get(u"no_card_terminal"_s);
    } else {
        // Other kinds of error end here, leaving the earlier response and the rows untouched.
        co_return;
    }
    // The page may have been closed during the wait. Up to this point only the answer, the texts
    // and the language were used; its members are touched from here on.
    if (!self) {
        co_return;
    }
    // Failure texts take this path too, but as they are no JSON objects they are shown without
    // adding a row.
    const std::optional<QJsonObject> record = terminalRecord(result);
    if (texts.logsDecoded && record) {
        qInfo() << *record;
    }
    // Without noquote the text would be logged in quotation marks with its own quotes escaped,
    // which makes JSON hard to read.
    qInfo().noquote() << result;
    m_response = result;
    m_responseText->setText(result);
    if (record) {
        m_transactions.append(*record);
        showTransactions();
    }
}

void DTBAndroidEx::tblpInit()
{
    // The third value turns on logsDecoded, so a record is logged as an object in addition to the
    // raw text; voidTransaction does the same.
    detached(runOperation(m_bridge.tblpInit(tblpInitialisation()),
                          {u"Unkown tblpInit result"_s, u"Failed to tblpInit."_s, true}),
             this);
}

// Asks for the void by trace number alone. A record that comes back is appended as a further row,
// and the row of the voided sale stays, VOID button included.
void DTBAndroidEx::voidTransaction(const QString &traceNo)
{
    const QString request = AndroidTerminalRequest{.traceNo = traceNo}.toRawJson();
    detached(runOperation(m_bridge.voidOperation(request), {u"Unkown void result"_s, u"Failed to void."_s, true}),
             this);
}

// One dialog serves the different sales: the pointers to members say which values of the page it
// edits. A null token means that no token field is shown and none is demanded.
void DTBAndroidEx::openAmountDialog(const QString &title, QString DTBAndroidEx::*amount,
                                    QString DTBAndroidEx::*token, std::function<void()> sale)
{
    const QPointer<DTBAndroidEx> self(this);
    // The typed values live in the screen, so they are there when the dialog opens again.
    const auto keep = [self](QString DTBAndroidEx::*field) {
        return [self, field](const QString &text) {
            if (self) {
                self.data()->*field = text;
            }
        };
    };
    // Tested before the dialog is created, so an early return leaves no widget without an owner.
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        return;
    }
    auto *dialog = new TerminalAmountCard;
    dialog->setObjectName(u"terminalAmountDialog"_s);
    dialog->setMinimumWidth(400);
    auto *column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new MyText(title, {.fontWeight = QFont::Bold, .fontSize = 18}));
    auto *amountField = new MyTextField(
        u"Amount"_s, {.keyboardType = KeyboardKind::number, .onChanged = keep(amount)});
    amountField->setText(this->*amount);
    amountField->setAccessibleName(u"Amount"_s);
    column->addWidget(amountField);
    if (token) {
        auto *tokenField =
            new MyTextField(u"Payment token"_s, {.onChanged = keep(token)});
        tokenField->setText(this->*token);
        tokenField->setAccessibleName(u"Payment token"_s);
        column->addWidget(tokenField);
    }
    // The dialog stays open after a sale, keeping what was typed.
    column->addWidget(new Button(
        [self, amount, token, sale] {
            // self is tested first, as the values are read from the page and the sale callbacks
            // use it unchecked. With the amount "500" and an empty token the plain sale goes
            // ahead, while the one that shows a token field does nothing.
            if (self && terminalAmountGiven(self.data()->*amount)
                && (!token || !(self.data()->*token).isEmpty())) {
                sale();
            }
        },
        {.title = u"Sale"_s}));
    detached(navigator->pushDialog(dialog), this);
}
