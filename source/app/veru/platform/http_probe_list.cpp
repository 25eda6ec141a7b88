#include "veru/platform/http_probe_list.h"

#include "veru/datetime/sleep.h"
#include "veru/file/path.h"
#include "veru/string/string.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>


namespace platform
{


   namespace
   {


      std::mutex g_mutexProbe;
      std::vector < std::string > g_straProbe;

      std::mutex g_mutexKnownMatter;
      std::vector < std::string > g_straKnownMatter;


      std::string key_of(const ::scoped_string & scopedstrUrl)
      {

         return { scopedstrUrl.begin(), (size_t) scopedstrUrl.length() };

      }


      bool listed(const std::string & strUrl)
      {

         return std::find(g_straProbe.begin(), g_straProbe.end(), strUrl) != g_straProbe.end();

      }


   } // namespace


   void http_probe_list::enter(const ::scoped_string & scopedstrUrl)
   {

      auto strUrl = key_of(scopedstrUrl);

      std::unique_lock lock(g_mutexProbe);

      while (listed(strUrl))
      {

         lock.unlock();

         ::operating_system::sleep_milliseconds(100);

         lock.lock();

      }

      g_straProbe.push_back(strUrl);

   }


   void http_probe_list::leave(const ::scoped_string & scopedstrUrl)
   {

      auto strUrl = key_of(scopedstrUrl);

      std::lock_guard lock(g_mutexProbe);

      std::erase(g_straProbe, strUrl);

   }


   bool http_probe_list::contains(const ::scoped_string & scopedstrUrl)
   {

      auto strUrl = key_of(scopedstrUrl);

      std::lock_guard lock(g_mutexProbe);

      return listed(strUrl);

   }


   void known_matter_list::add(const ::scoped_string & scopedstrUrl)
   {

      auto strUrl = key_of(scopedstrUrl);

      std::lock_guard lock(g_mutexKnownMatter);

      if (std::find(g_straKnownMatter.begin(), g_straKnownMatter.end(), strUrl) == g_straKnownMatter.end())
      {

         g_straKnownMatter.push_back(strUrl);

      }

   }


   bool known_matter_list::contains(const ::scoped_string & scopedstrUrl)
   {

      auto strUrl = key_of(scopedstrUrl);

      std::lock_guard lock(g_mutexKnownMatter);

      return std::find(g_straKnownMatter.begin(), g_straKnownMatter.end(), strUrl) != g_straKnownMatter.end();

   }


   unsigned int probe_flags(long long iStatusCode)
   {

      if (iStatusCode >= 200 && iStatusCode < 300)
      {

         return 9;

      }

      return iStatusCode == 404 || iStatusCode == 410 ? 0 : (unsigned int) ::file::e_type_doesnt_exist;

   }


   http_probe_entry::http_probe_entry(const ::scoped_string & scopedstrUrl) :
      m_strUrl(scopedstrUrl)
   {

      http_probe_list::enter(m_strUrl);

   }


   http_probe_entry::~http_probe_entry()
   {

      http_probe_list::leave(m_strUrl);

   }


} // namespace platform
