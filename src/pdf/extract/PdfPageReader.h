// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/extract/Pdf.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

// Reads the text of a document's pages ahead on background threads and hands it out in page
// order. Poppler's text extraction takes most of a statement's time; spread over the cores it
// holds the rest of the work up far less. A Poppler document serves one thread at a time, so each
// thread opens a copy of its own and reads every n-th page.
class TPdfPageReader {
public:
    // `pdf`: the caller's open document; its file name and password open the copies. No
    // thread is started for fewer than two pages.
    explicit TPdfPageReader(const TPdf& pdf);
    ~TPdfPageReader();
    TPdfPageReader(const TPdfPageReader&) = delete;
    TPdfPageReader& operator=(const TPdfPageReader&) = delete;

    // The text of page `number`, read in turn from 1 up; waits while it is being read. A page
    // whose thread could not open its copy is read from the caller's document.
    TPdf::TPageText Take(int number);

private:
    void Read(size_t thread);
    void ReadPages(size_t thread);

    const TPdf& m_pdf;
    const int m_pageCount;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<int, TPdf::TPageText> m_pages; // read and not yet taken
    std::vector<char> m_failed;             // per thread: its copy did not open
    int m_taking = 1;                       // the page the caller waits for next
    bool m_stop = false;
    std::vector<std::thread> m_threads;
};
