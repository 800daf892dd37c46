#pragma once
// The page that places a branch on the map: the map moves under a pin fixed at its middle,
// the tick answers the place under the pin (the start, or 47.9191, 106.9175, when the map was
// not moved), and a button glides the map to this computer's position at zoom 16. Where the
// position comes from is the setting `positionSource`: "system" (the platform's source),
// "nmea:<file>" (a recorded NMEA log replayed) or "none". Qt on the desktop has no permission
// prompt, so a refused position reads as denied, never as denied for ever.

#include "components/map/geoPoint.h"

#include <QCoroTask>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class MapView;
class MyIconButton;
class MyText;
class PageAppBar;
class QGeoPositionInfo;
class QGeoPositionInfoSource;

// Makes the position source for a page; null when there is none.
using PositionSourceMaker = std::function<QGeoPositionInfoSource *(QObject *parent)>;
// The source the setting names; null for "none", an unknown value, or no platform source.
QGeoPositionInfoSource *positionSourceFromSetting(const QString &setting, QObject *parent);

class MapPickerScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr double startZoom = 14;
    static constexpr double positionZoom = 16;
    static constexpr int messageMs = 4000;

    explicit MapPickerScreen(std::optional<GeoPoint> start, QWidget *parent = nullptr);

    GeoPoint currentMapCenter() const { return m_currentMapCenter; }
    MapView *map() const { return m_map; }
    // The message at the foot of the page while it shows; empty otherwise.
    QString message() const;
    QTimer &messageTimer() { return m_messageTimer; }
    void setPositionSourceMaker(PositionSourceMaker maker) { m_makeSource = std::move(maker); }

    // Moves the map to this computer's position, or says why it cannot.
    void getCurrentLocation();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showMessage(const QString &text);
    void moveToPosition(const QGeoPositionInfo &position);
    void placeOverlays();
    void retranslate();

    GeoPoint m_currentMapCenter;
    MapView *m_map = nullptr;
    PageAppBar *m_bar = nullptr;
    QWidget *m_pin = nullptr;
    MyIconButton *m_locate = nullptr;
    MyIconButton *m_confirm = nullptr;
    MyText *m_message = nullptr;
    QTimer m_messageTimer;
    PositionSourceMaker m_makeSource;
    QGeoPositionInfoSource *m_source = nullptr;
};

// Pushes the picker; completes with the chosen place, or none when the page was left otherwise.
QCoro::Task<std::optional<GeoPoint>> openMapPicker(std::optional<GeoPoint> start);
