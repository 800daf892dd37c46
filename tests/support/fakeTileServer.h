#pragma once
// A map tile host on 127.0.0.1 (plain HTTP, an ephemeral port) that draws each tile it is
// asked for: a 256 × 256 PNG with its z/x/y written on it. It records the tile paths asked for
// and the headers they came with, and can answer 404 or hold its answers back.
//
//     FakeTileServer tiles;
//     QVERIFY(tiles.start());
//     config.mapTileUrl = tiles.tileUrl();   // ".../{z}/{x}/{y}.png"
//     QTRY_VERIFY_WITH_TIMEOUT(tiles.paths().contains(u"14/12345/5678"_s), kelmtest::peerTimeout);

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <chrono>

class QTcpSocket;

namespace kelmtest {

class FakeTileServer : public QObject {
    Q_OBJECT
public:
    explicit FakeTileServer(QObject *parent = nullptr);

    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>/{z}/{x}/{y}.png".
    QString tileUrl() const;

    // The tiles asked for, as "z/x/y", in order.
    QStringList paths() const { return m_paths; }
    // The raw header lines of every request, in order.
    QList<QByteArray> headers() const { return m_headers; }
    void forget();
    // Every tile answers 404 from now on (false: drawn again).
    void setMissing(bool missing) { m_missing = missing; }
    // Answers wait this long.
    void setDelay(std::chrono::milliseconds delay) { m_delay = delay; }

    // The picture of a tile as served.
    static QByteArray tilePng(int z, int x, int y);

private:
    void serve(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &path);

    QTcpServer m_server;
    QStringList m_paths;
    QList<QByteArray> m_headers;
    bool m_missing = false;
    std::chrono::milliseconds m_delay{0};
};

}  // namespace kelmtest
