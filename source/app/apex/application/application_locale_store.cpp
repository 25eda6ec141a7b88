#include "apex/application/application.h"

#include "apex/system/system.h"
#include "veru/object/synchronous_lock.h"
#include "veru/platform/system.h"

#include "veru/payload/payload.h"
#include "veru/property/property.h"
#include "veru/string_array/string_array.h"


namespace apex
{


   namespace
   {


      // Locale and schema chosen while starting are applied as coming from start-up.
      constexpr long long ACTION_SOURCE_START = 0x80000;


      // The empty payload kinds and an empty list hold no value.
      bool first_value(::string & strValue, const ::payload & payload)
      {

         if (payload.is_empty())
         {

            return false;

         }

         auto stra = payload.get_string_array();

         if (stra.is_empty())
         {

            return false;

         }

         strValue = stra[0];

         return true;

      }


   } // namespace


   void application::store_and_apply(const char * pszSystemKey, const char * pszKey, const ::string & strValue, bool (::platform::application::* pfunctionApply)(const ::scoped_string &, long long))
   {

      data_set(pszSystemKey, ::payload(strValue), 0);

      data_set(pszKey, ::payload(strValue), 0);

      (this->*pfunctionApply)(strValue, ACTION_SOURCE_START);

   }


   void application::choose_stored_value(const char * pszSystemKey, const char * pszKey, const char * pszLanguageProperty, const ::string & strCurrent, bool (::platform::application::* pfunctionApply)(const ::scoped_string &, long long))
   {

      ::payload payloadSystem;

      if (!data_get(pszSystemKey, payloadSystem, 0))
      {

         data_set(pszSystemKey, ::payload(strCurrent), 0);

      }
      else if (!payloadSystem.as_string().is_empty() && payloadSystem.as_string() != strCurrent)
      {

         // The operating system's choice changed: the user's earlier choice goes with it.
         data_set(pszSystemKey, ::payload(strCurrent), 0);

         data_set(pszKey, ::payload(strCurrent), 0);

      }

      ::string strValue;

      if (first_value(strValue, find_or_add_property(pszKey)))
      {

         store_and_apply(pszSystemKey, pszKey, strValue, pfunctionApply);

         return;

      }

      if (pszLanguageProperty && first_value(strValue, find_or_add_property(pszLanguageProperty)))
      {

         store_and_apply(pszSystemKey, pszKey, strValue, pfunctionApply);

         return;

      }

      ::payload payloadStored;

      if (data_get(pszKey, payloadStored, 0) && !payloadStored.as_string().is_empty())
      {

         (this->*pfunctionApply)(payloadStored.as_string(), ACTION_SOURCE_START);

      }

   }


   void application::choose_stored_locale_and_schema()
   {

      // Without a data store nothing is read or stored.
      if (!m_pdataserver)
      {

         return;

      }

      choose_stored_value("system_locale", "locale", "lang", ::string(m_strLocale), &::platform::application::set_locale);

      choose_stored_value("system_schema", "schema", nullptr, ::string(m_strSchema), &::platform::application::set_schema);

   }


   void application::refresh_matter()
   {

      update_matter(m_strAppId, release_time());

   }


   bool application::update_matter(const ::scoped_string & scopedstrAppId, const ::scoped_string & scopedstrReleaseTime)
   {

      ::string strReleaseTime(scopedstrReleaseTime);

      if (strReleaseTime.is_empty())
      {

         strReleaseTime = "0000-00-00 00:00:00";

      }

      auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

      ::string_array straLocale;

      ::string_array straSchema;

      {

         ::synchronous_lock lock(psystem ? psystem->m_pmutex.m_pparticle : nullptr);

         lock.lock();

         straLocale = find_or_add_property("locale").get_string_array();

         straSchema = find_or_add_property("schema").get_string_array();

      }

      straLocale.insert_at(0, "_std");

      straSchema.insert_at(0, "_std");

      for (::collection::index i = 0; i < straLocale.size() && i < straSchema.size(); i++)
      {

         if (psystem)
         {

            psystem->update_application_matter(scopedstrAppId, strReleaseTime, straLocale[i], straSchema[i]);

         }

      }

      return true;

   }


} // namespace apex
