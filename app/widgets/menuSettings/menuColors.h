#pragma once
// The four colours of the customer menu: a list with a swatch each, and a wheel page that picks
// one. A picked colour that differs from the stored text is confirmed, written into the shared
// record and saved at once; a failed save puts the old text back.

#include "models/master.h"

#include <QColor>
#include <QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QSlider;

// The colour rows: translation key of the title, the record's field (also the key sent) and
// the confirmation's note.
struct MenuColorRow {
    QString title;
    QString Master::*field;
    QString fieldKey;
    QString note;
};
const QList<MenuColorRow> &menuColorRows();

// A hue and saturation disc with a value slider; only the wheel, no palettes.
class ColorWheel : public QWidget {
    Q_OBJECT
public:
    explicit ColorWheel(QColor start, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSize sizeHint() const override;

signals:
    void colorChanged(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRectF disc() const;
    void pick(const QPointF &at);
    void setValue(int value);

    QColor m_color;
    QSlider *m_value = nullptr;
};

class MenuColorPicker : public QWidget {
    Q_OBJECT
public:
    // Without a start colour the wheel opens at 0xFF00394D.
    explicit MenuColorPicker(std::optional<QColor> start = {}, QWidget *parent = nullptr);
    QColor selectedColor() const { return m_selectedColor; }
    ColorWheel *wheel() const { return m_wheel; }

private:
    QColor m_selectedColor;
    ColorWheel *m_wheel = nullptr;
};

class MenuColorSettings : public QWidget {
    Q_OBJECT
public:
    explicit MenuColorSettings(std::shared_ptr<Master> master, QWidget *parent = nullptr);
    // The colour a row's swatch fills with; none leaves it unfilled (also for unreadable text).
    std::optional<QColor> swatch(int row) const;
    // The change after the picker gave `picked` (none: closed without its back button).
    QCoro::Task<void> change(int row, std::optional<QColor> picked);

private:
    QCoro::Task<void> pickAndChange(int row);

    std::shared_ptr<Master> m_business;
    std::function<void()> m_redraw;
};
