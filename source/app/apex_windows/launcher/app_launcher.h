#pragma once


#include "apex/launcher/app_launcher.h"


namespace apex_windows
{


   // Starts the application's program, shown normally in its own folder, inheriting
   // nothing; the launcher neither waits nor reports a failed start.
   class app_launcher :
      virtual public ::apex::app_launcher
   {
   public:


      app_launcher();
      ~app_launcher() override;


      ::string executable_extension() override;
      // " : app=" and the identifier for the generic host program "app.exe", else nothing.
      ::string parameters() override;
      bool run() override;


   };


} // namespace apex_windows
