#pragma once
// What a page does on Escape or the Back key when going back is more than closing it: the same
// as its bar's back button (answer "refresh", ask first, leave a flow). The navigator runs the
// first one it finds in the top page while its owner shows; without one it closes the page.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class BackHandler : public QObject {
    Q_OBJECT
public:
    BackHandler(QWidget *owner, std::function<void()> action)
        : QObject(owner), m_owner(owner), m_action(std::move(action))
    {
    }

    bool isShown() const { return m_owner && m_owner->isVisible(); }
    void run() const { m_action(); }

private:
    QPointer<QWidget> m_owner;
    std::function<void()> m_action;
};
