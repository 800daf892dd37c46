#pragma once
// The program's one top-level window; the application fills it.

#include <QWidget>

class HostWindow : public QWidget {
    Q_OBJECT
public:
    explicit HostWindow(QWidget *parent = nullptr);
};
