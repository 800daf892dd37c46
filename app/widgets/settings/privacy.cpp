/*
 * Shows a scrolling page of legal texts built from a fixed table of translation keys. The
 * constructor makes one empty text widget per table entry and keeps it in m_texts; retranslate()
 * walks the table and m_texts by the same index and fills in the words, so the two must keep the
 * same length and order. The optional approve button lies outside the layout: the constructor
 * leaves room for it under the text, and resizeEvent() puts it at the foot of the page.
 */
#include "widgets/settings/privacy.h"

#include "components/appBars/pageAppBar.h"
#include "components/buttons/nextButton.h"
#include "components/screen.h"
#include "components/widgets/centredColumn.h"
#include "components/widgets/myText.h"
#include "core/metrics.h"
#include "core/navigator.h"
#include "core/theme.h"
#include "localize/lang.h"

#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Room at the end of the scrolled text for the approve button that floats over it, so the last
// paragraph can be scrolled clear of the button.
constexpr int termsApproveRoom = 80;
constexpr int termsEdge = 16;

// Repeats the size 12 and line height 16 that the constructor gives the text widgets; change them
// together, or the paragraphs may no longer match the plain text and the titles.
ExtendedString::InlineSpanOptions termsParagraphLook()
{
    ExtendedString::InlineSpanOptions look;
    look.fontSize = 12;
    look.lineHeight = 16;
    return look;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so the returned reference
// and the references to its elements stay valid.
const QList<Privacy::Element> &Privacy::elements()
{
    // The numbers 22, 25 and 36 have no paragraph; 29 stands after 35.
    static const QList<Element> list = {
        {Kind::plain, "terms_text_1"},
        {Kind::title, "explanation_words"},
        {Kind::paragraph, "terms_text_2"},
        {Kind::paragraph, "terms_text_3"},
        {Kind::paragraph, "terms_text_4"},
        {Kind::paragraph, "terms_text_5"},
        {Kind::paragraph, "terms_text_6"},
        {Kind::title, "general_conditions"},
        {Kind::paragraph, "terms_text_7"},
        {Kind::paragraph, "terms_text_8"},
        {Kind::title, "collection_and use_information"},
        {Kind::paragraph, "terms_text_9"},
        {Kind::paragraph, "terms_text_10"},
        {Kind::paragraph, "terms_text_11"},
        {Kind::paragraph, "terms_text_12"},
        {Kind::paragraph, "terms_text_13"},
        {Kind::paragraph, "terms_text_14"},
        {Kind::paragraph, "terms_text_15"},
        {Kind::title, "user_rights_obligations"},
        {Kind::paragraph, "terms_text_16"},
        {Kind::paragraph, "terms_text_17"},
        {Kind::paragraph, "terms_text_18"},
        {Kind::paragraph, "terms_text_19"},
        {Kind::paragraph, "terms_text_20"},
        {Kind::paragraph, "terms_text_21"},
        {Kind::title, "kelmv2_rights_obligations"},
        {Kind::paragraph, "terms_text_23"},
        {Kind::paragraph, "terms_text_24"},
        {Kind::paragraph, "terms_text_26"},
        {Kind::paragraph, "terms_text_27"},
        {Kind::paragraph, "terms_text_28"},
        {Kind::paragraph, "terms_text_31"},
        {Kind::paragraph, "terms_text_32"},
        {Kind::paragraph, "terms_text_33"},
        {Kind::paragraph, "terms_text_34"},
        {Kind::paragraph, "terms_text_35"},
        {Kind::paragraph, "terms_text_29"},
        {Kind::title, "term_payment"},
        {Kind::paragraph, "terms_text_30"},
        {Kind::title, "problem_and_dispute_resolution"},
        {Kind::paragraph, "terms_text_37"},
        {Kind::paragraph, "terms_text_38"},
        {Kind::paragraph, "terms_text_39"},
        {Kind::paragraph, "terms_text_40"},
        {Kind::title, "term_data_deletion"},
        {Kind::paragraph, "terms_text_44"},
        {Kind::title, "other"},
        {Kind::paragraph, "terms_text_41"},
        {Kind::paragraph, "terms_text_42"},
        {Kind::paragraph, "terms_text_43"},
    };
    return list;
}

Privacy::Privacy(bool showBack, bool showApprove, QWidget *parent) : QWidget(parent)
{
    setObjectName(u"privacy"_s);
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_bar = new PageAppBar({.showBackButton = showBack});
    page->addWidget(m_bar);

    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int bottom = int(utils::getSafeBottomHeight(this)) + termsEdge;
    // With a safe bottom height of 20, `bottom` is 36; the column then ends with 36 free pixels,
    // or with 116 when the approve button is shown.
    const CentredColumn column = centredColumn({.bottom = showApprove ? termsApproveRoom + bottom : bottom});
    QVBoxLayout *rows = column.rows;
    for (const Element &element : elements()) {
        auto *text = element.kind == Kind::title
                         ? new MyText(QString(), {.fontWeight = QFont::Bold, .fontSize = 12,
                                                  .textAlign = Qt::AlignHCenter, .lineHeight = 16})
                         : new MyText(QString(), {.fontSize = 12, .lineHeight = 16});
        // The translation key doubles as the object name, so a text can be found whatever the
        // language.
        text->setObjectName(QString::fromLatin1(element.key));
        if (element.kind == Kind::title) {
            text->setContentsMargins(0, 8, 0, 4);
        }
        rows->addWidget(text);
        m_texts.append(text);
    }
    // Takes up spare height in a tall window, so the texts stay together at the top.
    rows->addStretch(1);
    scroll->setWidget(column.body);
    page->addWidget(scroll, 1);

    if (showApprove) {
        // The title stays empty here, as retranslate() sets it. Without a root navigator a tap
        // does nothing.
        m_approve = new NextButton(
            [] {
                if (Navigator *navigator = Navigator::root()) {
                    navigator->pop(true);
                }
            },
            QString(), {.backgroundColor = kitColors::accent});
        m_approve->setObjectName(u"termsApprove"_s);
        // A child of the page but in no layout: this lets the button lie over the scroll area, and
        // it makes resizeEvent() responsible for its place and size.
        m_approve->setParent(this);
    }
    screen::translated(this, [this] { retranslate(); });
}

// Runs again for another language and changes the existing widgets in place; none is made or
// removed here, which keeps the indexes of m_texts and elements() paired.
void Privacy::retranslate()
{
    m_bar->setTitle(Lang::get(u"term_and_condition"_s).toUpper());
    for (int i = 0; i < m_texts.size(); ++i) {
        const Element &element = elements().at(i);
        // The cast is unchecked and relies on the constructor, which puts only MyText widgets into
        // m_texts.
        auto *text = static_cast<MyText *>(m_texts.at(i));
        const QString translated = Lang::get(QString::fromLatin1(element.key));
        // Titles are put in capitals after the translation, so the translated texts can keep
        // normal case. Only paragraphs go through the markup parser; markup in another kind would
        // reach setText() as it is.
        switch (element.kind) {
        case Kind::plain: text->setText(translated); break;
        case Kind::title: text->setText(translated.toUpper()); break;
        case Kind::paragraph: text->setSpans(ExtendedString::toInlineSpan(translated, termsParagraphLook())); break;
        }
    }
    if (m_approve) {
        m_approve->setTitle(Lang::get(u"terms_approve"_s));
    }
}

// Places the approve button by hand. In a page of 400 by 800 with no safe bottom height and a
// button 48 high, `bottom` is 16, so the button starts at x 16 and y 736 and is 368 wide.
void Privacy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_approve) {
        const int height = m_approve->sizeHint().height();
        const int bottom = int(utils::getSafeBottomHeight(this)) + termsEdge;
        m_approve->setGeometry(termsEdge, this->height() - bottom - height, width() - 2 * termsEdge, height);
        // Keeps the button above the scroll area, which covers the same part of the page.
        m_approve->raise();
    }
}
