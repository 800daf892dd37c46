#pragma once
// The one window-wide instance of a state holder, for code that has no screen to ask: the
// holder registers itself with setCurrent and static operations reach it through current().
// Null before it is set and once it is gone. A screen gets its holders in its constructor; where
// one cannot do without a holder and has none handed to it, required() is the checked way in.

#include <QPointer>
#include <QtGlobal>

template <typename T>
class CurrentInstance {
public:
    static T *current() { return slot(); }
    static void setCurrent(T *instance) { slot() = instance; }
    // The current holder, which must be set: a missing one is a wiring fault and stops the
    // program naming the holder, rather than a null dereference somewhere later.
    static T &required()
    {
        T *instance = slot();
        if (!instance) {
            qFatal("%s is needed and not set", T::staticMetaObject.className());
        }
        return *instance;
    }

private:
    static QPointer<T> &slot()
    {
        static QPointer<T> instance;
        return instance;
    }
};
