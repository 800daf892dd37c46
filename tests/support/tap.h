#pragma once
// Taps as a finger would: at the point where the target is drawn in its window, sent to the
// window so that Qt delivers it to whatever lies on top there. A target that is hidden, has no
// size, lies outside its window or is covered at that point cannot be tapped, and the tap
// fails with the reason instead of reaching it anyway (QTest::mouseClick on a widget reaches it
// whatever its size or what covers it).
//
//     QVERIFY(kelmtest::tap(saveButton));
//     QVERIFY(kelmtest::tapCard(page->list(), model->index(2, 0)));
//     QVERIFY(kelmtest::tapTile(page->findChild<DefaultTile *>(u"name"_s)));
//
// Each waits up to kelmtest::peerTimeout for the target to become tappable (a sheet sliding
// in, a page raised after a request), so a passing test never waits it out. A target inside a
// scroll area is scrolled into view first, as a person would. A test never sends a click to a
// widget itself (QTest::mouseClick, a button's click()): the testTaps check refuses it outside
// tap.cpp.

#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

class DefaultTile;
class QAbstractItemView;
class QWidget;

namespace kelmtest {

// Why a finger could not touch `widget` at `at` (its local coordinates; the middle of what is
// visible of it when not given); empty when it could.
QString whyNotTappable(const QWidget *widget, std::optional<QPoint> at = std::nullopt);

// A tap on `widget` (at `at`, else the middle of what is visible of it). False, with the reason
// printed, when it never became tappable.
[[nodiscard]] bool tap(QWidget *widget, std::optional<QPoint> at = std::nullopt);

// Two taps in quick succession (a double tap), at the same point.
[[nodiscard]] bool doubleTap(QWidget *widget, std::optional<QPoint> at = std::nullopt);

// A press held for `holdMs`, then released where it was pressed.
[[nodiscard]] bool longPress(QWidget *widget, int holdMs, std::optional<QPoint> at = std::nullopt);
// A press held until `took` holds (what the long press opens has come), then released where it
// was pressed. False when it never held within kelmtest::peerTimeout (the press is released).
[[nodiscard]] bool longPress(QWidget *widget, const std::function<bool()> &took,
                             std::optional<QPoint> at = std::nullopt);

// A tap on one card of a painted list, where the list draws it (scrolled into view first), at
// `at` within the card (its top-left is 0, 0; its middle when not given). A list laid out again
// (a sheet that rebuilt its content) is waited for until it draws the row.
[[nodiscard]] bool tapCard(QAbstractItemView *view, const QModelIndex &index, std::optional<QPoint> at = std::nullopt);

// A tap in the middle of a list row's own line (its title), not on its body or divider.
[[nodiscard]] bool tapTile(DefaultTile *tile);

// A press on `widget` at `at` (which must be tappable, as for a tap), moved by `by` in steps of
// at most 20 px as a mouse or a finger moves, then let go there; with `letGo` false it stays
// pressed until dragRelease(). Sent to the window, like a tap.
[[nodiscard]] bool drag(QWidget *widget, QPoint at, QPoint by, bool letGo = true);
// Moves the drag that drag() left pressed on by `by`, in the same steps; false when none is
// pressed.
[[nodiscard]] bool dragFurther(QPoint by, bool letGo = true);
// Lets go of the drag that drag() left pressed, where it stopped.
void dragRelease();

}  // namespace kelmtest
