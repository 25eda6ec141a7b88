#pragma once


#include "apex/filesystem/fs/data.h"
#include "veru/task/time.h"


namespace fs
{


   // What the remote sources share: a root, folders that come over HTTP, so that no answer is
   // local, and no move.
   class remote_source :
      virtual public ::fs::data
   {
   public:


      ::string m_strRoot;
      bool m_bInitialized = false;
      // The service's address; empty: the system setting of that name.
      ::string m_strServiceBase;
      const char * m_pszServiceSetting;


      remote_source(const ::scoped_string & scopedstrRoot, const char * pszServiceSetting);
      ~remote_source() override;


      virtual void note_initialized();

      bool move_file(const ::file::path & pathTarget, const ::file::path & pathSource) override;
      bool is_local(const ::file::path & path) override;


      // Younger than the system's listing lifetime; a failing clock throws its own exception.
      static bool is_fresh(const ::veru::time & timeLastRefresh);

      // The root as a folder entry, through the listing's patterns, and its title beside it.
      static ::file::listing & add_root(::file::listing & listing, const char * pszRoot, const char * pszTitle);

      // The service's address; whole documents travel, so only an https:// address is
      // taken. Throws when it is missing or not https.
      ::string service_base();


   };


} // namespace fs
