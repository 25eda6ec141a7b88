#pragma once


#include "veru/object/pointer.h"


class task;
class message_queue;
struct critical_section;


// One running thread of the process, by the framework's thread serial.
class thread_map_record
{
public:


   long long m_iThreadSerial = 0;
   void * m_hThread = nullptr;
   unsigned long long m_uThreadId = 0;
   ::pointer < ::task > m_ptask;
   ::pointer < ::message_queue > m_pmessagequeue;


};


// The process's map from thread serial to thread record (kept for the system
// object, which is built later); every access holds its critical section.
namespace thread_map
{


   ::critical_section * critical_section();

   // Under critical_section(): the serial's record, inserted when missing.
   ::thread_map_record & find_or_insert(long long iThreadSerial);

   // Under critical_section(): null when missing.
   ::thread_map_record * find(long long iThreadSerial);

   // Under critical_section(): the record of the task running on the operating-system thread;
   // null when no task runs there.
   ::thread_map_record * find_thread(unsigned long long uThreadId);

   // Throws when there is no record or it holds another task.
   void unregister_thread(::task * ptask);

   // Finds or inserts the record; true when it holds a task.
   bool has_thread_task(long long iThreadSerial);


} // namespace thread_map
