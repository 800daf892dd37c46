#pragma once
// An in-memory catalogue on the fake back office: each business's product groups, categories
// and adding types. Lists answer what is stored, in stored order; creating, updating and
// deleting change it as the back office would (a new record gets an id), and the office records
// every request. Tests seed it and read it back; the sandbox serves its demo catalogue through
// it, so the owner's edits stay for the run.
//
//     FakeCatalogue catalogue;
//     catalogue.setRecords(FakeCatalogue::Kind::group, u"m-1"_s, groups);
//     catalogue.install(office);
//     ... the sheet renumbers ...
//     QCOMPARE(catalogue.records(FakeCatalogue::Kind::group, u"m-1"_s).at(0)["order"], 0);

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

namespace kelmtest {

class FakeBackOffice;

class FakeCatalogue {
public:
    enum class Kind { group, category, type };

    // Serves the catalogue's routes on `office`; the catalogue must outlive its routes.
    void install(FakeBackOffice &office);

    // The records of one business, in stored order (categories of every group).
    QJsonArray records(Kind kind, const QString &masterId) const;
    void setRecords(Kind kind, const QString &masterId, const QJsonArray &records);

private:
    struct Stored {
        QString masterId;
        QJsonObject record;
    };

    QList<Stored> &table(Kind kind);
    const QList<Stored> &table(Kind kind) const;
    void installKind(FakeBackOffice &office, Kind kind, const QString &listPath,
                     const QString &recordPath);

    QList<Stored> m_groups;
    QList<Stored> m_categories;
    QList<Stored> m_types;
    int m_nextId = 1;
};

}  // namespace kelmtest
