/*
 * Creates a business as soon as the page is built and reports how it went. The constructor lays
 * out both states and starts create(), which waits for createMaster. On success it keeps the
 * outcome and showOutcome swaps the logo for the badge, the congratulation and the done button; on
 * failure a dialog is shown and the page closes itself. done() then marks the member as an owner
 * and puts a new root shell in place of the whole stack. The two text helpers work as a pair,
 * passing emphasis along as underscores.
 */
#include "widgets/restaurant/restaurantCreated.h"

#include "components/buttons/nextButton.h"
#include "components/dialogs/showInfoDialog.h"
#include "components/screen.h"
#include "components/widgets/lottieView.h"
#include "components/widgets/myText.h"
#include "core/appSettings.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "core/utils.h"
#include "core/utilsNotifier.h"
#include "localize/lang.h"
#include "models/member.h"
#include "providers/dataProvider.h"
#include "shell/pageFactory.h"
#include "widgets/common/sns/snsTypeModal.h"
#include "widgets/restaurant/logoBox.h"

#include <QPointer>
#include <QResizeEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Colours both the marked words of the message and the done button.
const QColor createdAccent(0xF4, 0x84, 0x1A);
const QColor createdText(0x00, 0x39, 0x4D);
constexpr int createdBadgeWidth = 150;
constexpr int createdColumnWidth = 600;
constexpr int restaurantPageIndex = 1;  // the owner's restaurant page in the root shell

}  // namespace

// Marks every word of the name, because the colouring below goes word by word: "Green leaf"
// becomes "_GREEN _LEAF". With one mark at the front, only the first word would stand out.
QString titleFormatted(const QString &name)
{
    QStringList words = name.split(u' ');
    for (QString &word : words) {
        word.prepend(u'_');
    }
    return words.join(u' ').toUpper().trimmed();
}

// Splits the message at spaces into one span per word. A word with an underscore anywhere in it
// takes the accent colour and loses all its underscores: "_GREEN _LEAF ready" gives GREEN and LEAF
// accented and "ready" plain. Each span carries its own trailing space, since the split removed
// it.
QList<MyTextSpan> nextLevelDescriptionWidget(const QString &message)
{
    // The teal cannot be read on the dark theme's teal background: there the words take the
    // theme's text colour.
    const QColor plain = Theme::instance().isDark() ? defaultTextColor() : createdText;
    QList<MyTextSpan> spans;
    for (const QString &word : message.split(u' ')) {
        const bool marked = word.contains(u'_');
        spans << MyTextSpan{.text = (marked ? QString(word).remove(u'_') : word) + u' ',
                            .color = marked ? createdAccent : plain,
                            .fontSize = 24,
                            .fontWeight = QFont::Bold,
                            .lineHeight = 32};
    }
    return spans;
}

// The record is taken by value and moved into a pointer of the page's own, so what the creation
// does to it never reaches the caller's record. The provider may be null and is tested before each
// use.
RestaurantCreated::RestaurantCreated(Master master, std::chrono::milliseconds settle, DataProvider *provider, QWidget *parent)
    : QWidget(parent), m_master(std::make_shared<Master>(std::move(master))), m_settle(settle), m_provider(provider)
{
    setObjectName(u"RestaurantCreated"_s);
    setAutoFillBackground(true);
    m_background = new LottieView(u"assets/json/congratulations_bg.json"_s, this);
    m_background->setObjectName(u"createdBackground"_s);
    // The animation spans the whole page and must not take clicks meant for the button.
    m_background->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The content keeps to a centred column on a wide window.
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(16, 32, 16, 24);
    auto *column = new QWidget;
    column->setMaximumWidth(createdColumnWidth);
    outer->addStretch(1);
    // The stretch of 100 against 1 on each side gives a narrow window's width almost wholly to the
    // column. On a wide one the maximum holds and the sides share the rest: of 1000 available, 600
    // go to the column and 200 to each side.
    outer->addWidget(column, 100);
    outer->addStretch(1);
    auto *page = new QVBoxLayout(column);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(16);
    page->addStretch(1);
    m_badge = new LottieView(u"assets/json/congratulations_badge.json"_s);
    m_badge->setObjectName(u"createdBadge"_s);
    m_badge->setFixedSize(createdBadgeWidth, createdBadgeWidth);
    page->addWidget(m_badge, 0, Qt::AlignHCenter);
    m_logo = new LogoBox();
    m_logo->setObjectName(u"createdLogo"_s);
    m_logo->setFile(m_master->logoFile.value_or(QString()));
    page->addWidget(m_logo, 0, Qt::AlignHCenter);
    m_message = new MyText(QList<MyTextSpan>(), {.textAlign = Qt::AlignHCenter});
    m_message->setObjectName(u"createdMessage"_s);
    page->addWidget(m_message);
    m_failures = new MyText(QString(), {.fontSize = 14, .textAlign = Qt::AlignHCenter});
    m_failures->setObjectName(u"createdFailures"_s);
    page->addWidget(m_failures);
    page->addStretch(1);
    m_done = new NextButton([this] { done(); }, QString(), {.backgroundColor = createdAccent});
    m_done->setObjectName(u"createdDone"_s);
    page->addWidget(m_done);
    // Puts the animation behind the column, so that it does not cover the text and the button.
    m_background->lower();

    screen::translated(this, [this] { showOutcome(); });
    // A QCoro task runs at once up to its first real wait, so create() begins inside the
    // constructor. It stays after the widgets, which showOutcome uses without null checks.
    detached(create(), this);
}

// Runs after a change of language as well as after success, so it sets every part for either state
// from the stored outcome alone.
void RestaurantCreated::showOutcome()
{
    const bool created = isCreated();
    m_background->setVisible(created);
    m_badge->setVisible(created);
    m_logo->setVisible(!created);
    m_logo->setCaption(Lang::get(u"logo"_s));
    m_done->setVisible(created);
    m_done->setTitle(Lang::get(u"done"_s).toUpper());
    const QString key = created ? u"restaurant_created_success"_s : u"restaurant_creating"_s;
    const QString message = Lang::get(key).replace(u"#key_1"_s, titleFormatted(m_master->name));
    m_message->setSpans(nextLevelDescriptionWidget(message));
    // Assistive tools get the plain sentence without the marks. The removal works on a copy
    // because it changes the string in place.
    m_message->setAccessibleName(QString(message).remove(u'_'));
    // The business exists even when its logo or some accounts did not go through. Those steps are
    // listed under the congratulation, the logo first, then each account as its type with the
    // address in brackets.
    QStringList failed;
    if (created && m_outcome.logoFailed) {
        failed << Lang::get(u"logo"_s);
    }
    if (created) {
        for (const MasterSns &account : std::as_const(m_outcome.failedAccounts)) {
            failed << snsTypeLabel(account.type) + u" ("_s + account.url + u')';
        }
    }
    m_failures->setText(failed.isEmpty() ? QString()
                                         : Lang::getDynamic(u"restaurant_created_failed_steps"_s, failed.join(u", "_s)));
    m_failures->setVisible(!failed.isEmpty());
}

// The background belongs to no layout, so its size has to follow the page's here.
void RestaurantCreated::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_background->setGeometry(rect());
}

// The page may be gone when the answer comes, so it is checked after each wait before a member is
// used.
QCoro::Task<void> RestaurantCreated::create()
{
    const QPointer<RestaurantCreated> self(this);
    const MasterCreation outcome = co_await createMaster(m_master, m_settle);
    if (!self) {
        co_return;
    }
    if (!outcome.result.status) {
        // The reload is tied to the provider, not to this page, which is about to close.
        if (outcome.result.mayHaveLanded && m_provider) {
            // The businesses show it if it was made; the next create finds it.
            detached(m_provider->reqMasters(), m_provider);
        }
        co_await showInfoDialog(outcome.result.messageWS());
        // However the dialog was closed, the form shows again.
        if (self) {
            if (Navigator *navigator = Navigator::root()) {
                navigator->close(this);
            }
        }
        co_return;
    }
    // Both are set before the redraw, which reads the failed steps from the outcome.
    m_outcome = outcome;
    m_finished = true;
    showOutcome();
}

// The root shell is made afresh on the restaurant page, as a sign-in makes it: the start-up
// behind the way home passes through a one-page shell, which sends the page index back to the
// first page. The member owns a business now, so the shell has the restaurant page.
void RestaurantCreated::done()
{
    // The member is changed on a copy and handed back through setMember. This happens before the
    // shell is made, and is skipped when the member already counts as an owner.
    if (m_provider && !m_provider->member().hasMaster) {
        Member member = m_provider->member();
        member.hasMaster = true;
        m_provider->setMember(member);
    }
    setSelectedPageIndex(restaurantPageIndex);
    Navigator *navigator = Navigator::root();
    // Without a navigator no shell is made at all. That case, and a shell that could not be made,
    // both fall through to the ordinary way home.
    if (QWidget *shell = navigator ? createRootShell() : nullptr) {
        navigator->replaceAll(shell);
        return;
    }
    // Tied to the notifier and not to this page, so the route does not depend on the page staying
    // alive.
    detached(Utils::routeHome(), Utils::notifier());
}
