/*
 * Frames one login form at a time between a corner icon, the logo and a footer. setLoginType is
 * the hub: the back icon, the footer button and the callback given to the sign-in and sign-up
 * forms all end there. It records the type, replaces the body, shows either the back or the close
 * icon and refreshes the texts, while backTo and footerTarget derive both destinations from that
 * one type. The constructor builds the surroundings first, because setLoginType uses them.
 */
#include "widgets/login/login.h"

#include "components/buttons/button.h"
#include "components/buttons/myIconButton.h"
#include "components/screen.h"
#include "components/widgets/logoWithNamed.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "shell/pageFactory.h"
#include "widgets/login/forgetPassword.h"
#include "widgets/login/signIn.h"
#include "widgets/login/signUp.h"
#include "widgets/login/signUpConfirm.h"

#include <QEvent>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int sideMargin = 40;

// The initializer runs during static initialization and registers the factory, so PageKind::login
// can open this screen without its callers knowing the class. The bool exists only to give the
// lambda a place to run.
[[maybe_unused]] const bool loginRegistered = [] {
    registerPage(PageKind::login, [] { return new Login; });
    return true;
}();

QString titleKey(LoginType type)
{
    // There is no default case, so compilers that check enum switches can point out a new
    // LoginType; the return after the switch covers values outside the enum.
    switch (type) {
    case LoginType::signIn: return u"login"_s;
    case LoginType::signUp: return u"signUp"_s;
    case LoginType::signUpConfirm: return u"confirm"_s;
    case LoginType::forgotPassword: return u"forgot_password"_s;
    }
    return {};
}

// Where the corner's back icon leads; none: the corner closes the screen.
std::optional<LoginType> backTo(LoginType type)
{
    switch (type) {
    case LoginType::signUpConfirm: return LoginType::signUp;
    case LoginType::forgotPassword: return LoginType::signIn;
    case LoginType::signIn:
    case LoginType::signUp: return std::nullopt;
    }
    return std::nullopt;
}

// The footer leads to signing in from the sign-up form, and to signing up from every other.
LoginType footerTarget(LoginType type)
{
    return type == LoginType::signUp ? LoginType::signIn : LoginType::signUp;
}

MyIconButton *cornerIcon(QChar icon, std::function<void()> onTap)
{
    return new MyIconButton({.icon = icon, .onTap = std::move(onTap)});
}

}  // namespace

Login::Login(bool fromOrdering, QWidget *parent) : QWidget(parent)
{
    Q_UNUSED(fromOrdering);
    setObjectName(u"Login"_s);
    // On the cards' surface, so that the fields (filled with the theme's background) stand out.
    setAutoFillBackground(true);
    screen::bind(this, &Theme::instance(), &Theme::changed, [this] {
        QPalette surface = palette();
        surface.setColor(QPalette::Window, Theme::colors().onBackground);
        setPalette(surface);
    });
    m_back = cornerIcon(Icons::back, [this] {
        // backTo is asked at the tap, with the type shown then, so one icon serves both forms that
        // have a way back.
        if (const std::optional<LoginType> back = backTo(m_type)) {
            setLoginType(*back);
        }
    });
    m_close = cornerIcon(Icons::close, [this] {
        if (Navigator *navigator = Navigator::root()) {
            navigator->close(this);
        }
    });
    auto *corner = new QHBoxLayout;
    corner->setContentsMargins(0, 0, 0, 0);
    corner->addWidget(m_back);
    corner->addStretch(1);
    corner->addWidget(m_close);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(corner);
    column->addWidget(makeContent(), 1);
    column->addWidget(makeFooter());
    // The first call finds no body to remove. It has to come after the corner, content and footer
    // are made, since it fills m_frame and sets texts in all of them.
    setLoginType(LoginType::signIn);
    screen::translated(this, [this] { retranslate(); });
}

QWidget *Login::makeContent()
{
    m_logo = new LogoWithNamed(QMargins(), u"kelm"_s, QString());
    m_content = new QWidget;
    m_content->installEventFilter(this);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 24);
    column->setSpacing(0);
    // Full width, its texts centred: a long title wraps and the column makes room for it.
    column->addWidget(m_logo);
    // The form gets a layout of its own so that placeBody can indent it without moving the logo,
    // and setLoginType can add the next form in the same spot above the stretch.
    m_frame = new QVBoxLayout;
    column->addLayout(m_frame);
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_content);
    scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    return scroll;
}

QWidget *Login::makeFooter()
{
    auto *footer = new QWidget;
    auto *column = new QVBoxLayout(footer);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(8);
    auto *divider = new QWidget;
    divider->setFixedHeight(1);
    divider->setAttribute(Qt::WA_StyledBackground);
    screen::bind(divider, &Theme::instance(), &Theme::changed, [divider] {
        QPalette palette = divider->palette();
        palette.setColor(QPalette::Window, Theme::colors().outlineVariant);
        divider->setPalette(palette);
        divider->setAutoFillBackground(true);
    });
    column->addWidget(divider);
    m_footerHint = new MyText(QString(), {.fontSize = 14, .textAlign = Qt::AlignRight});
    m_footerButton = new Button([this] { setLoginType(footerTarget(m_type)); },
                                {.title = Lang::get(titleKey(LoginType::signUp)),
                                 .capitalTitle = true,
                                 .fontWeight = QFont::Bold, .titlePadding = QMargins(12, 12, 12, 12)});
    auto *row = new QHBoxLayout;
    row->setContentsMargins(16, 0, 16, 0);
    row->addStretch(1);
    row->addWidget(m_footerHint);
    row->addWidget(m_footerButton);
    row->addStretch(1);
    column->addLayout(row);
    return footer;
}

void Login::setLoginType(LoginType type)
{
    m_type = type;
    if (m_body) {
        // Hidden now and deleted later: the switch may come from a button inside this very form,
        // such as SignIn's forgotten-password one, whose click handler is still running. Deleting
        // at once would destroy the button under that handler.
        m_body->hide();
        m_body->deleteLater();
    }
    m_body = makeBody(type);
    m_frame->addWidget(m_body);
    m_body->show();  // at once, not when the layout gets round to it
    const bool back = backTo(type).has_value();
    m_back->setVisible(back);
    m_close->setVisible(!back);
    retranslate();
}

QWidget *Login::makeBody(LoginType type)
{
    const auto switchTo = [this](LoginType next) { setLoginType(next); };
    switch (type) {
    case LoginType::signIn: return new SignIn(switchTo);
    case LoginType::signUp: return new SignUp(switchTo, m_pending);
    // m_pending belongs to the screen, so it outlives the swap from the sign-up form to the
    // confirmation, and both are given the same member.
    case LoginType::signUpConfirm: return new SignUpConfirm(m_pending);
    case LoginType::forgotPassword: return new ForgetPassword;
    }
    return new QWidget;
}

void Login::retranslate()
{
    m_logo->setTagline(Lang::get(titleKey(m_type)).toUpper());
    m_footerHint->setText(Lang::get(m_type == LoginType::signUp ? u"already_have_an_account"_s
                                                              : u"dont_have_an_account"_s));
    m_footerButton->setTitle(Lang::get(titleKey(footerTarget(m_type))));
    m_back->setAccessibleName(Lang::get(u"login_back"_s));
    m_close->setAccessibleName(Lang::get(u"login_x"_s));
}

void Login::keyboardHide()
{
    if (QWidget *focused = focusWidget()) {
        focused->clearFocus();
    }
}

void Login::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBody();
}

// Every form stands in the same frame: 40 at the sides, or a column of the program's content
// width on a wide screen, an eighth of the height below the logo.
void Login::placeBody()
{
    // Taking 600 as an example content width, a window 1000 wide and 800 high gets sides of (1000
    // - 600) / 2 = 200 and a top of 800 / 8 = 100, while one 500 wide keeps sideMargin, 40.
    const int contentWidth = int(utils::getScreenMaxWidth(this));
    const int side = width() > contentWidth ? (width() - contentWidth) / 2 : sideMargin;
    m_frame->setContentsMargins(side, height() / 8, side, 0);
}

bool Login::eventFilter(QObject *watched, QEvent *event)
{
    // The press on the area around the fields is only observed: the base filter's result lets it
    // travel on as usual.
    if (watched == m_content && event->type() == QEvent::MouseButtonPress) {
        keyboardHide();
    }
    return QWidget::eventFilter(watched, event);
}
