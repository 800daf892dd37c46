#pragma once
// The fake network label printer: a TCP listener on 127.0.0.1 with an ephemeral port that
// records each connection as a print job and can turn a job's ESC/POS bytes back into its
// commands and pictures. For tests and the sandbox.
//
//     FakeLabelPrinter printer;  QVERIFY(printer.start());
//     ... StickerPrinterConfig{"127.0.0.1", printer.port()} ...
//     QTRY_COMPARE(printer.jobs().size(), 1);
//     const DecodedPrint print = FakeLabelPrinter::decode(printer.jobs().first().bytes);
//     QVERIFY2(print.error.isEmpty(), qPrintable(print.error));
//
// It can also stand for a printer that is not there: `Refuse` leaves the port closed, `Hang`
// listens with a full backlog so that a connect never completes, and `Reset` resets the
// connection (RST) as soon as the first bytes arrive, and `Stall` takes the connection but
// stops reading, as a printer out of paper does.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <memory>
#include <vector>

class QTcpSocket;

namespace kelmtest {

struct LabelPrintJob {
    QByteArray bytes;            // everything received on the connection
    bool finished = false;       // the client closed the connection
};

struct DecodedPrint {
    // In order: "ESC a 1", "FS .", "ESC 3 0", "ESC * 33 630" (with the band's width), "LF",
    // "ESC 2", "ESC d 4", "GS V 0".
    QStringList commands;
    // One per cut: the bands printed since the previous cut, black dots on white.
    QList<QImage> images;
    // Empty when every byte was understood; else what stopped the decoding and where.
    QString error;
};

class FakeLabelPrinter : public QObject {
    Q_OBJECT
public:
    enum class Mode { print, refuse, hang, reset, stall };
    Q_ENUM(Mode)

    explicit FakeLabelPrinter(QObject *parent = nullptr);
    ~FakeLabelPrinter() override;

    // Takes an ephemeral port of 127.0.0.1 and behaves as `mode` says; false (with a warning)
    // when it cannot.
    bool start(Mode mode = Mode::print);
    quint16 port() const;

    // Every connection so far, in the order they came; a job is finished once the client
    // closed it.
    QList<LabelPrintJob> jobs() const;
    // Where each finished job's pictures are saved as PNG ("label-<job>-<picture>.png", the
    // jobs numbered on after the labels the folder already holds); none by default.
    void setImageFolder(const QString &folder);

    static DecodedPrint decode(const QByteArray &bytes);

Q_SIGNALS:
    void jobFinished(int job);

private:
    Mode m_mode = Mode::print;
    QTcpServer m_server;
    quint16 m_port = 0;
    QList<LabelPrintJob> m_jobs;
    QString m_imageFolder;
    int m_imagesBefore = 0;
    // Connections that fill the hanging listener's backlog.
    std::vector<std::unique_ptr<QTcpSocket>> m_backlog;

    void accept();
    void finish(int job);
    bool fillBacklog();
};

}  // namespace kelmtest
