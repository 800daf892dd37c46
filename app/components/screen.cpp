/*
 * Awaits a screen's request and passes its result on only if that result is still wanted.
 */
#include "components/screen.h"

namespace screen::detail {

// The parameters are taken by value, so the suspended coroutine keeps its own copies even after
// the screen and its slot are gone.
QCoro::Task<std::optional<MyResult>> awaitLatest(std::function<QCoro::Task<MyResult>()> request,
                                                 QPointer<QObject> screen,
                                                 std::shared_ptr<const int> latest, int mine)
{
    MyResult result;
    try {
        result = co_await request();
    } catch (const std::exception &error) {
        result = MyResult::error(QString::fromUtf8(error.what()));
    }
    if (!screen || *latest != mine) {
        co_return std::nullopt;
    }
    co_return std::optional<MyResult>(std::move(result));
}

}  // namespace screen::detail
