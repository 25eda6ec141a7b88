#include "apex/geo/geo.h"

#include "apex/geo/city_key.h"
#include "apex/geo/city_list_file.h"
#include "apex/networking/service_address.h"
#include "veru/exception/exception.h"
#include "veru/file/directory_system.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/function/procedure_call.h"
#include "veru/message_box/message_box.h"
#include "veru/memory/memory.h"
#include "veru/object/critical_section_lock.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/stream/binary_stream.h"


namespace
{


   // Restores the flag on every way out.
   class checking_city_list_scope
   {
   public:

      bool & m_b;
      bool m_bPrevious;

      explicit checking_city_list_scope(bool & b) : m_b(b), m_bPrevious(b) { m_b = true; }
      ~checking_city_list_scope() { m_b = m_bPrevious; }

   };


   bool is_city_line_blank(char ch)
   {

      return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';

   }


   ::string trimmed_city_line(const ::string & strLine)
   {

      auto pBegin = strLine.begin();

      auto pEnd = strLine.end();

      while (pBegin < pEnd && is_city_line_blank(*pBegin)) pBegin++;

      while (pEnd > pBegin && is_city_line_blank(pEnd[-1])) pEnd--;

      return ::string(pBegin, pEnd - pBegin);

   }


   // Posted to the context's task: the search goes on with what it has meanwhile.
   void post_city_list_message_box(::particle * pparticleOwner, ::message_box * pmessagebox)
   {

      pmessagebox->initialize(pparticleOwner);

      ::procedure_call procedurecall(pmessagebox);

   }


   void post_city_list_exception(::particle * pparticleOwner, const ::exception & exception)
   {

      post_city_list_message_box(pparticleOwner, ::message_box_for_exception(exception, "geo::defer_check_openweather_city_list"));

   }


} // namespace


namespace geo
{


   bool geo::is_city_list_valid() const
   {

      auto c = m_straCity.get_count();

      return c >= 2 && m_straCityLo.get_count() == c && m_iaId.get_count() == c && m_daLon.get_count() == c && m_daLat.get_count() == c;

   }


   ::file::path geo::per_user_data_path(const char * pszName)
   {

      auto pdirectorysystem = m_pcontext ? m_pcontext->get_directory_system() : nullptr;

      auto pathFolder = pdirectorysystem ? pdirectorysystem->roaming_app_data() : ::file::path();

      return pathFolder.is_empty() ? ::file::path() : pathFolder / pszName;

   }


   ::file::path geo::city_list_path()
   {

      return per_user_data_path("weather.bin");

   }


   ::string geo::city_list_address()
   {

      return ::service_address(m_pcontext, "framework_service", "/city-list.json");

   }


   bool geo::load_city_list_cache()
   {

      auto path = city_list_path();

      if (path.is_empty())
      {

         return false;

      }

      try
      {

         auto memory = m_pcontext->get_file_context()->read_whole_file(path);

         read_city_list({ m_straCity, m_straCityLo, m_iaId, m_daLon, m_daLat }, memory);

      }
      catch (...)
      {

      }

      return is_city_list_valid();

   }


   void geo::download_city_list()
   {

      auto strAddress = city_list_address();

      if (strAddress.is_empty())
      {

         return;

      }

      ::payload payloadFile;

      payloadFile.property_at("nocache") = true;

      payloadFile.property_at("url") = strAddress;

      auto pfilecontext = m_pcontext->get_file_context();

      auto strText = pfilecontext->as_string(payloadFile);

      if (strText.is_empty())
      {

         return;

      }

      ::string_array straLine;

      straLine.add_lines(strText);

      for (auto & strLine : straLine)
      {

         auto str = trimmed_city_line(strLine);

         if (str.is_empty())
         {

            continue;

         }

         ::payload payload;

         payload.parse_network_payload(str);

         auto strLabel = payload.property_at("name").as_string() + ", " + payload.property_at("country").as_string();

         m_straCity.add(strLabel);

         m_straCityLo.add(ascii_lowered(strLabel));

         m_iaId.add(payload.property_at("_id").as_int64());

         auto & payloadCoord = payload.property_at("coord");

         m_daLon.add(payloadCoord.property_at("lon").as_double());

         m_daLat.add(payloadCoord.property_at("lat").as_double());

      }

      auto path = city_list_path();

      if (path.is_empty())
      {

         return;

      }

      auto pfile = pfilecontext->get_writer(path, 0x19002);

      ::binary_stream stream(pfile);

      write_city_list(stream, { m_straCity, m_straCityLo, m_iaId, m_daLon, m_daLat });

   }


   void geo::defer_check_openweather_city_list()
   {

      ::critical_section_lock lock(&m_pmutexCityList);

      if (m_bCheckingCityList)
      {

         return;

      }

      checking_city_list_scope scope(m_bCheckingCityList);

      if (is_city_list_valid())
      {

         return;

      }

      if (load_city_list_cache())
      {

         if (m_straCity.get_count() >= 21)
         {

            for (int i = 0; i < 20; i++)
            {

               trace_information_format("dump: %s, %s, %d, %f, %f\n", m_straCity[i].c_str(), m_straCityLo[i].c_str(), (int) m_iaId[i], m_daLon[i], m_daLat[i]);

            }

         }

         return;

      }

      try
      {

         auto path = city_list_path();

         if (!path.is_empty() && m_pcontext->get_file_context()->is_file(path))
         {

            m_pcontext->get_file_context()->erase(path);

         }

      }
      catch (const ::exception & exception)
      {

         post_city_list_exception(this, exception);

      }
      catch (...)
      {

         post_city_list_exception(this, ::exception(::error_failed));

      }

      m_straCity.set_size(0);

      m_straCityLo.set_size(0);

      m_iaId.set_size(0);

      m_daLon.set_size(0);

      m_daLat.set_size(0);

      try
      {

         download_city_list();

      }
      catch (const ::exception & exception)
      {

         post_city_list_exception(this, exception);

      }
      catch (...)
      {

         ::string str;

         str.append_format("Unable to download \"%s\"", city_list_address().c_str());

         post_city_list_message_box(this, ::pointer < ::message_box >::adopt(new ::message_box(str, {}, 0, {}, nullptr)));

      }

   }


} // namespace geo
