/*
 * Lays out a sheet's header as a column: the grab handle, then a row with the leading element, the
 * title block and the trailing element. The scale is worked out first because the font sizes and
 * the gaps around the subtitle depend on it. Both text setters do nothing when the constructor did
 * not make their label.
 */
#include "components/modals/modalAppBar.h"

#include "components/widgets/modalHeader.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/theme.h"
#include "core/utils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// `widget` inside `padding`, or nothing when there is no widget.
QWidget *modalBarPadded(QWidget *widget, const QMargins &padding, QWidget *parent)
{
    // The box is made even without a widget, so the padding on that side still takes up its room
    // in the row.
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->setSpacing(0);
    if (widget) {
        layout->addWidget(widget, 0, Qt::AlignVCenter);
    }
    return box;
}

}  // namespace

qreal modalAppBarScale(AppMode mode, const QSizeF &screen)
{
    if (mode != AppMode::kiosk) {
        return 1;
    }
    // A square screen counts as portrait. On a kiosk 1080 × 1920 gives 1.4, while 800 × 1280 gives
    // 1.1 because the width must exceed 800, and 1920 × 1080 gives 1.1 as well.
    const bool portrait = screen.height() >= screen.width();
    return portrait && screen.width() > 800 ? 1.4 : 1.1;
}

ModalAppBar::ModalAppBar(const QString &title, const ModalAppBarOptions &options, QWidget *parent)
    : QWidget(parent)
{
    const qreal scale = modalAppBarScale(
        Utils::appMode(), QSizeF(utils::screenWidth(), utils::screenHeight()));
    m_titleSize = 16 * scale;

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(8);
    column->addWidget(new ModalHeader(std::nullopt, this));
    // No layout takes the two elements over in this case, so they are deleted here. The title
    // passed in is dropped and m_title stays null.
    if (!options.showTitle) {
        delete options.leading;
        delete options.trailing;
        return;
    }

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(0);
    column->addLayout(row);
    row->addWidget(modalBarPadded(options.leading, options.leadingPadding, this));

    auto *block = new QWidget(this);
    auto *blockColumn = new QVBoxLayout(block);
    blockColumn->setContentsMargins(options.titlePadding);
    blockColumn->setSpacing(0);
    m_title = new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = m_titleSize,
                                     .textAlign = Qt::AlignHCenter},
                         block);
    blockColumn->addWidget(m_title);
    // Tests for null and not for empty: an empty but non-null text still makes the label, which
    // setSubTitle() can fill later. With a null one, later calls have no effect.
    if (!options.subTitle.isNull()) {
        m_subTitle = new MyText(options.subTitle,
                                {.fontSize = 12 * scale,
                                 .color = Theme::colors().outlineVariant,
                                 .textAlign = Qt::AlignHCenter,
                                 .maxLines = 4},
                                block);
        // Rounded to whole pixels for the layout: a scale of 1.4 gives 5.6 and so 6, 1.1 gives 4.4
        // and so 4.
        const int vertical = qRound(4 * scale);
        blockColumn->addSpacing(vertical);
        auto *subRow = new QHBoxLayout;
        subRow->setContentsMargins(24, 0, 24, vertical);
        subRow->addWidget(m_subTitle);
        blockColumn->addLayout(subRow);
    }
    // The block takes all the spare width. The title is centred within it, not within the header,
    // so sides of unequal width move it off the middle.
    row->addWidget(block, 1);
    row->addWidget(modalBarPadded(options.trailing, options.trailingPadding, this));
    setTitle(title);
}

void ModalAppBar::setTitle(const QString &title)
{
    if (m_title) {
        m_title->setText(title.toUpper());
    }
}

void ModalAppBar::setSubTitle(const QString &subTitle)
{
    if (m_subTitle) {
        m_subTitle->setText(subTitle);
    }
}
