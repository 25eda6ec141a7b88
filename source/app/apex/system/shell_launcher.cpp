#include "apex/system/shell_launcher.h"

#include "veru/platform/node.h"
#include "veru/platform/system.h"


namespace apex
{


   shell_launcher::shell_launcher() = default;


   shell_launcher::~shell_launcher() = default;


   void shell_launcher::setup(void * hwnd, const ::scoped_string & scopedstrOperation, const ::file::path & pathFile, const ::scoped_string & scopedstrParameters, const ::file::path & pathDirectory, int iShow, const ::veru::time & timeTimeout)
   {

      m_hwnd = hwnd;

      m_strOperation = scopedstrOperation;

      m_pathFile = pathFile;

      m_strParameters = scopedstrParameters;

      m_pathDirectory = pathDirectory;

      m_iShow = iShow;

      m_timeTimeout = timeTimeout;

   }


   void shell_launcher::launch()
   {

      auto psystem = ::platform::current_system();

      auto pnode = psystem ? psystem->held_node() : nullptr;

      if (!pnode)
      {

         return;

      }

      pnode->shell_open(m_pathFile, m_strParameters, m_pathDirectory);

   }


} // namespace apex
