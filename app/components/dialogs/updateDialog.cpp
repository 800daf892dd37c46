/*
 * Shows an update's progress as a row of segments and carries the update from download to
 * installation. The dialog follows the update object it is given and turns each progress value
 * into a number of filled segments. The sequence at the end creates both, runs the two stages in
 * turn and, when one fails, replaces the dialog with an error message.
 */
#include "components/dialogs/updateDialog.h"

#include "components/dialogs/showInfoDialog.h"
#include "components/modals/sheetSurface.h"
#include "components/screen.h"
#include "components/widgets/myText.h"
#include "core/detached.h"
#include "core/navigator.h"
#include "core/theme.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString updateLogoAsset = u":/assets/images/logo.png"_s;
constexpr int updateLogoHeight = 48;

}  // namespace

// One row of equal segments, filled in the dark brand colour up to the progress.
class UpdateDialog::Segments : public QWidget {
public:
    explicit Segments(QWidget *parent) : QWidget(parent)
    {
        setObjectName(u"updateSegments"_s);
        setFixedHeight(12);
        setMinimumWidth(segmentCount * 6);
    }

    void setFilled(int filled)
    {
        m_filled = filled;
        // The segments are only painted, so the count is also given as text for accessibility
        // tools.
        setAccessibleDescription(u"%1/%2"_s.arg(filled).arg(segmentCount));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const qreal width = qreal(this->width()) / segmentCount;
        for (int i = 0; i < segmentCount; ++i) {
            // Leaves one pixel free on each side, so neighbours stand two apart; at the minimum
            // width of 6 per segment, 4 are painted.
            const QRectF segment(i * width + 1, 0, width - 2, height());
            painter.fillRect(segment, i < m_filled ? kitColors::brand : QColor(Qt::white));
        }
    }

private:
    int m_filled = 0;
};

UpdateDialog::UpdateDialog(Update *update, QWidget *parent)
    : QFrame(parent), m_segments(new Segments(this))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    column->addWidget(new MyText(u"Системийн шинэчлэлт хийж байна."_s,
                                 {.fontWeight = QFont::Bold, .textAlign = Qt::AlignHCenter},
                                 this));
    auto *logo = new QLabel(this);
    const QPixmap picture(updateLogoAsset);
    if (!picture.isNull()) {
        // Scaled in device pixels and then tagged with the ratio, which keeps the logo sharp: at a
        // ratio of 2 the picture is 96 pixels high but still takes up 48.
        const qreal ratio = devicePixelRatioF();
        QPixmap scaled =
            picture.scaledToHeight(qRound(updateLogoHeight * ratio), Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    }
    logo->setFixedHeight(updateLogoHeight);
    logo->setAlignment(Qt::AlignCenter);
    logo->setAccessibleName(u"Kelm"_s);
    column->addWidget(logo);
    column->addWidget(m_segments);
    if (update) {
        screen::bind(this, update, &Update::progressChanged,
                     [this, update] { setProgress(update->progress()); });
    }
}

// A segment fills as soon as progress passes its lower bound, at 2.5 per segment: 40 fills 16, as
// 15 * 2.5 = 37.5 is below 40 and 16 * 2.5 is not, while 41 fills 17. Zero or less fills none, and
// segmentCount caps the rest.
int UpdateDialog::filledSegments(int progress)
{
    int filled = 0;
    while (filled < segmentCount && filled * 2.5 < progress) {
        ++filled;
    }
    return filled;
}

void UpdateDialog::setProgress(int progress)
{
    m_progress = progress;
    m_segments->setFilled(filledSegments(progress));
}

QSize UpdateDialog::sizeHint() const
{
    return QSize(420, QFrame::sizeHint().height());
}

void UpdateDialog::paintEvent(QPaintEvent *)
{
    paintDialogSurface(this, 20);
}

QCoro::Task<void> runUpdate(QString version, ArchiveCheck check)
{
    const QPointer<Navigator> navigator = Navigator::root();
    if (!navigator) {
        co_return;
    }
    auto *update = new Update(version, check);
    const QPointer<UpdateDialog> dialog = new UpdateDialog(update);
    // From here the dialog owns the update, so the two are destroyed together.
    update->setParent(dialog);
    DialogOptions options;
    options.dismissible = false;
    // Not awaited: the route completes only when the dialog closes, and the download has to run
    // while it is open.
    detached(navigator->pushDialog(dialog, options), navigator);
    bool installing = co_await update->downloadUpdate();
    // The update goes with its dialog, so the dialog is checked before the update is used again.
    if (installing && dialog) {
        installing = co_await update->startBatch();
    }
    if (installing) {
        co_return;  // the installer ends this program; the dialog stays until then
    }
    // The progress dialog can't be dismissed by the user, so it is closed here before the error is
    // shown.
    if (navigator && dialog) {
        navigator->close(dialog);
    }
    InfoDialogOptions error;
    error.title = u"Алдаа гарлаа"_s;
    co_await showInfoDialog(u"Уучлаарай шинэчлэлт хийхэд алдаа гарлаа"_s, error);
}
