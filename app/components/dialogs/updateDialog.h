#pragma once
// The self-update's dialog and sequence. The dialog shows the download's progress as a bar of
// 40 segments under the logo; it cannot be dismissed. When the archive is good and the
// installer has started, it stays until the installer ends the program; otherwise it closes
// and the error message shows.

#include "core/update.h"

#include <QCoroTask>
#include <QFrame>
#include <QString>

class UpdateDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int segmentCount = 40;

    // Follows `update`'s progress while both live.
    explicit UpdateDialog(Update *update, QWidget *parent = nullptr);

    // Segment i is filled when i × 2.5 is less than the progress: steps of 2.5 %.
    static int filledSegments(int progress);

    int progress() const { return m_progress; }
    void setProgress(int progress);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    class Segments;

    Segments *m_segments;
    int m_progress = 0;
};

// Downloads and installs `version`; completes when the installer has taken over or the error
// has been shown.
QCoro::Task<void> runUpdate(QString version, ArchiveCheck check);
