#pragma once
// Images and SVGs from the network, kept on disk between runs and in memory while the program
// runs, so that tiles, logos and icons load once. Only http and https addresses are fetched;
// connections validate certificates as every request of the program does.

#include <QByteArray>
#include <QUrl>

#include <QCoroTask>

namespace NetworkImageCache {

// The file's bytes, or empty when the address is not http(s), the server fails or answers
// anything but 200. Concurrent fetches of one address share one download.
QCoro::Task<QByteArray> fetch(const QUrl &url);

// Forgets what is held in memory (tests).
void clearMemory();

}  // namespace NetworkImageCache
