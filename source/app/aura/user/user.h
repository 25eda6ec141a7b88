#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/department/department.h"

#include <list>
#include <mutex>


namespace aura { class session; }
namespace windowing { class window; }
class mutex;
class task;
namespace message { class message; }
enum enum_message : unsigned int;


namespace user
{


   class element;
   class interaction;
   class plain_edit;
   class shell;
   class style;


   // The user layer of a session: the standard controls and threads registered in the factory,
   // the keyboard- and mouse-focus elements, the default style, the pop-ups that a press
   // elsewhere closes, and a queue of pending procedures.
   class user :
      virtual public ::veru::department
   {
   public:


      // Bit of the object's flag word set when the department is terminated.
      static constexpr unsigned long long e_flag_department_terminated = 0x1000;


      ::pointer < ::user::element > m_pelementKeyboardFocus;
      ::pointer < ::user::element > m_pelementMouseFocus;
      ::pointer < ::user::style > m_pstyleDefault;
      ::pair_map < ::string, ::pointer < ::user::style > > m_mapStyle;
      ::pointer < ::particle > m_pparticleExtra;
      ::atom m_atomFirst;
      ::atom m_atomSecond;
      // Closed (sent the focus loss) by a press on another window.
      ::pointer_array < ::user::interaction > m_interactionaPopup;
      ::std::list < ::pointer < ::subparticle > > m_listPending;
      // The file and folder icons, made through the factory on first request.
      ::pointer < ::user::shell > m_pshell;
      // The node's mutex, asked for at initialisation; empty when the node makes none.
      ::pointer < ::mutex > m_pmutexNode;
      // True while defer_create_default_style runs.
      bool m_bStyleGuard = false;
      // Guards the focus element and the pop-up list.
      ::std::recursive_mutex m_mutexUser;
      // Guards the pending queue only: procedures run without it.
      ::std::mutex m_mutexPending;
      // The session the layer was initialised with; it outlives the layer.
      ::aura::session * m_psessionOwner = nullptr;


      user();
      ~user() override;


      void initialize(::particle * pparticle) override;
      // Registers the plain edit, then traces the installation switches.
      virtual void initialize_department();
      // Registers the standard threads and controls; a notify icon already there stays.
      virtual void start_department();
      virtual void post_start_department();
      virtual void term_department();
      // Styles, the shell, pending procedures, the node mutex, pop-ups, the extra object and
      // the focus elements let go; the system's user-layer hook told.
      long long finalize() override;

      // Once at a time: a call from inside style creation does nothing.
      virtual void defer_create_default_style(::user::element * pelement);
      virtual void create_default_style(::user::element * pelement);
      ::user::style * default_style();
      // Made first when missing; a missing factory item throws.
      virtual ::user::shell * shell();
      virtual void create_shell();
      ::particle * extra_object();
      ::atom first_identifier();
      ::atom second_identifier();

      ::user::element * keyboard_focus_element();
      virtual void set_keyboard_focus_element(::user::element * pelement);
      // Only the stored element is cleared.
      virtual void clear_keyboard_focus_element(::user::element * pelement);
      ::user::element * mouse_focus_element();
      virtual void set_mouse_focus_element(::user::element * pelement);

      // A pointer whose client and screen points agree is the session's last one; a button
      // press on a window sends the focus loss to the focus-taking pop-ups other than it.
      virtual bool pre_translate_message(::message::message * pmessage);
      // Sent to every created window each application of the session lists, and to its
      // descendants, one application's lists locked at a time.
      virtual void send_message_to_windows(::enum_message emessage, unsigned long long wparam, long long lparam);

      // Native windows through the system's windowing; none when no window of ours answers.
      virtual ::user::interaction * interaction_from_os_window(void * oswindow);
      // Of the task's thread; without a task, the calling thread's (the focus: the process's).
      virtual ::user::interaction * mouse_capture_interaction(::task * ptask = nullptr);
      // The element that has the keyboard focus inside the focus window.
      virtual ::user::interaction * keyboard_focus_interaction(::task * ptask = nullptr);
      virtual ::user::interaction * active_interaction(::task * ptask = nullptr);
      virtual ::user::interaction * system_window_interaction();
      // The element's native window activated; none given, nothing done.
      virtual void set_active_window(::user::element * pelement);

      // Made here, not through the factory.
      virtual ::pointer < ::user::plain_edit > create_plain_edit();

      virtual void add_pending(::subparticle * pprocedure);
      // The queue drained, procedures running unlocked (they may queue more); true when one ran.
      virtual bool run_pending();


   };


} // namespace user
