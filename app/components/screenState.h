#pragma once
// The one place a data screen shows where its data stands: loading (a spinner), an error (the
// message and a retry button), empty (the empty-list placeholder) or the content. Screens put their content inside it and switch the phase as
// their request slot answers (components/screen.h); texts follow the language in place.
//
//     m_state = new ScreenState(list, [this] { detached(load(), this); });
//     m_state->showLoading();  ...  m_state->showError(result.messageWS());

#include <QString>
#include <QWidget>

#include <functional>

class EmptyState;
class MyText;
class QPushButton;
class QStackedLayout;

class ScreenState : public QWidget {
    Q_OBJECT
public:
    enum class Phase { loading, error, empty, content };

    // `content` is shown in the content phase; `retry` runs when the error's button is pressed.
    ScreenState(QWidget *content, std::function<void()> retry, QWidget *parent = nullptr);

    Phase phase() const { return m_phase; }
    void showLoading();
    // The message (the request's failure as the user reads it) with the retry button.
    void showError(const QString &message);
    // The empty-list picture, with the words and the action set below when there are any.
    void showEmpty();
    // What the empty phase says (empty: nothing) and the add action it offers (an empty title:
    // none); set again on a language change.
    void setEmptyText(const QString &text);
    void setEmptyAction(const QString &title, std::function<void()> action);
    EmptyState *emptyState();
    void showContent();
    // The content when there is something to show, else the empty phase.
    void showLoaded(bool hasContent);

    QWidget *content() const { return m_content; }
    // The error's message while the error shows, else empty.
    QString errorText() const;
    QPushButton *retryButton() const { return m_retry; }

Q_SIGNALS:
    void phaseChanged(ScreenState::Phase phase);

private:
    void showPage(Phase phase, QWidget *page);
    void retranslate();

    Phase m_phase = Phase::content;
    QStackedLayout *m_pages = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_loading = nullptr;
    QWidget *m_error = nullptr;
    MyText *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    EmptyState *m_empty = nullptr;
};
