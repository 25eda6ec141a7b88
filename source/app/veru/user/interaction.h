#pragma once


#include "veru/function/function.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/string/string.h"
#include "veru/timer/timer_callback.h"
#include "veru/user/interaction_base.h"
#include "veru/user/interaction_layout.h"

#include <memory>
#include <mutex>
#include <vector>


namespace appearance { class appearance; }
namespace draw2d { class graphics; }
namespace write_text { class font; }
namespace veru { class time; }
namespace message { class key; class mouse; class particle; }
enum enum_element : long long;
class task;
namespace windowing { class window; class display; }


namespace user
{


   class procedure_schedule;
   class copydesk;
   class style;
   class thread;
   class graphics_thread;


   // Edit commands that the key-command translation answers.
   constexpr long long e_command_copy = 0x4000003F;
   constexpr long long e_command_cut = 0x40000040;
   constexpr long long e_command_paste = 0x40000041;
   constexpr long long e_command_select_all = 0x40000042;


   // Bits of the element's flag word m_eflag.
   enum enum_interaction_flag : unsigned long long
   {

      e_flag_created = 1ull << 0,
      e_flag_enabled = 1ull << 1,
      e_flag_pending_os_window = 1ull << 10,
      // Detaching from the parent runs the before-becoming-top-level hook first.
      e_flag_before_top_level_hook = 1ull << 17,
      e_flag_creation_finished = 1ull << 18,
      e_flag_destroying = 1ull << 26,
      e_flag_hidden_override = 1ull << 27,
      // A top-level window of its own while its parent link stays: no parent is reported and
      // the native window handles its messages.
      e_flag_parent_link_only = 1ull << 32,
      e_flag_os_window_destroyed = 1ull << 34,

   };


   // The framework's window-like element: a top-level element owns a native window, a child
   // lives in the native window of its top-level ancestor (its host). It keeps the element
   // tree, its identifier, its layout record, builds a typed message object for every message
   // it receives and routes it on its user thread through its handler tables, and routes
   // commands up its parents to the application. An appearance can take its input and draw
   // into its frames.
   class interaction :
      virtual public ::user::interaction_base,
      virtual public ::timer_callback
   {
   public:


      // Bit 1: destroy after hide; bit 2: hover tracking may be requested.
      unsigned char m_uchInteractionFlags = 0;
      int m_iKeyboardMoveMode = 0;
      int m_iKeyboardSizeEdgeX = 0;
      int m_iKeyboardSizeEdgeY = 0;
      bool m_bClickMessages = false;
      bool m_bMouseMoveMessages = false;
      bool m_bParentMouseMessages = false;
      bool m_bEditDeleteCommand = false;
      bool m_bKeyboardMessages = false;
      bool m_bLayoutMessages = false;
      // Whether this element's scroll offset counts in x and in y when offsets are summed up the tree.
      bool m_bOffsetX = true;
      bool m_bOffsetY = true;
      bool m_bMouseInteraction = false;
      bool m_bEnableDragResize = false;
      bool m_bDetachedFromParent = false;
      bool m_bRedrawOption = true;
      // Stops get_host_or_self at this element even while it has a parent.
      bool m_bHostBoundary = false;
      // An unhandled pre-translation is also offered to the parent.
      bool m_bParentPreTranslate = true;
      int m_iMoveSizeState = 0;
      // The create callback runs once: a second request, from wherever it comes, does nothing.
      bool m_bCreateCallbackRan = false;
      // Handed down by a parent to each child it adopts.
      ::pointer < ::particle > m_pparticleInherited;
      // The element's flag word (enum_interaction_flag); the object model's own flag word of
      // the base, read by has_flag, is another one.
      unsigned long long m_eflag = e_flag_enabled | e_flag_pending_os_window;
      int m_iStyle1 = 0;
      int m_iStyle2 = 0;
      int m_iStyle3 = 0;
      int m_iStyle4 = 0;
      // Bit 1 widens whole-element redraws in keyboard move mode and gives a uniform margin.
      unsigned int m_uFrameFlags = 3;
      ::atom m_atomLookup;
      // Colours answered for the text (0x40000009) and background (0x40000010) parts instead of
      // the style's; a negative status means none is set.
      int m_iColorText = 0;
      long long m_iColorTextStatus = (long long) 0xFFFFFFFF80000022ull;
      int m_iColorBackground = 0;
      long long m_iColorBackgroundStatus = (long long) 0xFFFFFFFF80000022ull;
      // Handed to the host window when the element is created as a child.
      ::string m_strChildCreationText;
      ::pointer < ::user::interaction > m_puserinteractionParent;
      ::user::interaction_layout m_layout;
      ::pointer < ::pointer_array < ::user::interaction > > m_puserinteractionaOwned;
      ::pointer_array < ::user::interaction > m_puserinteractionaFollowing;
      ::pointer < ::task > m_ptaskSimpleCommand;
      ::function < void() > m_callbackOnCreateMessage;
      ::function < void(bool) > m_callbackOnEnable;

      // The input client: the appearance that takes the element's input and draws in its frames.
      ::pointer < ::appearance::appearance > m_pappearance;
      ::size_type < int > m_sizeClient;
      ::point_type < int > m_pointScreenTopLeft;
      ::string m_strCursor;
      bool m_bMouseCapture = false;
      bool m_bUpdateMarked = false;
      // The rectangles of the next repaint; empty with m_bRedrawAll means the whole area.
      std::vector < ::rectangle_type < int > > m_rectanglesRedraw;
      bool m_bRedrawAll = false;
      // The rectangles of the repaint in progress; none: the whole area.
      std::vector < ::rectangle_type < int > > m_rectanglesPainting;
      std::vector < ::function < void() > > m_callbacksRedraw;
      // The element's own lock.
      std::recursive_mutex m_mutexInteraction;
      // Guards only the redraw requests, so any thread may ask while a frame is drawn.
      std::mutex m_mutexRedraw;
      std::unique_ptr < ::user::procedure_schedule > m_pprocedureschedule;
      ::pointer < ::user::copydesk > m_pcopydesk;
      ::pointer < ::user::style > m_pstyle;
      // The native window of a top-level element (the base part's reference stays empty: this
      // one is what the element's window lookups read).
      ::pointer < ::windowing::window > m_pwindow;
      // A top-level window with caption, border and system buttons, titled with m_strWindowText.
      bool m_bFrameWindow = false;
      ::string m_strWindowText;


      interaction();
      ~interaction() override;


      // Identifier, mouse switches and the mutex.
      void on_initialize(long long iA, long long iB, long long iC) override;
      virtual void install_message_routing(::channel * pchannel);

      // The element tree.
      ::user::element * window() override;
      ::windowing::window * windowing_window() override;
      ::veru::windowing::window * veru_windowing_window() override;
      ::user::interaction * get_top_level() override;
      ::user::interaction * get_parent() override;
      ::user::element * get_parent_element() override;
      ::user::interaction * get_host() override;
      ::user::interaction * get_host_or_self() override;
      ::user::element * get_host_window_of_thread() override;
      virtual bool has_parent_link();
      virtual ::user::interaction * set_parent(::user::interaction * puserinteractionParent);
      virtual bool may_set_parent(::user::interaction * puserinteractionParent);
      virtual void on_after_set_parent();
      virtual void on_before_become_top_level();
      virtual bool on_set_parent(::user::interaction * puserinteractionParent);
      virtual bool on_add_child(::user::interaction * puserinteractionChild);
      virtual void destroy_children();
      virtual void destroy_child_window(::user::interaction * puserinteractionChild);
      // A new native window object, through the process factory, bound to this element.
      virtual void create_native_window_object();

      // Identifiers.
      ::atom get_id() override;
      bool has_id() override;
      virtual ::atom assign_id(const ::atom & atom);
      virtual void assign_default_child_id(::user::interaction * puserinteractionChild);
      virtual ::string get_id_text();
      virtual ::user::interaction * find_child_by_id(const ::atom & atom, long long iKind, int iDepth);
      virtual ::user::element * find_child_element_by_id(const ::atom & atom, long long iKind, int iDepth);
      virtual ::user::interaction * find_by_id(const ::atom & atom, long long iKind, int iDepth);
      // The kind value compared by the id searches; -1 for a plain element.
      virtual long long get_kind_value();
      ::string get_main_name() override;

      // The user thread and carrying work onto it.
      virtual ::task * get_user_thread();
      virtual bool is_user_thread();
      virtual bool is_on_user_thread();
      virtual void send_to_user_thread(const ::function < void() > & procedure);
      virtual void post_to_user_thread(const ::function < void() > & procedure);
      virtual void schedule_on_user_thread(const ::function < void() > & procedure);
      virtual void host_send(const ::function < void() > & procedure);
      virtual void hide_and_then_destroy();
      virtual float get_native_window_dpi();

      // Hit testing and conversions.
      bool is_point_inside(const ::point_i32 & point) override;
      ::user::element * get_child_at(const ::point_i32 & point) override;
      virtual ::user::element * get_child_at(const ::point_i32 & point, bool bSkipAncestorTest);
      // The child navigation of hit testing and the id walk; none in a plain element.
      virtual ::user::element * get_first_child_navigation();
      virtual ::user::element * get_previous_child_navigation(::user::element * pelementChild);
      virtual ::user::interaction * child_at_point(const ::point_i32 & pointHost);
      virtual ::user::interaction * direct_child_at_point(const ::point_i32 & pointHost);
      virtual bool is_visible_in_state(::user::enum_layout elayout);
      virtual bool is_created_in_tree(::user::enum_layout elayout);
      virtual bool is_point_in_host_rectangle(const ::point_i32 & point, ::user::enum_layout elayout);
      virtual bool is_point_in_parent_rectangle(const ::point_i32 & point, ::user::enum_layout elayout);
      virtual bool is_point_in_client_size(const ::point_i32 & point);
      // A shown display: above 0 and not iconic, or exactly undefined.
      static bool is_shown_display(::enum_display edisplay);
      void client_to_host(::point_i32 & point) override;
      void host_to_client(::point_i32 & point) override;
      bool window_point_conversion(::point_i32 & point) override;
      // The screen position of this element's client origin subtracted, in place.
      virtual void screen_to_client(::point_i32 & point);

      // The layout record as far as hit testing and docking read it.
      virtual ::rectangle_i32 get_rectangle(::user::enum_layout elayout);
      virtual ::rectangle_i32 get_client_rectangle(::user::enum_layout elayout);
      // The state's rectangle on the screen: a top-level element's origin already is.
      virtual ::rectangle_i32 get_screen_rectangle(::user::enum_layout elayout);
      virtual void set_display(::user::enum_layout elayout, ::enum_display edisplay);
      virtual ::enum_display get_state_display(::user::enum_layout elayout);
      // The windowing service's display; null without one.
      virtual ::windowing::display * get_display();
      virtual void walk_pre_translate_tree(::message::message * pmessage);
      virtual ::user::element * get_next_child_navigation(::user::element * pelementChild);
      virtual void get_scroll_offset(::user::enum_layout elayout, double & dx, double & dy);
      virtual void get_own_scroll_offset(double & dx, double & dy);
      virtual void get_tree_scroll_offset(::user::enum_layout elayout, double & dx, double & dy);
      virtual void get_parents_scroll_offset(::user::enum_layout elayout, double & dx, double & dy);

      // Style queries.
      virtual ::user::style * get_style();
      virtual ::user::style * get_style_for_graphics(::draw2d::graphics * pgraphics);
      // The font of a part in a state under the style; none here: elements answer their own.
      virtual ::pointer < ::write_text::font > get_style_font(::user::style * pstyle, ::enum_element eelement, int iState);
      virtual int get_style_int(::user::style * pstyle, int iMetric, int iState, int iDefault);
      virtual double get_style_double(::user::style * pstyle, int iMetric, int iState, double dDefault);
      // The colour with its status (1 when the style answered).
      virtual long long get_style_color(::user::style * pstyle, long long eelement, int iState, unsigned int & uColor);
      // Left, top, right, bottom with status 1.
      virtual long long get_padding(::user::style * pstyle, int iState, ::rectangle_type < double > & rectangle);
      virtual long long get_margin(::user::style * pstyle, int iState, ::rectangle_type < double > & rectangle);
      // No value: all zero with status 0x80000004.
      virtual long long get_style_rectangle(::rectangle_type < double > & rectangle);
      virtual int get_style_integer_1();
      virtual void set_style_integer_1(int i);
      virtual int get_style_integer_4();
      virtual void set_style_integer_4(int i);
      virtual void set_style_integer_3(int i);

      // Relations and lookups.
      ::user::element * first_child() override;
      ::user::element * last_child() override;
      virtual ::user::interaction * next_child(::user::interaction * puserinteractionChild);
      virtual ::user::interaction * previous_child(::user::interaction * puserinteractionChild);
      ::user::element * next_sibling(::user::element * pelementChild) override;
      ::user::element * previous_sibling(::user::element * pelementChild) override;
      ::user::element * first_sibling() override;
      ::user::element * last_sibling() override;
      ::user::element * next_sibling() override;
      ::user::element * previous_sibling() override;
      virtual ::user::interaction * first_child_interaction();
      virtual ::user::interaction * next_sibling_interaction();
      virtual ::user::interaction * next_in_tree(bool bSkipChildren, ::user::interaction * puserinteractionStop);
      virtual ::user::interaction * step_in_tree(int iDirection);
      virtual ::user::interaction * first_focus_candidate();
      virtual bool has_child(::user::interaction * puserinteraction);
      virtual bool is_child(::user::interaction * puserinteraction, bool bRecursive);
      virtual long long index_of_child(::user::interaction * puserinteractionChild);
      virtual int generations_to(::user::interaction * puserinteraction);
      virtual bool is_ancestor_of(::user::interaction * puserinteraction, bool bOrSelf);
      using ::user::element::is_descendant_of;
      virtual bool is_descendant_of(::user::interaction * puserinteraction, bool bOrSelf);
      virtual bool has_descendant(::user::interaction * puserinteraction, bool bOrSelf);
      virtual bool is_under_parent_or_owner(::user::interaction * puserinteraction, bool bOrSelf);
      virtual bool has_under_parent_or_owner(::user::interaction * puserinteraction, bool bOrSelf);
      virtual bool is_created_with_parent();
      virtual bool is_system_element();
      // Throw interface_only: the plain element has no relation test.
      virtual bool is_related(::user::interaction * puserinteraction, bool bFlag);
      virtual bool is_related_2(::user::interaction * puserinteraction, bool bFlag);
      virtual bool contains_any(::pointer_array < ::user::interaction > * pinteractiona, bool bFlag);
      // The parent's, else the owner's, else the context's properties.
      ::property_object * property_parent() override;
      virtual void set_place_child_title(const ::string & strTitle);
      virtual ::user::interaction * get_owner();
      virtual ::user::interaction * get_parent_owner();
      virtual ::user::interaction * get_parent_or_owner();
      virtual ::user::interaction * get_owner_top_level();
      virtual ::user::interaction * get_top_level_owner();
      virtual ::user::interaction_base * set_owner(::user::interaction_base * pinteractionOwner);
      virtual void on_become_owner(::user::interaction * puserinteractionOwned);
      virtual long long add_owned(::user::interaction * puserinteraction);
      virtual void create_user_thread(::pointer < ::user::thread > & puserthread);
      virtual void create_graphics_thread(::pointer < ::user::graphics_thread > & pgraphicsthread);
      virtual void pre_translate_relay(::message::message * pmessage, ::user::interaction * puserinteractionFrom);
      virtual void pre_translate_hook(::message::message * pmessage);
      virtual void set_move_size_state(int iState);
      virtual void clear_move_size_state();
      void on_simple_command(::message::message * pmessage) override;
      virtual void set_simple_command_task(bool bOn);
      virtual void update_simple_command_task();
      // Bit 30 of the flag word of the element the window belongs to.
      virtual bool window_flag_query();
      // Docks the children in the client (or given) rectangle; the border is in and out.
      virtual void reposition_bars(const ::atom & atomFirst, const ::atom & atomLast, const ::atom & atomLeftOver, int iMode, ::rectangle_i32 & rectangleBorder, const ::rectangle_i32 & rectangleClient, bool bStretch);
      virtual void place(const ::rectangle_i32 & rectangle, ::user::enum_layout elayout);

      // Topics.
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      virtual bool refresh_after_style_topic();
      virtual bool mark_sketch_changed();
      virtual void redraw_all();

      // Typed messages and their routing.
      virtual ::pointer < ::message::message > message_from_os_message(::enum_message emessage, unsigned long long wparam, long long & lparam, int iPrototype);
      ::pointer < ::message::message > create_message(::enum_message emessage, unsigned long long wparam, const long long & lparam, int iKind) override;
      using ::user::interaction_base::send_message;
      long long send_message(::enum_message emessage, unsigned long long wparam = 0, long long lparam = 0, const ::point_i32 & point = {}) override;
      long long send_message(::message::message * pmessage) override;
      void post_message(::enum_message emessage, unsigned long long wparam, long long lparam) override;
      virtual void post_message(::message::message * pmessage);
      long long route_message(::enum_message emessage, unsigned long long wparam, long long lparam, const ::point_i32 & point) override;
      long long message_handler_entry(::message::message * pmessage) override;
      virtual long long call_message_handler(::enum_message emessage, unsigned long long wparam, long long lparam);
      virtual long long route_through_channel(::enum_message emessage, unsigned long long wparam, long long lparam);
      void message_handler(::message::message * pmessage) override;
      void pre_translate_message(::message::message * pmessage) override;
      // Whether the pre-message handler took the message; for keyboard messages it also
      // answers the key object (null when the message is none).
      // Here it only tells keyboard messages apart; the default keyboard handling takes none.
      virtual bool pre_message_handler(::message::message * pmessage, bool & bKeyboardMessage, ::message::key * & pkey);
      // The mouse router; the mouse handling of the element is the input's, none here.
      virtual void on_mouse_message(::message::mouse * pmouse);
      virtual void on_unhandled_message(::message::message * pmessage);
      virtual void send_to_children(::enum_message emessage, unsigned long long wparam, long long lparam, bool bDescendants, bool bSecond);
      virtual void for_each_child_notify(::message::message * pmessage);
      // Takes the object that the token in lparam names in the window's table, and clears lparam.
      virtual ::pointer < ::particle > take_lparam_particle(long long & lparam);
      virtual void release_lparam_particle(long long & lparam);
      virtual void on_text_composition(const ::string & strText);
      // Only http, https and mailto links are opened, each as one argument to the browser.
      virtual void open_hyperlink(const ::string & strLink, const ::string & strText);
      bool set_timer(unsigned long long uTimer, const ::veru::time & timePeriod, const ::function < void() > & procedure, bool bPeriodic) override;
      // Only timer 10042, the window's deferred placement step, which runs once per arming.
      void on_timer(::timer * ptimer) override;

      // Commands.
      virtual void on_channel_route(::message::message * pmessage);
      // The walk of on_channel_route once the message is known to be a command.
      virtual void route_command_up(::message::command * pcommand);
      void route_command(::message::command * pcommand) override;
      bool has_command_handler(::message::command * pcommand) override;
      virtual bool on_edit_delete(const ::action_context & actioncontext);
      virtual void get_edit_delete_state(long long & iValue);
      void on_message_edit_delete(::message::message * pmessage);
      void on_message_edit_delete_probe(::message::message * pmessage);
      void on_message_enable(::message::message * pmessage);

      // Installs the delegate and binds it.
      virtual void set_appearance(::appearance::appearance * pappearance);

      virtual ::size_type < double > client_size();
      void set_size(const ::size_type < int > & size) override;
      virtual void set_cursor(const ::string & strCursorName);
      virtual void set_need_update();
      virtual bool rectangle_needs_redraw(::draw2d::graphics * pgraphics, const ::rectangle_type < int > & rectangle);
      virtual ::point_type < int > screen_top_left(int iLayoutState);
      // Throws where the back-end has no native window.
      void set_mouse_capture() override;
      bool defer_release_mouse_capture() override;
      virtual void set_need_redraw(const std::vector < ::rectangle_type < int > > & rectangles, const ::function < void() > & callback);
      void post_redraw() override;
      // Runs the procedure under the key after the delay, and again every delay while
      // repeating, each time under this element's lock, until the key is cancelled.
      virtual void schedule_procedure(const ::string & strKey, const ::veru::time & timeDelay, const ::function < void() > & procedure, bool bRepeat);
      virtual void cancel_procedure(const ::string & strKey);
      // The clipboard, made through the process's factory on first request; none without one.
      virtual ::user::copydesk * copydesk();
      // The edit command of a key with the keyboard state (Control with A, C, V or X); 0 for none.
      virtual long long key_command(long long iKey, long long iModifiers);
      // A native window for this element from the process's factory, on the rectangle (screen
      // pixels) and not shown yet; false where no windowing back-end makes one.
      virtual bool create_host_window(const ::rectangle_type < int > & rectangle);
      // Stops its drawing and destroys the native window; nothing without one.
      virtual void destroy_host_window();

      void lock_synchronization();
      void unlock_synchronization();

      // The draw entry of one frame: the recorded rectangles become the repaint in
      // progress, the callbacks of the requests run, and the delegate draws inside it.
      virtual void draw_frame(::draw2d::graphics * pgraphics);
      // What the repaint in progress covers is made black and becomes the graphics' clip.
      void clear_painted_area(::draw2d::graphics * pgraphics);

      // Message handlers: the element's input handed to the delegate.
      virtual bool on_message_mouse_move(const ::point_type < int > & point, bool bLeftButton, long long iModifiers);
      virtual bool on_message_button_down(long long iButtonKind, const ::point_type < int > & point, long long iModifiers, bool bDoubleClick);
      virtual bool on_message_button_up(long long iButtonKind, const ::point_type < int > & point, long long iModifiers);
      virtual bool on_message_mouse_wheel(const ::point_type < int > & point, double dx, double dy);
      virtual bool on_message_mouse_leave();
      virtual bool on_message_key_down(long long iKey, long long iScanCode, long long iModifiers, const ::string & strText);
      virtual bool on_message_key_up(long long iKey, long long iScanCode, long long iModifiers);
      virtual bool on_message_character(unsigned int uCharacter);
      // The native window's close command; false lets the back-end close the window.
      virtual bool on_message_close();
      // The native window moved on the screen; nothing here.
      virtual void on_message_reposition();

      long long finalize() override;


   protected:


      // The handlers this element binds for its own private messages.
      void on_message_reposition_handler(::message::message * pmessage);
      void on_message_non_client_calc_size(::message::message * pmessage);
      void on_message_non_client_destroy(::message::message * pmessage);
      void on_message_create_callback(::message::message * pmessage);
      void on_message_display_change(::message::message * pmessage);
      void on_message_topic(::message::message * pmessage);
      void on_message_text_composition(::message::message * pmessage);
      void on_message_simple_command(::message::message * pmessage);

      // The six trace statements that mark an unusual re-parenting.
      void trace_set_parent_block(const char * pszText);
      // The element on which a message of this element is routed by the channel.
      ::user::interaction * route_target_of_key(::message::key * pkey);


   };


   // Holds an element's lock for a scope; nothing without an element.
   class interaction_lock
   {
   public:


      ::user::interaction * m_pinteraction;


      explicit interaction_lock(::user::interaction * pinteraction) : m_pinteraction(pinteraction) { if (m_pinteraction) m_pinteraction->lock_synchronization(); }
      ~interaction_lock() { if (m_pinteraction) m_pinteraction->unlock_synchronization(); }


      interaction_lock(const interaction_lock &) = delete;
      interaction_lock & operator = (const interaction_lock &) = delete;


   };


   // Holds the mutex of the window an element lives in, for reading or changing the children
   // lists; nothing when the element has no window. Re-entrant on the same thread.
   class host_window_lock
   {
   public:


      ::windowing::window * m_pwindow;


      explicit host_window_lock(::user::interaction * pinteraction);
      ~host_window_lock();


      host_window_lock(const host_window_lock &) = delete;
      host_window_lock & operator = (const host_window_lock &) = delete;


   };


} // namespace user
