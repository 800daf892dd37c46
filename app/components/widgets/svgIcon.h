#pragma once
// An SVG in a square box: a shipped asset ("assets/icons/radio-icon.svg"), fitted and centred,
// its brand teal drawn in the theme's outline colour; or an SVG from the network, covering the
// box, drawn as it comes.

#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

class QSvgRenderer;

class SvgIcon : public QWidget {
    Q_OBJECT
public:
    explicit SvgIcon(const QString &path, bool network = false, qreal size = 24,
                     qreal padding = 0, QWidget *parent = nullptr);
    ~SvgIcon() override;

    QString path() const { return m_path; }
    // Another SVG in the same box.
    void setPath(const QString &path);
    bool isLoaded() const;  // something to draw has arrived

    QSize sizeHint() const override;

    // The bytes of a shipped SVG: the path inside the program's resources, else as a file.
    static QByteArray readAsset(const QString &path);

Q_SIGNALS:
    void loaded();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void load();
    void rebuildRenderer();

    QString m_path;
    bool m_network = false;
    qreal m_size = 24;
    qreal m_padding = 0;
    QByteArray m_svg;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
