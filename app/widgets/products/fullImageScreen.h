#pragma once
// A drive picture full-screen before it is chosen: the preview from the drive's web host (no
// sign-in headers: public files only) in a pan-and-zoom view, SVG drawn as SVG, and a confirm
// button that downloads the file through the signed-in account and completes the page with its
// bytes (an SVG as a PNG). A failed download says so and keeps the view open.

#include <QByteArray>
#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

class CircularProgress;
class DriveAuth;
class HttpClient;
class MyIconButton;
class QGraphicsScene;
class QGraphicsView;
class QLabel;

class FullImageScreen : public QWidget {
    Q_OBJECT
public:
    FullImageScreen(QString previewUrl, QString title, QString fileId, DriveAuth *auth, bool isSvg,
                    QWidget *parent = nullptr);

    MyIconButton *confirmButton() const { return m_confirm; }
    QGraphicsView *view() const { return m_view; }
    // The preview has come, or failed (the broken-picture icon shows).
    bool previewSettled() const { return m_settled; }
    bool previewFailed() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> loadPreview();
    QCoro::Task<void> downloadAndReturn();
    void fit();

    QString m_previewUrl;
    QString m_fileId;
    QPointer<DriveAuth> m_auth;
    bool m_isSvg;
    bool m_settled = false;
    bool m_downloading = false;
    HttpClient *m_client;
    MyIconButton *m_confirm;
    QGraphicsView *m_view;
    QGraphicsScene *m_scene;
    CircularProgress *m_spinner;
    QLabel *m_broken;
};
