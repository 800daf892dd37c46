/*
 * Builds the warning panel from a host and a reason and passes the clicks of its two buttons on as
 * its own signals. It does not retry, exit or close by itself, so whoever shows it must connect to
 * those signals.
 */
#include "core/securityAlert.h"

#include "localize/lang.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

SecurityAlert::SecurityAlert(const QString &host, const QString &reason, QWidget *parent)
    : QFrame(parent),
      m_retry(new QPushButton(Lang::get(QStringLiteral("retry")), this)),
      m_exit(new QPushButton(Lang::get(QStringLiteral("exit_app")), this))
{
    setObjectName(QStringLiteral("securityAlert"));
    setAutoFillBackground(true);
    setFrameShape(QFrame::StyledPanel);
    setMaximumWidth(480);

    auto *title = new QLabel(QStringLiteral("🔒 ") + Lang::get(QStringLiteral("security_warning")), this);
    title->setObjectName(QStringLiteral("title"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The program's font is sized in pixels, where a point size reads -1.
    if (titleFont.pixelSize() > 0) {
        // Pixel sizes are whole numbers, hence the rounding: 15 gives 18.75 and so 19.
        titleFont.setPixelSize(qRound(titleFont.pixelSize() * 1.25));
    } else {
        titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    }
    title->setFont(titleFont);

    auto *content = new QLabel(
        QStringLiteral("⚠️ ") + Lang::get(QStringLiteral("untrusted_connection")) + QLatin1Char('\n') + host
            + QStringLiteral(" — ") + reason,
        this);
    content->setObjectName(QStringLiteral("content"));
    content->setWordWrap(true);
    // Host and reason appear exactly as given; by default a label would render text that looks
    // like HTML.
    content->setTextFormat(Qt::PlainText);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_retry);
    buttons->addWidget(m_exit);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(content);
    layout->addLayout(buttons);

    connect(m_retry, &QPushButton::clicked, this, &SecurityAlert::retryClicked);
    connect(m_exit, &QPushButton::clicked, this, &SecurityAlert::exitClicked);
    // Focus given to the panel lands on Retry, not on the button that leaves the program.
    setFocusProxy(m_retry);
}
