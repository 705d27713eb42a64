#pragma once

#include "engine/resources/ProgressHandler.h"

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace testsupport {

// Records what a vault load reports to its progress handler, from whichever
// thread reports it: each file begun with its size and the progress reported
// for it, every amount of progress in order, how often the loads finished,
// and the threads that reported.
class RecordingProgress : public ProgressHandler {
public:
    struct File {
        int size;
        long long progress;
    };

    void BeginFile(int totalBytes) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.insert(std::this_thread::get_id());
        m_files.push_back({totalBytes, 0});
    }
    void AddProgress(int bytes) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_threads.insert(std::this_thread::get_id());
        m_added.push_back(bytes);
        if (!m_files.empty()) m_files.back().progress += bytes;
    }
    void Finished() override
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_threads.insert(std::this_thread::get_id());
        }
        ++finished;
    }

    std::vector<File> files()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_files;
    }
    // The sizes of the files begun.
    std::vector<int> begun()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> sizes;
        for (const File& file : m_files) sizes.push_back(file.size);
        return sizes;
    }
    std::vector<int> added()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_added;
    }
    std::set<std::thread::id> threads()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

    std::atomic<int> finished{0};

private:
    std::mutex m_mutex;
    std::vector<File> m_files;
    std::vector<int> m_added;
    std::set<std::thread::id> m_threads;
};

}  // namespace testsupport
