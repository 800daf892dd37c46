/*
 * Shows one QR code in a sheet with a print and a download button, and provides the save step that
 * turns pages into a PDF file. The texts arrive ready-made and are copied into both button
 * callbacks, which build the same one-page content from them. Downloading runs saveDocument, whose
 * returned text is shown in a snack bar unless it is empty. The coroutine completes when the
 * sheet's open call does.
 */
#include "widgets/restaurant/tableQr/qrSheet.h"

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/modals/listSheet.h"
#include "components/modals/modalAppBar.h"
#include "components/primaryFill.h"
#include "components/snackBar/snackBar.h"
#include "components/widgets/qrCodeView.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "services/shareService.h"
#include "widgets/restaurant/tableQr/tableQrPdf.h"
#include "widgets/restaurant/tableQr/tableQrPrint.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tableQr {

namespace {

constexpr int sheetHeaderHeight = 90;
constexpr int codeSide = 220;
// The margin leaves a light border around the code, which scanners need to find its edges; the
// square becomes 220 + 2 × 16 = 252 wide.
constexpr int codeMargin = 16;

QWidget *codeSquare(const QString &data)
{
    auto *square = new QWidget;
    square->setObjectName(u"qrSquare"_s);
    // Asks Qt to paint the style sheet's background on this plain widget. The rule below selects
    // by object name, so the code view inside does not inherit it.
    square->setAttribute(Qt::WA_StyledBackground);
    square->setStyleSheet(u"#qrSquare { background: white; border-radius: 8px; }"_s);
    auto *layout = new QVBoxLayout(square);
    layout->setContentsMargins(codeMargin, codeMargin, codeMargin, codeMargin);
    auto *code = new QrCodeView(codeSide, QrLevel::L);
    code->setColor(kitColors::brand);
    code->setText(data);
    // The link itself is the accessible name, as the picture says nothing to a screen reader.
    code->setAccessibleName(data);
    layout->addWidget(code);
    return square;
}

// An icon and a label; the primary one filled, the other plain. The fill is the primary
// button's of the theme (the accent on the dark sheet, the brand teal on the light one, where
// the accent would not stand out), its label white where that reads, else teal.
Button *actionButton(const QString &key, QChar icon, bool primary, std::function<void()> onTap)
{
    const QColor fill = primary ? primaryFill().fill : Theme::colors().background;
    // Label and icon share this ink, so both stay readable on whichever fill was chosen.
    const QColor ink = primary ? primaryFill().ink : Theme::colors().outline;
    auto *button = new Button(std::move(onTap), {.title = Lang::get(key),
                                                 .backgroundColor = fill,
                                                 .fontColor = ink,
                                                 .leadingIcon = icon,
                                                 .leadingIconColor = ink,
                                                 .mainAxisAlignment = MainAxisAlignment::center,
                                                 .mainAxisSize = MainAxisSize::max,
                                                 .borderColor = Theme::colors().outline,
                                                 .borderWidth = primary ? 0.0 : 1.0,
                                                 .borderStyle = primary ? BorderStyle::none : BorderStyle::solid});
    // The key serves twice, as the translation key and in the object name: "view_qr" gives
    // "qr-view_qr".
    button->setObjectName(u"qr-"_s + key);
    return button;
}

}  // namespace

QString saveDocument(const QList<QrPage> &pages, const QString &fileName, QWidget *parent)
{
    // The PDF is built completely in memory before the save step, so a failed build returns its
    // reason without asking for a place to save.
    const Parsed<QByteArray> pdf = buildQrPdf(pages);
    if (!pdf) {
        return pdf.error().message();
    }
    const Parsed<QString> saved = ShareService::saveAs(*pdf, fileName, parent);
    if (!saved) {
        return saved.error().message();
    }
    // A successful save with an empty path means that the user cancelled; the empty text returned
    // then keeps the caller from showing a message.
    return saved->isEmpty() ? QString() : *saved + u" файлыг амжилттай хадгаллаа"_s;
}

// Both parameters are taken by value because the coroutine suspends while the sheet is open, when
// a caller's temporaries may be gone.
QCoro::Task<void> qrSheet(QrCodeTexts texts, QString branchName)
{
    auto *sheet = new ListSheet(new ModalAppBar(texts.title, {.subTitle = branchName}), sheetHeaderHeight);
    sheet->setObjectName(u"qrSheet"_s);
    sheet->rows()->addWidget(codeSquare(texts.data), 0, Qt::AlignHCenter);
    sheet->rows()->addSpacing(16);
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Printing shows nothing when it fails: the dialog was the user's way out.
    row->addWidget(actionButton(u"view_qr"_s, Icons::print, false,
                                [texts, sheet] { printQrPage({.data = texts.data, .caption = texts.caption}, sheet); }),
                   1);
    // Both buttons have stretch factor 1, so they share the row's width evenly.
    row->addWidget(actionButton(u"download_qr"_s, Icons::download, true,
                                [texts, sheet] {
                                    const QrPage page{.data = texts.data, .caption = texts.caption};
                                    // Success and failure are both told this way; only a cancelled
                                    // save yields an empty text and shows nothing.
                                    if (const QString told = saveDocument({page}, texts.fileName, sheet);
                                        !told.isEmpty()) {
                                        SnackBar::show(sheet, told);
                                    }
                                }),
                   1);
    sheet->rows()->addWidget(buttons);
    co_await ListSheet::open(sheet, std::nullopt);
}

}  // namespace tableQr
