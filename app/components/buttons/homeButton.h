#pragma once
// A large tile of the home tab: the on-secondary fill, an optional picture over the title in
// upper case, both scaled with the screen.

#include <QAbstractButton>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class MyText;
class QSvgRenderer;

class HomeButton : public QAbstractButton {
    Q_OBJECT
public:
    // `svgPath`: a picture file or resource (":/assets/icons/...").
    HomeButton(QFont::Weight titleWeight, const std::optional<QString> &svgPath,
               std::function<void()> onTap, const QString &title, qreal titleSize, int height,
               int width, QWidget *parent = nullptr);

    // The title in the current language, in place.
    void setTitle(const QString &title);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSvgRenderer *m_picture = nullptr;
    QWidget *m_pictureBox = nullptr;
    MyText *m_label = nullptr;
};
