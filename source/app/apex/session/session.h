#pragma once


#include "veru/collection/pair_map.h"
#include "veru/platform/session.h"
#include "veru/thread/thread.h"


class ifs;
class request;
namespace fs { class fs; class data; class remote_native; }
struct critical_section;


namespace apex
{


   // The apex layer's session: the platform session on a thread of its own, with the
   // session's file systems, its record of held keys and the "app://" links it hands to the
   // named application.
   class session :
      virtual public ::platform::session,
      virtual public ::thread
   {
   public:


      // The keys recorded through set_key_pressed, made on first use and let go by term1.
      ::pointer < ::pair_map < long long, bool > > m_pmapKeyPressed;
      ::critical_section * m_pcriticalsectionKey = nullptr;
      ::pointer < ::fs::remote_native > m_premotefs;
      ::pointer < ::fs::fs > m_pfs;
      // The union of the session's sources: the bookmarks link, then the local file system.
      ::pointer < ::fs::data > m_pfsdata;
      ::pointer < ::ifs > m_pifs;
      // The layer's start-up state, reset by the axis session's initialisation: its second
      // object, two start flags (the second one the system's), the flag kept after the
      // layer's payload, the closing flag and the start counter.
      ::pointer < ::particle > m_pparticleLayerSecond;
      bool m_bStartFirst = false;
      bool m_bStartSecond = false;
      bool m_bAfterPayload = false;
      bool m_bClosing = false;
      long long m_llStartCounter = 0;


      session();
      ~session() override;


      // The thread's initialization; the session starts with no current application.
      void initialize(::particle * pparticleOwner) override;

      // The task's start with its message queue, then the init steps; the end mirrors it.
      void init_thread() override;
      void term_thread() override;

      // The platform's first step, a new fs department, and, once, the remote sources and the
      // set of the bookmarks link and the local file system.
      void init1() override;
      // The local data; a refusal is traced and the start goes on.
      void init2() override;
      // The key record goes; nothing escapes.
      void term1() override;

      // Every application let go, each on its own, then the platform's step.
      void finish_step() override;

      // The session's handlers, then the system's when none handled it.
      void route_message(::message::message * pmessage) override;

      // A console platform gives no task names.
      bool compose_task_name(::string & strName) override;

      virtual ::fs::data * fs_data();

      // "app://<id>/<path>?<query>": the request goes to the known application of that id with
      // the decoded path (one leading "/" removed) as its file. Any other scheme, the scheme in
      // capitals, a plain path, or a path that would leave the application's root (NUL, "..", a
      // drive or a leading separator) throws "filehandler" and leaves the request as it was; an
      // id of no known application answers false and leaves it too.
      virtual bool open_by_file_handler(::request * prequest);
      // A new request for the path, keeping the given one's creator.
      virtual bool open_path_by_file_handler(const ::scoped_string & scopedstrPath, ::request * prequest);

      // The system's colour when it has a node; half-transparent black otherwise.
      virtual unsigned int default_color(unsigned int uArgument);
      // "install" or "uninstall" in the session's own properties with a value.
      virtual bool is_install_or_uninstall();

      // The node's answer when it gives one; else the record, where the either-side keys
      // stand for their pair (and 0x30000000000 is answered from the Control keys).
      bool is_key_pressed(::user::enum_key ekey) override;
      virtual void set_key_pressed(::user::enum_key ekey, bool bPressed);
      // The pressed ones of the eleven modifier keys, or-ed.
      virtual long long key_state_flags();

      virtual bool initialize_local_data_central();
      virtual ::pointer < ::apex::session > apex_session();
      virtual bool is_remote_session();
      // The application of the id looked up in the container; the session keeps nothing of it.
      virtual void application_lookup(const ::scoped_string & scopedstrAppId, ::particle * pparticle, ::platform::application * papplicationContext);


   protected:


      bool is_known_application_id(const ::string & strAppId);
      // Under the key lock: the record, made when missing.
      ::pair_map < long long, bool > & defer_key_map();
      bool recorded_key_pressed(long long iKey);


   };


} // namespace apex
