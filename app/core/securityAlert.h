#pragma once
// The warning shown when the pinned connection refused a server's certificate: the host and
// the reason, with the choice to carry on ("Retry") or to leave the program ("Exit App").

#include <QFrame>

class QPushButton;

class SecurityAlert : public QFrame {
    Q_OBJECT
public:
    SecurityAlert(const QString &host, const QString &reason, QWidget *parent = nullptr);

    QPushButton *retryButton() const { return m_retry; }
    QPushButton *exitButton() const { return m_exit; }

Q_SIGNALS:
    void retryClicked();
    void exitClicked();

private:
    QPushButton *m_retry;
    QPushButton *m_exit;
};
