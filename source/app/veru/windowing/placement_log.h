#pragma once


#include "veru/geometry/rectangle_type.h"
#include "veru/object/particle.h"
#include "veru/task/time.h"

#include <mutex>
#include <vector>


namespace windowing
{


   // One rectangle the window asked for itself, with the UTC time of the request.
   class placement_log_item
   {
   public:


      long long m_iSecond = 0;
      long long m_iNanosecond = 0;
      ::rectangle_i32 m_rectangle;


   };


   // The rectangles a window asked for within the last three seconds, newest first: a native
   // move or size report that matches one is the echo of the window's own request, not a move
   // made by the user or the system.
   class placement_log :
      virtual public ::particle
   {
   public:


      static constexpr long long EXPIRY_SECONDS = 3;


      std::mutex m_mutex;
      std::vector < ::windowing::placement_log_item > m_itema;


      placement_log();
      ~placement_log() override;


      // Stamps the rectangle now and puts it in front. Expired entries go first, so a log that
      // no report ever queries stays bounded.
      virtual void add(const ::rectangle_i32 & rectangle);
      virtual bool has_recent_point(const ::point_i32 & point);
      virtual bool has_recent_size(const ::size_i32 & size);
      // Removes, oldest first, every entry more than three seconds old; an entry exactly three
      // seconds old stays.
      virtual void remove_expired();

      // The UTC clock; raises "timespec_get failed!!" when it cannot be read.
      virtual ::veru::time clock_now();


   protected:


      void remove_expired_unlocked();


   };


} // namespace windowing
