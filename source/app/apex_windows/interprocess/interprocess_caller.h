#pragma once


#include "apex/interprocess/caller.h"
#include "apex_windows/interprocess/interprocess_base.h"


namespace apex_windows
{


   // The sending end: the remote channel's window, found and sent to with WM_COPYDATA.
   class interprocess_caller :
      virtual public ::apex_windows::interprocess_base,
      virtual public ::interprocess::caller
   {
   public:


      interprocess_caller();
      ~interprocess_caller() override;


      void open(const ::scoped_string & scopedstrChannel, ::interprocess::launcher * plauncher) override;
      void close() override;
      void call(const ::scoped_string & scopedstrText, const ::veru::time & time) override;
      bool is_caller_ok() override;


      // One 25 ms step of the wait for the remote window; false: the calling task must stop.
      virtual bool wait_step();
      virtual bool find_window();


   };


} // namespace apex_windows
