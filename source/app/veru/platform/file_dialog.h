#pragma once


#include "veru/file_dialog/file_dialog.h"


namespace platform
{


   // The requests the node hands out: running one asks the system's node to show it.
   class file_dialog :
      virtual public ::file::file_dialog
   {
   public:


      ~file_dialog() override;


      bool run() override;


   };


   class folder_dialog :
      virtual public ::file::folder_dialog
   {
   public:


      ~folder_dialog() override;


      bool run() override;


   };


} // namespace platform
