#pragma once
// The one window-wide instance of a state holder, for code that has no screen to ask: the
// holder registers itself with setCurrent and static operations reach it through current().
// Null before it is set and once it is gone.

#include <QPointer>

template <typename T>
class CurrentInstance {
public:
    static T *current() { return slot(); }
    static void setCurrent(T *instance) { slot() = instance; }

private:
    static QPointer<T> &slot()
    {
        static QPointer<T> instance;
        return instance;
    }
};
