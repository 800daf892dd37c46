#pragma once
// The customer number of the order, 1 to 99; stored in the order's customer number.

#include "components/numberKeys/numberEntryDialog.h"

class CustomerNumberDialog : public NumberEntryDialog {
    Q_OBJECT
public:
    // `text`: the number so far ("" when the order has none).
    explicit CustomerNumberDialog(const QString &text, QWidget *parent = nullptr);

protected:
    void store(const QString &entry) override;
};
