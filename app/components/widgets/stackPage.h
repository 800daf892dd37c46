#pragma once
// The shape of an editor or list page: its bar on top, its body taking the height, and one
// wide button under the body (when given), kept clear of the window's edge.
//
//     stackPage(this, m_bar, scrollingBody(column.body), m_save);

class QScrollArea;
class QWidget;

void stackPage(QWidget *page, QWidget *bar, QWidget *body, QWidget *bottomButton);
// `body` in a frameless area that scrolls down only, its width following the page's.
QScrollArea *scrollingBody(QWidget *body);
