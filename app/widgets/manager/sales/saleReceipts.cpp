/*
 * Turns a sale's fiscal receipt into what is shown or passed on: a list row, a mail, a PDF file
 * and a widget with the QR code. writeDocument joins the mail and PDF parts: it takes the sale's
 * first receipt, writes the PDF to the path from documentPath and adds the subject, the text and a
 * function that paints the same pages on another device. The functions keep no state between
 * calls. A sale without a receipt gives an empty mail text and no document.
 */
#include "widgets/manager/sales/saleReceipts.h"

#include "components/widgets/myText.h"
#include "components/widgets/qrCodeView.h"
#include "core/myTextFormats.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "models/ebarimtPdf.h"

#include <QDebug>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int receiptQrContentWidth = 250;
constexpr int receiptQrSide = 240;
constexpr int receiptQrDialogRadius = 22;

}  // namespace

namespace saleReceipts {

// The receipt carries its amount as text, while toMoney formats a number.
double amountOf(const QString &amount)
{
    return ExtendedString::toDouble(amount);
}

// Success is tested before the bill type, so a failed receipt gets the failure title whatever its
// type. Type "1" shows the lottery number, any other the customer's number with the name in
// brackets. The amount stays empty on failure, where the session puts the text of its button
// instead.
Row row(const MemberSalePosApi &receipt)
{
    Row shown;
    if (!receipt.success) {
        shown.title = u"Алдаатай"_s;
    } else if (receipt.billType == u"1"_s) {
        shown.title = receipt.lottery;
    } else {
        shown.title = receipt.customerNo + u" ("_s + receipt.customerName + u')';
    }
    shown.subTitle = receipt.date ? ExtendedDateTime::toyyyyMMddHHmmss(*receipt.date) : u"Огноо байхгүй байна"_s;
    if (receipt.success) {
        shown.amount = ExtendedDouble::toMoney(amountOf(receipt.amount)) + u"₮"_s;
    }
    // A returned receipt stays in the list but cannot be opened.
    shown.tappable = receipt.success && !receipt.isReturned;
    shown.returned = receipt.isReturned;
    return shown;
}

QString emailBody(const MemberSale &sale, const QString &contactMail)
{
    const std::optional<MemberSalePosApi> receipt = sale.firstPosApi();
    if (!receipt) {
        return {};
    }
    // A person's receipt is known by its lottery number, a company's by its bill id.
    const bool person = receipt->billType == u"1"_s;
    // Amount and receipt number come from the receipt, date and sale number from the sale. A
    // missing sale date leaves its label with nothing after it.
    const QStringList lines{
        u"И-Баримт мэдээлэл:"_s,
        person ? u"Сугалааны дугаар: "_s + receipt->lottery : u"ДДТД: "_s + receipt->billId,
        u"Дүн: "_s + ExtendedDouble::toMoney(amountOf(receipt->amount)) + u"₮"_s,
        u"Огноо: "_s + (sale.date ? ExtendedDateTime::toyyyyMMddHHmmss(*sale.date) : QString()),
        u"Борлуулалтын дугаар: "_s + QString::number(sale.no),
        QString(),
        u"--"_s,
        u"И-мэйл: "_s + contactMail,
    };
    return lines.join(u'\n');
}

QString emailSubject(const MemberSale &sale)
{
    return u"И-Баримт #"_s + QString::number(sale.no);
}

// Both parts are percent-encoded so that an "&" or a line break in the text cannot cut a field
// short: "A & B" becomes "A%20%26%20B". The link names no recipient.
QString mailtoLink(const QString &subject, const QString &body)
{
    return u"mailto:?subject="_s + QString::fromLatin1(QUrl::toPercentEncoding(subject)) + u"&body="_s
        + QString::fromLatin1(QUrl::toPercentEncoding(body));
}

// The current branch stands when the sale names no branch, names this same one or brings no branch
// name. Otherwise the seller is built from the sale alone, and its remaining fields stay at their
// defaults so that no details of the current branch are mixed in.
Branch sellerBranch(const MemberSale &sale, const Branch &current)
{
    if (sale.branchId.isEmpty() || current.id == sale.branchId || !sale.branchName) {
        return current;
    }
    Branch seller;
    seller.id = sale.branchId;
    seller.name = *sale.branchName;
    seller.masterName = sale.masterName;
    return seller;
}

// Sale 1234 gives ebarimt_1234.pdf in the temp folder; writing the same sale again replaces that
// file.
QString documentPath(const MemberSale &sale)
{
    // From the integer: nothing the server sends reaches the path as text.
    return QDir::tempPath() + u"/ebarimt_"_s + QString::number(sale.no) + u".pdf"_s;
}

std::optional<ShareDocument> writeDocument(const MemberSale &sale, const Branch &seller, const QString &contactMail)
{
    const std::optional<MemberSalePosApi> receipt = sale.firstPosApi();
    if (!receipt) {
        return std::nullopt;
    }
    const Parsed<QByteArray> pdf = EbarimtPdfGenerator::generate(sale, *receipt, seller);
    if (!pdf) {
        qWarning().noquote() << u"PDF generation error: "_s + pdf.error().message();
        return std::nullopt;
    }
    const QString path = documentPath(sale);
    // QSaveFile puts the data in place only on commit, so a failed or short write leaves an
    // earlier file as it was. The order of the tests matters: commit is reached only after every
    // byte was taken.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*pdf) != pdf->size() || !file.commit()) {
        qWarning().noquote() << u"PDF generation error: "_s + path + u": "_s + file.errorString();
        return std::nullopt;
    }
    // The paint function holds copies of the sale, the receipt and the seller, so it can run long
    // after this call and does not read the file.
    return ShareDocument{
        .path = path,
        .mimeType = u"application/pdf"_s,
        .subject = emailSubject(sale),
        .text = emailBody(sale, contactMail),
        .pageLayout = EbarimtPdfGenerator::pageLayout(),
        .paint = [sale, receipt = *receipt, seller](QPagedPaintDevice &device) {
            return EbarimtPdfGenerator::paint(device, sale, receipt, seller);
        },
    };
}

}  // namespace saleReceipts

EbarimtQrContent::EbarimtQrContent(const MemberSalePosApi &receipt, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"ebarimtQrContent"_s);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new MyText(Lang::get(u"ebarimt_info"_s).toUpper(),
                                 {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter}));
    auto *qr = new QrCodeView(receiptQrSide);
    qr->setObjectName(u"ebarimtQr"_s);
    qr->setText(receipt.qrData);
    column->addWidget(qr, 0, Qt::AlignHCenter);
    // The lottery number ("KL 31646028") is read as one: it never breaks across lines.
    const QString lottery = QString(receipt.lottery).replace(u' ', QChar(0x00A0));
    column->addWidget(new MyText(Lang::get(u"lottery_no"_s).toUpper() + u": "_s + lottery + u"\n "_s
                                     + Lang::get(u"registration_amount"_s).toUpper() + u": "_s + receipt.amount
                                     + u"₮"_s,
                                 {.textAlign = Qt::AlignHCenter}));
}

// Finds the code by the object name given in the constructor, so the two names must stay the same.
QString EbarimtQrContent::qrText() const
{
    const auto *qr = findChild<QrCodeView *>(u"ebarimtQr"_s);
    return qr ? qr->text() : QString();
}

// The width is fixed at 290: 250 of content plus the layout's margins of 20 on each side. A change
// of those margins has to change the 40 too.
QSize EbarimtQrContent::sizeHint() const
{
    return {receiptQrContentWidth + 40, layout()->sizeHint().height()};
}

// The widget draws its own rounded background; the corners outside the path are left unpainted.
void EbarimtQrContent::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath surface;
    surface.addRoundedRect(QRectF(rect()), receiptQrDialogRadius, receiptQrDialogRadius);
    painter.fillPath(surface, Theme::colors().background);
}
