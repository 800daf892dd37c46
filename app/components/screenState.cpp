/*
 * Keeps four pages in one stacked layout and switches between them as a request moves on. The
 * content and error pages are built in the constructor, the loading and empty ones on first use.
 * Each public show method ends in showPage(), which raises the page and emits phaseChanged only
 * when the phase differs.
 */
#include "components/screenState.h"

#include "components/screen.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/emptyState.h"
#include "components/widgets/myText.h"
#include "localize/lang.h"

#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A page of the state: `line` across the width (a text centres itself), then `centred`, in the
// middle of the height.
QWidget *statePage(QWidget *line, QWidget *centred)
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->addStretch();
    if (line) {
        column->addWidget(line);
    }
    column->addWidget(centred, 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

}  // namespace

ScreenState::ScreenState(QWidget *content, std::function<void()> retry, QWidget *parent)
    : QWidget(parent), m_content(content)
{
    m_pages = new QStackedLayout(this);
    m_pages->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(m_content);

    m_errorText = new MyText(QString(), {.textAlign = Qt::AlignHCenter});
    m_retry = new QPushButton;
    m_retry->setObjectName(u"btn-state-retry"_s);
    // Called unchecked, so `retry` must hold a callable: an empty std::function would throw on the
    // click.
    connect(m_retry, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    m_error = statePage(m_errorText, m_retry);
    m_pages->addWidget(m_error);

    // Agrees with the initial value of m_phase, so a first showContent() emits nothing.
    m_pages->setCurrentWidget(m_content);
    screen::translated(this, [this] { retranslate(); });
}

void ScreenState::retranslate()
{
    m_retry->setText(Lang::get(u"load_retry"_s));
}

void ScreenState::showPage(Phase phase, QWidget *page)
{
    // Raised even when the phase stays the same, and before the signal, so slots already find the
    // new page current.
    m_pages->setCurrentWidget(page);
    if (phase != m_phase) {
        m_phase = phase;
        Q_EMIT phaseChanged(phase);
    }
}

void ScreenState::showLoading()
{
    // The spinner and the placeholder's animation are made when first shown: most screens
    // never show them.
    if (!m_loading) {
        m_loading = statePage(nullptr, new CircularProgress);
        m_pages->addWidget(m_loading);
    }
    showPage(Phase::loading, m_loading);
}

void ScreenState::showError(const QString &message)
{
    m_errorText->setText(message);
    showPage(Phase::error, m_error);
}

void ScreenState::showEmpty()
{
    showPage(Phase::empty, emptyState());
}

EmptyState *ScreenState::emptyState()
{
    if (!m_empty) {
        // The setters come here too, in any phase: adding a page to a stack that already has a
        // current one leaves that one showing.
        m_empty = new EmptyState;
        m_pages->addWidget(m_empty);
    }
    return m_empty;
}

void ScreenState::setEmptyText(const QString &text)
{
    emptyState()->setText(text);
}

void ScreenState::setEmptyAction(const QString &title, std::function<void()> action)
{
    emptyState()->setAction(title, std::move(action));
}

void ScreenState::showContent()
{
    showPage(Phase::content, m_content);
}

void ScreenState::showLoaded(bool hasContent)
{
    if (hasContent) {
        showContent();
    } else {
        showEmpty();
    }
}

QString ScreenState::errorText() const
{
    // The label keeps its last message after the error page is left, hence the check of the phase.
    return m_phase == Phase::error ? m_errorText->text() : QString();
}
