#pragma once
// The full-page reader of a pairing QR code or a table's QR code.

#include <QWidget>

class ScanDevice : public QWidget {
    Q_OBJECT
public:
    explicit ScanDevice(bool scanOnly, QWidget *parent = nullptr);

private:
    bool m_scanOnly;
};
