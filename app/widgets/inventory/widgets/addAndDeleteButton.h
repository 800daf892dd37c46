#pragma once
// Two buttons of equal width side by side: a filled one with the add caption, and an outlined
// "Устгах" with a delete icon.

#include <QMargins>
#include <QWidget>

#include <functional>

class Button;

class AddAndDeleteButton : public QWidget {
    Q_OBJECT
public:
    AddAndDeleteButton(std::function<void()> onAdd, std::function<void()> onDelete, const QString &addCaption,
                       QMargins spacing = QMargins(16, 8, 16, 8), QWidget *parent = nullptr);

    Button *addButton() const { return m_add; }
    Button *deleteButton() const { return m_delete; }

private:
    Button *m_add;
    Button *m_delete;
};
