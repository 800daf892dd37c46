/*
 * Shows a preview of one drive picture and, on confirmation, downloads the real file and closes
 * the page with its bytes. The two transfers are separate: loadPreview starts from the constructor
 * and fetches without the account, while downloadAndReturn runs on a tap and sends the account's
 * headers. Both are coroutines that can outlive the screen, so they check a guarded pointer after
 * each wait before touching a member. Decoding and checking run on worker threads; widgets are
 * changed only after the coroutine resumes.
 */
#include "widgets/products/fullImageScreen.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/snackBar/snackBar.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/networkImageCache.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/myHttpOverrides.h"
#include "core/navigator.h"
#include "core/pictureBytes.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "services/driveAuth.h"
#include "widgets/products/googleAuthClient.h"

#include <QCoroFuture>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtConcurrent>

using namespace Qt::StringLiterals;

namespace {

// Drag to pan, wheel to zoom around the pointer.
class PanZoomView : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        // The two factors undo each other (1.25 x 0.8 = 1), so one step in and one step out give
        // back the same scale.
        const qreal factor = event->angleDelta().y() > 0 ? 1.25 : 0.8;
        setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
        scale(factor, factor);
        event->accept();
    }
};

// The preview as an image: SVG drawn at its own size (or 1024 wide), raster decoded.
QImage previewImage(const QByteArray &bytes, bool svg)
{
    if (!svg) {
        return QImage::fromData(bytes);
    }
    // The check hands an SVG back as PNG bytes. When it refuses, the null image makes loadPreview
    // show the broken-picture icon.
    const std::optional<QByteArray> png = checkedPictureBytes(bytes, true);
    return png ? QImage::fromData(*png) : QImage();
}

}  // namespace

FullImageScreen::FullImageScreen(QString previewUrl, QString title, QString fileId, DriveAuth *auth, bool isSvg,
                                 QWidget *parent)
    : QWidget(parent), m_previewUrl(std::move(previewUrl)), m_fileId(std::move(fileId)), m_auth(auth),
      m_isSvg(isSvg), m_client(MyHttpOverrides::createHttpClient(this))
{
    setObjectName(u"fullImageScreen"_s);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_confirm = new MyIconButton({.icon = Icons::tickCircle, .name = Lang::get(u"choose_picture"_s), .iconSize = 30,
                                  .padding = QMargins(12, 12, 12, 12),
                                  .onTap = [this] { detached(downloadAndReturn(), this); }});
    m_confirm->setObjectName(u"drive-confirm"_s);
    page->addWidget(new PageAppBar({.title = title, .actions = {m_confirm}}));

    m_scene = new QGraphicsScene(this);
    m_view = new PanZoomView(m_scene, this);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_view->setAlignment(Qt::AlignCenter);
    m_view->setBackgroundBrush(Theme::colors().screenBackground);
    m_view->setStyleSheet(u"background: transparent;"_s);
    page->addWidget(m_view, 1);

    // The spinner and the broken-picture label are children of the view, outside any layout, so
    // they float over the picture and fit() has to place them.
    m_spinner = new CircularProgress(36, 4, std::nullopt, m_view);
    m_broken = new QLabel(m_view);
    m_broken->setPixmap(Icons::pixmap(Icons::brokenImage, 64, Theme::colors().outline, devicePixelRatioF()));
    m_broken->setAccessibleName(Lang::get(u"picture_cannot_be_shown"_s));
    m_broken->hide();
    // Started last, because it works on the scene, the spinner and the label made above.
    detached(loadPreview(), this);
}

bool FullImageScreen::previewFailed() const
{
    // isHidden tells whether the label itself was hidden, so the answer is right even while the
    // whole screen is not on show.
    return m_settled && !m_broken->isHidden();
}

QCoro::Task<void> FullImageScreen::loadPreview()
{
    const QPointer<FullImageScreen> self(this);
    const QByteArray bytes = co_await NetworkImageCache::fetch(QUrl(m_previewUrl));
    if (!self) {
        co_return;
    }
    // The worker returns a QImage, not a QPixmap, because pixmaps belong to the GUI thread; the
    // conversion waits until the coroutine is back.
    const QImage image = co_await QtConcurrent::run(previewImage, bytes, m_isSvg);
    if (!self) {
        co_return;
    }
    m_settled = true;
    m_spinner->hide();
    if (image.isNull()) {
        m_broken->show();
        fit();
        co_return;
    }
    auto *picture = new QGraphicsPixmapItem(QPixmap::fromImage(image));
    picture->setTransformationMode(Qt::SmoothTransformation);
    m_scene->addItem(picture);
    // Pins the scene to the picture's own size, which is the rectangle fit() scales into the view.
    m_scene->setSceneRect(QRectF(QPointF(0, 0), image.size()));
    fit();
}

// Centres the overlays and scales the picture to the view. A 1000 x 500 picture in a 500 x 500
// view ends up at about half size. It also runs on every resize, which drops the zoom the user had
// set.
void FullImageScreen::fit()
{
    const QRect area = m_view->rect();
    m_spinner->move(area.center() - QPoint(m_spinner->width(), m_spinner->height()) / 2);
    m_broken->adjustSize();
    m_broken->move(area.center() - QPoint(m_broken->width(), m_broken->height()) / 2);
    if (!m_scene->items().isEmpty()) {
        m_view->resetTransform();
        m_view->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
    }
}

void FullImageScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fit();
}

QCoro::Task<void> FullImageScreen::downloadAndReturn()
{
    // A second tap during a download does nothing; the flag is cleared below once the outcome is
    // known, so a failed download can be tried again.
    if (m_downloading) {
        co_return;
    }
    const QPointer<FullImageScreen> self(this);
    m_downloading = true;
    DriveAnswer answer;
    // m_auth is a guarded pointer and turns null if the account object is destroyed first.
    if (!m_auth || !m_auth->isSignedIn()) {
        answer.error = u"no account is signed in"_s;
    } else {
        const GoogleAuthClient client(m_auth->authHeaders(), m_client);
        // The id is percent-encoded so that a slash or question mark in it stays part of the path,
        // and strict parsing takes the encoded text without repairing it.
        const QUrl url(Config::current().driveApiBase + u"drive/v3/files/"_s
                           + QString::fromLatin1(QUrl::toPercentEncoding(m_fileId)) + u"?alt=media"_s,
                       QUrl::StrictMode);
        answer = co_await driveAnswer(client.send(QNetworkRequest(url)));
    }
    if (!self) {
        co_return;
    }
    std::optional<QByteArray> picture;
    if (answer.error.isEmpty() && answer.status == 200) {
        // Only the body of a 200 answer is checked; an error page never reaches the picture check.
        // An SVG comes back as PNG bytes.
        picture = co_await QtConcurrent::run(checkedPictureBytes, answer.body, m_isSvg);
        if (!self) {
            co_return;
        }
    }
    m_downloading = false;
    if (!answer.error.isEmpty()) {
        qInfo("Download error: %s", qPrintable(answer.error));
        SnackBar::show(this, Lang::get(u"image_download_error"_s));
    } else if (!picture) {
        // Another status, or bytes that are no picture.
        SnackBar::show(this, Lang::get(u"image_download_failed"_s));
    } else if (Navigator *navigator = Navigator::root()) {
        // These bytes are the answer the gallery's openFullImage is waiting for.
        navigator->close(this, *picture);
    }
}
