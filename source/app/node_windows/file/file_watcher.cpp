#include "node_windows/file/file_watcher.h"

#include <windows.h>


namespace veru_windows
{


   file_watcher::file_watcher() = default;


   file_watcher::~file_watcher() = default;


   bool file_watcher::step()
   {

      ::MsgWaitForMultipleObjectsEx(0, nullptr, 500, 0x1CFF, MWMO_ALERTABLE);

      if (!task_get_run())
      {

         return false;

      }

      auto watcha = watches();

      for (auto & pwatch : watcha)
      {

         pwatch->step();

      }

      if (watcha.empty())
      {

         return false;

      }

      handle_pending_work();

      return true;

   }


   bool file_watcher::run()
   {

      ::file::watcher::run();

      // A read cancelled from another thread completes only here, in an alertable wait.
      for (int i = 0; i < DRAIN_STEPS && m_iReading > 0; i++)
      {

         ::SleepEx(DRAIN_STEP_MS, TRUE);

      }

      return true;

   }


} // namespace veru_windows
