#pragma once
// What the pager-number and customer-number dialogs share: a short whole number in a range,
// typed on the key grid or a keyboard's digits, shown one character per cell, checked when it
// is complete and on Done. Done stores a valid number in the order's process-wide value and
// answers "success"; Close answers nothing and stores nothing.

#include "components/numberKeys/keypadCard.h"

#include <QPointer>

class MyText;
class NumberEntryView;
class NumberKeysCommon;

class NumberEntryDialog : public KeypadCard {
    Q_OBJECT
public:
    // What a dialog of the family is made with.
    struct Setup {
        QString titleKey;
        QString initialText;
        int minimum = 1;
        int maximum = 99;
        int conusLength = 2;
        bool pagerPicture = false;  // the pager picture in place of the cells
    };

    QString entry() const { return m_entry; }
    bool isErrorShown() const { return m_error; }
    // How many characters the entry takes.
    int conusLength() const { return m_conusLength; }
    // The entry read as a whole number lies in the range (an empty entry never does).
    bool isValidConusNo() const;
    NumberKeysCommon *keys() const { return m_keys; }
    ~NumberEntryDialog() override;

protected:
    explicit NumberEntryDialog(const Setup &setup, QWidget *parent = nullptr);

    // Writes the valid entry where the order keeps it.
    virtual void store(const QString &entry) = 0;

    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addKey(const QString &key);
    void erase();
    void done();
    void setError(bool error);
    // The pager picture's band runs across the window: its parts beyond the card lie under it.
    void placeWideBand();

    QString m_entry;
    int m_minimum;
    int m_maximum;
    int m_conusLength;
    bool m_error = false;
    NumberEntryView *m_view = nullptr;
    MyText *m_errorText = nullptr;
    NumberKeysCommon *m_keys = nullptr;
    QPointer<QWidget> m_wideBand;  // the pager picture only
};
