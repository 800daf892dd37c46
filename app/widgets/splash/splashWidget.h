#pragma once
// The splash: the logo, the word mark and a status line while the start-up sequence decides
// what this device is (app mode, signed-in member, its roles and, for a kiosk, its branch).
// The sequence starts after the first frame and always ends by clearing
// SplashProvider::isLoading, at least two pauses after its last step; only a system keyring
// that refuses or does not answer stops it, with a message and a button to try again.

#include "core/enums.h"

#include <QCoroTask>
#include <QWidget>

#include <chrono>

class Button;
class DeviceHub;
class LinearProgress;
class MyText;
class QVariantAnimation;
class QVBoxLayout;
class SplashProvider;
class SvgIcon;

class SplashWidget : public QWidget {
    Q_OBJECT
public:
    SplashWidget(SplashProvider &provider, DeviceHub &hub, QWidget *parent = nullptr);

    // Each of the two pauses at the end (700 ms); tests shorten them.
    static std::chrono::milliseconds finishPause();
    static void setFinishPause(std::chrono::milliseconds pause);

    QString message() const;
    QString tagline() const;
    QRect logoGeometry() const;
    // Shown while the keyring stopped the sequence; a tap runs it again.
    Button *retryButton() const { return m_retry; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    QWidget *buildFooter();
    void buildWords();
    void showMessage();
    void showLogo();
    void retranslate();
    void placeLogo(const QRectF &logo);
    void retry();
    QCoro::Task<void> startUp();
    QCoro::Task<void> identify();
    QCoro::Task<void> adoptMembers();
    QCoro::Task<void> completed();

    SplashProvider &m_provider;
    DeviceHub &m_hub;
    SvgIcon *m_logo = nullptr;
    double m_logoAspect = 1;  // width / height of the logo image
    QWidget *m_words = nullptr;
    QVBoxLayout *m_wordsColumn = nullptr;
    MyText *m_tagline = nullptr;
    double m_wordsScale = 0;  // the dynamic size of 1 the word mark was made for
    MyText *m_message = nullptr;
    LinearProgress *m_progress = nullptr;
    Button *m_retry = nullptr;
    QWidget *m_footer = nullptr;
    QVariantAnimation *m_logoMotion = nullptr;
    QRectF m_logoRect;
    AppMode m_storedMode = AppMode::user;
};
