#pragma once


#include "veru/platform/system.h"
#include "veru/thread/thread.h"


namespace file { class watcher; }


namespace apex
{


   // The apex layer's system object: the process's system with a message queue and loop of its own.
   // Every higher layer's system derives from it.
   class system :
      virtual public ::platform::system,
      virtual public ::thread
   {
   public:


      system();
      ~system() override;


      // The system's first initialization, then this layer's switches of the trace categories:
      // "windowing" on, "prodevian" off.
      void on_initialize(long long iA, long long iB, long long iC) override;

      // The system's own topics, not the signal manager's.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;

      // Queued and direct requests alike go to the system's handling.
      void on_request(::request * prequest) override;

      // The system thread: the start-up steps before the start is signalled, the release of
      // the services after the loop.
      void init_thread() override;
      void main() override;

      // The one watcher of every folder watch, made through the process factory on first
      // request and kept; without an item "No factory for type : '…'" is traced and thrown.
      ::pointer < ::file::watcher > m_pwatcher;
      ::file::watcher * file_watcher();


   protected:


      // Each item replaces what was stored before for its interface; the factory holds the only reference.
      void register_factory_items();


   };


} // namespace apex
