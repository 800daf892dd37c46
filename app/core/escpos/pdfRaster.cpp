/*
 * Turns PDF bytes into one picture per page, reading them through an in-memory buffer and
 * rendering each page at a size worked out from its points. The result is all or nothing: a
 * document that does not load, or a single page that fails, returns an error and drops the pages
 * already rendered.
 */
#include "core/escpos/pdfRaster.h"

#include <QBuffer>
#include <QPdfDocument>

using namespace Qt::StringLiterals;

namespace escpos {

namespace {

QString pdfLoadError(QPdfDocument::Error error)
{
    switch (error) {
    case QPdfDocument::Error::DataNotYetAvailable:
    case QPdfDocument::Error::FileNotFound:
        return u"the PDF is empty or incomplete"_s;
    case QPdfDocument::Error::InvalidFileFormat:
        return u"the data is not a PDF document"_s;
    case QPdfDocument::Error::IncorrectPassword:
        return u"the PDF document is password protected"_s;
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return u"the PDF document's security scheme is not supported"_s;
    case QPdfDocument::Error::None:
    case QPdfDocument::Error::Unknown:
        break;
    }
    return u"the PDF document cannot be read"_s;
}

}  // namespace

Parsed<QList<QImage>> renderPdfPages(const QByteArray &pdf, int dpi)
{
    // Declared before the document so that it is destroyed after it: the document reads from this
    // device and does not own it.
    QBuffer source;
    source.setData(pdf);
    source.open(QIODevice::ReadOnly);
    QPdfDocument document;
    // A random-access device with all its bytes is read at once, without the event loop.
    document.load(&source);
    if (document.status() != QPdfDocument::Status::Ready) {
        return ParseError{QString(), pdfLoadError(document.error())};
    }
    const qreal scale = qreal(dpi) / 72;
    QList<QImage> pages;
    pages.reserve(document.pageCount());
    for (int page = 0; page < document.pageCount(); ++page) {
        // A point is 1/72 inch: at 200 dpi a page 144 points wide becomes 144 × 200 / 72 = 400
        // pixels.
        const QSize size = (document.pagePointSize(page) * scale).toSize();
        // An empty size skips the render and ends in the same error as a failed one.
        QImage image = size.isEmpty() ? QImage() : document.render(page, size);
        if (image.isNull()) {
            return ParseError{QString(), u"page %1 of the PDF cannot be rendered"_s.arg(page + 1)};
        }
        pages.append(std::move(image));
    }
    return pages;
}

}  // namespace escpos
