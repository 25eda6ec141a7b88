#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/task/time.h"
#include "veru/thread/posted_token_table.h"
#include "veru/user/interaction/enum_display.h"
#include "veru/windowing/window_base.h"

#include <memory>
#include <mutex>
#include <vector>


class item;
class request;
class task;
namespace color { class color; }
namespace draw2d { class graphics; }
namespace graphics { class buffer_item; class graphics; class output_purpose; }
namespace image { class image; }
namespace message { class key; class message; class mouse; }
namespace user { class interaction; class graphics_thread; class redraw_item; class zorder; class activation; }


namespace windowing
{


   class graphics_thread;
   class icon;
   class placement_log;


   // Procedure kinds of the window's routes.
   enum enum_window_route : int
   {

      // Scheduled on the window's user thread; the caller does not wait.
      e_window_route_schedule = 2,
      // Run on the window's thread; the caller waits.
      e_window_route_send = 17,
      // Queued on the window's thread; the caller does not wait.
      e_window_route_post = 18,
      e_window_route_user_send = 257,
      e_window_route_user_post = 258,

   };


   // The native window behind one top-level interaction: its graphics thread draws the
   // interaction's frame into a buffer picture that the windowing back-end shows in the
   // native window; the back-end hands the window's input to the interaction. The elements
   // living in the window share its two mutexes and its user thread.
   class window :
      virtual public ::windowing::window_base
   {
   public:


      // The interaction owns its window; the pointer goes before the interaction does.
      ::user::interaction * m_pinteractionHost = nullptr;
      // Guards m_pinteractionHost alone, for a read or a write and never while calling out:
      // redraws and host lookups read it from any thread while the window's end clears it.
      std::mutex m_mutexInteractionHost;
      ::pointer < ::image::image > m_pimageBuffer;
      ::enum_display m_edisplay = ::e_display_none;
      std::unique_ptr < ::windowing::graphics_thread > m_pgraphicsthread;
      // Held where another thread may reach m_pgraphicsthread: a redraw asked from any thread
      // finds the thread whole, or none once it is being ended.
      std::mutex m_mutexGraphicsThread;
      // The thread that runs the window's messages and the procedures handed to it; without
      // one, procedures run on the calling thread.
      ::pointer < ::task > m_puserthread;
      // Re-entrant: it guards the children lists of the elements living in the window, and tree
      // walks take it again on the same thread. Unlinking an element takes both.
      std::recursive_mutex m_mutexWindow;
      std::recursive_mutex m_mutexDraw;
      // Bits 0 to 2: the hide-then-destroy request of a frame that stands as its own top level.
      unsigned char m_uchStateFlags = 0;
      // Written only by the element's set_simple_command_task.
      bool m_bSimpleCommandTask = false;
      // Objects this process hands to the window through its native queue: the message
      // carries a token of this table, never a pointer.
      ::posted_token_table m_postedtokentable;
      // The element's own graphics thread, handed over when its window is created; the
      // finishing thread lets go of it from its own thread (under m_mutexUserGraphicsThread).
      ::pointer < ::user::graphics_thread > m_pusergraphicsthread;
      std::mutex m_mutexUserGraphicsThread;
      // Made on first request.
      ::pointer < ::windowing::placement_log > m_pplacementlog;
      ::pointer_array < ::graphics::output_purpose > m_outputpurposea;
      // The request the window was created for, taken from the element's creation record.
      ::pointer < ::request > m_prequest;
      // The second element list: each element once.
      ::pointer_array < ::user::interaction > m_interactionaList;
      // The drawing context the element fills on first request.
      ::pointer < ::draw2d::graphics > m_pgraphicsInternal;
      ::pointer < ::windowing::icon > m_picon;
      // The element holding the mouse capture; the native capture goes with it.
      ::pointer < ::user::interaction > m_puserinteractionMouseCapture;
      // The element that took the last left press; only the elements' mouse handlers write it.
      ::pointer < ::user::interaction > m_puserinteractionLButtonDown;
      // The item it was taken on; kept after the release until the next press.
      ::pointer < ::item > m_pitemLButtonDown;
      // The pointer's last position in host coordinates, and the time of the last left release.
      ::point_i32 m_pointMouseLast;
      ::veru::time m_timeLastLeftButtonUp;
      // The elements told when the pointer leaves the window, each once (under the window's mutex).
      ::pointer_array < ::user::interaction > m_interactionaMouseLeave;
      // Stored from construction; the elements read it through get_host_window_value.
      long long m_iHostWindowValue = 0;
      // Empty: the window's frames are not published to other programs.
      ::string m_strBitmapSource;
      // The queued redraw requests, under the window's mutex; an item without rectangles
      // covers the whole window.
      ::pointer_array < ::user::redraw_item > m_redrawitema;
      // The drawing buffer; made on first request.
      ::pointer < ::graphics::graphics > m_pgraphics;
      // True while do_graphics runs; the size of the frame the finishing step finished last;
      // whether the last pass finished one.
      bool m_bInDoGraphics = false;
      ::size_i32 m_sizeBufferItem;
      bool m_bBufferItemFinished = false;
      double m_dFps = 60.0;
      double m_dFpsSecondary = 60.0;
      // From the end of create_window until the second pass of destroy_impl_only.
      bool m_bWindowCreated = false;
      bool m_bDestroyImplOnly = false;
      bool m_bIgnoreMouseLeave = false;
      // One-shot: the back-end sets them where it moves or sizes the window itself.
      bool m_bSkipNextSize = false;
      bool m_bSkipNextReposition = false;


      window();
      ~window() override;


      // A state in which the window is on the screen.
      static bool is_shown_display(::enum_display edisplay);


      // The native window on the rectangle (screen pixels), not shown yet, drawing on request.
      virtual void create_host_window(::user::interaction * pinteraction, const ::rectangle_i32 & rectangle);
      // The element's native window on its sketch rectangle: the element is marked created, the
      // native window made (the common window sends the create message itself), then the
      // creation finished.
      virtual void create_window(::user::interaction * pinteraction);
      // A window made for an element marked with 0x400 goes to the system's top-level windows.
      virtual void hand_to_top_level_windows();
      // A system element created as a child: the same, the creation text aside.
      virtual void create_child_window(::user::interaction * pinteraction, const ::string & strCreationText);
      // The native window of the element goes: the destroy and non-client destroy messages
      // reach the element (the common window sends them itself); then the system's windowing
      // erases the window, with or without an element.
      virtual void destroy_window_of(::user::interaction * pinteraction);
      // The destroy and non-client destroy messages; each is sent even when the other failed.
      virtual void send_destroy_messages(::user::interaction * pinteraction);
      // The destroy-window message (posted by the first pass of destroy_impl_only): its second
      // pass, or, when destruction has not begun, the element's destroy_window.
      virtual void on_message_destroy_window(::message::message * pmessage);
      // The window object lets go of what it holds.
      virtual void finish_window();
      // Ends the graphics thread. A frame being presented may wait for this window's thread
      // (a placement or a paint sent to it): while the thread ends, the ending thread serves
      // what is sent to it, or both would wait for ever.
      void stop_graphics_thread();
      // The simple graphics thread draws no further frame; under m_mutexGraphicsThread, as a
      // frame that ends its own window takes the thread out meanwhile.
      void finish_simple_graphics_thread();
      // Both under m_mutexUserGraphicsThread: the thread lets go of itself from its own thread,
      // and frames read it on theirs.
      ::pointer < ::user::graphics_thread > user_graphics_thread();
      void set_user_graphics_thread(::user::graphics_thread * pgraphicsthread);
      void stop_user_graphics_thread();
      // Lets go of the thread when it is still the window's.
      void release_user_graphics_thread(::user::graphics_thread * pgraphicsthread);
      // A window made through create_host_window draws on the element's graphics thread when
      // the process's factory makes one.
      virtual void defer_create_user_graphics_thread(::user::interaction * pinteraction);
      // One short wait of that loop: the window's user thread, when it is this one, runs its
      // posted procedures; the back-end also serves the native messages sent to this thread.
      virtual void serve_window_thread_while_graphics_thread_ends();
      // First call: the drawing ends and the element is posted the destroy-window message;
      // later calls (that message's handler among them) end the window's created state.
      virtual void destroy_impl_only();
      void create_window() override;
      // One drawing pass: the buffer made when missing, then the interaction's update of it,
      // which comes back to defer_do_graphics; nothing while either is finishing or destroying.
      virtual void do_graphics();
      // do_graphics; true when the pass finished a frame, which the graphics thread then presents.
      virtual bool draw_into_buffer();
      // The two steps on the frame the buffer answers for each pass code: the element tree
      // (2), then the finishing (4), which hands the frame back to the buffer.
      virtual void defer_do_graphics(::draw2d::graphics *& pgraphics);
      // The buffer shows its screen frame once a frame was drawn; counted by the element's
      // graphics thread. False when the calling thread's task is to stop, else the answer of
      // recording the shown display.
      virtual bool graphics_thread_update_screen();
      // False only when the calling thread has a task that is to stop.
      bool run_check();
      // Ends the drawing; the back-end then lets go of the native window.
      virtual void destroy_host_window();

      virtual ::user::interaction * host_interaction();
      void set_host_interaction(::user::interaction * pinteraction);
      // The focus element, when it is a full interface element.
      virtual ::user::interaction * get_keyboard_focus();
      // Makes the element (the host or one of its descendants; null: none) the focus: the old
      // focus hears it lost it, then the new one that it has it when this window holds the
      // system's keyboard focus, else the native window is asked to take it.
      // Whether the back-end hands mouse and key input to the host's appearance itself; the
      // elements' own handlers then leave the appearance out, so that it hears each event once.
      virtual bool hands_input_to_appearance();
      // A right release in the top band of an element that has one; nothing here.
      virtual void on_top_band_right_click(::message::mouse * pmouse);
      using ::veru::windowing::window::set_keyboard_focus;
      virtual void set_keyboard_focus(::user::interaction * pinteraction);
      // The two halves of set_keyboard_focus: the store, which a caller may hold the window's lock
      // for (false when the focus stays), and the hooks, which take element locks and so run with
      // it free (a frame takes an element's lock before the window's).
      bool exchange_keyboard_focus(::user::interaction * pinteraction, ::pointer < ::user::interaction > & pinteractionOld);
      void tell_keyboard_focus_change(::user::interaction * pinteractionOld, ::user::interaction * pinteraction);
      // No element holds the focus when it was the element or one inside it; the hooks run with
      // the window's lock free, so a destroy asks it before it takes that lock.
      void clear_keyboard_focus_within(::user::interaction * pinteraction);
      // The native window gained (7) or lost (8) the system's keyboard focus: the focus element
      // hears it, unless the focus only went to the native window itself.
      virtual void on_message_set_keyboard_focus(::message::message * pmessage);
      virtual void on_message_kill_keyboard_focus(::message::message * pmessage);
      // Whether the native window holds the system's keyboard focus; a window without a native
      // one counts as holding it.
      virtual bool has_system_keyboard_focus();
      // The system caret a text element may have made; nothing here.
      virtual void destroy_caret();
      // Moves that caret to a client point of the window; nothing here.
      virtual void set_caret_position(const ::point_i32 & point);
      // Runs the procedure by its route kind; other kinds post.
      void call_by_kind(int iKind, const ::function < void() > & procedure) override;
      virtual void send_procedure(const ::function < void() > & procedure);
      virtual void post_procedure(const ::function < void() > & procedure);
      // The screen position of the host's client origin.
      virtual ::point_i32 client_screen_origin();
      virtual void client_to_screen(::point_i32 & point);
      virtual void screen_to_client(::point_i32 & point);
      // Between an element's client coordinates and the host's.
      virtual void client_to_host(::user::interaction * pinteraction, ::point_i32 & point);
      virtual void host_to_client(::user::interaction * pinteraction, ::point_i32 & point);
      virtual bool point_conversion(::user::interaction * pinteraction, ::point_i32 & point);
      virtual float get_dpi_value();
      // The deferred placement step that timer 10042 of the host runs: the stored rectangle again.
      virtual bool on_configure_timer();

      // Placement of the element's design state on the native window. The first answers false
      // and applies nothing while the sketch differs from the design; once applied, the window
      // state takes the design's rectangle and display, and the design's z-order and activation
      // requests act once (see layout_state::reset_transient).
      virtual bool set_window_position_unlocked();
      // Visibility, z-order and activation only.
      virtual bool configure_window_unlocked();
      virtual bool set_window_position_and_show(const ::user::zorder & zorder, const ::rectangle_i32 & rectangle, const ::user::activation & activation, bool bNoZorder, bool bNoMove, bool bNoSize, ::enum_display edisplay);
      // The back-end shows, stacks and activates; nothing to do here.
      virtual bool _show_window_unlocked(const ::user::zorder & zorder, const ::user::activation & activation, bool bNoZorder, ::enum_display edisplay);
      // The geometry goes to the window record.
      virtual bool _set_window_position_unlocked(const ::rectangle_i32 & rectangle, bool bNoMove, bool bNoSize);
      virtual bool set_window_rectangle_unlocked(const ::rectangle_i32 & rectangle, bool & bMove, bool & bSize);
      virtual void on_window_position_unchanged();
      virtual bool is_placement_skipped();

      // Private messages of the framework that arrive through the native queue are taken only
      // with a live token of this window's table (which the check consumes); the ones that
      // never travel natively are refused. Others pass.
      virtual bool accepts_native_message(unsigned int uMessage, long long lparam);
      // Queues the object for a private message posted through the native queue; the token goes
      // in the message's lparam.
      virtual long long add_posted_object(::particle * pparticle);

      // A message of the native window, in order: a carried message goes to the interaction; one
      // for an element that routes its own messages goes to it; else the interaction's hook,
      // the mouse routing, the key target, a topic, or the interaction's channel.
      void message_handler(::message::message * pmessage) override;
      // The same from the interaction on, with the window's own button traces; a mouse id
      // without its mouse part gets one.
      virtual void message_handler_alternate(::message::message * pmessage);
      // The last mouse point, the windowing's hook, the leave check for a move, the element
      // under the point as the target, then the capture holder or the interaction's mouse
      // entry; the target hears it last (a left release first lets the press records go).
      // False when there is no interaction or it routes no mouse message.
      virtual bool route_mouse_message(::message::mouse * pmouse);
      void dispatch_mouse_message(::user::interaction * pinteraction, ::message::mouse * pmouse);
      void hand_carried_message(::message::message * pmessage);
      void route_window_message(::message::message * pmessage, const char * pszLeftButtonDown, const char * pszLeftButtonUp);
      void route_key_target(::user::interaction * pinteraction, ::message::key * pkey);

      // The window's handlers in the channel (normally its interaction's); installing twice
      // leaves one dispatcher per message and handler.
      virtual void install_message_routing(::channel * pchannel);
      // Reposition, size and show window; a back-end that carries the native rectangle to the
      // interaction itself replaces it.
      virtual void install_message_routing_placement(::channel * pchannel);
      // Show window, destroy, non-client destroy, create, after create and set focus.
      virtual void install_message_routing_creation(::channel * pchannel);
      // The native window's create message: the first top-level element becomes its context's
      // main element, the window enters the system's registry, then the element's icon and
      // scaler, the drawing buffer, and the graphics thread started with both frame rates once
      // the element's own create handlers ran (a window without the element's graphics thread
      // gets the simple one).
      virtual void on_message_create(::message::message * pmessage);
      // The window leaves the system's registry, and its element stops being the main element.
      void leave_window_lists();
      void start_simple_graphics_thread();
      // After create (sent by create_window once the native window exists): the element's
      // creation is finished, its graphics thread may draw, the purposes it gathered are the
      // window's, and the first whole frame is asked for.
      virtual void on_message_after_create(::message::message * pmessage);
      void send_after_create();
      // Only traced for a notification-area element.
      virtual void on_message_non_client_destroy(::message::message * pmessage);
      virtual void on_message_reposition(::message::message * pmessage);
      virtual void on_message_size(::message::message * pmessage);
      virtual void on_message_show_window(::message::message * pmessage);
      virtual void on_message_destroy(::message::message * pmessage);
      // The native window lost the pointer's capture: no element holds it any more.
      virtual void on_message_capture_changed(::message::message * pmessage);
      // A rectangle the native window reports: queued to the interaction unless the user moves
      // or sizes it; _on_configure takes it into the window and sketch states.
      virtual void on_configure(const ::rectangle_i32 & rectangle);
      virtual void _on_configure(const ::rectangle_i32 & rectangle);
      virtual bool is_user_moving_or_sizing();
      // The element takes the capture; the windowing captures the pointer for this window.
      using ::veru::windowing::window::set_mouse_capture;
      using ::veru::windowing::window::release_mouse_capture;
      virtual void set_mouse_capture(::user::interaction * pinteraction);
      // The native capture goes and no element holds it; true.
      virtual bool release_mouse_capture(::user::interaction * pinteraction);
      // The native capture itself, through the windowing service (the back-end's own here).
      void set_mouse_capture() override;
      void release_mouse_capture() override;
      // The first listed element asks the native window to report the leave; nothing here.
      void track_mouse_leave() override;
      virtual void add_mouse_leave(::user::interaction * pinteraction);
      // Outside the element (or with force) each listed element but the host hears the leave
      // and leaves the list.
      virtual void check_mouse_leave(const ::point_i32 & point, bool bForce);
      // The host's mouse-leave message: the whole list hears it, unless destruction began or
      // the leave is ignored.
      virtual void mouse_leave_step();

      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken = nullptr) override;
      bool is_window_visible() override;
      // Wakes the graphics thread for one frame.
      void post_redraw() override;

      // Host rectangles to redraw (none: the whole window) with what to call once drawn; they
      // join the frame list of the host that the window draws.
      virtual void add_redraw(const std::vector < ::rectangle_i32 > & rectanglea, const ::function < void() > & procedure, bool bFlag);
      // The queue, emptied under the window's mutex: its completion functions run after the
      // lock is left, so that one that asks for a redraw again queues it for the next frame.
      virtual ::pointer_array < ::user::redraw_item > take_redraw_items();
      // The merge rules of the queue; the caller holds the window's mutex.
      virtual void queue_redraw_unlocked(const std::vector < ::rectangle_i32 > & rectanglea, const ::function < void() > & procedure);
      virtual bool has_redraw();
      // Both frame rates; the graphics thread, when there is one, takes each as its period.
      virtual void set_fps(double dFps);
      virtual void set_fps_a(double dFps);
      virtual void set_fps_b(double dFps);
      virtual double get_fps();
      virtual double get_fps_secondary();
      // The caption commands: "minimize", "maximize", "close" (posted to the element) and
      // "about_box"; others are only traced.
      void handle_system_command(const char * pszCommand, ::user::activation_token * pactivationtoken) override;
      // The element's design display; false without an element.
      virtual bool is_iconic();
      virtual bool is_zoomed();
      // The share of the window other windows cover, 0 to 1; none known here.
      virtual double get_hidden_fraction();
      // Pixels at the top of the window's own area that a frame's content leaves to the
      // window; none where the caption is drawn outside that area.
      virtual double get_top_inset();
      // Whether the element places its zoom rectangle itself when it is zoomed; the native
      // window's own maximising does it here.
      virtual bool element_places_zoom();
      // Hears of each child element drawn.
      virtual void on_after_draw(::user::interaction * pinteraction);
      virtual ::windowing::placement_log * placement_log();
      // The drawing buffer through the factory, tied to this window; the factory's error passes.
      virtual ::graphics::graphics * defer_create_graphics();
      virtual ::graphics::graphics * get_graphics();
      // A purpose without flags is not listed.
      virtual void add_output_purpose(::graphics::output_purpose * poutputpurpose);
      virtual void remove_output_purpose(::graphics::output_purpose * poutputpurpose);
      // The graphics thread draws every frame while a purpose asks for continuous output.
      virtual void defer_update_continuous_drawing();
      virtual ::graphics::output_purpose * get_output_purpose(::particle * pparticleClient);
      virtual bool has_output_purpose_flag(int iFlag);
      virtual bool has_output_purposes();
      virtual void add_to_list(::user::interaction * pinteraction);
      virtual void erase_from_list(::user::interaction * pinteraction);
      virtual bool list_has_elements();
      virtual void set_foreground_window(long long iArgument);
      virtual void set_active_window();
      virtual void bring_to_top();
      virtual bool is_active_window();
      // Whether the window runs a frame mode of its own; not on the desktop.
      virtual bool frame_mode_query();
      virtual bool window_busy();
      virtual double point_to_pixel(float fValue);
      virtual double dip_to_pixel(float fValue);
      double get_density() override;
      // The summed area of the window's rectangles over the window's own area.
      virtual double get_area_ratio();
      // The window's rectangles (screen pixels) that the back-end finds; none here.
      virtual std::vector < ::rectangle_i32 > list_window_rectangles();
      // Those rectangles clipped to the window's own rectangle, without overlaps.
      virtual std::vector < ::rectangle_i32 > visible_rectangles();
      virtual long long visible_area();
      // The visible area over the window's area; zero for a window without size.
      virtual double visible_ratio();
      virtual bool is_point_visible(const ::point_i32 & point);
      // Pixels of the shown frame inside a screen rectangle (the client origin is the frame's
      // top-left), under the buffer's locks: those not fully transparent, and those of a colour.
      virtual long long count_opaque_pixels(const ::rectangle_i32 & rectangleScreen);
      virtual long long count_colour_pixels(const ::color::color & color, const ::rectangle_i32 & rectangleScreen);
      // The same counts summed over the visible rectangles.
      virtual long long visible_opaque_pixels();
      virtual long long visible_colour_pixels(const ::color::color & color);
      // The shown frame into the image, made at the frame's size; false without one.
      virtual bool copy_buffer_image(::image::image * pimageTarget);
      virtual void set_icon(::windowing::icon * picon);
      virtual ::windowing::icon * get_icon();
      // The icon handle the native window carries; none in this base.
      virtual void * get_os_icon_handle();
      virtual ::pointer < ::windowing::icon > load_icon(const ::string & strPath, int iLoadFlags);


   protected:


      // One step under the buffer's and then the frame's lock; false ends the pass.
      bool run_drawing_step(::draw2d::graphics *& pgraphics, int iPassCode);
      void begin_drawing_step(::draw2d::graphics * pgraphics, ::graphics::buffer_item * pitem);
      void element_tree_step(::draw2d::graphics * pgraphics, ::graphics::buffer_item * pitem);
      void finishing_step(::draw2d::graphics * pgraphics, ::graphics::buffer_item * pitem);


   };


   // Whether the id is one of the framework's private messages that carry an object.
   bool is_private_object_message(unsigned int uMessage);


} // namespace windowing
