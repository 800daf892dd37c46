#pragma once
// A picture from the network covering its box on white, kept by its address so the carousel,
// the banner detail and the product cards load each picture once.

#include <QString>
#include <QWidget>

class BannerImage : public QWidget {
    Q_OBJECT
public:
    explicit BannerImage(const QString &url, qreal radius = 0, QWidget *parent = nullptr);

    QString url() const { return m_url; }
    bool isLoaded() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_url;
    qreal m_radius;
};
