#pragma once


#include "veru/file/watch.h"
#include "veru/task/task.h"

#include <mutex>
#include <vector>


namespace file
{


   // The task that runs every folder watch on its own thread.
   class watcher :
      virtual public ::task
   {
   public:


      std::vector < ::pointer < ::file::watch > > m_watcha;
      std::recursive_mutex m_mutexWatch;
      bool m_bStartOnDemand = true;


      watcher();
      ~watcher() override;


      // A new watch for every call; none for an empty path or a folder that cannot be opened.
      // The first watch starts the thread.
      virtual ::pointer < ::file::watch > add_watch_listener(const ::file::path & path, const ::file::listener & listener, bool bRecursive);
      virtual ::pointer < ::file::watch > add_watch(const ::file::path & path, const ::file::action_function & function, bool bRecursive);
      virtual void set_end_procedure(::file::watch * pwatch, const ::procedure & procedure);
      virtual void clear_end_procedure(const ::file::path & path);
      virtual bool step();

      // Ends one watch before shutdown: finalised and dropped from the set.
      virtual void erase_watch(::file::watch * pwatch);

      bool run() override;
      // Finalises and drops every watch; the task itself only when no other thread runs it
      // (a running thread finalises it as it ends).
      long long finalize() override;


   protected:


      virtual ::pointer < ::file::watch > create_watch();
      std::vector < ::pointer < ::file::watch > > watches();


   };


} // namespace file
