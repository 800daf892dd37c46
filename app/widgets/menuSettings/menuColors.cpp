/*
 * Lets the user choose the menu's colours: one page lists rows with swatches, a second holds a hue
 * and saturation disc above a brightness slider. A tap pushes the picker, whose back button closes
 * it with the current colour; pickAndChange() hands that to change(), which asks, writes the hex
 * text into the shared Master record and saves it. A failed save puts the old text back.
 * ColorWheel keeps its colour in HSV, and its setColor() and setValue() both emit colorChanged,
 * which keeps the picker's result current. Rows reach their record fields by index in
 * menuColorRows().
 */
#include "widgets/menuSettings/menuColors.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/myBackButton.h"
#include "components/dialogs/showLoadingWithRequest.h"
#include "components/dialogs/showYesNoDialog.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "components/tiles/defaultTile.h"
#include "core/detached.h"
#include "core/hexColor.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "widgets/menuSettings/sliderRow.h"

#include <QConicalGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

namespace {

// The picker's opening colour for a row that holds none.
const QColor wheelStart = QColor::fromRgba(0xFF00394D);
// The row keeps room for its swatch (24 across) beside the arrow.
constexpr qreal swatchSide = 24;
// 24 for the swatch plus 8 of gap makes the 32 that the row reserves as trailing width.
constexpr qreal swatchSlot = swatchSide + 8;
constexpr int wheelSide = 420;
constexpr int wheelCardRadius = 16;

// The card the wheel stands on, in the colour of the page's tiles.
class WheelCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::colors().onBackground);
        p.drawRoundedRect(QRectF(rect()), wheelCardRadius, wheelCardRadius);
    }
};

// A circle of the colour, outlined so white and empty read apart.
class Swatch : public QWidget {
public:
    explicit Swatch(QWidget *parent = nullptr) : QWidget(parent) { setFixedSize(int(swatchSide), int(swatchSide)); }
    // An empty value leaves just the outline, so a row without a colour still shows where its
    // swatch is.
    void setColor(std::optional<QColor> color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Theme::colors().outline, 1));
        p.setBrush(m_color ? QBrush(*m_color) : QBrush(Qt::NoBrush));
        // The pen is 1 wide and centred on the path; the half pixel inset keeps the whole outline
        // inside the 24 pixel widget.
        p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    std::optional<QColor> m_color;
};

}  // namespace

// The index is the row number that swatch(), pickAndChange() and change() take. The member pointer
// and the field key in a row must name the same field: one is written, the other tells saveLook()
// what changed.
const QList<MenuColorRow> &menuColorRows()
{
    static const QList<MenuColorRow> rows{
        {u"primary_color"_s, &Master::defaultColor, u"defaultColor"_s, u"change_primary_color"_s},
        {u"background_color"_s, &Master::backgroundColor, u"backgroundColor"_s, u"change_background_color"_s},
        {u"text_color"_s, &Master::textColor, u"textColor"_s, u"change_text_color"_s},
        {u"icon_color"_s, &Master::groupIconColor, u"groupIconColor"_s, u"change_icon_color"_s},
    };
    return rows;
}

ColorWheel::ColorWheel(QColor start, QWidget *parent) : QWidget(parent), m_color(start.toHsv())
{
    setObjectName(u"colorWheel"_s);
    setMinimumSize(240, 290);
    // As wide as the card lets it, with the disc's height and the slider's under it.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_value = new QSlider(Qt::Horizontal, this);
    m_value->setObjectName(u"colorValue"_s);
    m_value->setAccessibleName(Lang::get(u"color"_s));
    m_value->setRange(0, 255);
    // Set before the connection below, so building the wheel emits nothing and the start colour is
    // not rebuilt from the slider's whole steps.
    m_value->setValue(m_color.value());
    connect(m_value, &QSlider::valueChanged, this, &ColorWheel::setValue);
}

// The slider is blocked while it follows the new colour; otherwise its valueChanged would run
// setValue(), rebuild the colour from a rounded value and emit a second time.
void ColorWheel::setColor(const QColor &color)
{
    m_color = color.toHsv();
    const QSignalBlocker quiet(m_value);
    m_value->setValue(m_color.value());
    update();
    emit colorChanged(m_color);
}

QSize ColorWheel::sizeHint() const
{
    // A disc a finger can aim on; narrower windows shrink it to their width.
    return {wheelSide, wheelSide + 50};
}

// The 50 is the strip kept for the slider, the same as in sizeHint(). At 420 by 470 the disc is
// 412 across with its top at 4; the slider then starts at 432 and ends at 460, inside the widget.
// Painting, picking and slider placement share this rectangle, so they stay aligned.
QRectF ColorWheel::disc() const
{
    const double side = std::min(width(), height() - 50) - 8.0;
    return QRectF((width() - side) / 2, 4, side, side);
}

void ColorWheel::resizeEvent(QResizeEvent *)
{
    const QRectF d = disc();
    m_value->setGeometry(int(d.left()), int(d.bottom()) + 16, int(d.width()), 28);
}

void ColorWheel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF d = disc();
    const QPointF c = d.center();
    const double r = d.width() / 2;
    // Hue round the circle, white toward the centre, darkened by the value.
    QConicalGradient hues(c, 0);
    // Seven stops for six hues: i % 6 brings the last stop back to red, so the circle closes
    // without a seam. Stop 2 lies a third of the way round and is green.
    for (int i = 0; i <= 6; ++i)
        hues.setColorAt(i / 6.0, QColor::fromHsvF(i % 6 / 6.0, 1, 1));
    p.setPen(Qt::NoPen);
    p.setBrush(hues);
    p.drawEllipse(d);
    QRadialGradient white(c, r);
    white.setColorAt(0, Qt::white);
    white.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(white);
    p.drawEllipse(d);
    // Black whose opacity is what the value lacks: a value of 255 adds nothing, 0 covers the disc
    // entirely.
    p.setBrush(QColor(0, 0, 0, 255 - m_color.value()));
    p.drawEllipse(d);
    // The picked point.
    const double hue = std::max(0.0, double(m_color.hsvHueF()));
    const double angle = hue * 2 * std::numbers::pi;
    // The y term is subtracted because widget coordinates grow downward while hues run
    // counter-clockwise. Hue 0.25 at full saturation lands at the top of the disc.
    const QPointF at(c.x() + std::cos(angle) * r * m_color.hsvSaturationF(),
                     c.y() - std::sin(angle) * r * m_color.hsvSaturationF());
    p.setBrush(m_color);
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(at, 9, 9);
    // A dark rim keeps the mark in sight on the disc's white centre.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 0, 0, 110), 1));
    p.drawEllipse(at, 10.5, 10.5);
}

void ColorWheel::mousePressEvent(QMouseEvent *event)
{
    pick(event->position());
}

void ColorWheel::mouseMoveEvent(QMouseEvent *event)
{
    // A drag may leave the disc; pick() then holds the point at the rim.
    if (event->buttons() & Qt::LeftButton)
        pick(event->position());
}

// The reverse of the mark's placement in paintEvent(): the angle gives the hue, the distance from
// the centre the saturation, and the value stays as the slider left it.
void ColorWheel::pick(const QPointF &at)
{
    const QRectF d = disc();
    const QPointF v = at - d.center();
    const double r = d.width() / 2;
    // A widget too small for a disc would otherwise lead to a division by zero below.
    if (r <= 0)
        return;
    // atan2 gives half a turn either way, so negative results move up by one: a point straight
    // below the centre gives -0.25 and becomes hue 0.75.
    double angle = std::atan2(-v.y(), v.x()) / (2 * std::numbers::pi);
    if (angle < 0)
        angle += 1;
    // A point 300 from the centre of a disc with radius 200 counts as 1, not 1.5.
    const double saturation = std::min(1.0, std::hypot(v.x(), v.y()) / r);
    setColor(QColor::fromHsvF(angle, saturation, m_color.valueF()));
}

// Runs when the slider moves, so it leaves the slider alone and replaces only the value; hue and
// saturation carry over. A position of 51 becomes 0.2.
void ColorWheel::setValue(int value)
{
    const double hue = std::max(0.0, double(m_color.hsvHueF()));
    m_color = QColor::fromHsvF(hue, m_color.hsvSaturationF(), value / 255.0);
    update();
    emit colorChanged(m_color);
}

MenuColorPicker::MenuColorPicker(std::optional<QColor> start, QWidget *parent)
    : QWidget(parent), m_selectedColor(start.value_or(wheelStart))
{
    setObjectName(u"menuColorPicker"_s);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Going back is what hands over the colour; it is read at that moment, so the latest pick
    // counts. Left untouched, the picker returns its start colour, which change() ignores when its
    // hex text equals the stored one.
    auto *back = new MyBackButton([this] {
        if (Navigator::root())
            Navigator::root()->close(this, QVariant::fromValue(m_selectedColor));
    });
    auto *bar = new PageAppBar({.backButton = back});
    outer->addWidget(bar);
    m_wheel = new ColorWheel(m_selectedColor);
    // The wheel emits nothing until the user acts, so m_selectedColor holds the start colour up to
    // the first pick.
    connect(m_wheel, &ColorWheel::colorChanged, this, [this](const QColor &color) { m_selectedColor = color; });
    auto *card = new WheelCard;
    auto *cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(16, 16, 16, 16);
    cardLayout->addWidget(m_wheel);
    auto *around = new QVBoxLayout;
    around->setContentsMargins(16, 16, 16, 0);
    around->addWidget(card, 0, Qt::AlignHCenter);
    outer->addLayout(around);
    outer->addStretch(1);
    screen::translated(this, [bar] { bar->setTitle(Lang::get(u"color"_s).toUpper()); });
}

MenuColorSettings::MenuColorSettings(std::shared_ptr<Master> master, QWidget *parent)
    : QWidget(parent), m_business(std::move(master))
{
    setObjectName(u"menuColorSettings"_s);
    setAutoFillBackground(true);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *bar = new PageAppBar;
    outer->addWidget(bar);
    const QList<MenuColorRow> &rows = menuColorRows();
    QList<Swatch *> swatches;
    for (int i = 0; i < rows.size(); ++i) {
        auto *swatch = new Swatch;
        swatch->setObjectName(rows[i].fieldKey + u"Swatch"_s);
        swatches.append(swatch);
        auto *tile = new DefaultTile({.leadingType = LeadingType::icon,
                                      .icon = Icons::darkMode,
                                      .title = Lang::get(rows[i].title),
                                      .trailing = swatch,
                                      .trailingWidth = swatchSlot,
                                      .onTap = [this, i] { detached(pickAndChange(i), this); },
                                      .showTrailingIcon = true,
                                      .margin = QMargins(16, 8, 16, 0)});
        tile->setObjectName(rows[i].fieldKey);
        outer->addWidget(tile);
    }
    outer->addStretch(1);
    screen::translated(this, [bar] { bar->setTitle(Lang::get(u"color"_s).toUpper()); });
    // The swatches show what the record holds whenever the page is drawn.
    const auto redraw = [this, swatches] {
        for (int i = 0; i < swatches.size(); ++i)
            swatches[i]->setColor(swatch(i));
    };
    redraw();
    m_redraw = redraw;
}

// A row outside the list gives no colour instead of an assertion in at().
std::optional<QColor> MenuColorSettings::swatch(int row) const
{
    if (row < 0 || row >= menuColorRows().size())
        return std::nullopt;
    return HexColor::fromHex((*m_business).*menuColorRows().at(row).field);
}

QCoro::Task<void> MenuColorSettings::pickAndChange(int row)
{
    Navigator *navigator = Navigator::root();
    if (!navigator)
        co_return;
    const QPointer<MenuColorSettings> self(this);
    const QVariant result = co_await navigator->push(new MenuColorPicker(swatch(row)));
    // The page may have been destroyed while the picker was open, and change() below is a member
    // call.
    if (!self)
        co_return;
    std::optional<QColor> picked;
    // A result without a valid colour leaves `picked` empty, and change() then returns at once.
    if (result.canConvert<QColor>() && result.value<QColor>().isValid())
        picked = result.value<QColor>();
    co_await change(row, picked);
}

QCoro::Task<void> MenuColorSettings::change(int row, std::optional<QColor> picked)
{
    if (!picked || row < 0 || row >= menuColorRows().size())
        co_return;
    const QPointer<MenuColorSettings> self(this);
    const MenuColorRow entry = menuColorRows().at(row);
    const std::shared_ptr<Master> master = m_business;
    const QString text = HexColor::toHex(*picked);
    // The same text again needs neither a question nor a request.
    if ((*master).*entry.field == text)
        co_return;
    YesNoDialogOptions ask;
    ask.note = Lang::get(entry.note);
    const QString answer = co_await showYesNoDialog(ask);
    if (answer != u"yes")
        co_return;
    // Taken after the dialog, so a failed save restores what the record held just before this
    // write. The write has to come first because saveLook() is given the record itself.
    const QString before = (*master).*entry.field;
    (*master).*entry.field = text;
    const auto request = [master, key = entry.fieldKey] { return saveLook(*master, key); };
    const LoadingRequestOptions options;
    const MyResult saved = co_await showLoadingWithRequest(request, options);
    if (!saved.status)
        (*master).*entry.field = before;
    // The record is settled by now even if the page has gone; only the swatches need it alive.
    if (self && m_redraw)
        m_redraw();
}
