/*
 * Runs a scanner page and hands the first code it gets back to the caller as text. Codes come from
 * camera frames, a chosen image or, unless scanOnly is set, typed cells; all of them meet in
 * handleCodes, which lets one through and closes the page. Closing pops the page with the code as
 * its value, and pushScanDevice, which waits on that push, turns it into an optional string.
 * openScanDevice sits in front and prefers a replacement opener when one is set. That opener and
 * the pause after a scan are shared by the whole process.
 */
#include "widgets/common/scanDevice.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myIconButton.h"
#include "components/buttons/nextButton.h"
#include "components/icons/icons.h"
#include "components/pin/pinCodeFields.h"
#include "components/screen.h"
#include "components/widgets/lottieView.h"
#include "components/widgets/myText.h"
#include "core/cameraScanner.h"
#include "core/detached.h"
#include "core/imagePicker.h"
#include "core/navigator.h"
#include "core/qrDecode.h"
#include "core/utils.h"
#include "localize/lang.h"

#include <QClipboard>
#include <QCoroTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Both shares are of the shorter side: on a 400 by 800 preview the clear square is 240 wide and
// the animation 216, so it stays inside the frame line.
constexpr qreal scanWindowShare = 3.0 / 5.0;
constexpr qreal scanAnimationShare = 2.7 / 5.0;
constexpr int scanButtonSize = 56;
const QColor scanCellsAccent = QColor(0xF4, 0x84, 0x1A);

}  // namespace

// The camera's picture covering the page under a dark layer with a clear square in the middle,
// and the scanning animation over the square. The square is a guide only.
class ScanPreview : public QWidget {
public:
    explicit ScanPreview(QWidget *parent = nullptr) : QWidget(parent)
    {
        m_animation = new LottieView(u"assets/json/scaning.json"_s, this);
        // Taps pass through the animation to what lies beneath it.
        m_animation->setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setFrame(const QImage &frame)
    {
        m_frame = frame;
        update();
    }

protected:
    void resizeEvent(QResizeEvent *) override
    {
        // Recomputed from the current size on each resize, with the same centre that paintEvent
        // uses for the square.
        const qreal side = qMin(width(), height()) * scanAnimationShare;
        m_animation->setGeometry(QRectF(QPointF(), QSizeF(side, side)).translated(rect().center() - QPointF(side, side) / 2).toRect());
        // What is laid over the picture keeps within the clear square's width.
        if (QLayout *over = layout()) {
            // At 400 by 800 the square is 240 wide, so the inset is (400 - 240) / 2 + 8 = 88. The
            // floor of 16 matters only on a very narrow widget.
            const int inset = qMax(16, qRound((width() - qMin(width(), height()) * scanWindowShare) / 2) + 8);
            over->setContentsMargins(inset, 16, inset, 24);
        }
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(rect(), Qt::black);
        // Until a first frame arrives the page stays black under the shade.
        if (!m_frame.isNull()) {
            // Scaled to cover the page, centred.
            const QSize covered = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            // The offsets turn negative where the picture overhangs: a 1280 by 720 frame on a 400
            // by 800 page becomes 1422 by 800 and starts at x = -511, cutting both sides equally.
            const QRect target(QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2), covered);
            painter.drawImage(target, m_frame);
        }
        const qreal side = qMin(width(), height()) * scanWindowShare;
        const QRectF window(QPointF(rect().center()) - QPointF(side, side) / 2, QSizeF(side, side));
        QPainterPath shade;
        shade.addRect(rect());
        shade.addRect(window);
        // The square lies inside both rectangles, and odd-even filling leaves out what is covered
        // twice. With winding fill the square would be darkened too.
        shade.setFillRule(Qt::OddEvenFill);
        painter.fillPath(shade, QColor(0, 0, 0, 128));
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(window);
    }

private:
    QImage m_frame;
    LottieView *m_animation = nullptr;
};

ScanDevice::ScanDevice(bool scanOnly, QWidget *parent) : QWidget(parent), m_scanOnly(scanOnly)
{
    setObjectName(u"scanDevice"_s);
    setAutoFillBackground(true);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *closeButton = new MyIconButton({.icon = Icons::close, .onTap = [this] {
                                              // Pops only while this page is on top, so that a
                                              // page lying above it is not closed instead. No
                                              // value is given, which pushScanDevice reads as no
                                              // code.
                                              if (Navigator *navigator = Navigator::root(); navigator && navigator->top() == this) {
                                                  navigator->pop();
                                              }
                                          }});
    closeButton->setObjectName(u"scan-close"_s);
    auto *bar = new PageAppBar({.actions = {closeButton}, .showBackButton = false});
    column->addWidget(bar);

    m_preview = new ScanPreview;
    auto *over = new QVBoxLayout(m_preview);
    // Starting margins only; the preview's resizeEvent replaces them once it has a size.
    over->setContentsMargins(16, 16, 16, 24);
    over->addStretch(1);
    m_note = new MyText(QString(), {.fontWeight = QFont::Medium, .color = Qt::white, .textAlign = Qt::AlignCenter});
    m_note->setObjectName(u"scan-no-camera"_s);
    over->addWidget(m_note);
    auto *choose = new NextButton([this] { detached(chooseImage(), this); }, QString());
    choose->setObjectName(u"scan-choose-image"_s);
    over->addWidget(choose, 0, Qt::AlignHCenter);
    over->addStretch(1);

    // The torch and the camera switch, dark round buttons with white icons.
    const auto cameraButton = [](QChar icon, std::function<void()> onTap) {
        return new MyIconButton({.icon = icon,
                                 .iconColor = Qt::white,
                                 .padding = QMargins(16, 16, 16, 16),
                                 .onTap = std::move(onTap),
                                 .backgroundColor = QColor(0, 0, 0, 110),
                                 .borderRadius = scanButtonSize / 2.0});
    };
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_torchButton = cameraButton(Icons::darkMode, [this] {
        if (m_camera) {
            m_camera->toggleTorch();
        }
        // The icon follows this flag, flipped with each tap, and not a state read from the camera.
        m_torch = !m_torch;
        m_torchButton->setIcon(m_torch ? Icons::lightMode : Icons::darkMode);
    });
    m_torchButton->setObjectName(u"scan-torch"_s);
    auto *switchButton = cameraButton(Icons::sync, [this] {
        if (m_camera) {
            m_camera->switchCamera();
        }
    });
    switchButton->setObjectName(u"scan-switch-camera"_s);
    buttons->addWidget(m_torchButton);
    buttons->addSpacing(24);
    buttons->addWidget(switchButton);
    buttons->addStretch(1);
    over->addLayout(buttons);

    if (!m_scanOnly) {
        m_input = new QLineEdit;
        // Lets eventFilter see the paste shortcut before the line edit does.
        m_input->installEventFilter(this);
        // A pairing code has no blanks: a typed one is not taken into a cell.
        m_input->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\S*"_s), m_input));
        m_cells = new PinCodeFields(m_input, {.length = codeLength,
                                              .borderStyle = FieldBorderStyle::bottom,
                                              // The picture under the cells is dark in both themes.
                                              .borderColor = QColor(255, 255, 255, 110),
                                              .activeBorderColor = scanCellsAccent,
                                              .cellSize = QSize(44, 48),
                                              .upperCase = true,
                                              .obscure = false,
                                              .fontSize = 26,
                                              .textColor = QColor(0xF5, 0xF5, 0xF5),
                                              .onCompleted = [this](const QString &code) { typedCode(code); }});
        m_cells->setObjectName(u"scan-code-cells"_s);
        over->addSpacing(16);
        over->addWidget(m_cells, 0, Qt::AlignHCenter);
        // Focus given to the page lands in the input, so typing reaches the cells.
        setFocusProxy(m_input);
    }
    column->addWidget(m_preview, 1);

    if (CameraScanner::available()) {
        m_camera = new CameraScanner(this);
        connect(m_camera, &CameraScanner::previewChanged, m_preview, &ScanPreview::setFrame);
        connect(m_camera, &CameraScanner::frameToRead, this, &ScanDevice::readImage);
        // Started after both connections, so frames have somewhere to go from the first one on.
        m_camera->start();
    }
    // The visibility below depends on m_camera, so it is settled only after the camera has been
    // created or passed over.
    m_note->setVisible(!m_camera);
    choose->setVisible(!m_camera);
    // Without a camera there is no torch to light nor another camera to turn to.
    m_torchButton->setVisible(m_camera != nullptr);
    switchButton->setVisible(m_camera != nullptr);
    screen::translated(this, [bar, choose, closeButton, switchButton, this] {
        bar->setTitle(Lang::get(u"scan_qr_code"_s).toUpper());
        m_note->setText(Lang::get(u"no_camera"_s));
        choose->setTitle(Lang::get(u"choose_image"_s));
        closeButton->setAccessibleName(Lang::get(u"close"_s));
        m_torchButton->setAccessibleName(Lang::get(u"scan_torch"_s));
        switchButton->setAccessibleName(Lang::get(u"scan_switch_camera"_s));
    });
    if (m_input) {
        m_input->setFocus();
    }
}

QString ScanDevice::encodeTyped(const QString &typed)
{
    // A typed code goes back as the Base64 of its UTF-8 bytes, unlike a scanned one, which goes
    // back as decoded: "AB" becomes "QUI=". Base64 is plain ASCII, so fromLatin1 loses nothing.
    return QString::fromLatin1(typed.toUtf8().toBase64());
}

void ScanDevice::handleCodes(const QStringList &codes)
{
    if (codes.isEmpty() || m_handled) {
        return;
    }
    // Set before closing, so frames that still arrive cannot deliver a second code. When a picture
    // holds several codes, the first is taken.
    m_handled = true;
    close(codes.first());
}

void ScanDevice::readImage(const QImage &image)
{
    // handleCodes checks this as well; asking here spares decoding frames that would be dropped.
    if (!m_handled) {
        handleCodes(decodeQrCodes(image));
    }
}

bool ScanDevice::readImageFile(const QString &path)
{
    const QStringList codes = decodeQrCodes(QImage(path));
    handleCodes(codes);
    // Tells whether the image held a code, not whether it was used: one found after another was
    // handled still gives true.
    return !codes.isEmpty();
}

void ScanDevice::typedCode(const QString &text)
{
    // Anything but a full-length code is ignored, and the page stays open for more typing.
    if (text.size() != codeLength) {
        return;
    }
    handleCodes({encodeTyped(text)});
}

bool ScanDevice::eventFilter(QObject *watched, QEvent *event)
{
    // A pasted code comes without the blanks around it, so that it fits the cells.
    if (watched == m_input && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
        // Replaces all that was typed so far, where the line edit's own paste would insert at the
        // cursor. Returning true keeps that paste from following.
        m_input->setText(QGuiApplication::clipboard()->text().trimmed());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<void> ScanDevice::chooseImage()
{
    // The page can be closed and deleted while the picker is open, so it is checked before a
    // member is used.
    const QPointer<ScanDevice> self(this);
    const std::optional<QString> path = co_await pickImageFile(ImageSource::gallery);
    if (!self || !path) {
        co_return;
    }
    // A code found may already have popped the page, so nothing more is done in that case. The
    // note is visible exactly when the choose button is, without a camera.
    if (!readImageFile(*path)) {
        m_note->setText(Lang::get(u"no_code_in_image"_s));
    }
}

void ScanDevice::close(const QString &value)
{
    // A code may arrive when there is no navigator or another page is on top; then nothing is
    // popped.
    if (Navigator *navigator = Navigator::root(); navigator && navigator->top() == this) {
        navigator->pop(value);
    }
}

QCoro::Task<std::optional<QString>> pushScanDevice(bool scanOnly)
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    const QVariant value = co_await navigator->push(new ScanDevice(scanOnly), RouteTransition::None);
    // Popping without a value leaves the QVariant invalid, which becomes nullopt. A popped string
    // is valid even when empty, so the two outcomes stay apart.
    if (!value.isValid()) {
        co_return std::nullopt;
    }
    co_return value.toString();
}

namespace {

ScanDeviceOpener &scanDeviceOpener()
{
    // Created on first use and returned by reference, so the setter changes the very object
    // openScanDevice reads. It starts empty, which selects the real page.
    static ScanDeviceOpener opener;
    return opener;
}

std::chrono::milliseconds &afterScanPause()
{
    static std::chrono::milliseconds pause{100};
    return pause;
}

}  // namespace

QCoro::Task<std::optional<QString>> openScanDevice(bool scanOnly)
{
    // Copied, so that setting another opener while this scan waits does not touch the one running.
    // The opener takes no arguments and is not told scanOnly.
    const ScanDeviceOpener opener = scanDeviceOpener();
    // A named task: GCC 12 destroys a temporary made inside the co_await expression twice.
    QCoro::Task<std::optional<QString>> scanning = opener ? opener() : pushScanDevice(scanOnly);
    co_return co_await std::move(scanning);
}

void setScanDeviceOpener(ScanDeviceOpener opener)
{
    // Setting an empty function brings the real scanner page back.
    scanDeviceOpener() = std::move(opener);
}

QCoro::Task<void> pauseAfterScan()
{
    // The length is read when the wait starts, so a later setPauseAfterScan affects only the waits
    // after it. Unless set, it is 100 ms.
    co_await QCoro::sleepFor(afterScanPause());
}

void setPauseAfterScan(std::chrono::milliseconds pause)
{
    afterScanPause() = pause;
}

std::chrono::milliseconds pauseAfterScanLength()
{
    return afterScanPause();
}
