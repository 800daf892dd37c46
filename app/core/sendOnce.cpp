#include "core/sendOnce.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <cstring>

namespace {

// The body as a stream that cannot be rewound: Qt has nothing to send a second time.
class OneShotBody : public QIODevice {
public:
    explicit OneShotBody(QByteArray bytes) : m_bytes(std::move(bytes)) { open(QIODevice::ReadOnly); }

    bool isSequential() const override { return true; }
    bool reset() override { return false; }
    qint64 bytesAvailable() const override { return m_bytes.size() - m_position + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, m_bytes.size() - m_position);
        std::memcpy(data, m_bytes.constData() + m_position, size_t(count));
        m_position += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_position = 0;
};

}  // namespace

QNetworkReply *sendOnce(QNetworkAccessManager &client, QNetworkRequest request, const QByteArray &verb,
                        const QByteArray &body)
{
    request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    // The way of sending that was shown to send once is HTTP/1.1's.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    auto *device = new OneShotBody(body);
    QNetworkReply *reply = client.sendCustomRequest(request, verb, device);
    device->setParent(reply);
    return reply;
}
