#pragma once
// The splash: the logo, the word mark and a status line while the start-up sequence decides
// what this device is (app mode, signed-in member, its roles and, for a kiosk, its branch).
// The sequence starts after the first frame and always ends by clearing
// SplashProvider::isLoading, at least two pauses after its last step.

#include "core/enums.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>

class LinearProgress;
class MyText;
class QVariantAnimation;
class SvgIcon;

class SplashWidget : public QWidget {
    Q_OBJECT
public:
    explicit SplashWidget(QWidget *parent = nullptr);

    // Each of the two pauses at the end (700 ms); tests shorten them.
    static std::chrono::milliseconds finishPause();
    static void setFinishPause(std::chrono::milliseconds pause);

    QString message() const;
    QRect logoGeometry() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    void refresh(bool animate);
    void placeLogo(const QRectF &logo);
    QCoro::Task<void> startUp();
    QCoro::Task<void> identify();
    QCoro::Task<void> adoptMembers();
    QCoro::Task<void> completed();

    SvgIcon *m_logo = nullptr;
    QWidget *m_words = nullptr;
    MyText *m_message = nullptr;
    LinearProgress *m_progress = nullptr;
    QWidget *m_footer = nullptr;
    QVariantAnimation *m_logoMotion = nullptr;
    QRectF m_logoRect;
    AppMode m_storedMode = AppMode::user;
};
