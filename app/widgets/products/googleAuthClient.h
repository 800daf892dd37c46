#pragma once
// The Drive requests' client: it puts the account's authorisation headers on every request (a
// header of the same name is replaced) and hands it to the inner client, whose answer it
// returns unchanged.

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QNetworkRequest>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class GoogleAuthClient {
public:
    GoogleAuthClient(QHash<QByteArray, QByteArray> headers, QNetworkAccessManager *inner);

    // A GET of `request` with the headers added.
    QNetworkReply *send(QNetworkRequest request) const;

private:
    QHash<QByteArray, QByteArray> m_headers;
    QPointer<QNetworkAccessManager> m_inner;
};

// What a Drive request came back with: its status (0 when none came) and body, or the error.
struct DriveAnswer {
    int status = 0;
    QByteArray body;
    QString error;  // empty when an HTTP answer came
};

// Awaits `reply` (taking it over) and reads its answer.
QCoro::Task<DriveAnswer> driveAnswer(QNetworkReply *reply);
