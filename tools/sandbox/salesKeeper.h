#pragma once
// The demo's sales outlive the sandbox, as a back office's do: today's sales and the 30 days
// before them are kept in a file beside each device's settings. Started again the same day, the
// sandbox reads the newest copy among its devices' folders: a kitchen PC finds the orders it was
// printing, new orders get new numbers (and ids), and a returned line stays returned, with its
// refund and the lower reports. Whatever changes the sales (a request of a device, an order the
// clock pays) is written to every copy.

#include <QDateTime>
#include <QJsonArray>
#include <QObject>
#include <QStringList>

namespace kelmtest {
class FakeBackOffice;
}

namespace sandbox {

struct DemoWorld;

class SalesKeeper : public QObject {
    Q_OBJECT
public:
    SalesKeeper(kelmtest::FakeBackOffice &office, DemoWorld &world, QObject *parent = nullptr);

    // Keeps the sales in `file` too from now on. Its copy of today's replaces the world's sales
    // when it is the first one read or newer than the one read before; then every copy is
    // written with the newest.
    void keepIn(const QString &file);
    // Writes the sales to every copy when they changed since they were last written.
    void save();

private:
    void write();

    DemoWorld &m_world;
    QString m_serverBase;
    QStringList m_files;
    bool m_read = false;
    // When the sales last changed; unset while they are the demo's own.
    QDateTime m_changedAt;
    QJsonArray m_writtenSales;
    QJsonArray m_writtenHistory;
};

}  // namespace sandbox
