#pragma once


#include <chrono>
#include <condition_variable>
#include <mutex>


namespace sockets_bsd
{


   // The connections of one listener that are still open, at most a limit: each holds a thread
   // and its buffers, and peers that never finish a request could add them without end. The
   // connections share it and give their place back as they close, after their listener too.
   class connection_bound
   {
   public:


      long long m_iLimit;
      long long m_iOpen = 0;
      std::mutex m_mutex;
      std::condition_variable m_condition;


      explicit connection_bound(long long iLimit);


      // Takes a place, waiting up to the time for one to be given back; false when none came.
      bool take(std::chrono::milliseconds milliseconds);
      void give_back();
      long long open_count();


   };


} // namespace sockets_bsd
