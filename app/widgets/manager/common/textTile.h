#pragma once
// A labelled row whose value turns into an input field when tapped. Which tile of a form is
// being edited is the host's one current key (`EditKey`): a tile is in edit mode while that key
// is its title, so at most one tile of a host edits at a time and selecting another tile ends
// the edit of the previous one. The titles of one host's tiles must differ.

#include "components/textfields/myTextField.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class MyText;
class QStackedWidget;
class QValidator;

// The host's current key: the title of the tile being edited, or any other key.
class EditKey : public QObject {
    Q_OBJECT
public:
    // The key no tile bears: editing has ended everywhere.
    static inline const QString noTile = QStringLiteral("i am must be unique");

    using QObject::QObject;

    const QString &current() const { return m_current; }
    // Makes `key` the current one; the host's tiles follow.
    void set(const QString &key);

Q_SIGNALS:
    void changed();

private:
    QString m_current = noTile;
};

struct TextTileOptions {
    bool enabled = true;
    QString hint{};
    const QValidator *inputFormatters = nullptr;  // shared, never owned
    KeyboardKind inputType = KeyboardKind::text;
};

class TextTile : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 56;
    static constexpr int sidePadding = 18;
    static constexpr int valueWidth = 150;

    // `onChanged` receives the field's whole text after every change of its text or cursor.
    TextTile(const QString &title, EditKey &myKey, const QString &value,
             std::function<void(const QString &)> onChanged, const TextTileOptions &options = {},
             QWidget *parent = nullptr);

    QString title() const { return m_title; }
    bool isSelected() const;
    MyTextField *field() const { return m_field; }
    MyText *valueText() const { return m_value; }
    // The host's value changed: shown when not editing, copied into the field when editing.
    void setValue(const QString &value);

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void follow();

    QString m_title;
    EditKey &m_key;
    QString m_shown;
    MyTextField *m_field;
    MyText *m_value;
    QStackedWidget *m_box;
};
