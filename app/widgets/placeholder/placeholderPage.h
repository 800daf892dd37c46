#pragma once
// Stands in for a screen whose feature is not built yet: the screen's name, centred.

#include <QWidget>

class PlaceholderPage : public QWidget {
    Q_OBJECT
public:
    explicit PlaceholderPage(const QString &name, QWidget *parent = nullptr);
};

// The stand-in as a page of its own, under an app bar titled `title`, for pushing.
QWidget *placeholderRoute(const QString &name, const QString &title);
