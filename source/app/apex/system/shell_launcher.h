#pragma once


#include "veru/file/path.h"
#include "veru/object/object.h"
#include "veru/task/time.h"


namespace apex
{


   // What starts other programs for the system's instance checks: set up once, then launched;
   // the node's shell starts the file and the launch returns without waiting for it.
   class shell_launcher :
      virtual public ::object
   {
   public:


      void * m_hwnd = nullptr;
      ::string m_strOperation;
      ::file::path m_pathFile;
      ::string m_strParameters;
      ::file::path m_pathDirectory;
      int m_iShow = 0;
      ::veru::time m_timeTimeout;


      shell_launcher();
      ~shell_launcher() override;


      virtual void setup(void * hwnd, const ::scoped_string & scopedstrOperation, const ::file::path & pathFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathDirectory, int iShow, const ::veru::time & timeTimeout);
      // The system's node opens the file with the parameters; nothing without a node.
      virtual void launch();


   };


} // namespace apex
