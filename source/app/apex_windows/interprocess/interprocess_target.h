#pragma once


#include "apex/interprocess/target.h"
#include "apex_windows/interprocess/interprocess_base.h"


namespace apex_windows
{


   // The receiving end: a message-only window on the thread that creates it; texts arrive
   // while that thread retrieves its messages.
   class interprocess_target :
      virtual public ::apex_windows::interprocess_base,
      virtual public ::interprocess::target
   {
   public:


      interprocess_target();
      ~interprocess_target() override;


      void create(const ::scoped_string & scopedstrChannel) override;
      bool is_target_ok() override;

      long long finalize() override;


   protected:


      void destroy_window();


   };


} // namespace apex_windows
