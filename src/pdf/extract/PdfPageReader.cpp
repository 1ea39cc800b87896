// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PdfPageReader.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>

namespace {

// How far the threads may read ahead of the caller: enough to keep them busy, few enough that
// a long document's pages are not all held at once.
constexpr int kPagesAhead = 16;

int ThreadCount(int pageCount)
{
    if (pageCount < 2)
        return 0;
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
}

} // namespace

TPdfPageReader::TPdfPageReader(const TPdf& pdf)
    : m_pdf(pdf), m_pageCount(pdf.PageCount()), m_failed(size_t(ThreadCount(m_pageCount)), 0)
{
    for (size_t t = 0; t < m_failed.size(); ++t) {
        try {
            m_threads.emplace_back(&TPdfPageReader::Read, this, t);
        } catch (const std::system_error&) {
            // No thread to be had: the caller reads those pages itself.
            const std::lock_guard lock(m_mutex);
            m_failed[t] = 1;
        }
    }
}

TPdfPageReader::~TPdfPageReader()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

TPdf::TPageText TPdfPageReader::Take(int number)
{
    if (m_failed.empty())
        return m_pdf.ReadPage(number);
    const size_t thread = size_t(number - 1) % m_failed.size();
    std::unique_lock lock(m_mutex);
    m_taking = number;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_pages.count(number) > 0 || m_failed[thread]; });
    const auto it = m_pages.find(number);
    if (it == m_pages.end()) {
        lock.unlock();
        return m_pdf.ReadPage(number);
    }
    TPdf::TPageText page = std::move(it->second);
    m_pages.erase(it);
    return page;
}

void TPdfPageReader::Read(size_t thread)
{
    try {
        ReadPages(thread);
    } catch (...) {
        // Out of memory, say: the caller reads the pages this thread did not hand over.
        {
            const std::lock_guard lock(m_mutex);
            m_failed[thread] = 1;
        }
        m_changed.notify_all();
    }
}

void TPdfPageReader::ReadPages(size_t thread)
{
    TPdf copy;
    copy.FileName = m_pdf.FileName;
    copy.Password = m_pdf.Password;
    if (copy.SetActive(true) != TPdf::Opened)
        throw std::runtime_error("the copy does not open");
    const int step = int(m_failed.size());
    for (int number = int(thread) + 1; number <= m_pageCount; number += step) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stop || number < m_taking + kPagesAhead; });
            if (m_stop)
                return;
        }
        TPdf::TPageText page = copy.ReadPage(number);
        {
            const std::lock_guard lock(m_mutex);
            m_pages.emplace(number, std::move(page));
        }
        m_changed.notify_all();
    }
}
