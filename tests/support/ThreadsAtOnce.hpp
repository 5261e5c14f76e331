// Runs one piece of work on several threads, released together so that their
// first steps meet, and gathers what each found wrong: assertions are made on
// the test's own thread, after the others have ended.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qs_test {

// work(index, wrong) runs on each of count threads; it appends to wrong what
// it finds amiss. Returns each thread's findings, in thread order.
inline std::vector<std::string> onThreadsAtOnce(int count, const std::function<void(int, std::string&)>& work)
{
    std::vector<std::string> wrong(static_cast<std::size_t>(count));
    std::mutex gate;
    std::condition_variable opened;
    bool open = false;
    std::vector<std::thread> threads;
    for (int index = 0; index < count; ++index) {
        threads.emplace_back([&, index] {
            {
                std::unique_lock<std::mutex> lock(gate);
                opened.wait(lock, [&] { return open; });
            }
            work(index, wrong[static_cast<std::size_t>(index)]);
        });
    }
    {
        const std::lock_guard<std::mutex> lock(gate);
        open = true;
    }
    opened.notify_all();
    for (std::thread& thread : threads) {
        thread.join();
    }
    return wrong;
}

}  // namespace qs_test
