/*
 * Lays out one row per document action and hands the tapped action back through the navigator.
 * open() pushes a new sheet on the root navigator and waits; a tap reaches choose(), which closes
 * the sheet with the action as an integer, and open() turns that integer back into the enum. The
 * layout's margins are shared state: resizeEvent() sets them and paintEvent() reads them, so the
 * card and its rows stay aligned.
 */
#include "components/modals/shareSheet.h"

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

constexpr int shareCardMaxWidth = 600;
constexpr int shareSideMargin = 8;
constexpr int shareBottomMargin = 16;

}  // namespace

ShareSheet::ShareSheet(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"shareSheet"_s);
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(shareSideMargin, 8, shareSideMargin, shareBottomMargin);
    rows->setSpacing(0);
    const struct {
        QChar icon;
        QString key;
        ShareService::Action action;
    } actions[] = {
        {Icons::openInNew, u"open_file"_s, ShareService::Action::open},
        {Icons::print, u"print"_s, ShareService::Action::print},
        {Icons::download, u"save_as"_s, ShareService::Action::saveAs},
    };
    // Keeps the rows with their keys, so that their titles can be looked up again when the
    // language changes.
    QList<std::pair<CupertinoAction *, QString>> titled;
    for (const auto &entry : actions) {
        // The divider goes in front of a row once there is one above it, so three rows get two
        // lines and none at the card's edges.
        if (!titled.isEmpty()) {
            auto *line = new QFrame(this);
            line->setFixedHeight(1);
            line->setStyleSheet(u"background: rgba(128, 128, 128, 60);"_s);
            rows->addWidget(line);
        }
        // Copied out of the entry because the tap handler outlives the local array that `entry`
        // refers to.
        const ShareService::Action action = entry.action;
        // Made with its title: a row made without one has no label to change later.
        auto *row = new CupertinoAction(entry.icon, [this, action] { choose(action); }, Lang::get(entry.key), this);
        row->setObjectName(u"share-"_s + entry.key);
        rows->addWidget(row);
        titled.append({row, entry.key});
    }
    screen::translated(this, [titled] {
        for (const auto &[row, key] : titled) {
            row->setTitle(Lang::get(key));
        }
    });
}

void ShareSheet::paintEvent(QPaintEvent *)
{
    // The rows stand on one rounded card, kept to the middle of a wide window.
    const QMargins margins = layout()->contentsMargins();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::colors().onBackground);
    painter.drawRoundedRect(QRectF(rect().marginsRemoved(margins)), 14, 14);
}

void ShareSheet::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Centres a card of at most 600 and never lets the side margin fall below 8. A width of 1000
    // gives (1000 - 600) / 2 = 200 on both sides; a width of 500 gives -50, so 8 is used.
    const int side = qMax(shareSideMargin, (width() - shareCardMaxWidth) / 2);
    layout()->setContentsMargins(side, 8, side, shareBottomMargin);
}

void ShareSheet::choose(ShareService::Action action)
{
    // Without a root navigator a tap does nothing.
    if (Navigator *navigator = Navigator::root()) {
        // Sent as a plain int; open() has to read it back the same way.
        navigator->close(this, QVariant::fromValue(int(action)));
    }
}

QCoro::Task<std::optional<ShareService::Action>> ShareSheet::open()
{
    Navigator *navigator = Navigator::root();
    if (!navigator) {
        co_return std::nullopt;
    }
    SheetOptions options;
    options.barrierColor = QColor(0, 0, 0, 80);
    const QVariant chosen = co_await navigator->pushSheet(new ShareSheet, options);
    // An invalid answer means that the sheet closed without a choice. Testing it first matters,
    // because toInt() would turn it into 0, which could pass for an action.
    if (!chosen.isValid()) {
        co_return std::nullopt;
    }
    co_return ShareService::Action(chosen.toInt());
}
