#pragma once
// The grab handle at the top of bottom sheets: a short light grey bar, centred in a strip of
// the given width (the sheet's full width when none is given).

#include <QWidget>

#include <optional>

class ModalHeader : public QWidget {
    Q_OBJECT
public:
    static constexpr int handleWidth = 48;
    static constexpr int handleHeight = 4;

    explicit ModalHeader(std::optional<qreal> width = std::nullopt, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<qreal> m_width;
};
