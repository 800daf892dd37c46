#pragma once
// The terms and conditions, made of translation texts in a fixed order: the opening text,
// titled sections of paragraphs in the word markup. Read from the settings page (with the way
// back), or approved while a business is created (approve button, which closes the page
// answering true; only that answer approves).

#include <QList>
#include <QString>
#include <QWidget>

class NextButton;
class PageAppBar;

class Privacy : public QWidget {
    Q_OBJECT
public:
    enum class Kind { plain, title, paragraph };
    struct Element {
        Kind kind;
        const char *key;
    };
    // The page's texts in order.
    static const QList<Element> &elements();

    Privacy(bool showBack, bool showApprove, QWidget *parent = nullptr);

    // Null without the approve mode.
    NextButton *approveButton() const { return m_approve; }
    // The text widgets in order, one per element.
    const QList<QWidget *> &texts() const { return m_texts; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslate();

    PageAppBar *m_bar = nullptr;
    NextButton *m_approve = nullptr;
    QList<QWidget *> m_texts;
};
