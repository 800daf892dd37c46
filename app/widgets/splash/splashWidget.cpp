#include "widgets/splash/splashWidget.h"

#include "components/widgets/linearProgress.h"
#include "components/widgets/myText.h"
#include "components/widgets/svgIcon.h"
#include "core/theme.h"
#include "core/utils.h"
#include "localize/currentLanguage.h"
#include "localize/lang.h"
#include "main.h"
#include "models/branch.h"
#include "models/branchMember.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "providers/deviceHub.h"
#include "providers/splashProvider.h"

#include <QCoroTimer>
#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

std::chrono::milliseconds finishPauseLength{700};
constexpr int logoMotionMs = 650;
const QString tagline = u"Order. Cook. Serve."_s;
const QColor progressColor(0xF4, 0x84, 0x1A);

// The holders live as long as the window; the splash is useless without them.
template <typename T>
T *holder()
{
    T *current = T::current();
    if (!current) {
        throw std::runtime_error("the application's state holders are not set up");
    }
    return current;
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

SplashWidget::SplashWidget(QWidget *parent) : QWidget(parent)
{
    build();
    if (SplashProvider *provider = SplashProvider::current()) {
        connect(provider, &SplashProvider::changed, this, [this] { refresh(true); });
    }
    connect(&LanguageNotifier::instance(), &LanguageNotifier::languageChanged, this,
            [this] { refresh(false); });
    refresh(false);
    // After the first frame, as the sequence may show dialogs over it.
    QTimer::singleShot(0, this, [this] { startUp(); });
}

void SplashWidget::build()
{
    m_logo = new SvgIcon(u"assets/images/logo.svg"_s, false, 32, 0, this);
    m_words = new QWidget(this);
    auto *wordsColumn = new QVBoxLayout(m_words);
    wordsColumn->setContentsMargins(0, 0, 0, 0);
    wordsColumn->addWidget(new MyText(u"kelm"_s, {.fontWeight = QFont::Light,
                                                  .fontSize = Utils::dynamicSize(64),
                                                  .textAlign = Qt::AlignHCenter,
                                                  .lineHeight = Utils::dynamicSize(64) * 1.25}));
    wordsColumn->addWidget(new MyText(tagline, {.fontSize = Utils::dynamicSize(14),
                                                .textAlign = Qt::AlignHCenter,
                                                .lineHeight = Utils::dynamicSize(14) * 1.5}));

    m_footer = new QWidget(this);
    auto *footer = new QVBoxLayout(m_footer);
    footer->setContentsMargins(16, 0, 16, 32);
    footer->setSpacing(8);
    m_message = new MyText(QString(), {.fontSize = 12, .textAlign = Qt::AlignHCenter,
                                      .lineHeight = 18});
    footer->addWidget(m_message);
    m_progress = new LinearProgress(Utils::screenMinSize() / 2.2, 2.5, progressColor);
    footer->addWidget(m_progress, 0, Qt::AlignHCenter);
    auto *version = new MyText(u"v"_s + appVersionText(), {.fontSize = 10,
                                                          .textAlign = Qt::AlignHCenter,
                                                          .lineHeight = 16});
    version->setContentsMargins(16, 16, 16, 16);
    footer->addWidget(version);

    m_logoMotion = new QVariantAnimation(this);
    m_logoMotion->setDuration(logoMotionMs);
    m_logoMotion->setEasingCurve(QEasingCurve::InOutCubic);
    connect(m_logoMotion, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { placeLogo(value.toRectF()); });
}

QString SplashWidget::message() const
{
    return m_message->text();
}

QRect SplashWidget::logoGeometry() const
{
    return m_logo->geometry();
}

void SplashWidget::refresh(bool animate)
{
    const SplashProvider *provider = SplashProvider::current();
    if (!provider) {
        return;
    }
    const QString &key = provider->messageKey();
    m_message->setText(key.isEmpty() ? QString() : Lang::get(key));
    const QRectF target(provider->logoLeft(), provider->logoTop(), provider->logoSize(),
                        provider->logoSize());
    if (target == m_logoRect) {
        return;
    }
    m_logoMotion->stop();
    if (animate && !m_logoRect.isNull()) {
        m_logoMotion->setStartValue(m_logoRect);
        m_logoMotion->setEndValue(target);
        m_logoMotion->start();
    } else {
        placeLogo(target);
    }
}

void SplashWidget::placeLogo(const QRectF &logo)
{
    m_logoRect = logo;
    m_logo->setFixedSize(logo.size().toSize());
    m_logo->move(logo.topLeft().toPoint());
    const int wordsTop = int(logo.bottom() + 14);
    m_words->setGeometry(0, wordsTop, width(), m_words->sizeHint().height());
}

void SplashWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeLogo(m_logoRect);
    const int footerHeight = m_footer->sizeHint().height();
    m_footer->setGeometry(0, height() - footerHeight, width(), footerHeight);
}

void SplashWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Theme::colors().background);
}

QCoro::Task<void> SplashWidget::startUp()
{
    QPointer<SplashWidget> self(this);
    try {
        co_await identify();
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
    holder<SplashProvider>()->init();
    holder<SplashProvider>()->setMessage(u"checking_user_information"_s);
    m_storedMode = co_await holder<DeviceHub>()->getAppMode();
    co_await Member::getToken();
    co_await Member::get();
    if (!self) {
        co_return;
    }
    if (m_storedMode == AppMode::business) {
        co_await holder<DeviceHub>()->changeAppMode(AppMode::user);
    }
    if (m_storedMode == AppMode::user) {
        co_await holder<DeviceHub>()->changeAppMode(AppMode::kiosk);
    }
    if (holder<DeviceHub>()->device().code.isEmpty()) {
        co_await holder<DeviceHub>()->setDevice();
    }
    if (self) {
        co_await adoptMembers();
    }
}

QCoro::Task<void> SplashWidget::adoptMembers()
{
    DeviceHub *hub = holder<DeviceHub>();
    const MyResult result = co_await hub->reqMembers();
    // A successful answer has become the hub's list (an unreadable one counts as failed).
    if (!result.status || hub->branchMembers().isEmpty()) {
        co_return;
    }
    const BranchMember first = hub->branchMembers().first();
    if (hub->branchMembers().size() == 1) {
        co_await hub->changeAppMode(first.appMode());
    }
    if (Utils::appMode() != AppMode::kiosk) {
        co_return;
    }
    const MyResult answer = co_await Branch::request(first.branchId);
    Parsed<Branch> branch = dataToBranch(answer);
    if (answer.status && branch) {
        Utils::setBranch(*branch);
        if (!branch->isPickup) {
            Utils::setSelectedOrderType(OrderType::restaurant);
        }
    }
}

QCoro::Task<void> SplashWidget::completed()
{
    QPointer<SplashWidget> self(this);
    SplashProvider *provider = SplashProvider::current();
    if (!provider) {
        co_return;
    }
    provider->setMessage(u"please_wait"_s);
    co_await QCoro::sleepFor(finishPauseLength);
    if (!self) {
        co_return;
    }
    provider->setData();
    co_await QCoro::sleepFor(finishPauseLength);
    if (!self) {
        co_return;
    }
    provider->setIsLoading();
    co_await MemberSale::clear();
}
