#include "veru/task/thread_record.h"

#include <atomic>


namespace
{


   std::atomic < long long > g_iNextThreadSerial{ 1 };


} // namespace


thread_record & thread_record::current()
{

   thread_local thread_record t_threadrecord{ g_iNextThreadSerial.fetch_add(1), nullptr };

   return t_threadrecord;

}


long long current_thread_serial()
{

   return thread_record::current().m_iThreadSerial;

}
