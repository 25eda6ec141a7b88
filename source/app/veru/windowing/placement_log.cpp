#include "veru/windowing/placement_log.h"


namespace windowing
{


   namespace
   {


      constexpr long long NANOSECONDS_PER_SECOND = 1'000'000'000;


      // The age of the entry at the time, with its nanoseconds in 0 to 999,999,999.
      ::veru::time age_of(const ::windowing::placement_log_item & item, const ::veru::time & timeNow)
      {

         long long iSecond = timeNow.m_iSecond - item.m_iSecond;

         long long iNanosecond = timeNow.m_iNanosecond - item.m_iNanosecond;

         if (iNanosecond < 0)
         {

            iNanosecond += NANOSECONDS_PER_SECOND;

            iSecond--;

         }

         return { iSecond, iNanosecond };

      }


      // An entry stamped after now was logged before the clock was set back: its age is
      // unknown, so it vouches for anything.
      bool is_expired(const ::veru::time & timeAge)
      {

         return timeAge.m_iSecond < 0 || timeAge.m_iSecond > ::windowing::placement_log::EXPIRY_SECONDS
            || (timeAge.m_iSecond == ::windowing::placement_log::EXPIRY_SECONDS && timeAge.m_iNanosecond > 0);

      }


   } // namespace


   placement_log::placement_log() = default;


   placement_log::~placement_log() = default;


   ::veru::time placement_log::clock_now()
   {

      return ::veru::time::now();

   }


   void placement_log::add(const ::rectangle_i32 & rectangle)
   {

      auto timeNow = clock_now();

      std::lock_guard lock(m_mutex);

      remove_expired_unlocked();

      m_itema.insert(m_itema.begin(), { timeNow.m_iSecond, timeNow.m_iNanosecond, rectangle });

   }


   void placement_log::remove_expired()
   {

      std::lock_guard lock(m_mutex);

      remove_expired_unlocked();

   }


   void placement_log::remove_expired_unlocked()
   {

      while (!m_itema.empty())
      {

         if (!is_expired(age_of(m_itema.back(), clock_now())))
         {

            return;

         }

         m_itema.pop_back();

      }

   }


   bool placement_log::has_recent_point(const ::point_i32 & point)
   {

      std::lock_guard lock(m_mutex);

      remove_expired_unlocked();

      for (auto & item : m_itema)
      {

         if (item.m_rectangle.left == point.x && item.m_rectangle.top == point.y)
         {

            return true;

         }

      }

      return false;

   }


   bool placement_log::has_recent_size(const ::size_i32 & size)
   {

      std::lock_guard lock(m_mutex);

      remove_expired_unlocked();

      for (auto & item : m_itema)
      {

         // In 64 bits: a logged rectangle may span more than a 32-bit width.
         const auto & rectangle = item.m_rectangle;

         if ((long long) rectangle.right - rectangle.left == size.cx && (long long) rectangle.bottom - rectangle.top == size.cy)
         {

            return true;

         }

      }

      return false;

   }


} // namespace windowing
