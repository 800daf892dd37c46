#include "providers/loading.h"

Loading::Loading(QObject *parent) : QObject(parent) {}

void Loading::setData(const QString &text, bool showClose)
{
    data_.text = text;
    data_.type = LoadingType::error;
    data_.showClose = showClose;
    Q_EMIT changed();
}

void Loading::setMessage(const QString &text)
{
    data_.text = text;
    Q_EMIT changed();
}

void Loading::setType(LoadingType type)
{
    data_.type = type;
    Q_EMIT changed();
}

void Loading::setCloseButton()
{
    data_.showClose = false;
    Q_EMIT changed();
}

void Loading::setCancelButton()
{
    Q_EMIT changed();
}

void Loading::clear()
{
    data_ = LoadingData();
}
