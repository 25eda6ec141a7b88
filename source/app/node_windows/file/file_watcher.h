#pragma once


#include "veru/file/watcher.h"

#include <atomic>


namespace veru_windows
{


   // The watcher's step: an alertable wait in which the watches' completions run.
   class file_watcher :
      virtual public ::file::watcher
   {
   public:


      // Alertable sleeps of DRAIN_STEP_MS the thread grants cancelled reads before it ends.
      static constexpr int DRAIN_STEPS = 200;
      static constexpr int DRAIN_STEP_MS = 10;


      file_watcher();
      ~file_watcher() override;


      bool step() override;
      bool run() override;


      // This watcher's reads that have not completed yet (their watches hold themselves
      // until then); another watcher's reads never hold this one's thread.
      std::atomic < int > m_iReading{ 0 };


   };


} // namespace veru_windows
