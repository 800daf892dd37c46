#pragma once
// The version footer of the settings page: the year and the program's version (with the local
// receipt service's version once it has reported one), and the maker's credit.

#include <QString>
#include <QWidget>

class QLabel;

class CopyRight : public QWidget {
    Q_OBJECT
public:
    explicit CopyRight(QWidget *parent = nullptr);

    // The footer's first line.
    static QString versionLine(int year, const QString &appVersion,
                               const QString &serviceVersion);

    // The local service's version as last reported; "" hides it. Follows the service's
    // version by itself.
    void setServiceVersion(const QString &version);
    QString text() const;

private:
    void refresh();

    QString m_serviceVersion;
    QLabel *m_label = nullptr;
};
