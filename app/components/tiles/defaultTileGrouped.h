#pragma once
// A card that groups list rows under a caption, or, when the owner follows its state, folds
// them into a section that opens and closes under its caption.

#include "components/icons/icons.h"
#include "core/metrics.h"

#include <QList>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>

class MyText;

struct DefaultTileGroupedOptions {
    QString title{};  // empty: no caption
    bool upperCase = true;
    QWidget *action = nullptr;  // beside the caption; taken over
    QList<QWidget *> children{};  // taken over
    QMargins margin{};
    qreal borderRadius = 8;
    qreal titleSize = 12;
    qreal titleLineHeight = 16;
    QFont::Weight titleWeight = QFont::Medium;
    // Given: the card is an expandable section and this hears each change.
    std::function<void(bool)> onExpansionChanged{};
    QChar icon = Icons::emptySquare;
    bool showIcon = false;
    bool initiallyExpanded = true;
};

class DefaultTileGrouped : public QWidget {
    Q_OBJECT
public:
    explicit DefaultTileGrouped(const DefaultTileGroupedOptions &options, QWidget *parent = nullptr);

    bool isExpandable() const { return bool(m_options.onExpansionChanged); }
    bool isExpanded() const { return m_expanded; }
    // Opens or folds an expandable section, as a tap on its caption does.
    void setExpanded(bool expanded);
    MyText *caption() const { return m_caption; }  // null without a caption
    // The trailing glyph of an expandable section's caption.
    QChar trailingIcon() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildHeader();
    void buildSection();

    DefaultTileGroupedOptions m_options;
    bool m_expanded = true;
    MyText *m_caption = nullptr;
    QWidget *m_body = nullptr;
};
