#pragma once
// The owner's loyalty menu for one business: product discounts, gift cards, employee-discount
// customers and social accounts, each a row that pushes its screen with the business id.
// Nothing is loaded here, and coming back changes nothing.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class DataProvider;
class DefaultTile;
class PageAppBar;

class LoyaltyWidget : public QWidget {
    Q_OBJECT
public:
    LoyaltyWidget(QString masterId, DataProvider &provider, QWidget *parent = nullptr);

    const QString &masterId() const { return m_masterId; }
    // The rows in their order, named after their title keys.
    const QList<DefaultTile *> &rows() const { return m_rows; }

    struct Entry {
        QString key;  // the title's translation key, also the row's name
        QChar icon;
        // The page opened for a business id.
        std::function<QWidget *(const QString &masterId, DataProvider &provider)> open;
    };
    // The menu's entries, in order; a feature adds its own line here.
    static QList<Entry> entries();

private:
    QString m_masterId;
    DataProvider &m_provider;
    PageAppBar *m_bar = nullptr;
    QList<DefaultTile *> m_rows;
};
