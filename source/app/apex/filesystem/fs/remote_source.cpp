#include "apex/filesystem/fs/remote_source.h"

#include "apex/system/system.h"
#include "veru/exception/exception.h"
#include "veru/file/listing.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"


namespace fs
{


   namespace
   {


      ::apex::system * apex_system()
      {

         return dynamic_cast < ::apex::system * >(::platform::current_system());

      }


   } // namespace


   remote_source::remote_source(const ::scoped_string & scopedstrRoot, const char * pszServiceSetting) :
      m_strRoot(scopedstrRoot),
      m_pszServiceSetting(pszServiceSetting)
   {

   }


   remote_source::~remote_source() = default;


   void remote_source::note_initialized()
   {

      if (!m_bInitialized)
      {

         m_bInitialized = true;

      }

   }


   // The services offer no move: saying it was done would lose the document at its new name.
   bool remote_source::move_file(const ::file::path &, const ::file::path &)
   {

      return false;

   }


   bool remote_source::is_local(const ::file::path &)
   {

      return false;

   }


   bool remote_source::is_fresh(const ::veru::time & timeLastRefresh)
   {

      auto timeNow = ::veru::time::now();

      long long iSecond = timeNow.m_iSecond - timeLastRefresh.m_iSecond;

      long long iNanosecond = timeNow.m_iNanosecond - timeLastRefresh.m_iNanosecond;

      if (iNanosecond < 0)
      {

         iSecond--;

         iNanosecond += 1'000'000'000LL;

      }

      // A refresh after now (the clock was set back) says nothing of the listing's age.
      if (iSecond < 0)
      {

         return false;

      }

      auto psystem = apex_system();

      auto timeLifetime = psystem ? psystem->m_timeFileListingCache : ::veru::time();

      return iSecond < timeLifetime.m_iSecond || (iSecond == timeLifetime.m_iSecond && iNanosecond < timeLifetime.m_iNanosecond);

   }


   ::file::listing & remote_source::add_root(::file::listing & listing, const char * pszRoot, const char * pszTitle)
   {

      listing.add_enumerated_path(::file::path(pszRoot, ::file::e_flag_exists | ::file::e_flag_folder));

      // The fs sources keep the entries' titles beside them.
      listing.m_straExtraA.add(pszTitle);

      return listing;

   }


   ::string remote_source::service_base()
   {

      ::string strBase = m_strServiceBase;

      if (strBase.is_empty())
      {

         auto psystem = apex_system();

         auto pproperty = psystem ? psystem->properties().find_property(m_pszServiceSetting) : nullptr;

         strBase = pproperty ? pproperty->as_string() : ::string();

      }

      auto pszSetting = m_pszServiceSetting;

      if (strBase.is_empty())
      {

         throw ::exception(::error_failed, ::string("no address is set for the file service \"") + pszSetting + "\"");

      }

      if (!::string::begins_ci(strBase, ::string("https://")))
      {

         throw ::exception(::error_failed, ::string("the file service \"") + pszSetting + "\" must be an https:// address: " + strBase);

      }

      return strBase;

   }


} // namespace fs
