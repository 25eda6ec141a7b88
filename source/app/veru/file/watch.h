#pragma once


#include "veru/file/path.h"
#include "veru/function/function.h"
#include "veru/object/object.h"

#include <mutex>
#include <vector>


using procedure = ::function < void() >;


namespace file
{


   class watch;
   class watcher;


   enum enum_action : unsigned int
   {

      // The change buffer overflowed: the changes are lost, the folder needs a rescan.
      e_action_none = 0,
      e_action_added = 1,
      e_action_removed = 2,
      e_action_modified = 4,

   };


   // One change of a watched folder.
   class action :
      virtual public ::particle
   {
   public:


      ::file::watch * m_pwatch = nullptr;
      ::file::path m_pathFolder;
      // Relative to the folder (sub-folder parts included for recursive watches).
      ::file::path m_pathFile;
      unsigned int m_eaction = e_action_none;


      action();
      ~action() override;


   };


   using action_function = ::function < void(::file::action *) >;


   // One registration; two listeners are the same when they hold the same callable object.
   class listener
   {
   public:


      ::file::action_function m_function;
      std::vector < ::file::watch * > m_watcha;


      listener() = default;
      explicit listener(const ::file::action_function & function) : m_function(function) {}


   };


   // One watched folder and its listeners.
   class watch :
      virtual public ::object
   {
   public:


      ::file::path m_pathFolder;
      std::vector < ::file::listener > m_listenera;
      bool m_bRecursive = false;
      // Not counted: the watcher holds its watches.
      ::file::watcher * m_pwatcher = nullptr;
      ::procedure m_procedureEnd;
      std::mutex m_mutexListener;


      watch();
      // Leaves every listener entry, then runs the end procedure.
      ~watch() override;


      virtual bool open(const ::file::path & path, bool bRecursive);
      virtual bool add_listener(const ::file::listener & listener);
      // Entries left; at 0 the watch stays and keeps reading, its end procedure cleared.
      virtual ::collection::count remove_listener(const ::file::listener & listener);
      // The callables are copied under the lock and called after it, so that a listener may
      // add or remove listeners.
      virtual void dispatch(::file::action * paction);
      virtual bool step();


   };


} // namespace file
