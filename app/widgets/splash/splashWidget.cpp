#include "widgets/splash/splashWidget.h"

#include "components/buttons/button.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/widgets/linearProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/svgIcon.h"
#include "core/appSettings.h"
#include "core/detached.h"
#include "core/keyStore.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/lang.h"
#include "models/branch.h"
#include "models/branchMember.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "models/secureStorage.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds finishPauseLength{700};
constexpr int logoMotionMs = 650;
const QString splashLogoAsset = u"assets/images/logo.svg"_s;
const QColor progressColor(0xF4, 0x84, 0x1A);

double splashLogoAspect()
{
    const QSizeF size = QSvgRenderer(SvgIcon::readAsset(splashLogoAsset)).defaultSize();
    return size.isEmpty() ? 1.0 : size.width() / size.height();
}

QString keyringProblemKey(KeyStoreError::Reason reason)
{
    switch (reason) {
    case KeyStoreError::Reason::refused:
        return u"keyring_refused"_s;
    case KeyStoreError::Reason::timedOut:
        return u"keyring_timed_out"_s;
    case KeyStoreError::Reason::unavailable:
        return u"keyring_unavailable"_s;
    case KeyStoreError::Reason::failed:
        break;
    }
    return u"keyring_failed"_s;
}

// The status line: what stopped the sequence, else the keyring it waits on, else its step.
QString splashMessageKey(const SplashProvider &provider)
{
    if (!provider.problemKey().isEmpty()) {
        return provider.problemKey();
    }
    return provider.waitsForKeyring() ? u"waiting_for_keyring"_s : provider.messageKey();
}

}  // namespace

std::chrono::milliseconds SplashWidget::finishPause()
{
    return finishPauseLength;
}

void SplashWidget::setFinishPause(std::chrono::milliseconds value)
{
    finishPauseLength = value;
}

SplashWidget::SplashWidget(SplashProvider &provider, DeviceHub &hub, QWidget *parent)
    : QWidget(parent), m_provider(provider), m_hub(hub), m_logoAspect(splashLogoAspect())
{
    build();
    screen::bind(this, &provider, &SplashProvider::messageChanged, [this] { showMessage(); });
    screen::bind(this, &provider, &SplashProvider::logoMoved, [this] { showLogo(); });
    screen::translated(this, [this] { retranslate(); });
    // After the first frame, as the sequence may show dialogs over it.
    QTimer::singleShot(0, this, [this] { detached(startUp(), this); });
}

void SplashWidget::build()
{
    m_logo = new SvgIcon(splashLogoAsset, false, 32, 0, this);
    m_words = new QWidget(this);
    m_wordsColumn = new QVBoxLayout(m_words);
    m_wordsColumn->setContentsMargins(0, 0, 0, 0);
    buildWords();
    m_footer = buildFooter();
    m_logoMotion = new QVariantAnimation(this);
    m_logoMotion->setDuration(logoMotionMs);
    m_logoMotion->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_logoMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { placeLogo(value.toRectF()); });
}

// The word mark and the tagline, sized for the current window.
void SplashWidget::buildWords()
{
    while (QLayoutItem *item = m_wordsColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_wordsScale = Utils::dynamicSize(1);
    const double word = Utils::dynamicSize(64);
    const double line = Utils::dynamicSize(14);
    m_wordsColumn->addWidget(new MyText(u"kelm"_s, {.fontWeight = QFont::Light,
                                                    .fontSize = word,
                                                    .textAlign = Qt::AlignHCenter,
                                                    .lineHeight = word * 1.25}));
    m_tagline = new MyText(Lang::get(u"splash_tagline"_s),
                           {.fontSize = line, .textAlign = Qt::AlignHCenter, .lineHeight = line * 1.5});
    m_wordsColumn->addWidget(m_tagline);
}

QWidget *SplashWidget::buildFooter()
{
    auto *footer = new QWidget(this);
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(16, 0, 16, 32);
    column->setSpacing(8);
    m_message = new MyText(QString(), {.fontSize = 12, .textAlign = Qt::AlignHCenter,
                                      .lineHeight = 18});
    column->addWidget(m_message);
    m_progress = new LinearProgress(Utils::screenMinSize() / 2.2, 2.5, progressColor);
    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_retry = new Button([this] { retry(); }, {.title = Lang::get(u"keyring_retry"_s),
                                              .leadingIcon = Icons::refresh,
                                              .mainAxisAlignment = MainAxisAlignment::center});
    m_retry->hide();
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    auto *version = new MyText(u"v"_s + appVersionText(), {.fontSize = 10,
                                                          .textAlign = Qt::AlignHCenter,
                                                          .lineHeight = 16});
    version->setContentsMargins(16, 16, 16, 16);
    column->addWidget(version);
    return footer;
}

QString SplashWidget::message() const
{
    return m_message->text();
}

QString SplashWidget::tagline() const
{
    return m_tagline->text();
}

QRect SplashWidget::logoGeometry() const
{
    return m_logo->geometry();
}

void SplashWidget::retranslate()
{
    m_tagline->setText(Lang::get(u"splash_tagline"_s));
    m_retry->setTitle(Lang::get(u"keyring_retry"_s));
    const QString key = splashMessageKey(m_provider);
    m_message->setText(key.isEmpty() ? QString() : Lang::get(key));
}

void SplashWidget::showMessage()
{
    const bool stopped = !m_provider.problemKey().isEmpty();
    m_retry->setVisible(stopped);
    m_progress->setVisible(!stopped);
    retranslate();
}

void SplashWidget::showLogo()
{
    const QRectF target(m_provider.logoLeft(), m_provider.logoTop(), m_provider.logoSize(),
                        m_provider.logoSize());
    if (target == m_logoRect) {
        return;
    }
    m_logoMotion->stop();
    // The first position is taken at once; later ones glide.
    if (!m_logoRect.isNull()) {
        m_logoMotion->setStartValue(m_logoRect);
        m_logoMotion->setEndValue(target);
        m_logoMotion->start();
    } else {
        placeLogo(target);
    }
}

// `logo` is the provider's square (left, top, size): the image is as high as the square and
// starts at its left edge, however wide it is.
void SplashWidget::placeLogo(const QRectF &logo)
{
    m_logoRect = logo;
    const QRectF image(logo.topLeft(), QSizeF(logo.height() * m_logoAspect, logo.height()));
    m_logo->setFixedSize(image.size().toSize());
    m_logo->move(image.topLeft().toPoint());
    const int wordsTop = int(logo.bottom() + 14);
    m_words->setGeometry(0, wordsTop, width(), m_words->sizeHint().height());
}

void SplashWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!qFuzzyCompare(Utils::dynamicSize(1), m_wordsScale)) {
        buildWords();
    }
    m_progress->setFixedWidth(qCeil(Utils::screenMinSize() / 2.2));
    placeLogo(m_logoRect);
    const int footerHeight = m_footer->sizeHint().height();
    m_footer->setGeometry(0, height() - footerHeight, width(), footerHeight);
}

void SplashWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::colors().background);
}

void SplashWidget::retry()
{
    m_provider.setProblem(QString());
    detached(startUp(), this);
}

QCoro::Task<void> SplashWidget::startUp()
{
    QPointer<SplashWidget> self(this);
    try {
        co_await identify();
    } catch (const KeyStoreError &error) {
        // Going on would start as signed out and overwrite what the store holds: wait for a
        // retry instead.
        qWarning().noquote() << "Splash init error:" << error.what();
        if (self) {
            m_provider.setProblem(keyringProblemKey(error.reason()));
        }
        co_return;
    } catch (const std::exception &error) {
        qWarning().noquote() << "Splash init error:" << error.what();
    }
    // A splash replaced meanwhile (going home again) leaves the ending to its successor.
    if (self) {
        co_await completed();
    }
}

QCoro::Task<void> SplashWidget::identify()
{
    QPointer<SplashWidget> self(this);
    m_provider.init();
    m_provider.setMessage(u"checking_user_information"_s);
    // A locked keyring asks for its password here, while the splash says it waits for it.
    co_await SecureStorage::checkKeystore();
    if (!self) {
        co_return;
    }
    const AppMode stored = co_await m_hub.getAppMode();
    if (!self) {
        co_return;
    }
    m_storedMode = stored;
    co_await Member::getToken();
    if (!self) {
        co_return;
    }
    co_await Member::get();
    if (!self) {
        co_return;
    }
    if (m_storedMode == AppMode::business) {
        co_await m_hub.changeAppMode(AppMode::user);
    }
    if (!self) {
        co_return;
    }
    if (m_storedMode == AppMode::user) {
        co_await m_hub.changeAppMode(AppMode::kiosk);
    }
    if (!self) {
        co_return;
    }
    if (m_hub.device().code.isEmpty()) {
        co_await m_hub.setDevice();
    }
    if (self) {
        co_await adoptMembers();
    }
    // A person (no device role: the user mode) signed in on an earlier run: whether they own a
    // business is read again, and an owner's pages come back with the answer without holding up
    // the start.
    if (self && Utils::appMode() == AppMode::user) {
        detached(Member::refresh(), this);
    }
}

QCoro::Task<void> SplashWidget::adoptMembers()
{
    QPointer<SplashWidget> self(this);
    const MyResult result = co_await m_hub.reqMembers();
    // A successful answer has become the hub's list (an unreadable one counts as failed).
    if (!self || !result.status || m_hub.branchMembers().isEmpty()) {
        co_return;
    }
    const BranchMember first = m_hub.branchMembers().first();
    if (m_hub.branchMembers().size() == 1) {
        co_await m_hub.changeAppMode(first.appMode());
    }
    if (!self || Utils::appMode() != AppMode::kiosk) {
        co_return;
    }
    // The branch is read as the kiosk's role. A device that holds no token yet (its first start)
    // signs in first; the kiosk's screen then takes that sign-in rather than making another.
    if (Utils::tokenIsEmpty()) {
        const BranchMember role = m_hub.currentDeviceMember();
        const BranchMember::RemoveRole removeRole = DeviceHub::roleRemover(&m_hub);
        QCoro::Task<MyResult> signingIn = role.signInAhead(removeRole);
        const MyResult signIn = co_await std::move(signingIn);
        Q_UNUSED(signIn);  // the kiosk's screen tells how it went
        if (!self || m_hub.branchMembers().isEmpty()) {
            co_return;  // the server refused the role, and it was the last
        }
    }
    const QString branchId = m_hub.branchMembers().first().branchId;
    const MyResult answer = co_await Branch::request(branchId);
    Parsed<Branch> branch = dataToBranch(answer);
    if (self && answer.status && branch) {
        Branch::setCurrent(*branch);
        if (!branch->isPickup) {
            Utils::setSelectedOrderType(OrderType::restaurant);
        }
    }
}

QCoro::Task<void> SplashWidget::completed()
{
    QPointer<SplashWidget> self(this);
    m_provider.setMessage(u"please_wait"_s);
    co_await QCoro::sleepFor(finishPauseLength);
    if (!self) {
        co_return;
    }
    m_provider.setData();
    co_await QCoro::sleepFor(finishPauseLength);
    if (!self) {
        co_return;
    }
    m_provider.setIsLoading();
    co_await MemberSale::clear();
}
