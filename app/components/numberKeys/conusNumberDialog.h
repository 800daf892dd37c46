#pragma once
// The pager (or table) number of the order, in the branch's pager range; stored in the
// order's table number. On a tall kiosk screen the number is drawn on a picture of a pager.

#include "components/numberKeys/numberEntryDialog.h"

struct ConusNumberOptions {
    QString text{};  // the number so far (the order's table number)
    int minimum = 1;
    int maximum = 99;
    bool kiosk = false;
};

class ConusNumberDialog : public NumberEntryDialog {
    Q_OBJECT
public:
    explicit ConusNumberDialog(const ConusNumberOptions &options, QWidget *parent = nullptr);

    // The digits of the maximum, at least 2.
    static int conusLengthFor(int maximum);

protected:
    void store(const QString &entry) override;
};
