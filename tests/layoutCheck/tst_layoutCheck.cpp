// The layout check against small fixtures: one row per kind of fault that users met on the
// first screens, each built the way the screen got it wrong, and one well-made fixture that
// must pass whole.

#include "check/contrast.h"
#include "check/layoutCheck.h"

#include "components/accessibility/paintedTexts.h"
#include "components/appBars/pageAppBar.h"
#include "components/buttons/button.h"
#include "components/buttons/dialogButton.h"
#include "components/destructiveText.h"
#include "components/buttons/myIconButton.h"
#include "components/screenState.h"
#include "components/snackBar/snackBar.h"
#include "components/wholeText.h"
#include "components/widgets/mySwitch.h"
#include "components/widgets/myText.h"
#include "core/fonts.h"
#include "fastPng.h"
#include "layoutAllowList.h"
#include "support/testRegistry.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using layout::Rule;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(layout::Rule)

namespace {

using Fixture = std::function<QWidget *(QWidget *window)>;

QWidget *filled(QWidget *widget, const QColor &color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    widget->setPalette(palette);
    return widget;
}

QPushButton *button(const QString &text, QWidget *parent, const QRect &geometry)
{
    auto *key = new QPushButton(text, parent);
    key->setGeometry(geometry);
    return key;
}

QLineEdit *field(QWidget *parent, const QRect &geometry, const QColor &fill)
{
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setPlaceholderText(u"Нэр"_s);
    edit->setAccessibleName(u"Нэр"_s);
    edit->setGeometry(geometry);
    filled(edit, fill);
    return edit;
}

// A field with a clear button laid out after a stretch, the button's policy expanding: the
// button takes half of the field, over its text.
QWidget *stretchedClearButton(QWidget *window)
{
    QLineEdit *edit = field(window, QRect(20, 20, 600, 56), Qt::white);
    auto *row = new QHBoxLayout(edit);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch();
    auto *clear = new QPushButton(u"×"_s, edit);
    clear->setAccessibleName(u"clear"_s);
    clear->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row->addWidget(clear);
    edit->setTextMargins(0, 0, 56, 0);
    return edit;
}

// The sheet paints the field's own fill: only the hint shows.
QWidget *fieldOnItsOwnColour(QWidget *window)
{
    auto *sheet = filled(new QWidget(window), QColor(0xF7, 0xF8, 0xFA));
    sheet->setGeometry(0, 0, 800, 400);
    field(sheet, QRect(40, 40, 500, 56), QColor(0xF7, 0xF8, 0xFA));
    return sheet;
}

// A dialog sized for small margins, placed with larger ones.
QWidget *dialogOffTheWindow(QWidget *window)
{
    auto *dialog = filled(new QWidget(window), Qt::white);
    dialog->setGeometry(40, 100, window->width() - 32, 300);
    button(u"Үргэлжлүүлэх"_s, dialog, QRect(20, 200, 200, 56));
    return dialog;
}

// A data screen whose request has not answered: only its spinner shows.
QWidget *stillLoading(QWidget *window)
{
    auto *state = new ScreenState(new QWidget, [] {}, window);
    state->setGeometry(0, 0, 600, 400);
    state->showLoading();
    return state;
}

// Nine fixed columns of keys in a keypad narrower than they need.
QWidget *keysOverlap(QWidget *window)
{
    auto *pad = filled(new QWidget(window), Qt::white);
    pad->setGeometry(0, 0, 448, 120);
    for (int i = 0; i < 9; ++i) {
        button(QString(QChar(0x0430 + i)), pad, QRect(i * 448 / 9, 0, 56, 56));
    }
    return pad;
}

// Text in the colour of the card it stands on.
QWidget *textOnItsOwnColour(QWidget *window)
{
    auto *card = filled(new QWidget(window), Qt::white);
    card->setGeometry(0, 0, 300, 120);
    auto *number = new MyText(u"12"_s, {.fontWeight = QFont::Bold, .fontSize = 22, .color = Qt::white}, card);
    number->setGeometry(16, 16, 200, 40);
    return card;
}

// Yes and no drawn in the colour of the dialog.
QWidget *invisibleButtons(QWidget *window)
{
    const QColor teal(0x00, 0x39, 0x4D);
    auto *dialog = filled(new QWidget(window), teal);
    dialog->setGeometry(0, 0, 600, 200);
    for (int i = 0; i < 2; ++i) {
        QPushButton *answer = button(i == 0 ? u"ҮГҮЙ"_s : u"ТИЙМ"_s, dialog, QRect(40 + i * 280, 100, 240, 56));
        answer->setFlat(true);
        QPalette palette = answer->palette();
        palette.setColor(QPalette::ButtonText, teal);
        palette.setColor(QPalette::Button, teal);
        answer->setPalette(palette);
    }
    return dialog;
}

// A grid laid out for the window's width inside a scroll area with a vertical scroll bar.
QWidget *underTheScrollBar(QWidget *window)
{
    auto *area = new QScrollArea(window);
    area->setGeometry(0, 0, 640, 400);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area->setWidgetResizable(true);
    auto *content = filled(new QWidget, Qt::white);
    content->setMinimumHeight(1200);
    area->setWidget(content);
    for (int i = 0; i < 2; ++i) {
        auto *card = filled(new QWidget(content), QColor(0xEE, 0xEE, 0xEE));
        card->setGeometry(8 + i * 316, 8, 308, 200);  // 640 wide: the scroll bar is forgotten
    }
    return area;
}

// A price that wraps its currency sign onto a line its box has no room for.
QWidget *priceCut(QWidget *window)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 60);
    auto *price = new MyText(u"8,500₮"_s, {.fontWeight = QFont::Bold, .fontSize = 16}, row);
    price->setGeometry(300, 18, 44, 24);
    return row;
}

// A line's description laid out wider than its column, into the price beside it.
QWidget *descriptionIntoPrice(QWidget *window)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 60);
    (new MyText(u"Хонины махан бууз, ногоотой"_s, {.maxLines = 1}, row))->setGeometry(10, 18, 300, 24);
    (new MyText(u"8,500₮"_s, {.fontWeight = QFont::Bold}, row))->setGeometry(290, 18, 80, 24);
    return row;
}

// Elided on purpose, but the accessible name reads something else.
QWidget *elidedWithoutName(QWidget *window)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 60);
    auto *name = new MyText(u"Хонины махан бууз, ногоотой шөл, талх"_s, {.maxLines = 1}, row);
    name->setAccessibleName(u"Бууз"_s);
    name->setGeometry(10, 18, 120, 24);
    return row;
}

// A kitchen card's place, which must show whole, in a box `width` wide: elided with a line cap
// and the whole text in its name, as other texts may be.
QWidget *wholeTextIn(QWidget *window, int width)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 60);
    auto *place = new MyText(u"VIP ширээ: 8"_s, {.fontWeight = QFont::Bold, .fontSize = 22, .maxLines = 1}, row);
    markWhole(place);
    place->setGeometry(10, 18, width, 30);
    return row;
}

QWidget *smallTarget(QWidget *window)
{
    auto *bar = filled(new QWidget(window), Qt::white);
    bar->setGeometry(0, 0, 400, 60);
    button(u"+"_s, bar, QRect(10, 10, 36, 36))->setAccessibleName(u"нэмэх"_s);
    return bar;
}

QWidget *unnamedTarget(QWidget *window)
{
    auto *bar = filled(new QWidget(window), Qt::white);
    bar->setGeometry(0, 0, 400, 80);
    button(QString(), bar, QRect(10, 10, 56, 56));
    return bar;
}

// A child placed past its parent's edge, cut where the parent ends.
QWidget *childOutsideParent(QWidget *window)
{
    auto *card = filled(new QWidget(window), Qt::white);
    card->setGeometry(0, 0, 300, 100);
    auto *badge = new MyText(u"Шинэ"_s, {.fontWeight = QFont::Bold}, card);
    badge->setGeometry(260, 10, 80, 24);
    return card;
}

// A right-aligned price in a box of its measured width with a box `width` wide starting `over`
// pixels into it: right beside it (over 0), the ₮'s ink reaches the box's side and runs into
// the quantity box; laid over its last glyph only, the price loses its ₮ under the box.
QWidget *priceBesideQuantity(QWidget *window, int over, int width)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 60);
    auto *price = new MyText(u"8,500₮"_s, {.fontWeight = QFont::Bold, .fontSize = 24, .textAlign = Qt::AlignRight},
                             row);
    price->setGeometry(140, 12, price->sizeHint().width(), 36);
    auto *quantity = filled(new QWidget(row), QColor(0xEE, 0xEE, 0xEE));
    quantity->setGeometry(price->geometry().right() + 1 - over, 6, width, 48);
    return row;
}

// A price label a few pixels short of its text: the ₮ is cut at the label's side.
QWidget *glyphPastItsBox(QWidget *window)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 100);
    auto *price = new QLabel(u"8,500₮"_s, row);
    QFont font = price->font();
    font.setPixelSize(32);
    font.setBold(true);
    price->setFont(font);
    price->setGeometry(20, 10, price->fontMetrics().horizontalAdvance(price->text()) - 4, 60);
    return row;
}

// A round close button in a row that stretches it: the circle is painted as an oval.
QWidget *roundButtonStretched(QWidget *window)
{
    auto *bar = filled(new QWidget(window), Qt::white);
    bar->setGeometry(0, 0, 400, 80);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(new MyIconButton({.icon = Icons::close,
                                     .name = u"Хаах"_s,
                                     .padding = QMargins(16, 16, 16, 16),
                                     .backgroundColor = QColor(0x00, 0x39, 0x4D),
                                     .borderRadius = 28}));
    return bar;
}

// A bar laid out for the window less a scroll bar it does not have: a sliver of the window
// shows beside it, neither flush with the edge nor a margin.
QWidget *bandShortOfTheEdge(QWidget *window)
{
    auto *bar = filled(new QWidget(window), QColor(0x00, 0x39, 0x4D));
    bar->setGeometry(0, 200, window->width() - 6, 80);
    return bar;
}

// A list whose first line starts right under the app bar, with no gap.
QWidget *lineUnderTheAppBar(QWidget *window)
{
    auto *page = filled(new QWidget(window), QColor(0xF7, 0xF8, 0xFA));
    page->setGeometry(window->rect());
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new PageAppBar({.title = u"Сагс"_s, .showBackButton = false}));
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *content = filled(new QWidget, QColor(0xF7, 0xF8, 0xFA));
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(16, 0, 16, 16);
    for (int i = 0; i < 3; ++i) {
        auto *line = filled(new QWidget, Qt::white);
        line->setFixedHeight(96);
        lines->addWidget(line);
    }
    lines->addStretch();
    area->setWidget(content);
    column->addWidget(area);
    return page;
}

// A tile that paints its caption and a badge that paints its number on a fill that tells
// the line's kind; each tells what it paints, as painted widgets do.
class PaintedTile : public QWidget, public PaintedTexts {
    Q_OBJECT
public:
    PaintedTile(const QColor &fill, const QColor &ink, bool badge, QWidget *parent)
        : QWidget(parent), m_fill(fill), m_ink(ink), m_badge(badge)
    {
    }
    QList<PaintedText> paintedTexts() const override
    {
        return {{u"Кока-Кола"_s, rect().adjusted(4, 4, -4, -4), font(), m_badge}};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_fill);
        painter.setPen(m_ink);
        painter.drawText(rect(), Qt::AlignCenter, u"Кока-Кола"_s);
    }

private:
    QColor m_fill;
    QColor m_ink;
    bool m_badge;
};

// A tile that paints its description down into its price, as a product tile did.
class PaintedCaptionAndPrice : public QWidget, public PaintedTexts {
    Q_OBJECT
public:
    using QWidget::QWidget;
    QList<PaintedText> paintedTexts() const override
    {
        return {{m_caption, QRect(8, 8, 184, 40), font()}, {m_price, QRect(8, 40, 100, 24), font()}};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        for (const PaintedText &text : paintedTexts()) {
            painter.drawText(text.rect, Qt::AlignLeft | Qt::TextWordWrap, text.text);
        }
    }

private:
    QString m_caption = u"Хуушуур, шарсан мах"_s;
    QString m_price = u"7,500₮"_s;
};

QWidget *paintedDescriptionIntoPrice(QWidget *window)
{
    auto *tile = new PaintedCaptionAndPrice(window);
    tile->setGeometry(0, 0, 200, 80);
    return tile;
}

// The chosen option's caption in a tint of its own colour.
QWidget *captionOnItsTint(QWidget *window)
{
    auto *card = filled(new QWidget(window), Qt::white);
    card->setGeometry(0, 0, 300, 200);
    (new PaintedTile(QColor(0xFC, 0xE6, 0xD1), QColor(0xF4, 0x84, 0x1A), false, card))->setGeometry(20, 20, 120, 60);
    return card;
}

// A dark-blue badge on a dark-blue card: only its number shows.
QWidget *badgeOnItsCardColour(QWidget *window)
{
    const QColor teal(0x00, 0x39, 0x4D);
    auto *card = filled(new QWidget(window), teal);
    card->setGeometry(0, 0, 300, 200);
    (new PaintedTile(teal, Qt::white, true, card))->setGeometry(20, 20, 50, 50);
    return card;
}

// A corner control of a short card laid over the name the card paints under it.
QWidget *controlOverPaintedName(QWidget *window)
{
    auto *strip = filled(new QWidget(window), Qt::white);
    strip->setGeometry(0, 0, 300, 100);
    auto *card = new PaintedTile(QColor(0x33, 0x33, 0x33), Qt::white, false, strip);
    card->setGeometry(10, 10, 120, 64);
    auto *pencil = button(u"✎"_s, card, QRect(4, 20, 29, 29));
    pencil->setAccessibleName(u"Засах"_s);
    return strip;
}

// A row's switch in a slot laid out 0 pixels wide: it shows nowhere, yet code can click it.
QWidget *switchInAnEmptySlot(QWidget *window, int slotWidth)
{
    auto *row = filled(new QWidget(window), Qt::white);
    row->setGeometry(0, 0, 400, 64);
    auto *slot = new QWidget(row);
    slot->setGeometry(320, 10, slotWidth, 44);
    auto *toggle = new MySwitch(true, {}, slot);
    toggle->setAccessibleName(u"Идэвхтэй"_s);
    toggle->move(0, 0);
    return row;
}

// A sheet's primary button filled with the sheet's own colour: only its label shows.
QWidget *buttonFilledLikeItsSheet(QWidget *window, const QColor &fill)
{
    const QColor teal(0x00, 0x39, 0x4D);
    auto *sheet = filled(new QWidget(window), teal);
    sheet->setGeometry(0, 0, 600, 200);
    auto *save = new Button([] {}, {.title = u"Татах"_s, .backgroundColor = fill, .fontColor = Qt::white,
                                    .mainAxisAlignment = MainAxisAlignment::center});
    save->setParent(sheet);
    save->setGeometry(40, 60, 300, 56);
    return sheet;
}

// A question's "yes" that signs out, marked as a warning, on the dark theme's teal card: its
// title in `ink`.
QWidget *warningYesIn(QWidget *window, const QColor &ink)
{
    auto *card = filled(new QWidget(window), QColor(0x00, 0x39, 0x4D));
    card->setGeometry(0, 0, 600, 200);
    auto *yes = new DialogButton([] {}, u"ГАРАХ"_s, {.fontColor = ink, .fontSize = 20}, card);
    markWarning(yes);
    yes->setGeometry(320, 100, 240, 56);
    return card;
}

// An on switch on a card of the accent it is drawn in.
QWidget *switchOnItsAccent(QWidget *window)
{
    auto *card = filled(new QWidget(window), QColor(0xF4, 0x84, 0x1A));
    card->setGeometry(0, 0, 300, 80);
    auto *toggle = new MySwitch(true, {}, card);
    toggle->setAccessibleName(u"Идэвхтэй"_s);
    toggle->setFocusPolicy(Qt::NoFocus);  // its focus ring is no track
    toggle->move(20, 18);
    return card;
}

// A list whose last line stays under a bar laid over the list's foot, also scrolled to the
// end; with `room` below the lines, the last one scrolls clear of the bar.
QWidget *lastLineUnderTheBar(QWidget *window, int room)
{
    auto *page = filled(new QWidget(window), QColor(0xF7, 0xF8, 0xFA));
    page->setGeometry(0, 0, 600, 500);
    auto *area = new QScrollArea(page);
    area->setGeometry(page->rect());
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto *content = filled(new QWidget, QColor(0xF7, 0xF8, 0xFA));
    auto *lines = new QVBoxLayout(content);
    lines->setContentsMargins(16, 16, 16, room);
    for (int i = 0; i < 12; ++i) {
        auto *line = new MyText(u"Мэдэгдэл %1"_s.arg(i + 1), {.fontSize = 16}, content);
        line->setFixedHeight(48);
        lines->addWidget(line);
    }
    area->setWidget(content);
    auto *bar = filled(new QWidget(page), Qt::white);
    bar->setGeometry(150, 420, 300, 64);
    button(u"Нүүр"_s, bar, QRect(8, 8, 136, 48));
    button(u"Тохиргоо"_s, bar, QRect(156, 8, 136, 48));
    return page;
}

// A kit button a few pixels narrower than its title: the title is cut short.
QWidget *buttonTitleCut(QWidget *window)
{
    auto *bar = filled(new QWidget(window), Qt::white);
    bar->setGeometry(0, 0, 400, 80);
    auto *count = new Button([] {}, {.title = u"тоо хэмжээ"_s, .backgroundColor = QColor(0x00, 0x39, 0x4D),
                                     .fontColor = Qt::white, .titlePadding = QMargins(4, 8, 4, 8),
                                     .mainAxisAlignment = MainAxisAlignment::center, .width = 64});
    count->setParent(bar);
    count->move(10, 10);
    return bar;
}

// What a screen should look like: every rule holds.
QWidget *wellMade(QWidget *window)
{
    auto *card = filled(new QWidget(window), Qt::white);
    card->setGeometry(20, 20, 600, 300);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new MyText(u"Захиалга баталгаажуулах"_s, {.fontWeight = QFont::Bold, .fontSize = 20,
                                                                 .color = QColor(0x00, 0x39, 0x4D)}));
    auto *edit = new QLineEdit(u"99112233"_s);
    edit->setAccessibleName(u"Утас"_s);
    edit->setMinimumHeight(48);
    edit->setStyleSheet(u"QLineEdit { background: white; border: 1px solid #00394D; color: #00394D; }"_s);
    column->addWidget(edit);
    auto *row = new QHBoxLayout;
    for (const QString &title : {u"Буцах"_s, u"Үргэлжлүүлэх"_s}) {
        auto *action = new QPushButton(title);
        action->setMinimumSize(160, 48);
        action->setStyleSheet(u"QPushButton { background: #00394D; color: white; border: none; }"_s);
        row->addWidget(action);
    }
    column->addLayout(row);
    return card;
}

}  // namespace

class TestLayoutCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadFonts(); }

    void contrastRatios_data()
    {
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("surface");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(0x00, 0x39, 0x4D) << QColor(0x00, 0x39, 0x4D) << 1.0;
        QTest::newRow("grey 767676 on white, the 4.5 threshold") << QColor(0x76, 0x76, 0x76)
                                                                 << QColor(Qt::white) << 4.54;
        QTest::newRow("white on the dark theme's teal") << QColor(Qt::white) << QColor(0x00, 0x39, 0x4D) << 12.41;
    }

    void contrastRatios()
    {
        QFETCH(QColor, ink);
        QFETCH(QColor, surface);
        QFETCH(double, ratio);
        QCOMPARE(qRound(contrastRatio(ink, surface) * 100), qRound(ratio * 100));
        QCOMPARE(qRound(contrastRatio(surface, ink) * 100), qRound(ratio * 100));
    }

    void findsFault_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<bool>("kiosk");
        QTest::addColumn<Rule>("rule");
        QTest::newRow("stretched clear button covers the field's text")
            << Fixture(stretchedClearButton) << false << Rule::overlap;
        QTest::newRow("field filled with its surface's colour") << Fixture(fieldOnItsOwnColour) << false
                                                                << Rule::edgeContrast;
        QTest::newRow("dialog runs off the window") << Fixture(dialogOffTheWindow) << false << Rule::outsideWindow;
        QTest::newRow("keypad keys overlap") << Fixture(keysOverlap) << false << Rule::overlap;
        QTest::newRow("text in its card's colour") << Fixture(textOnItsOwnColour) << false << Rule::textContrast;
        QTest::newRow("buttons drawn in their dialog's colour") << Fixture(invisibleButtons) << false
                                                                << Rule::edgeContrast;
        QTest::newRow("button titles in their dialog's colour") << Fixture(invisibleButtons) << false
                                                                << Rule::textContrast;
        QTest::newRow("painted caption in a tint of its colour") << Fixture(captionOnItsTint) << false
                                                                << Rule::textContrast;
        QTest::newRow("control over a painted name") << Fixture(controlOverPaintedName) << false
                                                     << Rule::overlap;
        QTest::newRow("badge in its card's colour") << Fixture(badgeOnItsCardColour) << false << Rule::edgeContrast;
        QTest::newRow("grid under the scroll bar") << Fixture(underTheScrollBar) << false << Rule::outsideParent;
        QTest::newRow("price loses its currency sign") << Fixture(priceCut) << false << Rule::textCut;
        QTest::newRow("description runs into the price") << Fixture(descriptionIntoPrice) << false << Rule::overlap;
        QTest::newRow("painted description runs into the painted price")
            << Fixture(paintedDescriptionIntoPrice) << false << Rule::overlap;
        QTest::newRow("elided without the whole text") << Fixture(elidedWithoutName) << false << Rule::textCut;
        QTest::newRow("child past its parent's edge") << Fixture(childOutsideParent) << false
                                                      << Rule::outsideParent;
        QTest::newRow("36 px key on a kiosk") << Fixture(smallTarget) << true << Rule::smallTarget;
        QTest::newRow("icon key without a name") << Fixture(unnamedTarget) << false << Rule::unnamedTarget;
        const Fixture priceAgainstQuantity = [](QWidget *window) { return priceBesideQuantity(window, 0, 100); };
        const Fixture priceUnderQuantity = [](QWidget *window) { return priceBesideQuantity(window, 12, 8); };
        QTest::newRow("price's ₮ against the quantity box") << priceAgainstQuantity << false << Rule::glyphCut;
        QTest::newRow("price's ₮ under the quantity box") << priceUnderQuantity << false << Rule::glyphCut;
        QTest::newRow("₮ cut at its label's side") << Fixture(glyphPastItsBox) << false << Rule::glyphCut;
        QTest::newRow("round button stretched to an oval") << Fixture(roundButtonStretched) << false << Rule::oval;
        QTest::newRow("bar stops short of the window's edge") << Fixture(bandShortOfTheEdge) << false
                                                              << Rule::windowEdge;
        QTest::newRow("first line touches the app bar") << Fixture(lineUnderTheAppBar) << false << Rule::appBarGap;
        QTest::newRow("screen still at its spinner") << Fixture(stillLoading) << false << Rule::stillLoading;
        const Fixture emptySlot = [](QWidget *window) { return switchInAnEmptySlot(window, 0); };
        QTest::newRow("switch in a slot 0 px wide") << emptySlot << false << Rule::emptyTarget;
        const Fixture tealOnTeal = [](QWidget *window) { return buttonFilledLikeItsSheet(window, QColor(0x00, 0x39, 0x4D)); };
        QTest::newRow("button filled with its sheet's colour") << tealOnTeal << false << Rule::fillContrast;
        QTest::newRow("on switch on its own accent") << Fixture(switchOnItsAccent) << false << Rule::fillContrast;
        const Fixture underTheBar = [](QWidget *window) { return lastLineUnderTheBar(window, 16); };
        QTest::newRow("last line under the bottom bar") << underTheBar << false << Rule::covered;
        QTest::newRow("button's title cut") << Fixture(buttonTitleCut) << false << Rule::textCut;
        const Fixture placeCut = [](QWidget *window) { return wholeTextIn(window, 100); };
        QTest::newRow("a place that must show whole, elided") << placeCut << false << Rule::textCut;
        const Fixture whiteWarning = [](QWidget *window) { return warningYesIn(window, Qt::white); };
        QTest::newRow("a warning 'yes' in white") << whiteWarning << false << Rule::warningInk;
    }

    // The same screens made right pass the rule that caught them.
    void madeRightPasses_data()
    {
        QTest::addColumn<Fixture>("fixture");
        QTest::addColumn<Rule>("rule");
        const Fixture wholeSlot = [](QWidget *window) { return switchInAnEmptySlot(window, 44); };
        QTest::newRow("switch in a slot of its width") << wholeSlot << Rule::emptyTarget;
        const Fixture accentOnTeal = [](QWidget *window) { return buttonFilledLikeItsSheet(window, QColor(0xF4, 0x84, 0x1A)); };
        QTest::newRow("accent button on a teal sheet") << accentOnTeal << Rule::fillContrast;
        const Fixture roomUnderTheBar = [](QWidget *window) { return lastLineUnderTheBar(window, 100); };
        QTest::newRow("room for the bar under the last line") << roomUnderTheBar << Rule::covered;
        const Fixture lightRedWarning = [](QWidget *window) { return warningYesIn(window, QColor(0xFF, 0x8A, 0x80)); };
        QTest::newRow("a warning 'yes' in the lighter red") << lightRedWarning << Rule::warningInk;
        const Fixture placeWhole = [](QWidget *window) { return wholeTextIn(window, 300); };
        QTest::newRow("a place that must show whole, with room") << placeWhole << Rule::textCut;
    }

    void madeRightPasses()
    {
        QFETCH(Fixture, fixture);
        QFETCH(Rule, rule);
        const QList<layout::Finding> findings = run(fixture, false);
        QVERIFY2(!hasRule(findings, rule), qPrintable(layout::describe(findings)));
    }

    // Each fixture is caught by its rule; the 36 px key passes outside a kiosk.
    void findsFault()
    {
        QFETCH(Fixture, fixture);
        QFETCH(bool, kiosk);
        QFETCH(Rule, rule);
        const QList<layout::Finding> findings = run(fixture, kiosk);
        const bool found = std::any_of(findings.cbegin(), findings.cend(),
                                       [rule](const layout::Finding &f) { return f.rule == rule; });
        QVERIFY2(found, qPrintable(u"no "_s + layout::ruleName(rule) + u" among:\n"_s + layout::describe(findings)));
        if (rule == Rule::smallTarget) {
            QVERIFY2(!hasRule(run(fixture, false), Rule::smallTarget), "36 px is enough outside a kiosk");
        }
    }

    // The pictures people look at read back as they were rendered.
    void picturesReadBack_data()
    {
        QTest::addColumn<QImage>("picture");
        QImage flat(640, 480, QImage::Format_RGB32);
        flat.fill(QColor(0xF7, 0xF8, 0xFA));
        QTest::newRow("flat window") << flat;
        QImage noise(333, 97, QImage::Format_RGB32);  // odd widths, every byte value, steps to the left
        for (int y = 0; y < noise.height(); ++y) {
            for (int x = 0; x < noise.width(); ++x) {
                noise.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * x + y) % 256, 255 - (x + y * 7) % 256));
            }
        }
        QTest::newRow("noise") << noise;
        QImage alpha(3, 2, QImage::Format_ARGB32);
        alpha.fill(qRgba(0, 0x39, 0x4D, 255));
        QTest::newRow("32-bit with alpha, tiny") << alpha;
    }

    void picturesReadBack()
    {
        QFETCH(QImage, picture);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"picture.png"_s);
        QString error;
        QVERIFY2(writeFastPng(picture, path, &error), qPrintable(error));
        const QImage read(path);
        QCOMPARE(read.size(), picture.size());
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), picture.convertToFormat(QImage::Format_RGB32));
        QVERIFY(!writeFastPng(picture, folder.filePath(u"missing/picture.png"_s), &error));
        QVERIFY(!error.isEmpty());
    }

    // An overlap is allowed for the pair its line names, in either order, and for no other
    // widget the control lands on; every overlap line names its pair.
    void overlapAllowedOnlyWithItsPartner_data()
    {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("partner");
        QTest::addColumn<bool>("allowed");
        const QString pencil = u"QAbstractButton#btn-mini-edit \"Засах\""_s;
        const QString picture = u"QAbstractButton#btn-mini-qty \"Тоо 1\""_s;
        const QString name = u"ProductMini text \"БУУЗ\""_s;
        QTest::newRow("pencil on its picture") << pencil << picture << true;
        QTest::newRow("picture under the pencil") << picture << pencil << true;
        QTest::newRow("pencil over the name") << pencil << name << false;
        QTest::newRow("name under the pencil") << name << pencil << false;
        QTest::newRow("pencil over another button") << pencil << u"QAbstractButton#btn-mini-remove"_s << false;
    }

    void overlapAllowedOnlyWithItsPartner()
    {
        QFETCH(QString, widget);
        QFETCH(QString, partner);
        QFETCH(bool, allowed);
        const layout::Finding finding{.rule = Rule::overlap, .widget = widget, .partner = partner};
        QCOMPARE(allowedBy(finding, u"menu-kiosk-cart"_s) != nullptr, allowed);
        for (const AllowLine &line : layoutAllowList()) {
            QVERIFY2(line.rule != Rule::overlap || !line.partner.isEmpty(), qPrintable(line.widget));
        }
    }

    // English left on a Mongolian screen, in a text, a label or a button's title, is found; a
    // name Mongolian uses too is not.
    void englishOnAMongolianScreen()
    {
        const TranslationTable english{{u"dark_mode"_s, u"Dark mode"_s},
                                       {u"page_size"_s, u"Page size:"_s},
                                       {u"payment_method_12"_s, u"QPay"_s},
                                       {u"qt/QFileDialog/&Open"_s, u"&Open"_s},
                                       {u"return_code"_s, u"Return code"_s},
                                       {u"days_ago"_s, u"#key_1 days ago"_s},
                                       {u"bold"_s, u"Bold text"_s}};
        // A command, a value mark and markup in a Mongolian text do not make their words Mongolian.
        const TranslationTable mongolian{{u"dark_mode"_s, u"Харанхуй горим"_s},
                                         {u"page_size"_s, u"Нэг хуудсанд:"_s},
                                         {u"payment_method_12"_s, u"QPay"_s},
                                         {u"qt/QFileDialog/&Open"_s, u"Нээх"_s},
                                         {u"return_code"_s, u"\"Kelm --return-code-hash\" тушаалаар"_s},
                                         {u"days_ago"_s, u"#key_1 өдрийн өмнө"_s},
                                         {u"bold"_s, u"<bold>Тод</bold> бичвэр"_s}};
        const QSet<QString> words = layout::englishOnlyWords(english, mongolian);
        QCOMPARE(words, (QSet<QString>{u"dark"_s, u"mode"_s, u"page"_s, u"size"_s, u"open"_s, u"return"_s,
                                       u"code"_s, u"days"_s, u"ago"_s, u"key"_s, u"bold"_s, u"text"_s}));

        auto window = std::make_unique<QWidget>();
        window->resize(800, 600);
        filled(window.get(), QColor(0xF7, 0xF8, 0xFA));
        auto *column = new QVBoxLayout(window.get());
        column->addWidget(new MyText(u"Dark mode"_s));
        column->addWidget(new MyText(u"QPay-ээр төлөх"_s));
        column->addWidget(new QLabel(u"Page size:"_s));
        column->addWidget(new QPushButton(u"&Open"_s));
        column->addStretch();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QStringList found;
        for (const layout::Finding &finding : layout::checkLayout(window.get(), window->grab().toImage(),
                                                                  {.foreignWords = words})) {
            if (finding.rule == Rule::foreignWord) {
                found << finding.detail;
            }
        }
        found.sort();
        QCOMPARE(found, (QStringList{u"shows Dark, mode"_s, u"shows Open"_s, u"shows Page, size"_s}));
        // Given no words, the check looks for none (the other languages' screens).
        QVERIFY(!hasRule(layout::checkLayout(window.get(), window->grab().toImage()), Rule::foreignWord));
    }

    void wellMadePasses()
    {
        const QList<layout::Finding> findings = run(wellMade, true);
        QVERIFY2(findings.isEmpty(), qPrintable(layout::describe(findings)));
    }

    // A message strip laid over the screen by the window is checked with it; the strip's own
    // fill is no ink that runs past its box.
    void messageStripOverTheScreen()
    {
        const Fixture withStrip = [](QWidget *window) {
            QWidget *screen = wellMade(window);
            SnackBar::show(window, u"Материалын тоо болон хэмжээг шалгана уу."_s, std::chrono::seconds(4),
                           QColor(0x00, 0x39, 0x4D, 204));
            return screen;
        };
        const QList<layout::Finding> findings = run(withStrip, false);
        QVERIFY2(findings.isEmpty(), qPrintable(layout::describe(findings)));
    }

private:
    static bool hasRule(const QList<layout::Finding> &findings, Rule rule)
    {
        return std::any_of(findings.cbegin(), findings.cend(),
                           [rule](const layout::Finding &f) { return f.rule == rule; });
    }

    static QList<layout::Finding> run(const Fixture &fixture, bool kiosk)
    {
        auto window = std::make_unique<QWidget>();
        window->resize(800, 600);
        filled(window.get(), QColor(0xF7, 0xF8, 0xFA));
        QWidget *root = fixture(window.get());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) {
            return {};
        }
        return layout::checkLayout(root, window->grab().toImage(), {.kiosk = kiosk});
    }
};

KELM_TEST(TestLayoutCheck)
#include "tst_layoutCheck.moc"
