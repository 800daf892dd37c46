/*
 * The setters of text, type and close button write the shared m_data first and then notify, their
 * own signals ahead of changed, so a listener already reads the new value; a repeated value is
 * announced too.
 */
#include "providers/loading.h"

Loading::Loading(QObject *parent) : QObject(parent) {}

void Loading::setData(const QString &text, bool showClose)
{
    m_data.text = text;
    m_data.type = LoadingType::error;
    m_data.showClose = showClose;
    notify(&Loading::textChanged, &Loading::typeChanged, &Loading::closeChanged);
}

void Loading::setMessage(const QString &text)
{
    m_data.text = text;
    notify(&Loading::textChanged);
}

void Loading::setType(LoadingType type)
{
    m_data.type = type;
    notify(&Loading::typeChanged);
}

void Loading::setCloseButton()
{
    m_data.showClose = false;
    notify(&Loading::closeChanged);
}

void Loading::setCancelButton()
{
    Q_EMIT changed();
}

void Loading::clear()
{
    m_data = LoadingData();
}
