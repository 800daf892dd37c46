/*
 * Shows the device's QR code and pairing code until the device hub has a member for the app mode
 * in force, then pushes MyApp on the root navigator. The first show event starts the hub, and once
 * that has returned the pull-to-refresh runs refresh(), which describes the device, asks for its
 * code and fills both views. Independently of that chain, changes of the members or the mode lead
 * to leaveWhenPaired(), which navigates once.
 */
#include "widgets/qrScreen/qrScreen.h"

#include "components/pin/pinCodeFields.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "components/widgets/pullToRefresh.h"
#include "components/widgets/qrCodeView.h"
#include "core/config.h"
#include "core/detached.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "my_app.h"
#include "providers/deviceHub.h"
#include "shell/pageFactory.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int qrSide = 300;
constexpr int pairingCodeLength = 6;

// The constant exists for its initialiser, which registers the page before main() uses it. The hub
// is looked up inside the factory, when a page is made, because it need not exist during static
// initialisation.
const bool qrScreenRegistered = [] {
    registerPage(PageKind::qrScreen, [] { return new QrScreen(DeviceHub::required()); });
    return true;
}();

// Takes the secondary colour when the theme has no valid tertiary. A light grey of 200 has a
// lightness of about 0.78, above the 0.6 limit, and so becomes black.
QColor qrColor()
{
    const ColorScheme &colors = Theme::colors();
    const QColor color = colors.tertiary.isValid() ? colors.tertiary : colors.secondary;
    // The code sits on a white square: the dark theme's white would leave nothing to read.
    return color.lightnessF() > 0.6 ? QColor(Qt::black) : color;
}

// The cells only display a code: they are disabled and unobscured, and completion does nothing
// because showDevice() sets the text.
PinCodeFieldsOptions pairingCellOptions()
{
    return {.length = pairingCodeLength,
            .borderStyle = FieldBorderStyle::bottom,
            .cellSize = QSize(40, 40),
            .enabled = false,
            .obscure = false,
            .obscuringCharacter = u'*',
            .fontSize = 24,
            .keyboard = Qt::ImhDigitsOnly,
            .onCompleted = [](const QString &) {}};
}

}  // namespace

QrScreen::QrScreen(DeviceHub &deviceHub, QWidget *parent)
    : QWidget(parent), m_deviceHub(&deviceHub), m_codeInput(new QLineEdit)
{
    setObjectName(u"QrScreen"_s);
    // Pulled down, the whole screen asks for the pairing code again.
    m_pull = new PullToRefresh([this] { return refresh(); });
    m_pull->setWidgetResizable(true);
    m_pull->setFrameShape(QFrame::NoFrame);
    m_pull->setWidget(makeColumn());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pull);
    screen::bind(this, &deviceHub, &DeviceHub::membersChanged, [this] { leaveWhenPaired(); });
    // Either a new member list or a new mode can produce the match, so both signals lead to the
    // same check.
    connect(&deviceHub, &DeviceHub::modeChanged, this, &QrScreen::leaveWhenPaired);
    screen::bind(this, &Theme::instance(), &Theme::changed, [this] { m_qr->setColor(qrColor()); });
}

QWidget *QrScreen::makeColumn()
{
    auto *page = new QWidget;
    auto *outer = new QHBoxLayout(page);
    outer->setContentsMargins(32, 32, 32, 32);
    auto *column = new QWidget;
    // The 64 is the two side margins of 32: a screen width of 450 leaves 386. The lower bound of 0
    // keeps a very narrow screen from giving a negative width.
    column->setMaximumWidth(int(std::max(0.0, utils::screenMaxWidth() - 64)));
    outer->addWidget(column, 0, Qt::AlignHCenter | Qt::AlignTop);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_codeFields = new PinCodeFields(m_codeInput, pairingCellOptions());
    m_codeFields->setFixedSize(350, 40);
    m_codeFields->setAccessibleName(u"Pairing code"_s);
    layout->addWidget(m_codeFields, 0, Qt::AlignHCenter);
    layout->addSpacing(36);

    m_qr = new QrCodeView(qrSide, QrLevel::L);
    m_qr->setAccessibleName(u"QR code"_s);
    layout->addWidget(m_qr, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    // Fixed Mongolian texts: the owner's phone app is in Mongolian.
    for (const QString &line : {u"1. Гар утсаараа KELM аппликейшн-руу орох"_s,
                                u"2. Баруун дээд буланд байрлах QR айкон дээр дарах"_s,
                                u"3. QR код уншигчийг нээж дээрх кодыг уншуулна уу"_s}) {
        layout->addWidget(new MyText(line, {.fontSize = 16}));
    }
    layout->addSpacing(24);
    const QString note = u"Хэрэв танд аппликейшн байхгүй бол\n"_s + u"доор байрлах холбоосоор татна уу"_s;
    layout->addWidget(new MyText(note, {.fontWeight = QFont::Light, .fontSize = 12, .lineHeight = 18}));
    layout->addSpacing(16);
    layout->addWidget(makeBadge(u":/assets/images/google-play.png"_s, u"Android"_s, &Config::androidStoreUrl),
                      0, Qt::AlignLeft);
    layout->addSpacing(8);
    layout->addWidget(makeBadge(u":/assets/images/app-store.png"_s, u"iOS"_s, &Config::iosStoreUrl), 0,
                      Qt::AlignLeft);
    return page;
}

// The height decides the size, since 1000 is only a generous bound for the width: a 480 × 160
// picture becomes 144 × 48. A picture that can't be loaded leaves a button of 144 × 48 that can
// still be clicked.
QWidget *QrScreen::makeBadge(const QString &image, const QString &name, QString Config::*url)
{
    const QPixmap picture(image);
    // 48 high, as wide as the picture's proportions make it.
    const QSize size =
        picture.isNull() ? QSize(144, 48) : picture.size().scaled(QSize(1000, 48), Qt::KeepAspectRatio);
    auto *badge = new QPushButton;
    badge->setFlat(true);
    badge->setCursor(Qt::PointingHandCursor);
    badge->setIcon(picture);
    badge->setIconSize(size);
    badge->setFixedSize(size);
    badge->setStyleSheet(u"QPushButton { border: none; padding: 0; background: transparent; }"_s);
    badge->setAccessibleName(name);
    // The pointer to member is resolved at the click, so the address comes from the configuration
    // current at that moment, not from the one in force when the badge was built.
    connect(badge, &QPushButton::clicked, this,
            [this, url] { detached(Utils::launchURL(Config::current().*url), this); });
    return badge;
}

// Show events come again whenever the screen reappears; m_started keeps the start-up to the first
// one.
void QrScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        // After the first frame: the window is drawn before the start-up steps run.
        QTimer::singleShot(0, this, [this] { detached(start(), this); });
    }
}

// The window size is set without waiting for it, but the hub is awaited before the first refresh.
// If the hub is already gone the refresh still runs. The screen may be deleted during the wait, so
// m_pull is touched only after the check of self.
QCoro::Task<void> QrScreen::start()
{
    QPointer<QrScreen> self(this);
    detached(Utils::setWindowSize(), this);
    if (const QPointer<DeviceHub> hub = m_deviceHub) {
        co_await hub->start();
    }
    if (self) {
        m_pull->refresh();
    }
}

// Stores the device before the request, so that showDevice() has a QR text even when the request
// fails. After the first wait self guards the members; after the second an empty optional ends the
// work, leaving the QR code and the cells as they were.
QCoro::Task<void> QrScreen::refresh()
{
    QPointer<QrScreen> self(this);
    const Device device = co_await Device::getInfo();
    if (!self) {
        co_return;
    }
    m_device = device;
    const auto request = [qr = device.qr()] { return Device::requestQr(qr); };
    const std::optional<MyResult> answer = co_await m_requests.run(request);
    if (!answer) {
        co_return;
    }
    // Whatever went wrong, the cells empty and the code still shows: it pairs the device too.
    const Parsed<Device> paired = dataToDevice(*answer);
    showDevice(paired ? paired->auth : QString());
}

void QrScreen::showDevice(const QString &pairingCode)
{
    m_qr->setText(m_device.qr());
    m_codeInput->setText(pairingCode);
}

// With no members, or only members of other modes, the screen stays. m_navigated is set before the
// timer is started, so several signals in a row still push one shell.
void QrScreen::leaveWhenPaired()
{
    if (m_navigated || !m_deviceHub) {
        return;
    }
    const AppMode mode = Utils::appMode();
    const QList<BranchMember> &members = m_deviceHub->branchMembers();
    if (std::none_of(members.cbegin(), members.cend(),
                     [mode](const BranchMember &member) { return member.appMode() == mode; })) {
        return;
    }
    m_navigated = true;
    // After the current frame; the shell may have taken this screen away by then.
    QTimer::singleShot(0, this, [this] {
        // The push is tied to the navigator rather than to this screen, which may go away while
        // the push is still running.
        if (Navigator *navigator = Navigator::root()) {
            detached(navigator->push(new MyApp), navigator);
        }
    });
}
