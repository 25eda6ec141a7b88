#pragma once

#include "../apex_layer_fixture.h"

#include <vector>


namespace apex_test
{


   // The matter folder is the test's.
   class matter_directory_system :
      public config_directory_system
   {
   public:

      ::file::path m_pathMatter;

      ::file::path matter_folder() override { return m_pathMatter; }

   };


   // The pauses between attempts are recorded, not slept; a test may have the task stop.
   template < typename APPLICATION >
   class pause_noting_application :
      public APPLICATION
   {
   public:

      std::vector < int > m_iaPause;
      bool m_bTaskStops = false;

      bool matter_retry_sleep(int iMilliseconds) override
      {
         m_iaPause.push_back(iMilliseconds);
         return !m_bTaskStops;
      }

   };


} // namespace apex_test
