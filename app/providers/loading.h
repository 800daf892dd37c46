#pragma once
// The app-wide state of the shared loading dialog. The dialog and the functions that open, fill
// and close it belong to the UI kit, which reads and writes this state.

#include "core/enums.h"

#include <QObject>
#include <QString>

struct LoadingData {
    QString text;
    LoadingType type = LoadingType::none;
    bool showClose = false;

    bool textIsEmpty() const { return text.isEmpty(); }
};

class Loading : public QObject {
    Q_OBJECT
public:
    explicit Loading(QObject *parent = nullptr);

    const LoadingData &data() const { return m_data; }

    // An error with its text and close button.
    void setData(const QString &text, bool showClose);
    void setMessage(const QString &text);
    void setType(LoadingType type);
    // Hides the close button.
    void setCloseButton();
    // Changes nothing; the dialog only rebuilds.
    void setCancelButton();
    // Back to a fresh state without notifying: the dialog is closing.
    void clear();

Q_SIGNALS:
    // After any change below, and once more on setCancelButton.
    void changed();
    void textChanged();
    void typeChanged();
    // Whether the close button shows.
    void closeChanged();

private:
    template <typename... Signal>
    void notify(Signal... signal)
    {
        (Q_EMIT(this->*signal)(), ...);
        Q_EMIT changed();
    }

    LoadingData m_data;
};
