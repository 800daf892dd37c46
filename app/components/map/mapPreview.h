#pragma once
// A still map of one place: the tiles around it with a pin on it and its coordinates under the
// map. The map takes no drag or zoom; a tap opens the place on the configured web map's search
// page, or says that the link could not be opened.

#include "components/map/geoPoint.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>

class MapView;
class MyText;

class MapPreview : public QWidget {
    Q_OBJECT
public:
    static constexpr double zoom = 15;

    // `pinName`: the pin's accessible name.
    MapPreview(GeoPoint point, QString latitudeText, QString longitudeText, int mapHeight,
               QWidget *parent = nullptr);

    // The search page of the point: host + "/maps/search/" with api=1 and query=<lat>,<lng>.
    static QString searchLink(const QString &host, const QString &latitude, const QString &longitude);
    QString searchLink() const;
    // Another point: the map moves there, the texts follow.
    void setPoint(GeoPoint point, QString latitudeText, QString longitudeText);
    void setMapHeight(int mapHeight);
    MapView *map() const { return m_map; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QCoro::Task<void> openLink();

    QString m_latitude;
    QString m_longitude;
    MapView *m_map = nullptr;
    MyText *m_coordinates = nullptr;
};
