#pragma once


#include "veru/function/thread_flag.h"


// While bit 1 of the calling thread's flags is set, ".zip" files count as folders and "zip:"
// paths are archive folders. Nothing in this system sets it.
constexpr int THREAD_ARCHIVE_FLAG_BIT = 1;


inline bool thread_archive_flag() { return ::thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT); }


// Clears the flag for a scope and puts the caller's value back on leaving.
class thread_archive_cleared
{
public:


   ::thread_flag m_threadflag{ THREAD_ARCHIVE_FLAG_BIT };


   thread_archive_cleared() { ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, false); }
   ~thread_archive_cleared() { m_threadflag.apply(); }
   thread_archive_cleared(const thread_archive_cleared &) = delete;
   thread_archive_cleared & operator = (const thread_archive_cleared &) = delete;


};
