#pragma once
// Stands in for a screen whose feature is not built yet: the screen's name, centred.

#include <QWidget>

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &name, QWidget *parent = nullptr);
};
