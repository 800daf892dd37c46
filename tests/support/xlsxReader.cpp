/*
 * Turns an .xlsx archive into rows of cells. readFirstSheet unpacks the sheet and the shared
 * strings with minizip, sharedStrings() lists the texts, and cells() walks the sheet's XML,
 * looking up in that list each cell that holds an index instead of a text. Gaps in rows and
 * columns are filled, so positions in the result match those in the sheet.
 */
#include "xlsxReader.h"

#include <QFile>
#include <QXmlStreamReader>

#include <unzip.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

struct ZipClose {
    void operator()(void *zip) const { unzClose(zip); }
};

// One member of the archive; none when it is missing or unreadable.
std::optional<QByteArray> member(unzFile zip, const char *name)
{
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[16384];
    int read = 0;
    while ((read = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        bytes.append(buffer, read);
    }
    // Closing also reports a checksum mismatch once the member is read to its end, so damaged data
    // counts as unreadable.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    if (read < 0 || !closed) {
        return std::nullopt;
    }
    return bytes;
}

// The text of every <si>, in order (rich runs joined).
QStringList sharedStrings(const QByteArray &xml)
{
    QStringList strings;
    QXmlStreamReader reader(xml);
    QString current;
    bool inItem = false;
    while (reader.readNext() != QXmlStreamReader::EndDocument && !reader.hasError()) {
        if (reader.isStartElement() && reader.name() == u"si"_s) {
            inItem = true;
            current.clear();
        } else if (reader.isStartElement() && reader.name() == u"t"_s && inItem) {
            // Leaves the reader at the closing tag of the run, so the next run of the same item is
            // appended to this one.
            current += reader.readElementText();
        } else if (reader.isEndElement() && reader.name() == u"si"_s) {
            strings << current;
            inItem = false;
        }
    }
    return strings;
}

// "C12" → 2.
int columnOf(const QString &reference)
{
    int column = 0;
    for (const QChar letter : reference) {
        if (!letter.isLetter()) {
            break;
        }
        // Letters are digits 1 to 26 in base 26: "AB12" gives 1, then 1 * 26 + 2 = 28, and the
        // result is 27 counted from zero.
        column = column * 26 + (letter.toUpper().unicode() - 'A' + 1);
    }
    return column - 1;
}

std::optional<Sheet> cells(const QByteArray &xml, const QStringList &strings)
{
    Sheet sheet;
    QXmlStreamReader reader(xml);
    while (reader.readNext() != QXmlStreamReader::EndDocument && !reader.hasError()) {
        if (reader.isStartElement() && reader.name() == u"row"_s) {
            // Rows are numbered from 1 and empty ones may be left out: when row 4 follows row 2,
            // an empty row 3 is added, so that row 4 lands at index 3.
            const int row = reader.attributes().value(u"r"_s).toInt() - 1;
            while (sheet.size() <= row) {
                sheet.append(QList<QVariant>());
            }
        } else if (reader.isStartElement() && reader.name() == u"c"_s && !sheet.isEmpty()) {
            const int column = columnOf(reader.attributes().value(u"r"_s).toString());
            const QString type = reader.attributes().value(u"t"_s).toString();
            QVariant value;
            // Reads on to the cell's closing tag, so the outer loop next meets a new cell. atEnd()
            // ends the loop when the XML breaks off inside a cell. A cell without a value keeps
            // the invalid QVariant.
            while (!(reader.isEndElement() && reader.name() == u"c"_s) && !reader.atEnd()) {
                reader.readNext();
                if (reader.isStartElement() && (reader.name() == u"v"_s || reader.name() == u"t"_s)) {
                    const QString text = reader.readElementText();
                    if (type == u"s"_s) {
                        // The cell holds an index from zero: 2 stands for the third shared string.
                        // An index outside the list gives an empty text.
                        value = strings.value(text.toInt());
                    } else if (type == u"inlineStr"_s || type == u"str"_s) {
                        value = text;
                    } else {
                        value = text.toDouble();
                    }
                }
            }
            QList<QVariant> &cellsOfRow = sheet.last();
            // The same filling for columns: a first cell at C puts invalid values at A and B.
            while (cellsOfRow.size() <= column) {
                cellsOfRow.append(QVariant());
            }
            cellsOfRow[column] = value;
        }
    }
    // Malformed XML gives none, not the rows read up to the error.
    if (reader.hasError()) {
        return std::nullopt;
    }
    return sheet;
}

}  // namespace

std::optional<Sheet> readFirstSheet(const QString &path)
{
    // The owner closes the archive on every return below.
    std::unique_ptr<void, ZipClose> zip(unzOpen64(QFile::encodeName(path).constData()));
    if (!zip) {
        return std::nullopt;
    }
    const std::optional<QByteArray> sheet = member(zip.get(), "xl/worksheets/sheet1.xml");
    if (!sheet) {
        return std::nullopt;
    }
    // A workbook of numbers alone has no shared strings.
    const std::optional<QByteArray> strings = member(zip.get(), "xl/sharedStrings.xml");
    return cells(*sheet, strings ? sharedStrings(*strings) : QStringList());
}

}  // namespace kelmtest
