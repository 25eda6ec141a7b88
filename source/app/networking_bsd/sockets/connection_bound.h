#pragma once


#include <atomic>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>


namespace sockets_bsd
{


   // One open connection's place: the connection says whether it may give way (a head not yet
   // whole, a reader taking nothing), the bound asks it to.
   class connection_place
   {
   public:


      std::atomic < bool > m_bMayGiveWay{ false };
      std::atomic < bool > m_bGiveWay{ false };
      // When the bound asked, under its mutex.
      std::chrono::steady_clock::time_point m_timeAsked;


   };


   // The connections of one listener that are still open, at most a limit: each holds a thread
   // and its buffers, and peers that never finish a request could add them without end. At the
   // limit the oldest connection that may give way is asked to close, so that slow peers cannot
   // hold every place. The connections share it and give their place back as they close, after
   // their listener too.
   class connection_bound
   {
   public:


      // At most this many asks wait at once; one that a busy connection did not answer (it keeps
      // its place) stops counting after the lapse.
      static constexpr int max_recent_asks = 8;
      static constexpr std::chrono::milliseconds ask_lapse{ 2000 };


      long long m_iLimit;
      std::list < std::shared_ptr < ::sockets_bsd::connection_place > > m_placelist;
      std::mutex m_mutex;
      std::condition_variable m_condition;


      explicit connection_bound(long long iLimit);


      // Takes a place, waiting up to the time for one to be given back (at the limit the oldest
      // that may give way is asked to, first); null when none came.
      std::shared_ptr < ::sockets_bsd::connection_place > take(std::chrono::milliseconds milliseconds);
      void give_back(const std::shared_ptr < ::sockets_bsd::connection_place > & pplace);
      long long open_count();


   protected:


      void ask_oldest_to_give_way();


   };


} // namespace sockets_bsd
