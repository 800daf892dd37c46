/*
 * Accepts loopback connections and answers each tile path with a picture painted on the spot.
 * Incoming bytes go to serve, which gathers them until the headers are complete and, after the set
 * delay, hands the path to answer. All of it runs from signals and timers, so the event loop must
 * turn while a client waits. Headers are recorded when a request is complete but tile paths only
 * when it is answered, so under a delay the two lists can differ in length.
 */
#include "support/fakeTileServer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace kelmtest {

FakeTileServer::FakeTileServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal may stand for several waiting connections, so the queue is drained.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

bool FakeTileServer::start()
{
    // Port 0 lets the system pick a free one, so port and tileUrl are of use only after this
    // succeeds.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 FakeTileServer::port() const
{
    return m_server.serverPort();
}

QString FakeTileServer::tileUrl() const
{
    return u"http://127.0.0.1:%1/{z}/{x}/{y}.png"_s.arg(port());
}

void FakeTileServer::forget()
{
    // Delay and missing stay as set, and a request still held back adds its path after this.
    m_paths.clear();
    m_headers.clear();
}

QByteArray FakeTileServer::tilePng(int z, int x, int y)
{
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(QColor(0xE8, 0xF0, 0xE0));
    QPainter painter(&tile);
    painter.setPen(QColor(0x90, 0x98, 0x88));
    painter.drawRect(0, 0, 255, 255);
    painter.setPen(Qt::black);
    painter.drawText(tile.rect(), Qt::AlignCenter, u"%1/%2/%3"_s.arg(z).arg(x).arg(y));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    tile.save(&buffer, "PNG");
    return png;
}

// One GET per connection is all a tile fetch needs; the headers end the request.
void FakeTileServer::serve(QTcpSocket *socket)
{
    // Headers may arrive in pieces, so the bytes so far are kept on the socket itself until the
    // blank line shows up.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    const qsizetype end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        return;
    }
    const QByteArray head = request.left(end);
    m_headers.append(head);
    const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
    const QByteArray path = words.size() >= 2 ? words.at(1) : QByteArray();
    // A client that hangs up during the delay gets its socket deleted, which empties this pointer
    // and drops the answer.
    const QPointer<QTcpSocket> alive(socket);
    QTimer::singleShot(m_delay, this, [this, alive, path] {
        if (alive) {
            answer(alive, path);
        }
    });
}

void FakeTileServer::answer(QTcpSocket *socket, const QByteArray &path)
{
    static const QRegularExpression tilePath(u"^/(\\d+)/(\\d+)/(\\d+)\\.png$"_s);
    const QRegularExpressionMatch match = tilePath.match(QString::fromLatin1(path));
    QByteArray status = "404 Not Found";
    QByteArray body;
    if (match.hasMatch()) {
        // Recorded before the 404 decision, so a missing tile still counts as asked for; a path of
        // another shape is not recorded.
        m_paths.append(match.captured(1) + u'/' + match.captured(2) + u'/' + match.captured(3));
        if (!m_missing) {
            status = "200 OK";
            body = tilePng(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        }
    }
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: image/png\r\nContent-Length: "
                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

}  // namespace kelmtest
