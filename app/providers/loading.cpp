#include "providers/loading.h"

Loading::Loading(QObject *parent) : QObject(parent) {}

void Loading::setData(const QString &text, bool showClose)
{
    m_data.text = text;
    m_data.type = LoadingType::error;
    m_data.showClose = showClose;
    Q_EMIT changed();
}

void Loading::setMessage(const QString &text)
{
    m_data.text = text;
    Q_EMIT changed();
}

void Loading::setType(LoadingType type)
{
    m_data.type = type;
    Q_EMIT changed();
}

void Loading::setCloseButton()
{
    m_data.showClose = false;
    Q_EMIT changed();
}

void Loading::setCancelButton()
{
    Q_EMIT changed();
}

void Loading::clear()
{
    m_data = LoadingData();
}
