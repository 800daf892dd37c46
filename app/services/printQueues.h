#pragma once
// The operating system's printer queues (CUPS): their names, and raw jobs handed to the
// spooler untouched, as a thermal printer takes ESC/POS. Both block on the print server, so
// callers run them off the UI thread. With no print server the list is empty and a job fails.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace printQueues {

QStringList names();
// The spooler's error text, or empty once the spooler has the whole job.
QString printRaw(const QString &queue, const QByteArray &bytes, const QString &title);

}  // namespace printQueues
