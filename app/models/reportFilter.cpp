/*
 * Holds the report's business and branch choice, and gives display names and a branch list that
 * fall back to "all" when nothing is chosen.
 */
#include "models/reportFilter.h"

#include "localize/lang.h"

using namespace Qt::StringLiterals;

ReportFilter::ReportFilter(QList<std::shared_ptr<Master>> masters) : masters(std::move(masters))
{
}

QString ReportFilter::masterName() const
{
    return master ? master->name : Lang::get(u"all"_s);
}

QString ReportFilter::branchName() const
{
    return branch ? branch->name : Lang::get(u"all"_s);
}

QList<std::shared_ptr<Branch>> ReportFilter::branches() const
{
    // Built anew on each call, so never compare this entry by pointer.
    auto all = std::make_shared<Branch>();
    all->name = Lang::get(u"all"_s);
    QList<std::shared_ptr<Branch>> list{all};
    if (master) {
        list.append(master->branches);
    }
    return list;
}
