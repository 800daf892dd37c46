/*
 * Switches a row between a value label and an input field, both held in one stack, according to a
 * key shared by the tiles of a form. A tap or Enter changes the key, its signal reaches the tiles,
 * and each one compares the key with its own title to pick the page to show. Edits go out through
 * the callback, and the host's value comes back through setValue.
 */
#include "widgets/manager/common/textTile.h"

#include "components/widgets/myText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStackedWidget>

// Setting the same key again emits nothing, so the tiles are not run through follow() without
// need.
void EditKey::set(const QString &key)
{
    if (key == m_current) {
        return;
    }
    m_current = key;
    Q_EMIT changed();
}

TextTile::TextTile(const QString &title, EditKey &myKey, const QString &value,
                   std::function<void(const QString &)> onChanged, const TextTileOptions &options,
                   QWidget *parent)
    : QWidget(parent), m_title(title), m_key(myKey), m_shown(value),
      m_field(new MyTextField(options.hint, {.contentPadding = QMargins(),
                                             .enabled = options.enabled,
                                             .filled = false,
                                             .inputFormatter = options.inputFormatters,
                                             .keyboardType = options.inputType,
                                             .textAlign = Qt::AlignRight})),
      m_value(new MyText(value, {.textAlign = Qt::AlignRight, .maxLines = 1})),
      m_box(new QStackedWidget)
{
    setObjectName(title);
    setAccessibleName(title);
    m_field->setObjectName(QStringLiteral("textTileField"));
    m_field->setAccessibleName(title);
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    m_box->setFixedWidth(valueWidth);
    m_box->addWidget(m_value);
    m_box->addWidget(m_field);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(sidePadding, 0, sidePadding, 0);
    row->addWidget(new MyText(title, {.maxLines = 1}), 1);
    row->addWidget(m_box);

    // Shared by two signals: typing one character changes both text and cursor, so the callback
    // can run twice with the same text.
    const auto report = [this, onChanged = std::move(onChanged)] {
        if (onChanged) {
            onChanged(m_field->text());
        }
    };
    connect(m_field, &QLineEdit::textChanged, this, report);
    connect(m_field, &QLineEdit::cursorPositionChanged, this, report);
    connect(m_field, &QLineEdit::returnPressed, this, [this] { m_key.set(EditKey::noTile); });
    connect(&m_key, &EditKey::changed, this, &TextTile::follow);
    // The key may already hold this title when the tile is built.
    follow();
}

bool TextTile::isSelected() const
{
    return m_key.current() == m_title;
}

void TextTile::setValue(const QString &value)
{
    m_shown = value;
    m_value->setText(value);
    follow();
}

void TextTile::mouseReleaseEvent(QMouseEvent *event)
{
    // A press that is dragged off the tile and released outside does not count as a tap.
    if (rect().contains(event->position().toPoint())) {
        m_key.set(isSelected() ? EditKey::noTile : m_title);
    }
    QWidget::mouseReleaseEvent(event);
}

void TextTile::follow()
{
    if (!isSelected()) {
        m_box->setCurrentWidget(m_value);
        return;
    }
    m_box->setCurrentWidget(m_field);
    // Setting an equal text would still move the cursor to the end, which would disturb typing in
    // the middle when the host echoes each change through setValue.
    if (m_field->text() != m_shown) {
        m_field->setText(m_shown);
    }
    if (!m_field->hasFocus()) {
        m_field->setFocus(Qt::MouseFocusReason);
    }
}
