#pragma once
// Taps as a finger would: at the point where the target is drawn in its window, sent to the
// window so that Qt delivers it to whatever lies on top there. A target that is hidden, has no
// size, lies outside its window or is covered at that point cannot be tapped, and the tap
// fails with the reason instead of reaching it anyway (QTest::mouseClick on a widget reaches it
// whatever its size or what covers it).
//
//     QVERIFY(kelmtest::tap(saveButton));
//     QVERIFY(kelmtest::tapCard(page->list(), model->index(2, 0)));
//
// Each waits up to kelmtest::peerTimeout for the target to become tappable (a sheet sliding
// in, a page raised after a request), so a passing test never waits it out.

#include <QModelIndex>
#include <QPoint>
#include <QString>

#include <optional>

class QAbstractItemView;
class QWidget;

namespace kelmtest {

// Why a finger could not touch `widget` at `at` (its local coordinates; the middle of what is
// visible of it when not given); empty when it could.
QString whyNotTappable(const QWidget *widget, std::optional<QPoint> at = std::nullopt);

// A tap on `widget` (at `at`, else the middle of what is visible of it). False, with the reason
// printed, when it never became tappable.
[[nodiscard]] bool tap(QWidget *widget, std::optional<QPoint> at = std::nullopt);

// A press held for `holdMs`, then released where it was pressed.
[[nodiscard]] bool longPress(QWidget *widget, int holdMs, std::optional<QPoint> at = std::nullopt);

// A tap on one card of a painted list, where the list draws it (scrolled into view first).
[[nodiscard]] bool tapCard(QAbstractItemView *view, const QModelIndex &index);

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
