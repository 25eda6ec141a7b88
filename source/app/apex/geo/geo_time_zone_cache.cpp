#include "apex/geo/geo.h"

#include "apex/geo/openweather_city.h"
#include "apex/simpledb/remote_answer.h"
#include "apex/simpledb/thread.h"
#include "veru/function/callable_procedure.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/path.h"
#include "veru/memory/block.h"
#include "veru/memory/memory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/stream/binary_stream.h"
#include "veru/task/task.h"
#include "veru/task/task_start_attributes.h"
#include "veru/task/time.h"

#include <cmath>
#include <cstdio>


namespace
{


   // Up to the next hundredth of a degree: 7.6543 gives 7.66, -7.6543 gives -7.65.
   double rounded_up_coordinate(double d)
   {

      return std::ceil(d * 100.0) / 100.0;

   }


   ::string coordinate_text(double d)
   {

      char sz[64];

      std::snprintf(sz, sizeof(sz), "%0.2f", d);

      return sz;

   }


   long long now_seconds()
   {

      return ::veru::time::now().m_iSecond;

   }


   ::pointer < ::memory_file > new_time_zone_file(const ::memory & memory)
   {

      return ::pointer < ::memory_file >::adopt(new ::memory_file(memory));

   }


} // namespace


namespace geo
{


   ::file::path geo::city_time_zone_path()
   {

      return per_user_data_path("datetime_departament_cityTimeZone.bin");

   }


   ::file::path geo::locality_time_zone_path()
   {

      return per_user_data_path("datetime_departament_LocalityTimeZone.bin");

   }


   // Filling the map holds the lookups' lock (the city loader holds it for the read too).
   template < typename READ >
   void geo::read_time_zone_file(const ::file::path & path, READ read)
   {

      try
      {

         auto memory = m_pcontext->get_file_context()->read_whole_file(path);

         auto pfile = new_time_zone_file(memory);

         ::binary_stream stream(pfile);

         ::critical_section_lock lock(&m_pmutexTimeZone);

         read(stream);

      }
      catch (...)
      {

      }

   }


   // The map is written to memory under the lookups' lock, the file after it is let go. A
   // file that could not be written (held open elsewhere while it is replaced, say) leaves
   // the cache marked changed, so the saver's next round writes it.
   template < typename WRITE >
   void geo::write_time_zone_file(const ::file::path & path, bool & bModified, WRITE write)
   {

      try
      {

         auto pfileMemory = ::pointer < ::memory_file >::adopt(new ::memory_file());

         {

            ::binary_stream stream(pfileMemory);

            ::critical_section_lock lock(&m_pmutexTimeZone);

            write(stream);

         }

         auto pfile = m_pcontext->get_file_context()->get_writer(path, 0x19002);

         if (pfile)
         {

            pfile->write(::block(pfileMemory->data_begin(), (memsize) pfileMemory->get_size()));

            return;

         }

      }
      catch (...)
      {

      }

      ::critical_section_lock lock(&m_pmutexTimeZone);

      bModified = true;

   }


   // Once, by the first lookup; a lookup on another thread meanwhile waits on the lookups'
   // lock until the map is filled.
   void geo::defer_load_city_time_zone()
   {

      ::critical_section_lock lock(&m_pmutexTimeZone);

      if (m_bCityTimeZoneLoaded)
      {

         return;

      }

      m_bCityTimeZoneLoaded = true;

      read_time_zone_file(city_time_zone_path(), [this](::binary_stream & stream) { read_city_time_zones(stream, m_mapCityTimeZone); });

   }


   // Once, under the locality file's lock, and inside it the lookups' lock while the map
   // fills, so that no lookup changes the map meanwhile.
   void geo::defer_load_locality_time_zone()
   {

      ::critical_section_lock lockFile(&m_pmutexLocalityTimeZone);

      if (m_bLocalityTimeZoneLoaded)
      {

         return;

      }

      m_bLocalityTimeZoneLoaded = true;

      read_time_zone_file(locality_time_zone_path(), [this](::binary_stream & stream) { read_locality_time_zones(stream, m_mapLocalityTimeZone); });

   }


   void geo::save_city_time_zone()
   {

      write_time_zone_file(city_time_zone_path(), m_bCityTimeZoneModified, [this](::binary_stream & stream) { write_city_time_zones(stream, m_mapCityTimeZone); });

   }


   void geo::save_locality_time_zone()
   {

      ::critical_section_lock lockFile(&m_pmutexLocalityTimeZone);

      write_time_zone_file(locality_time_zone_path(), m_bLocalityTimeZoneModified, [this](::binary_stream & stream) { write_locality_time_zones(stream, m_mapLocalityTimeZone); });

   }


   // Called under m_pmutexTimeZone, which also guards the saver members.
   void geo::start_time_zone_saver(::pointer < ::task > & ptaskSaver, bool & bModified, void (geo::*psave)())
   {

      bModified = true;

      if (ptaskSaver)
      {

         return;

      }

      auto ptask = ::pointer < ::task >::adopt(new ::task());

      ptask->m_id = ::atom("geo::time_zone_saver");

      ::task * ptaskThis = ptask;

      ptask->m_procedure = ::procedure_of([this, &ptaskSaver, &bModified, psave, ptaskThis]()
      {

         // The wait ends early when the task is asked to stop.
         while (::task_sleep({ 1, 0 }))
         {

            // The flag is set under the lock by the thread that changes a map; it is taken
            // before the save, so a change made while the file is written saves again.
            {

               ::critical_section_lock lock(&m_pmutexTimeZone);

               if (!bModified)
               {

                  continue;

               }

               bModified = false;

            }

            try
            {

               (this->*psave)();

            }
            catch (...)
            {

               ::critical_section_lock lock(&m_pmutexTimeZone);

               bModified = true;

            }

         }

         ::critical_section_lock lock(&m_pmutexTimeZone);

         if (ptaskSaver.get() == ptaskThis)
         {

            ptaskSaver.release();

         }

      });

      ptaskSaver = ptask;

      ptask->create_thread(true, {});

   }


   void geo::stop_time_zone_saver(::pointer < ::task > & ptaskSaver)
   {

      ::pointer < ::task > ptask;

      {

         ::critical_section_lock lock(&m_pmutexTimeZone);

         ptask = ptaskSaver;

      }

      if (!ptask)
      {

         return;

      }

      ptask->request_finish();

      ::platform::wait_for_task_end(ptask, { 30, 0 });

   }


   void geo::set_city_time_zone_modified()
   {

      start_time_zone_saver(m_ptaskCityTimeZoneSave, m_bCityTimeZoneModified, &geo::save_city_time_zone);

   }


   void geo::set_locality_time_zone_modified()
   {

      start_time_zone_saver(m_ptaskLocalityTimeZoneSave, m_bLocalityTimeZoneModified, &geo::save_locality_time_zone);

   }


   // Zones go over HTTPS only, like every account-service call.
   ::datetime::time_zone geo::fetch_time_zone(double dLatitude, double dLongitude)
   {

      ::datetime::time_zone timezone;

      try
      {

         auto strUrl = ::simpledb::account_service_url(m_pcontext, "/account/time_zone");

         if (strUrl.is_empty())
         {

            return timezone;

         }

         ::property_set setPost;

         setPost.set_property("lat", coordinate_text(dLatitude));

         setPost.set_property("lng", coordinate_text(dLongitude));

         ::payload payloadPost;

         payloadPost.assign_property_set(setPost);

         ::property_set set;

         set.set_property("post", payloadPost);

         auto payload = call_api(strUrl, set);

         timezone.m_strZone = payload.property_at("zone_name").as_string();

         timezone.m_dZoneOffset = payload.property_at("zone_offset").as_double();

      }
      catch (...)
      {

      }

      return timezone;

   }


   ::datetime::time_zone geo::get_locality_time_zone(double dLatitude, double dLongitude)
   {

      defer_load_locality_time_zone();

      auto dLat = rounded_up_coordinate(dLatitude);

      auto dLng = rounded_up_coordinate(dLongitude);

      try
      {

         {

            ::critical_section_lock lock(&m_pmutexTimeZone);

            auto & timezone = m_mapLocalityTimeZone[dLat][dLng];

            if (timezone.is_fresh(now_seconds()))
            {

               return timezone;

            }

         }

         auto timezoneFetched = fetch_time_zone(dLat, dLng);

         ::critical_section_lock lock(&m_pmutexTimeZone);

         auto & timezone = m_mapLocalityTimeZone[dLat][dLng];

         timezone.m_strZone = timezoneFetched.m_strZone;

         timezone.m_dZoneOffset = timezoneFetched.m_dZoneOffset;

         timezone.m_timeRetrieved = now_seconds();

         if (timezone.m_strZone.length() > 0)
         {

            set_locality_time_zone_modified();

         }

         return timezone;

      }
      catch (...)
      {

         return {};

      }

   }


   ::datetime::time_zone geo::get_city_locality_time_zone(::openweather_city * pcity)
   {

      return get_locality_time_zone(pcity->m_dLat, pcity->m_dLon);

   }


   ::datetime::time_zone geo::get_city_time_zone(::openweather_city * pcity)
   {

      if (!pcity || pcity->m_iId < 0)
      {

         return {};

      }

      defer_load_city_time_zone();

      try
      {

         {

            ::critical_section_lock lock(&m_pmutexTimeZone);

            auto & timezone = m_mapCityTimeZone[pcity->m_iId];

            if (timezone.is_fresh(now_seconds()))
            {

               return timezone;

            }

         }

         auto timezoneLocality = get_city_locality_time_zone(pcity);

         ::critical_section_lock lock(&m_pmutexTimeZone);

         auto & timezone = m_mapCityTimeZone[pcity->m_iId];

         timezone = timezoneLocality;

         if (timezone.m_strZone.length() > 0)
         {

            set_city_time_zone_modified();

         }

         return timezone;

      }
      catch (...)
      {

         return {};

      }

   }


   ::string geo::get_city_time_zone_name(::openweather_city * pcity, double & dOffset)
   {

      auto timezone = get_city_time_zone(pcity);

      dOffset = timezone.m_dZoneOffset;

      return timezone.m_strZone;

   }


} // namespace geo
