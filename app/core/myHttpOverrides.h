#pragma once
// How every HTTP client of the program is made. A client applies one certificate policy to all
// of its requests: the standard validation (system roots plus the settings' extra CA file), or,
// once a certificate check is set, no trusted root at all so that every server certificate is
// handed to that check. Clients never load or store cookies.

#include <QNetworkAccessManager>
#include <QSslCertificate>

#include <functional>

class HttpClient : public QNetworkAccessManager {
    Q_OBJECT
public:
    // True accepts the certificate that `host` presented.
    using CertificateCheck = std::function<bool(const QString &host, const QSslCertificate &certificate)>;

    explicit HttpClient(QObject *parent = nullptr);

    // From now on the check alone decides on every handshake of this client. An empty check
    // keeps the standard validation.
    void setCertificateCheck(CertificateCheck check);

    // Replies of all clients of the process that have not finished yet (a tool that pictures
    // screens waits for none).
    static int runningReplies();

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override;

private:
    void endRunningReplies();
    void checkCertificate(QNetworkReply *reply, const QList<QSslError> &errors) const;

    CertificateCheck m_check;
    // The extra CA file the kept-alive connections were opened under.
    QString m_caFile;
};

class MyHttpOverrides {
public:
    MyHttpOverrides() = delete;

    // A client with the standard validation.
    static HttpClient *createHttpClient(QObject *parent = nullptr);
    // Makes the standard validation, with the extra CA file, the default of every TLS
    // connection the process opens. Run once at start-up, before the first request.
    static void install();
};
