#pragma once
// What the operating system says about the network: none, or the kind of link. Only "none"
// versus anything else matters to the program; the device hub then checks the real internet.
// Without a system monitor (no backend, e.g. in a container) the kind is "other", never none,
// so the real check decides.

#include "core/internetCheck.h"

#include <QObject>

class Connectivity : public QObject {
    Q_OBJECT
public:
    static Connectivity &instance();

    // Tests turn the system monitor off before the first use and report kinds themselves.
    static void setSystemMonitorEnabled(bool enabled);

    ConnectionKind kind() const { return m_kind; }
    // A change as the system would report it.
    void report(ConnectionKind kind);

Q_SIGNALS:
    void changed(ConnectionKind kind);

private:
    Connectivity();
    void readSystem();

    ConnectionKind m_kind = ConnectionKind::other;
};
