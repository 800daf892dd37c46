#include "support/fakeLabelPrinter.h"
#include "support/unusedPort.h"

#include <QDir>
#include <QTcpSocket>
#include <QtDebug>

#include <algorithm>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

using namespace Qt::StringLiterals;

namespace kelmtest {

namespace {

// Reads the ESC/POS stream command by command, stacking bit-image bands into pictures.
class EscPosReader {
public:
    explicit EscPosReader(const QByteArray &bytes) : m_bytes(bytes) {}

    DecodedPrint read()
    {
        while (m_offset < m_bytes.size() && m_print.error.isEmpty()) {
            readCommand();
        }
        // Bands after the last cut appear among the commands but in no image, because only a cut
        // turns bands into a picture.
        return m_print;
    }

private:
    // A reference, not a copy: the array must outlive the reader, as it does within decode().
    const QByteArray &m_bytes;
    qsizetype m_offset = 0;
    DecodedPrint m_print;
    QList<QImage> m_bands;  // since the last cut

    // The cast matters for bytes from 0x80 up: a plain char may be signed, and a negative value
    // would spoil the comparisons and the width computed in readBand().
    quint8 at(qsizetype offset) const { return quint8(m_bytes.at(offset)); }

    // Whether `length` bytes from the current offset are there; else an error.
    bool has(qsizetype length)
    {
        if (m_offset + length <= m_bytes.size()) {
            return true;
        }
        m_print.error = u"truncated command at offset %1"_s.arg(m_offset);
        return false;
    }

    // Steps over the whole command, so callers first make sure with has() that `length` bytes are
    // there. LF needs no check, since the loop in read() runs only while a byte is left.
    void command(const QString &name, qsizetype length)
    {
        m_print.commands.append(name);
        m_offset += length;
    }

    void readCommand()
    {
        const quint8 first = at(m_offset);
        if (first == 0x0A) {
            return command(u"LF"_s, 1);
        }
        if (first == 0x1C && has(2) && at(m_offset + 1) == 0x2E) {
            return command(u"FS ."_s, 2);
        }
        if (first == 0x1D && has(3) && at(m_offset + 1) == 0x56 && at(m_offset + 2) == 0x30) {
            // A cut with no bands before it adds a null image, which keeps the images matched to
            // the cuts by position.
            m_print.images.append(stackedBands());
            m_bands.clear();
            return command(u"GS V 0"_s, 3);
        }
        if (first == 0x1B && has(2)) {
            switch (at(m_offset + 1)) {
            case 0x32:
                return command(u"ESC 2"_s, 2);
            case 0x61:
                // n is 1 or '1' alike.
                return has(3) ? command(u"ESC a %1"_s.arg(at(m_offset + 2) & 0x0F), 3) : void();
            case 0x33:
                return has(3) ? command(u"ESC 3 %1"_s.arg(at(m_offset + 2)), 3) : void();
            case 0x64:
                return has(3) ? command(u"ESC d %1"_s.arg(at(m_offset + 2)), 3) : void();
            case 0x2A:
                return readBand();
            default:
                break;
            }
        }
        // A failed has() above may already have reported a truncated command; that message is
        // kept.
        if (m_print.error.isEmpty()) {
            m_print.error = u"unknown byte 0x%1 at offset %2"_s.arg(first, 2, 16, QLatin1Char('0')).arg(m_offset);
        }
    }

    // ESC * 33 nL nH, then three bytes per column, MSB at the top.
    void readBand()
    {
        if (!has(5)) {
            return;
        }
        if (at(m_offset + 2) != 33) {
            m_print.error = u"bit-image mode %1 at offset %2"_s.arg(at(m_offset + 2)).arg(m_offset);
            return;
        }
        // The low byte comes first: 0x76 0x02 is 118 + 2 * 256 = 630 columns, so the command takes
        // 5 + 3 * 630 = 1895 bytes.
        const int width = at(m_offset + 3) | (at(m_offset + 4) << 8);
        if (!has(5 + 3 * qsizetype(width))) {
            return;
        }
        // stackedBands() copies rows at the width of the first band, so a narrower band would be
        // read past its row's end.
        if (!m_bands.isEmpty() && m_bands.first().width() != width) {
            m_print.error =
                u"band of width %1 at offset %2 after width %3"_s.arg(width).arg(m_offset).arg(m_bands.first().width());
            return;
        }
        QImage band(width, 24, QImage::Format_Grayscale8);
        band.fill(Qt::white);
        for (int x = 0; x < width; ++x) {
            for (int row = 0; row < 24; ++row) {
                // Row 10 of column 2 is in byte 5 + 6 + 1 = 12 of the command, under the mask 0x80
                // >> 2 = 0x20.
                const quint8 byte = at(m_offset + 5 + 3 * x + row / 8);
                if (byte & (0x80 >> (row % 8))) {
                    band.scanLine(row)[x] = 0;
                }
            }
        }
        m_bands.append(band);
        command(u"ESC * 33 %1"_s.arg(width), 5 + 3 * qsizetype(width));
    }

    QImage stackedBands() const
    {
        if (m_bands.isEmpty()) {
            return QImage();
        }
        const int width = m_bands.first().width();
        QImage picture(width, 24 * int(m_bands.size()), QImage::Format_Grayscale8);
        for (int band = 0; band < m_bands.size(); ++band) {
            for (int row = 0; row < 24; ++row) {
                // Rows are copied one by one because QImage pads each scan line to a multiple of
                // four bytes. Row 5 of the third band lands on row 2 * 24 + 5 = 53.
                std::copy_n(m_bands[band].constScanLine(row), width, picture.scanLine(band * 24 + row));
            }
        }
        return picture;
    }
};

// Closes with a reset (RST) instead of an orderly shutdown.
void resetConnection(QTcpSocket *socket)
{
    // Lingering switched on with a timeout of zero makes the close send RST. It has to be set
    // before abort(), which gives up the descriptor.
    const linger abortive{1, 0};
    ::setsockopt(socket->socketDescriptor(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char *>(&abortive),
                 sizeof abortive);
    socket->abort();
    socket->deleteLater();
}

}  // namespace

FakeLabelPrinter::FakeLabelPrinter(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &FakeLabelPrinter::accept);
}

FakeLabelPrinter::~FakeLabelPrinter() = default;

bool FakeLabelPrinter::start(Mode mode)
{
    // Set before listening, because accept() chooses its behaviour by it.
    m_mode = mode;
    if (mode == Mode::hang) {
        // The kernel queues one connection beyond a backlog of 0; nothing is ever accepted.
        m_server.setListenBacklogSize(0);
        m_server.setMaxPendingConnections(0);
    }
    if (mode == Mode::refuse) {
        // A port of the system's own range, closed again, can be handed to a test beside this
        // one, whose printer would then take these labels.
        m_port = unusedPort();
        return m_port != 0;
    }
    if (!m_server.listen(QHostAddress::LocalHost, 0)) {
        qWarning().noquote() << "fake label printer: cannot listen on 127.0.0.1:" << m_server.errorString();
        return false;
    }
    m_port = m_server.serverPort();
    return mode != Mode::hang || fillBacklog();
}

// Each attempt waits up to 300 ms, blocking the caller. The sockets stay in m_backlog, since
// destroying one would close its connection to the listener.
bool FakeLabelPrinter::fillBacklog()
{
    // Connect until one stays pending: from then on every SYN is dropped.
    for (int attempt = 0; attempt < 8; ++attempt) {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, m_port);
        const bool connected = socket->waitForConnected(300);
        m_backlog.push_back(std::move(socket));
        if (!connected) {
            return true;
        }
    }
    qWarning("fake label printer: the backlog does not fill up");
    return false;
}

quint16 FakeLabelPrinter::port() const
{
    return m_port;
}

QList<LabelPrintJob> FakeLabelPrinter::jobs() const
{
    return m_jobs;
}

void FakeLabelPrinter::setImageFolder(const QString &folder)
{
    m_imageFolder = folder;
    // A printer started again beside an earlier one's labels numbers on after them.
    m_imagesBefore = 0;
    const QStringList saved = QDir(folder).entryList({u"label-*-*.png"_s}, QDir::Files);
    for (const QString &name : saved) {
        // "label-12-2.png" gives 12; a middle part that is not a number gives 0 and changes
        // nothing. With 12 the highest, job 0 is saved as label-13-1.png.
        m_imagesBefore = std::max(m_imagesBefore, name.section(u'-', 1, 1).toInt());
    }
}

DecodedPrint FakeLabelPrinter::decode(const QByteArray &bytes)
{
    return EscPosReader(bytes).read();
}

void FakeLabelPrinter::accept()
{
    // One signal may stand for several waiting connections, so the queue is emptied. Reset and
    // stall connections open no job.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        if (m_mode == Mode::reset) {
            connect(socket, &QTcpSocket::readyRead, socket, [socket] { resetConnection(socket); });
            continue;
        }
        if (m_mode == Mode::stall) {
            // Qt stops reading once its one-byte buffer is full; the kernel's buffers then fill.
            socket->setReadBufferSize(1);
            continue;
        }
        const int job = int(m_jobs.size());
        m_jobs.append(LabelPrintJob());
        // The index is captured rather than a reference to the job, because a later append may
        // move the list's elements.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, job] { m_jobs[job].bytes += socket->readAll(); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, job] {
            // Takes what is still buffered before finish() decodes the job.
            m_jobs[job].bytes += socket->readAll();
            socket->deleteLater();
            finish(job);
        });
    }
}

void FakeLabelPrinter::finish(int job)
{
    // The job is marked and its pictures are written before the signal, so a slot on jobFinished
    // finds both. After a decoding error, the pictures cut before it are still saved.
    m_jobs[job].finished = true;
    if (!m_imageFolder.isEmpty()) {
        const DecodedPrint print = decode(m_jobs[job].bytes);
        if (!print.error.isEmpty()) {
            qWarning().noquote() << "fake label printer: job" << job + 1 << ":" << print.error;
        }
        QDir().mkpath(m_imageFolder);
        for (int picture = 0; picture < print.images.size(); ++picture) {
            const QString name = u"label-%1-%2.png"_s.arg(m_imagesBefore + job + 1).arg(picture + 1);
            print.images[picture].save(QDir(m_imageFolder).filePath(name));
        }
    }
    Q_EMIT jobFinished(job);
}

}  // namespace kelmtest
