/*
 * Offers four picture actions in a bottom sheet and hands the tapped row's value back to the
 * coroutine that opened it. open() pushes a new sheet on the root navigator and waits; a tap runs
 * choose(), which closes the sheet through that navigator with the row's value. The first two rows
 * answer with an ImageSource and the other two with a string, so a caller has to check which type
 * the QVariant holds.
 */
#include "components/modals/imageActionSheet.h"

#include "components/buttons/cupertinoAction.h"
#include "components/icons/icons.h"
#include "components/screen.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QFrame>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int cardMaxWidth = 600;
constexpr int sideMargin = 8;

// The sheet's rounded card of rows with hairlines between them.
class Card : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colors().onBackground);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }
};

}  // namespace

ImageActionSheet::ImageActionSheet(QWidget *parent) : QWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(sideMargin, 8, sideMargin, 16);
    auto *card = new Card(this);
    outer->addWidget(card);

    auto *rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    const struct {
        QChar icon;
        QString title;
        QVariant value;
    } actions[] = {
        // Made with their titles: a row made without one has no label to retitle.
        {Icons::camera, Lang::get(u"take_picture"_s), QVariant::fromValue(ImageSource::camera)},
        {Icons::gallery, Lang::get(u"choose_picture"_s), QVariant::fromValue(ImageSource::gallery)},
        {Icons::drive, Lang::get(u"choose_from_drive"_s), u"drive"_s},
        {Icons::trash, Lang::get(u"delete_picture"_s), u"delete"_s},
    };
    // Keeps the order of the table above: the indexes 0 and 1 used below mean camera and gallery
    // only while those two entries come first.
    QList<CupertinoAction *> choices;
    for (const auto &action : actions) {
        // Each row but the first gets a line above it, so four rows have three lines and none at
        // the card's edges.
        if (!choices.isEmpty()) {
            auto *line = new QFrame(card);
            line->setFixedHeight(1);
            line->setStyleSheet(u"background: rgba(128, 128, 128, 60);"_s);
            rows->addWidget(line);
        }
        // Copied for the tap handler, because the table is local to the constructor and is gone by
        // the time of a tap.
        const QVariant value = action.value;
        choices.append(new CupertinoAction(action.icon, [this, value] { choose(value); },
                                             action.title, card));
        rows->addWidget(choices.last());
    }
    // The first two rows are translated; the others are the same in every language.
    screen::translated(this, [camera = choices.at(0), gallery = choices.at(1)] {
        camera->setTitle(Lang::get(u"take_picture"_s));
        gallery->setTitle(Lang::get(u"choose_picture"_s));
    });
}

void ImageActionSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The card keeps to the middle of a wide window.
    const int side = qMax(sideMargin, (width() - cardMaxWidth) / 2);
    // A width of 1000 gives sides of 200 and a card of 600; at 610 half the difference is 5, so
    // the margin stays 8.
    layout()->setContentsMargins(side, 8, side, 16);
}

void ImageActionSheet::choose(const QVariant &value)
{
    if (Navigator *navigator = Navigator::root()) {
        navigator->close(this, value);
    }
}

QCoro::Task<QVariant> ImageActionSheet::open()
{
    Navigator *navigator = Navigator::root();
    // The sheet is created only after this check, so there is nothing to delete here. The caller
    // gets the same invalid QVariant as for a dismissed sheet.
    if (!navigator) {
        co_return QVariant();
    }
    SheetOptions options;
    options.barrierColor = QColor(0, 0, 0, 80);
    co_return co_await navigator->pushSheet(new ImageActionSheet, options);
}
