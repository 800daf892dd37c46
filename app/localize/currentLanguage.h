#pragma once
// The interface language of the whole process. Screens connect to
// `LanguageNotifier::instance()` and re-read their texts when it changes, so a new choice
// shows at once without a restart.

#include <QObject>
#include <QString>

// "mn" until the stored preference has been read.
QString currentLanguageCode();
// Makes `code` the interface language; `languageChanged` fires only when it differs.
void setCurrentLanguageCode(const QString &code);

class LanguageNotifier : public QObject {
    Q_OBJECT
public:
    static LanguageNotifier &instance();

Q_SIGNALS:
    void languageChanged(const QString &code);

private:
    LanguageNotifier() = default;
};
