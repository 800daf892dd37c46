#pragma once
// An empty list that says what to do: the empty-list picture, a line of words under it and,
// where the screen offers one, its add action as a button. With little room the picture goes
// first, so the words and the button always show.
//
//     auto *empty = new EmptyState(Lang::get(u"no_information_entered"_s));
//     empty->setAction(Lang::get(u"add_material"_s), [this] { addMaterial(); });

#include <QString>
#include <QWidget>

#include <functional>

class EmptyWidget;
class MyText;
class NextButton;

class EmptyState : public QWidget {
    Q_OBJECT
public:
    explicit EmptyState(const QString &text = QString(), QWidget *parent = nullptr);

    // Empty: no words.
    void setText(const QString &text);
    QString text() const;
    // An empty title takes the button away.
    void setAction(const QString &title, std::function<void()> action);

    EmptyWidget *picture() const { return m_picture; }
    MyText *textLabel() const { return m_text; }
    NextButton *actionButton() const { return m_action; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    int textHeight(int width) const;
    int partsHeight(int width, bool withPicture) const;
    void place();

    EmptyWidget *m_picture = nullptr;
    MyText *m_text = nullptr;
    NextButton *m_action = nullptr;
    std::function<void()> m_onAction;
};
