/*
 * Draws the loading overlay as a card that mirrors a Loading object. Three bindings, for the text,
 * the type and the close flag, each copy one part of that object into a child widget when it
 * signals a change. The shared Loading and the newest overlay sit in two function-local slots;
 * both are QPointers, so they turn null when their object is destroyed. An open card keeps the
 * Loading it was built with, even if setHolder later registers another.
 */
#include "components/dialogs/loadingDialog.h"

#include "components/buttons/dialogButton.h"
#include "components/icons/icons.h"
#include "components/modals/sheetSurface.h"
#include "components/screen.h"
#include "components/widgets/circularProgress.h"
#include "components/widgets/myText.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"
#include "providers/loading.h"

#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QPointer<Loading> &registeredHolder()
{
    static QPointer<Loading> holder;
    return holder;
}

QPointer<LoadingDialog> &currentOverlay()
{
    static QPointer<LoadingDialog> overlay;
    return overlay;
}

}  // namespace

// The 62 × 62 box: a spinner while loading, the error or warning glyph otherwise.
class LoadingDialog::IconBox : public QWidget {
public:
    explicit IconBox(QWidget *parent) : QWidget(parent), m_spinner(new CircularProgress(36, 4))
    {
        setFixedSize(62, 62);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_spinner, 0, Qt::AlignCenter);
    }

    LoadingType type() const { return m_type; }

    // Hiding the box for none also takes it out of the column, so no gap is left for it. For error
    // and warning only the spinner is hidden, and paintEvent draws a glyph in its place.
    void setType(LoadingType type)
    {
        m_type = type;
        setVisible(type != LoadingType::none);
        m_spinner->setVisible(type == LoadingType::loading);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The box fills its own background, which keeps it visible when the card behind it is left
        // clear.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::colors().background);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
        if (m_type == LoadingType::error || m_type == LoadingType::warning) {
            Icons::paint(painter, rect(), m_type == LoadingType::error ? Icons::error : Icons::warning,
                         30, Theme::colors().outline);
        }
    }

private:
    CircularProgress *m_spinner;
    LoadingType m_type = LoadingType::none;
};

LoadingDialog::LoadingDialog(Loading &holder, QWidget *parent)
    : QWidget(parent),
      m_holder(&holder),
      m_iconBox(new IconBox(this)),
      m_text(new MyText(QString(), {.textAlign = Qt::AlignHCenter}, this)),
      m_close(new DialogButton(
          [this] {
              // Without a root navigator the tap does nothing.
              if (Navigator *navigator = Navigator::root()) {
                  navigator->close(this, u"close"_s);
              }
          },
          Lang::get(u"close"_s), {}, this))
{
    // A later overlay takes over this slot. When that one is destroyed the slot goes null, even if
    // an older one is still open.
    currentOverlay() = this;
    setMaximumWidth(500);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(16);
    column->addWidget(m_iconBox, 0, Qt::AlignHCenter);
    column->addWidget(m_text);
    column->addWidget(m_close);
    screen::translated(this, [this] { m_close->setTitle(Lang::get(u"close"_s)); });
    screen::bind(this, &holder, &Loading::textChanged, [this] { showText(); });
    screen::bind(this, &holder, &Loading::typeChanged, [this] { showType(); });
    screen::bind(this, &holder, &Loading::closeChanged, [this] { showClose(); });
}

// Makes a Loading on the first call if none is registered, and again if the registered one has
// been destroyed. The application object owns the one made here, so the reference outlives the
// caller.
Loading &LoadingDialog::holder()
{
    QPointer<Loading> &holder = registeredHolder();
    if (!holder) {
        holder = new Loading(QCoreApplication::instance());
    }
    return *holder;
}

// Stores the pointer without taking ownership. Null clears the slot, and the next holder() call
// then makes a new Loading.
void LoadingDialog::setHolder(Loading *holder)
{
    registeredHolder() = holder;
}

LoadingDialog *LoadingDialog::current()
{
    return currentOverlay();
}

LoadingType LoadingDialog::iconType() const
{
    return m_iconBox->type();
}

QString LoadingDialog::text() const
{
    return m_text->text();
}

void LoadingDialog::showText()
{
    // The holder may be destroyed while the card is open; the last text then stays.
    if (!m_holder) {
        return;
    }
    const LoadingData &data = m_holder->data();
    m_text->setText(data.text);
    m_text->setVisible(!data.textIsEmpty());
    update();  // a card without text is clear
}

void LoadingDialog::showType()
{
    if (m_holder) {
        m_iconBox->setType(m_holder->data().type);
    }
}

void LoadingDialog::showClose()
{
    if (m_holder) {
        m_close->setVisible(m_holder->data().showClose);
    }
}

void LoadingDialog::paintEvent(QPaintEvent *)
{
    // Without a text the card is clear, so only the icon box shows.
    if (!m_holder || m_holder->data().textIsEmpty()) {
        return;
    }
    paintDialogSurface(this, 20);
}
