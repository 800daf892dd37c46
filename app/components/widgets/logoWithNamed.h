#pragma once
// The app's logo with its name under it and a tagline: the sign-in page and the home page.
// Sizes follow the window (screen-scaled).

#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;
class SvgIcon;

class LogoWithNamed : public QWidget {
    Q_OBJECT
public:
    LogoWithNamed(const QMargins &padding, const QString &name, const QString &tagline,
                  QWidget *parent = nullptr);

    QString name() const;
    QString tagline() const;
    // In place: the sign-in page shows the title of its current form here.
    void setTagline(const QString &tagline);

private:
    SvgIcon *m_logo = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_tagline = nullptr;
};
