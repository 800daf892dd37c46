#pragma once
// One card of the kitchen grid: a header panel (place, number and kind, clock and elapsed
// time, an action button) over the order's item lines. From it a cook moves a paid order to
// ready, prints all its labels again, and announces its table.

#include "core/enums.h"
#include "models/chefOrder.h"
#include "models/device.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AudioService;
class DeviceHub;
class MyText;

class ChefOrderWidget : public QWidget {
    Q_OBJECT
public:
    // The announcement's pauses after the table sound and after the second phrase.
    struct AnnouncePauses {
        std::chrono::milliseconds afterTable{1100};
        std::chrono::milliseconds afterPhrase{1000};
    };

    // Without `device` (the branch view) the card never offers to announce again. `deviceHub`
    // gives the device's roles: its kitchen section's printer and who is called to the table.
    ChefOrderWidget(ChefOrder order, OrderStatus status, std::function<void()> onRefresh,
                    std::optional<Device> device, DeviceHub &deviceHub, QWidget *parent = nullptr);
    ~ChefOrderWidget() override;

    // Time passed since the order's time of day, wrapping after 24 hours: "HH:mm:ss".
    static QString elapsed(const QDateTime &date, const QDateTime &now);
    // The sound asset that names the order's table, or empty when the table is a code.
    static QString tableSound(const ChefOrder &order);

    void setAnnouncePauses(AnnouncePauses pauses) { m_pauses = pauses; }
    // Labels of one order leave this far apart.
    void setStickerGap(std::chrono::milliseconds gap) { m_stickerGap = gap; }

    // Speaks the table number, then calls the waiters when a kitchen role wants it; under the
    // loading overlay.
    QCoro::Task<void> callToMember();
    // Asks, then prints every label of the order on `printerName` and tells how it went.
    QCoro::Task<void> printAllStickers(QString printerName);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QWidget *buildPanel();
    void tapPanel();
    void longPressPanel();
    void tapAction();
    QCoro::Task<void> askToReady();
    QCoro::Task<void> askToAnnounce();
    QCoro::Task<MyResult> announce(QList<BranchMember> members);
    void tick();

    ChefOrder m_order;
    OrderStatus m_status;
    std::function<void()> m_onRefresh;
    std::optional<Device> m_device;
    QPointer<DeviceHub> m_deviceHub;
    std::shared_ptr<AudioService> m_audioService;
    AnnouncePauses m_pauses;
    std::chrono::milliseconds m_stickerGap{800};
    QTimer m_clock;
    MyText *m_elapsed = nullptr;
};
