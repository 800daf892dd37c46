/*
 * Wraps one widget in a margin-free column and bounds its height.
 */
#include "widgets/inventory/widgets/myPinnedHeader.h"

#include <QVBoxLayout>

MyPinnedHeader::MyPinnedHeader(QWidget *content, int minimumHeight, int maximumHeight, QWidget *parent)
    : QWidget(parent), m_content(content)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_content);
    setHeights(minimumHeight, maximumHeight);
}

void MyPinnedHeader::setContent(QWidget *content)
{
    layout()->replaceWidget(m_content, content);
    // The header destroys the content it replaces, so a pointer taken from content() before this
    // call must not be used afterwards.
    delete m_content;
    m_content = content;
    update();
}

void MyPinnedHeader::setHeights(int minimumHeight, int maximumHeight)
{
    setMinimumHeight(minimumHeight);
    setMaximumHeight(maximumHeight);
    update();
}
