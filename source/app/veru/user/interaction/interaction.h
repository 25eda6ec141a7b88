#pragma once


#include "veru/function/function.h"
#include "veru/object/shared_word.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/string/string.h"
#include "veru/timer/timer_callback.h"
#include "veru/draw2d/host.h"
#include "veru/user/interaction/interaction_base.h"
#include "veru/user/interaction/interaction_layout.h"

#include <memory>
#include <mutex>
#include <vector>


namespace appearance { class appearance; }
namespace draw2d { class graphics; class graphics_call; }
namespace graphics { class output_purpose; }
namespace write_text { class font; }
namespace veru { class time; }
namespace message { class key; class mouse; class particle; }
enum enum_element : long long;
class task;
namespace windowing { class window; class display; class icon; class cursor; }


namespace user
{


   class button_state_source;
   class procedure_schedule;
   class copydesk;
   class interaction_scaler;
   class form_record;
   class item;
   class key_state;
   class text_source;
   class redraw;
   class style_base;
   class thread;
   class system;
   class graphics_thread;


   // Edit commands that the key-command translation answers.
   constexpr long long e_command_copy = 0x4000003F;
   constexpr long long e_command_cut = 0x40000040;
   constexpr long long e_command_paste = 0x40000041;
   constexpr long long e_command_select_all = 0x40000042;


   enum enum_button_state : unsigned int
   {

      e_button_state_pressed = 1,
      e_button_state_hover = 2,
      e_button_state_disabled = 4,
      e_button_state_focused = 0x20,

   };


   // Bits of the element's flag word m_eflag.
   enum enum_interaction_flag : unsigned long long
   {

      e_flag_created = 1ull << 0,
      e_flag_enabled = 1ull << 1,
      e_flag_focus = 1ull << 2,
      // A child's shown marks, set and cleared together.
      e_flag_shown_a = 1ull << 7,
      e_flag_shown_b = 1ull << 8,
      // create_window takes the user thread of the element's owner.
      e_flag_owner_thread = 1ull << 9,
      e_flag_pending_os_window = 1ull << 10,
      // Detaching from the parent runs the before-becoming-top-level hook first; a child
      // created with it is not displayed again (the windowing decides for a top level).
      e_flag_before_top_level_hook = 1ull << 17,
      e_flag_creation_finished = 1ull << 18,
      e_flag_19 = 1ull << 19,
      e_flag_destroying = 1ull << 26,
      e_flag_hidden_override = 1ull << 27,
      // The window's graphics thread starts on the creating thread, not through the user thread.
      e_flag_graphics_thread_start_here = 1ull << 29,
      // A top-level window of its own while its parent link stays: no parent is reported and
      // the native window handles its messages.
      e_flag_parent_link_only = 1ull << 32,
      // Children take the element's new size; after its items are laid out the element asks
      // for its design client size again.
      e_flag_size_to_design = 1ull << 33,
      e_flag_os_window_destroyed = 1ull << 34,

   };


   // The framework's window-like element: a top-level element owns a native window, a child
   // lives in the native window of its top-level ancestor (its host). It keeps the element
   // tree, its identifier, its layout record, builds a typed message object for every message
   // it receives and routes it on its user thread through its handler tables, and routes
   // commands up its parents to the application. An appearance can take its input and draw
   // into its frames.
   // A redraw request kept while the element is not shown: client rectangles (none: the whole
   // element), what to call once it is drawn, and the flag it came with.
   class redraw_request
   {
   public:


      std::vector < ::rectangle_i32 > m_rectanglea;
      ::function < void() > m_function;
      bool m_bFlag = false;


   };


   // An optional switch: unset, or set to a value.
   class optional_flag
   {
   public:


      bool m_bSet = false;
      bool m_bValue = false;


      bool is_true() const { return m_bSet && m_bValue; }
      void set(bool bValue) { m_bSet = true; m_bValue = bValue; }


   };


   class interaction :
      virtual public ::user::interaction_base,
      virtual public ::draw2d::host,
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
      // Zero: the window routes no mouse message to the element (a top level's only).
      unsigned char m_uchMouseRouting = 1;
      bool m_bEnableDragResize = false;
      bool m_bDetachedFromParent = false;
      bool m_bRedrawOption = true;
      // Stops get_host_or_self at this element even while it has a parent.
      bool m_bHostBoundary = false;
      // An unhandled pre-translation is also offered to the parent.
      bool m_bParentPreTranslate = true;
      // Kept per element by the restore placement; zero until first computed.
      ::rectangle_i32 m_rectangleRestoreBroad{};
      ::rectangle_i32 m_rectangleRestoreCompact{};
      // Full screen on the best workspace instead of the best monitor.
      bool m_bBestMonitorUsesWorkspace = false;
      int m_iMoveSizeState = 0;
      // The create callback runs once: a second request, from wherever it comes, does nothing.
      bool m_bCreateCallbackRan = false;
      // Handed down by a parent to each child it adopts.
      ::pointer < ::particle > m_pparticleInherited;
      // The element's flag word (enum_interaction_flag); the object model's own flag word of
      // the base, read by has_flag, is another one. The element's thread, its drawing thread
      // and a destroying thread change it at once.
      ::shared_word < unsigned long long > m_eflag = e_flag_enabled | e_flag_pending_os_window;
      // A second flag word: bit 0 marks a main window; a label clears bits 0 and 1.
      unsigned long long m_eflag2 = 0;
      int m_iStyle1 = 0;
      int m_iStyle2 = 0;
      int m_iStyle3 = 0;
      int m_iStyle4 = 0;
      // Style text: one key or several joined by ",", the styles stored by key, the element's
      // own text and what parsing the whole text gave.
      ::string m_strStyleKey;
      ::pair_map < ::string, ::string > m_mapStyle;
      ::string m_strStyle;
      ::property_set m_propertysetStyle;
      // The control functions offered, each once, in the order they were added.
      std::vector < long long > m_econtrolfunction;
      // With it clear the element answers no client part.
      bool m_bClientItem = true;
      // Dragging with the left button scrolls the content; only one direction moves per move.
      bool m_bEnableHorizontalBarDragScroll = false;
      bool m_bEnableVerticalBarDragScroll = false;
      bool m_bBarDragScrollLeftButtonDown = false;
      bool m_bHorizontalBarDragScrolling = false;
      bool m_bVerticalBarDragScrolling = false;
      ::point_i32 m_pointBarDragScrollLeftButtonDown{};
      ::point_i32 m_pointBarDragScrollStart{};
      ::point_i32 m_pointScroll{};
      // The largest scroll offset: the content size less the client size, set by the layout.
      ::size_i32 m_sizeScrollMaximum{};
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
      // The window copies the first into the second whenever it presents a frame.
      int m_iScreenCounter = 0;
      int m_iScreenCounterShown = 0;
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
      ::pointer < ::user::style_base > m_pstyle;
      // The native window of a top-level element (the base part's reference stays empty: this
      // one is what the element's window lookups read).
      ::pointer < ::windowing::window > m_pwindow;
      // Guards m_pwindow alone, held for a copy or a swap and never while calling out: redraw
      // requests and the host lookup read it from any thread, some of them under the host
      // window's lock, which layout takes after the element's own lock: that one cannot serve.
      std::mutex m_mutexNativeWindow;
      // A top-level window with caption, border and system buttons, titled with m_strWindowText.
      bool m_bFrameWindow = false;
      ::string m_strWindowText;
      // In full screen the native window asks the system to keep edge gestures away.
      bool m_bEdgeGestureDisableTouchWhenFullscreen = false;

      // Redraw requests and drawing (the element's mutex guards the queue and the calls).
      std::vector < ::user::redraw_request > m_rectangleaNeedRedraw;
      bool m_bPendingLayoutAndRedraw = false;
      bool m_bPendingLayout = false;
      // Set on the host when it hands rectangles to its window.
      bool m_bRedrawNeeded = false;
      // The element's visible rectangle in host coordinates, kept until the layout changes.
      ::rectangle_type < double > m_rectangleClipCache;
      bool m_bClipCacheValid = false;
      ::pointer < ::pointer_array < ::draw2d::graphics_call > > m_pgraphicscalla;
      // The creation record (output purposes, the creation request), made when the element
      // first needs it before its window exists.
      ::pointer < ::user::system > m_pusersystem;
      // Clear: no background, own content or after-content step; children and foreground still draw.
      bool m_bBackgroundSwitch = true;
      bool m_bTimeForeground = false;
      ::veru::time m_timeForeground;
      // The update pass runs the layout again for the first, the update hook for the second.
      bool m_bRefreshLayout = false;
      bool m_bRefreshUpdate = false;
      bool m_bDrawnA = false;
      bool m_bDrawnB = false;

      // Layout switches and marks.
      ::user::optional_flag m_optionalFillParent;
      ::user::optional_flag m_optionalFillParentIfStyle;
      ::user::optional_flag m_optionalTakeParentRectangle;
      ::user::optional_flag m_optionalSkipLayoutA;
      ::user::optional_flag m_optionalSkipLayoutB;
      ::user::optional_flag m_optionalRedrawOnLayout;
      ::user::optional_flag m_optionalNeedLayout;
      bool m_bHeightForWidth = false;
      bool m_bLayoutPending = false;
      bool m_bReposition = false;
      bool m_bTransferInProgress = false;
      bool m_bLastPositionChanged = false;
      bool m_bLastVisualChanged = false;
      bool m_bSavePlacement = false;
      bool m_bPendingSave = false;
      bool m_bLoadingPlacement = false;
      bool m_bAfterChildren = false;
      bool m_bZorderDirty = false;
      ::size_i32 m_sizeContent;
      ::veru::time m_timeLastDisplayChange;
      ::string m_strDottedNamePrefix;
      // Hidden with its owner unless the host keeps it.
      ::pointer < ::user::interaction > m_puserinteractionCompanion;
      ::enum_display m_edisplayOwnerShow = ::e_display_normal;

      // Small queries.
      int m_iRequestState = 0;
      ::function < double(::user::interaction *) > m_callbackNumber;
      ::pointer < ::user::interaction > m_puserinteractionAttached;
      ::pointer < ::user::interaction_scaler > m_pinteractionscaler;
      // Attached by the form that made the element.
      ::pointer < ::user::form_record > m_pformrecord;
      // The item under the mouse; items draw hovered against it.
      ::pointer < ::item > m_pitemHover;

      // Creation and destruction.
      bool m_bFinishRequested = false;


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
      // Right before the parent changes; a frame leaves the application's window list here.
      virtual void on_before_change_parent();
      virtual void on_after_set_parent();
      virtual void on_before_become_top_level();
      // The step before an element leaving its parent becomes top-level: its native window object.
      virtual void on_detach_from_parent();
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
      // Stores the display alone (no trace): the window records so what it last showed.
      virtual bool set_layout_display(::enum_display edisplay, ::user::enum_layout elayout);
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
      virtual ::user::style_base * get_style();
      // The key of the element's drawing objects in its style's control-style map.
      virtual long long get_control_style_key();
      virtual ::user::style_base * get_style_for_graphics(::draw2d::graphics * pgraphics);
      // The font of a part in a state under the style; none here: elements answer their own.
      virtual ::pointer < ::write_text::font > get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState);
      virtual int get_style_int(::user::style_base * pstyle, int iMetric, int iState, int iDefault);
      virtual double get_style_double(::user::style_base * pstyle, int iMetric, int iState, double dDefault);
      // The colour with its status (1 when the style answered).
      virtual long long get_style_color(::user::style_base * pstyle, long long eelement, int iState, unsigned int & uColor);
      // Left, top, right, bottom with status 1, for a part of the element.
      virtual long long get_padding(::user::style_base * pstyle, ::enum_element eelement, ::rectangle_type < double > & rectangle);
      // The part whose padding the content size adds: none here.
      virtual ::enum_element get_padding_element();
      // Whether the element draws from image lists: none here.
      virtual bool has_image_list();
      // An object standing for a part of the element; none here. The image-list look of a
      // button draws nothing while part 12 answers one.
      virtual ::particle * element_object(int iElement);
      virtual long long get_margin(::user::style_base * pstyle, int iState, ::rectangle_type < double > & rectangle);
      // No value: all zero with status 0x80000004.
      virtual long long get_style_rectangle(::rectangle_type < double > & rectangle);
      // What the style picks colours by: the control kind (check box 2, edit 3, button 5,
      // combo box 6), the state bits the element draws in (1 current, 2 hover, 4 disabled, 0x20
      // focus) and the turn of its frame in radians about its centre.
      int m_econtroltype = 0;
      double m_dAngle = 0.0;
      virtual int get_control_type();
      virtual int get_user_state();
      virtual double get_angle();
      // The focus glow of a framed field: the brighter blue while it holds a container item, the
      // warning tint while its host reports a warning.
      virtual bool has_frame_container_item();
      virtual bool has_frame_warning();
      virtual int get_style_integer_1();
      ::string get_style_integer_1_text() override;
      virtual void set_style_integer_1(int i);
      virtual int get_style_integer_4();
      virtual void set_style_integer_4(int i);
      // The first argument is not read.
      virtual void set_style_integer_3(int iUnused, int i);
      virtual void add_control_function(int iFunction);
      virtual long long erase_control_function(int iFunction);
      virtual bool is_valid_element();
      virtual bool get_redraw_option();
      virtual void set_redraw_option(bool bRedrawOption);

      // Style text: declarations "name:value" separated by ";".
      virtual ::string get_style_text(const ::string & strKey);
      // A key list (with ",") throws and nothing is stored.
      virtual void set_style_text(const ::string & strKey, const ::string & strStyle);
      virtual void apply_style();
      virtual ::string get_full_style_text();
      virtual void parse_style_text(const ::string & strStyle);

      // Built-in parts in client coordinates; false (the rectangle untouched) for a part the
      // element does not have.
      virtual bool get_element_rectangle(::rectangle_i32 & rectangle, ::enum_element eelement);
      virtual ::rectangle_type < double > & get_item_rectangle(::rectangle_type < double > & rectangle, ::item * pitem, int iLayoutState);
      virtual ::rectangle_type < double > & get_item_stored_rectangle(::rectangle_type < double > & rectangle, ::item * pitem, int iLayoutState);
      // Status 1 with the rectangle; 0xFFFFFFFF80000000 and a zero rectangle for an item not set.
      virtual long long get_item_int_rectangle(::rectangle_i32 & rectangle, ::item * pitem, int iLayoutState);
      // Three corners of the down-pointing arrow centred in the drop-down part, appended.
      virtual void get_drop_down_arrow(std::vector < ::point_type < double > > & pointa);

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
      // The children that are elements, copied under the window's lock so that they can be visited without it.
      ::pointer_array < ::user::interaction > child_interactions();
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
      // A frame is listed among its application's frames; a box places its normal displays
      // from its record only when it is one.
      virtual bool is_frame_window();
      // True only for the windowing's hidden window that hears the system's settings.
      virtual bool is_system_interaction();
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
      // Asked on the user thread as it starts; the element answers whether it did anything.
      virtual bool on_user_thread_start();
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
      // Dragging the client item moves a frame, the resize grip sizes the element; both land in sketch.
      void drag_set_mouse_capture() override;
      bool drag_start(::point_i32 & point, ::user::mouse * pmouse, ::item * pitem) override;
      ::point_i32 & drag_cursor_position(::point_i32 & point, ::item * pitem, const ::point_i32 & pointMessage) override;
      bool drag_shift(::item * pitem, ::user::mouse * pmouse) override;
      bool drag_hover(::item * pitem) override;
      void drag_release_mouse_capture(::user::mouse * pmouse) override;
      // A mouse message carries the cursor of the drag mode; another mouse view sets it at once.
      void drag_set_cursor(::item * pitem, ::user::mouse * pmouse) override;

      // Mouse input: the parent forms go down the tree, the message then rises from the deepest
      // element under the pointer.
      virtual bool bubble_mouse_message(::message::mouse * pmouse);
      virtual bool is_enabled_in_tree();
      // The appearance when the element's handlers are the ones to give it the input; null when
      // there is none or the native window gives it the input itself.
      ::appearance::appearance * input_appearance();
      // The message's host point in the element's client coordinates.
      ::point_i32 mouse_client_point(::message::mouse * pmouse);
      virtual void bar_drag_scroll(const ::point_i32 & pointHost);
      virtual bool has_close_item();
      virtual bool has_hover_or_press();
      // The element's own cursor starts every mouse message it dispatches; the handlers may
      // put another on the message, which the native window shows once it is handled.
      ::pointer < ::windowing::cursor > m_pcursor;
      virtual ::windowing::cursor * get_element_cursor();
      virtual void set_element_cursor(::windowing::cursor * pcursor);
      virtual void set_mouse_cursor(::message::mouse * pmouse, ::windowing::cursor * pcursor);
      virtual ::windowing::cursor * get_mouse_cursor(::message::mouse * pmouse);
      // The windowing's cursor of the kind; null without a windowing or such a cursor.
      virtual ::pointer < ::windowing::cursor > get_cursor_of_kind(::enum_cursor ecursor);
      // The window's last pointer position: host, client and screen coordinates; (0, 0) without one.
      virtual ::point_i32 get_pointer_position();
      virtual ::point_i32 get_client_pointer_position();
      virtual ::point_i32 get_absolute_pointer_position();
      // The hover step for where the pointer last was, without a message from the system.
      virtual ::pointer < ::item > update_hover_at_pointer(int iZorder);
      // Asked up the tree; no element answers yes here.
      virtual bool is_descendant_hover_target();
      // The item at a point of the parent's coordinates (the drawing side's hit test).
      virtual ::pointer < ::item > drawable_hit_test(const ::point_i32 & point, int iZorder);
      // The window keeps where each dispatched mouse message was, and when the left button rose.
      void note_mouse_message(::message::mouse * pmouse);
      void note_left_button_up_time();
      // Set: the pressed and hover bits of the frame buttons come from it.
      ::pointer < ::user::button_state_source > m_callbackTransparentButton;
      // e_button_state_* bits for the frame buttons.
      virtual unsigned int transparent_button();
      unsigned int held_button_state();
      // A press gives the focus to an element that takes it (and tells the context), and takes
      // it from one that holds it but takes none.
      virtual void on_left_button_down_focus(::message::mouse * pmouse);
      void on_message_left_button_down_handler(::message::message * pmessage);
      void on_message_left_button_up_handler(::message::message * pmessage);
      void on_message_mouse_move_handler(::message::message * pmessage);
      void on_message_mouse_wheel_handler(::message::message * pmessage);
      void on_message_mouse_leave_handler(::message::message * pmessage);
      void on_message_right_button_down_handler(::message::message * pmessage);
      void on_message_right_button_up_handler(::message::message * pmessage);
      void on_message_close_handler(::message::message * pmessage);

      // Items under the pointer: hover, hit tests (z-order bits: 1 front, 2 back, 3 both), the
      // clicks made of a press and a release on one item, and tracked items.
      ::function < bool(::user::interaction *, ::item *, ::message::mouse *) > m_callbackOnClick;
      virtual ::pointer < ::item > update_hover(::message::mouse * pmouse, int iZorder);
      virtual ::pointer < ::item > hit_test_item(::message::mouse * pmouse, int iZorder);
      virtual ::pointer < ::item > hit_test_item_at(const ::point_i32 & point, int iZorder);
      virtual ::pointer < ::item > hit_test_item_or_default(const ::point_i32 & point, int iZorder);
      virtual ::pointer < ::item > hit_test_items(const ::point_i32 & point, int iZorder);
      virtual ::pointer < ::item > hit_test_item_collection(const ::point_i32 & point, int iZorder, ::item_container * pitemcontainer);
      virtual bool is_point_on_item(::item * pitem, const ::point_i32 & point);
      // The element's record of the item; null for an item that is not set.
      virtual ::pointer < ::user::item > get_user_item(::item * pitem);
      virtual void update_client_item_rectangle();
      virtual void update_client_item_drag_rectangle();
      virtual void update_resize_item_rectangle();
      virtual void on_hover_item_changed(::item * pitem);
      virtual ::pointer < ::item > current_item();
      // Stored unless it is the same item; listeners hear 0x40000010 with the element, the item
      // and the context.
      virtual void set_current_item(::item * pitem, const ::action_context & actioncontext);
      virtual bool on_click_generation(::item * pitem, ::message::mouse * pmouse);
      virtual bool on_click(::item * pitem, ::message::mouse * pmouse);
      void on_close_button() override;
      void on_minimize_button() override;
      // The pointer leaving the host's window is told to the elements that asked, each once.
      void track_mouse_leave() override;
      virtual void track_mouse_hover();
      virtual void track_mouse_leave_for(::user::interaction * puserinteraction);
      virtual bool is_tracking_mouse_leave(::user::interaction * puserinteraction);
      void on_message_left_button_double_click_handler(::message::message * pmessage);
      void on_message_parent_left_button_down_handler(::message::message * pmessage);
      void on_message_parent_left_button_up_handler(::message::message * pmessage);
      void on_message_parent_mouse_move_handler(::message::message * pmessage);
      // The steps of the handlers above that concern items; true: the handler stops.
      void item_click_step(::item * pitem, ::message::mouse * pmouse, long long iTopic);
      void take_item_press(::item * pitem, ::message::mouse * pmouse);
      bool on_left_button_down_items(::message::mouse * pmouse);
      bool on_left_button_up_items(::message::mouse * pmouse);
      bool on_mouse_move_tracked(::message::mouse * pmouse);
      void on_mouse_move_hover(::message::mouse * pmouse);
      void post_double_click_as_click(::message::mouse * pmouse);

      // Text entry: the inserted text is typed into the input client; the composition and the
      // selection go to the element's text.
      virtual void insert_text(const ::string & strText, bool bForceNewStep, const ::action_context & actioncontext);
      void set_text_composition(const ::string & strText) override;
      virtual void set_text_selection(long long iBegin, long long iEnd);

      // The element's text: its text property, or the text source while one is set.
      using ::user::text::set_text;
      using ::user::text::get_text;
      ::pointer < ::user::text_source > m_ptextsource;
      virtual void set_text(const ::string & strText);
      virtual ::string & get_text(::string & strText);
      virtual void set_text_source(::user::text_source * ptextsource);
      virtual void clear_text_source();
      virtual void on_after_set_text();

      // Keyboard focus: the window keeps it; the hooks redraw the element.
      void set_keyboard_focus() override;
      virtual ::user::element * set_next_keyboard_focus(bool bSkipChildren, bool bSkipSiblings, bool bSkipParent);
      virtual bool has_keyboard_focus();
      virtual void on_set_keyboard_focus();
      virtual void on_kill_keyboard_focus();
      // Enabled, and shown with every parent.
      virtual bool can_take_keyboard_focus();
      // The window's focus element is this one or one inside it.
      virtual bool is_keyboard_focus_inside();
      // Whether typed text goes to the element, and as what: 0 none, 3 a choice from a list,
      // 4 free text.
      virtual bool accepts_text_input();
      virtual int text_input_kind();

      // Records pressed buttons and keys in the key state, tells keyboard messages apart (with
      // their key object, null when the message is none) and answers whether the message is
      // already handled.
      virtual bool pre_message_handler(::message::message * pmessage, bool & bKeyboardMessage, ::message::key * & pkey);
      // Whether the element takes the messages its native window routes to it; a frame that
      // only links to its native window leaves them to the window.
      virtual bool accepts_routed_message();
      // The session's record of pressed keys; null without a session.
      virtual ::user::key_state * get_key_state();
      // Arrow keys move or size the element while the keyboard move/size mode is on.
      virtual bool keyboard_move_size_step(::message::message * pmessage, ::message::key * pkey);
      void on_message_key_down_handler(::message::message * pmessage);
      void on_message_key_up_handler(::message::message * pmessage);
      void on_message_character_handler(::message::message * pmessage);
      virtual void on_mouse_message(::message::mouse * pmouse);
      // The parent-form pass of one element: its channel sees the id raised by 0x6000, then the
      // id is restored; true when that handled the message.
      virtual bool pre_mouse_message(::message::mouse * pmouse);
      // The message itself, from this element up through its ancestors.
      virtual void mouse_message_handler(::message::mouse * pmouse);
      // The target of a routed mouse message hears it last; nothing here.
      virtual void on_after_mouse_message(::message::mouse * pmouse);
      // Every dispatch of a mouse message starts here: the window notes it, the cursor is set.
      void begin_mouse_message(::message::mouse * pmouse);
      virtual void on_unhandled_message(::message::message * pmessage);
      virtual void send_to_children(::enum_message emessage, unsigned long long wparam, long long lparam, bool bDescendants, bool bSecond);
      virtual void for_each_child_notify(::message::message * pmessage);
      // Takes the object that the token in lparam names in the window's table, and clears lparam.
      virtual ::pointer < ::particle > take_lparam_particle(long long & lparam);
      virtual void release_lparam_particle(long long & lparam);
      virtual void on_text_composition(const ::string & strText);
      // The input method ended its composition; nothing here.
      virtual void on_text_composition_done();
      // Where text is inserted, in the window's client coordinates; left as given here.
      virtual void get_text_composition_area(::rectangle_i32 & rectangle);
      // An action a child asks for ("submit", "escape"): passed up to the parent, whose form
      // or dialog performs it.
      virtual void on_action(const ::string & strAction);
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
      // Throws without a window.
      void set_mouse_capture() override;
      bool has_mouse_capture() override;
      bool defer_release_mouse_capture() override;
      // The keyboard move or size mode is on.
      bool takes_focus_on_click() override;
      // Host rectangles straight into the list of the frame this host draws next (none: the
      // whole host), with what to call once it is drawn; no visibility test, no wake.
      virtual void set_need_redraw(const std::vector < ::rectangle_type < int > > & rectangles, const ::function < void() > & callback);
      // Whether the next frame has rectangles or a whole redraw waiting.
      virtual bool has_frame_redraw();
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
      // Window commands read the native window from any thread: it changes under the element's
      // lock. Answers the window held before.
      ::pointer < ::windowing::window > exchange_native_window(::windowing::window * pwindow);
      // The native window, held: whole, or none once it was let go of.
      ::pointer < ::windowing::window > held_native_window();
      // The record the native window's creation reads, made on first request.
      virtual ::user::system * get_user_system();
      // Whether the native window's creation holds a record of its own instead; false here.
      virtual bool asks_new_user_system();
      // The last word before the native window is made, with the element's record (or none);
      // true here.
      virtual bool on_before_create_window(::user::system * pusersystem);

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



      // Redraw requests. The rectangles are client coordinates; none means the whole element.
      // With a target the rectangles join its list; a target and a procedure together throw.
      virtual void set_need_redraw(const std::vector < ::rectangle_i32 > & rectanglea, ::user::redraw * ptarget, const ::function < void() > & procedure, bool bFlag);
      virtual void post_redraw(bool bAscendants);
      void post_layout_and_redraw() override;
      void post_layout() override;
      // The hook of the two layout messages; nothing here.
      virtual void on_layout_request(bool bLayout);
      // The frame query of whole-element redraws: the keyboard move or size mode.
      virtual bool is_keyboard_move_size_active();
      virtual void display_and_redraw();
      virtual void restore_and_redraw();
      virtual void iconify_and_redraw(const ::user::activation & activation);
      virtual void display_previous_and_redraw(::user::activation_token * pactivationtoken, bool bScreenVisibleOnly);
      // Runs on the graphics thread at the start of the next update pass.
      virtual void queue_graphics_call(const ::function < void(::pointer < ::draw2d::graphics > &) > & function);
      virtual void add_output_purpose(::graphics::output_purpose * poutputpurpose);
      virtual void remove_output_purpose(::graphics::output_purpose * poutputpurpose);
      virtual void add_output_purpose_for(::particle * pparticleClient, int iPurpose);
      virtual ::graphics::output_purpose * get_output_purpose(::particle * pparticleClient);
      // A top level shown on its own native window that asked for no output yet is drawn for
      // the screen.
      void defer_add_screen_output_purpose();
      virtual bool has_output_purpose_flag_0x8000();
      virtual bool has_output_purposes();
      virtual bool has_output_purpose_flag_1();

      // Drawing entry points, on the window's graphics thread.
      virtual void _000CallOnDraw(::draw2d::graphics * pgraphics);
      virtual void _000OnDraw(::draw2d::graphics * pgraphics);
      virtual void _001DrawThis(::draw2d::graphics * pgraphics);
      virtual void draw_content(::draw2d::graphics * pgraphics);
      virtual void _001OnDraw(::draw2d::graphics * pgraphics);
      virtual void draw_children(::draw2d::graphics * pgraphics);
      virtual void draw_child(::draw2d::graphics * pgraphics, ::user::interaction * puserinteractionChild);
      virtual void update_pass(::draw2d::graphics * pgraphics);
      virtual void draw_background(::draw2d::graphics * pgraphics);
      virtual void draw_foreground(::draw2d::graphics * pgraphics);
      virtual void on_draw_foreground(::draw2d::graphics * pgraphics);
      virtual void clip_to_visible(::draw2d::graphics * pgraphics);
      virtual void clip_to_redraw_region(::draw2d::graphics * pgraphics);
      virtual void clip_to_redraw_region_if_windowed(::draw2d::graphics * pgraphics);
      virtual void set_origin(::draw2d::graphics * pgraphics);
      virtual void show_transition();
      virtual void draw_items(::draw2d::graphics * pgraphics);
      virtual void draw_item_list(::draw2d::graphics * pgraphics, ::item_container * pitemcontainer);
      virtual void draw_item(::draw2d::graphics * pgraphics, ::item * pitem, int iState);
      // Another object's drawing of the element instead of its own; none here.
      virtual bool draw_with_custom_drawer(::draw2d::graphics * pgraphics);
      // The control-box buttons and the other frame items; none drawn here.
      virtual void draw_frame_item(::draw2d::graphics * pgraphics, ::item * pitem, int iState);
      virtual bool may_draw();
      virtual bool skip_drawing();
      // Around the element's own content: the background (frame flag bit 0) before it, the
      // move/size frame (bit 1, while the keyboard mode is on) after it.
      virtual void before_content_hook(::draw2d::graphics * pgraphics);
      virtual void after_content_hook(::draw2d::graphics * pgraphics);
      // The style's frame drawings of the keyboard move/size mode: plain and turned.
      virtual void draw_move_size_frame(::draw2d::graphics * pgraphics);
      virtual void draw_move_size_frame_2(::draw2d::graphics * pgraphics);
      // A top-level element answering yes paints every background itself.
      virtual bool draws_own_background();
      virtual void on_update(::draw2d::graphics * pgraphics);
      // Whether the element's design rectangle meets the frame's redraw region.
      virtual bool touches_redraw_region(::draw2d::graphics * pgraphics);
      // The cached visible rectangle is recomputed, for this element and every descendant.
      virtual void invalidate_clip();
      // A top-level element's drawing pass: its window's two steps into the buffer.
      virtual void _001UpdateBuffer();
      // The frame drawn by the window of a top-level element.
      virtual void _000TopCallOnLayout(::draw2d::graphics * pgraphics);
      // The window's finishing step over the drawn frame; nothing here.
      virtual void draw_finishing_step(::draw2d::graphics * pgraphics);

      // Geometry requests: each writes a layout state; a graphics marks a write of the pass.
      virtual bool set_position(const ::point_i32 & point, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual bool set_size(const ::size_i32 & size, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual void store_size(const ::size_i32 & size, ::user::enum_layout elayout);
      virtual bool set_width(int iWidth, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual bool set_height(int iHeight, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual bool set_left(int iLeft, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual bool set_right(int iRight, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual bool set_top(int iTop, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual bool accept_position(const ::point_i32 & point, ::user::enum_layout elayout);
      virtual bool accept_size(::size_i32 & size, ::user::enum_layout elayout);
      // One side of the size changed: stored when accepted, with a layout asked for.
      bool store_size_side(::size_i32 size, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual void place(const ::rectangle_i32 & rectangle, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics = nullptr);
      virtual void place(int x, int y, int cx, int cy, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual void place_in_sketch(const ::rectangle_i32 & rectangle);
      virtual void place_and_display_normal(const ::rectangle_i32 & rectangle, ::user::enum_layout elayout, ::draw2d::graphics * pgraphics);
      virtual void place_centered(int cx, int cy);
      virtual ::size_type < double > get_sketch_size();
      virtual void apply_requested_size();
      virtual void redraw_old_and_new(const ::rectangle_i32 & rectangleNew, const ::rectangle_i32 & rectangleOld, ::draw2d::graphics * pgraphics);
      virtual ::user::interaction * get_top_level_screen_rectangle(::rectangle_i32 & rectangle);
      virtual ::size_i32 get_minimum_size();
      // The height the element takes at a width, and the width at a height; 0: no rule.
      virtual int height_for_width(int iWidth);
      virtual int width_for_height(int iHeight);
      // Whether the element's style has its fill-if-style children fill it; no here.
      virtual bool style_fills_children();
      // Layout hooks: nothing here.
      virtual void on_size_change(::user::enum_layout elayout);
      virtual void on_layout_changed();
      virtual void on_appearance_changed();
      virtual void on_exit_display(::enum_display edisplayOld);
      virtual void on_item_bounds();

      // The layout record.
      virtual void set_activation(::user::enum_layout elayout, const ::user::activation & activation);
      virtual void set_sketch_zorder(const ::user::zorder & zorder);
      virtual void set_sketch_activation(const ::user::activation & activation);
      virtual void reset_transient(::user::enum_layout elayout);
      virtual void mark_changed(::user::enum_layout elayout);
      virtual void add_appearance(unsigned int uBits, ::user::enum_layout elayout);
      virtual void remove_appearance(unsigned int uBits, ::user::enum_layout elayout);
      // Clears the bits when all are set, else sets them; bit 0 alone publishes 0x4000002D
      // when it becomes set and 0x4000002E when it becomes clear.
      virtual void toggle_appearance(unsigned int uBits, ::user::enum_layout elayout);
      virtual ::point_i32 get_position(::user::enum_layout elayout);
      virtual ::size_i32 get_size(::user::enum_layout elayout);
      virtual int get_top(::user::enum_layout elayout);
      virtual int get_left(::user::enum_layout elayout);
      virtual int get_right(::user::enum_layout elayout);
      virtual int get_bottom(::user::enum_layout elayout);
      virtual ::rectangle_i32 get_screen_client_rectangle(::user::enum_layout elayout);
      virtual double get_window_area_ratio();
      virtual float get_window_dpi();
      virtual float get_window_density();
      double point_to_pixel(float fValue) override;
      double dip_to_pixel(float fValue) override;
      virtual ::size_type < double > get_text_size(::draw2d::graphics * pgraphics);
      virtual ::size_type < double > get_preferred_size(::draw2d::graphics * pgraphics);

      // Content of the framework's controls: the text-format flags their text is laid out with,
      // the switches that size a control to its text, and the control hooks. An element with no
      // stock icon refuses one (interface_only) and answers 0.
      unsigned int m_edrawtext = 0;
      bool m_bAutoResize = false;
      bool m_bResizePending = false;
      virtual void set_stock_icon(int estockicon);
      virtual int get_stock_icon();
      virtual bool has_link_text();
      // 4 disabled; 2 hovered or pressed when the element has link text; else 0.
      virtual int get_drawing_state();
      // The own text or background colour when set, else the style's.
      virtual ::color::color get_color(::user::style_base * pstyle, long long eelement, int iState);
      virtual bool is_pressed_element();
      virtual bool has_valid_hover_item();
      // Called by the text setter once the text is stored.
      virtual void on_text_changed();
      virtual void calculate_text_size(::size_type < double > & size, ::draw2d::graphics * pgraphics);
      virtual void size_to_content(::draw2d::graphics * pgraphics);
      virtual bool fit_to_text(::draw2d::graphics * pgraphics);
      virtual void on_layout_content(::draw2d::graphics * pgraphics);
      // The item at a client point once the point is known to be inside: the client part here.
      virtual ::pointer < ::item > hit_test_element(const ::point_i32 & point);
      virtual ::string get_object_text();
      virtual ::string get_dotted_name(const ::string & strSuffix);

      // The layout pass, run by the window's graphics thread once per frame.
      virtual bool perform_top_down_layout(::draw2d::graphics * pgraphics);
      virtual void on_perform_top_down_layout(::draw2d::graphics * pgraphics);
      virtual void fill_parent(::draw2d::graphics * pgraphics);
      virtual void take_parent_rectangle(::draw2d::graphics * pgraphics);
      virtual void sketch_to_layout();
      virtual void sketch_to_lading();
      virtual void lading_to_layout(bool & bPositionChanged, bool & bVisualChanged);
      virtual void layout_to_design();
      virtual bool is_layout_needed();
      virtual bool is_after_children_needed();
      virtual bool on_after_children_layout(::draw2d::graphics * pgraphics);
      virtual bool layout_layout(::draw2d::graphics * pgraphics);
      virtual void layout_items(::draw2d::graphics * pgraphics);
      virtual void layout_item(::draw2d::graphics * pgraphics, ::item * pitem);
      virtual void update_scroll_range(::draw2d::graphics * pgraphics);
      virtual bool apply_display_change();
      virtual bool _001CanExitAppearance();
      virtual bool _001CanEnterAppearance();
      virtual bool _001CanExitIconic();
      virtual bool _001CanExitZoomed();
      virtual bool _001CanExitNormal();
      virtual bool _001CanExitFullScreen();
      virtual bool _001CanEnterIconic();
      virtual bool _001CanEnterNormal();
      virtual bool _001CanEnterZoomed();
      virtual bool _001CanEnterFullScreen();
      void _001OnAfterExitAppearance() override;
      void on_after_enter_appearance() override;
      virtual void layout_display();
      virtual void iconify();
      // The zoom, normal-display, docking and z-order steps of a top level; nothing here.
      virtual void design_window_zoom();
      virtual void design_window_docking(::enum_display edisplay);
      virtual void design_window_iconify(const ::user::activation & activation);
      virtual void move_up_in_zorder();
      virtual void move_down_in_zorder();
      virtual void design_window_full_screen(const ::rectangle_i32 & rectangle);
      virtual bool is_zorder_dirty();
      virtual void apply_zorder();
      virtual void reposition();
      void on_reposition() override;
      virtual void check_companion(bool bFlag);
      // Whether the host keeps its companions shown; no here.
      virtual bool keeps_companion();
      virtual void on_visibility_change();
      // The flag that is_this_visible answers.
      void set_visibility_flag(bool bVisible) override;
      // A top level's own show step; nothing here.
      virtual void show_top_level();
      virtual void set_need_layout(bool bReposition);
      // Both layout requests of the update pass are standing.
      virtual bool should_perform_layout();
      virtual void set_layout_pending();
      virtual bool is_created_and_shown(::user::enum_layout elayout);
      virtual bool is_like_full_screen();
      virtual void _on_configure_notify_unlocked(const ::rectangle_i32 & rectangle);
      virtual bool has_recent_point(const ::point_i32 & point);
      virtual bool has_recent_size(const ::size_i32 & size);
      // The best monitor of the hint (or of the design rectangle on the screen); applied,
      // the element covers it in full screen.
      virtual long long bestmonitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation, const ::user::zorder & zorder);
      // Restore placement: the docking, rate, broad and compact rectangles and the zoomed one.
      virtual long long get_docking_rectangle(::rectangle_i32 & rectangleOut, const ::rectangle_i32 & rectangleHint, ::enum_display edisplay);
      virtual void get_default_restore_display(::enum_display & edisplay);
      virtual bool calculate_rate_rectangle(::rectangle_i32 & rectangleOut, const ::rectangle_type < double > & rectangleRate);
      virtual long long calculate_broad_and_compact_restore(::rectangle_i32 * prectangleWorkspace, const ::size_i32 & sizeMin, const ::rectangle_i32 & rectangleHint);
      virtual long long display_zoomed_placement(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation, const ::user::zorder & zorder);
      virtual long long good_restore(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation, const ::user::zorder & zorder, ::enum_display edisplay);
      // A top-level element restored to a compact or broad display: its good restore from the lading rectangle.
      void design_window_normal(::enum_display edisplay) override;
      // A docking request goes to its docking rectangle; anything else is zoned by its rectangle.
      virtual long long place_docking(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, ::enum_display * pedisplay, const ::user::activation & activation, const ::user::zorder & zorder);
      virtual long long place_zoning(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, ::enum_display * pedisplay, const ::user::activation & activation, const ::user::zorder & zorder);
      virtual long long get_best_zoneing(::enum_display & edisplay, ::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleRequest, bool bPreserveSize);
      virtual long long get_best_workspace(::rectangle_i32 * prectangleWorkspace, const ::rectangle_i32 & rectangle, const ::user::activation & activation);
      virtual long long get_best_monitor(::rectangle_i32 * prectangleMonitor, const ::rectangle_i32 & rectangle, const ::user::activation & activation);
      // The preferred restore rectangle and its workspace; -1 for none.
      virtual long long get_preferred_restore(::rectangle_i32 & rectangle);
      virtual ::rectangle_i32 get_design_size_rectangle();

      // Display requests: the request lands in sketch.
      void display(::enum_display edisplay, ::user::activation_token * pactivationtoken = nullptr) override;
      virtual void display(::enum_display & edisplay, const ::user::activation & activation);
      virtual void display_normal(::enum_display edisplay, const ::user::activation & activation);
      virtual void display_docking(::enum_display edisplay, const ::user::activation & activation);
      virtual void display_zoomed(::enum_display edisplay, const ::user::activation & activation);
      virtual void display_iconic(::enum_display edisplay, const ::user::activation & activation);
      virtual void display_full_screen(long long iMonitor, const ::user::activation & activation);
      virtual void display_stored_state(::enum_display edisplay, const ::user::activation & activation);
      virtual void display_notify_icon(::enum_display edisplay, const ::user::activation & activation);
      virtual void display_previous(::user::activation_token * pactivationtoken, bool bScreenVisibleOnly);
      // Whether the system's screen saver may start over this element's window.
      virtual bool allows_screen_saver();
      // The task list the caption's system command asks for: none here.
      virtual void show_task_list();
      // Window commands: posted to the native window's user thread, the caller does not wait.
      void window_maximize() override;
      void window_minimize() override;
      void window_restore() override;
      void on_maximize_button() override;
      virtual bool is_like_maximized();
      virtual void request_normal(const ::user::activation & activation);
      virtual bool minimize_to_hide();
      virtual void frame_restore(::user::activation_token * pactivationtoken);
      virtual void frame_minimize();
      // Minimises a frame that stands up front and almost uncovered, restores it otherwise.
      virtual void frame_toggle_restore(::user::activation_token * pactivationtoken, bool bDisplayPrevious);
      virtual ::enum_display get_stored_display();
      virtual ::enum_display get_previous_appearance();
      virtual ::enum_display get_previous_display();
      virtual bool redraw_on_display_change();
      virtual bool flush_pending_redraw();
      virtual bool _flush_pending_redraw();

      // Offsets of a layout state, the scroll offsets already subtracted.
      virtual ::point_i32 sum_origins_to_screen(::user::enum_layout elayout);
      virtual ::point_i32 sum_origins_to_host(::user::enum_layout elayout);
      virtual ::point_i32 client_to_screen_offset(::user::enum_layout elayout);
      virtual ::point_i32 screen_to_client_offset(::user::enum_layout elayout);
      virtual ::point_i32 client_to_parent_offset(::user::enum_layout elayout);
      virtual ::point_i32 parent_to_client_offset(::user::enum_layout elayout);
      virtual ::point_i32 client_to_host_offset(::user::enum_layout elayout);
      virtual ::point_i32 host_to_client_offset(::user::enum_layout elayout);
      virtual ::point_i32 client_to_host_origin(::user::enum_layout elayout);
      virtual ::point_i32 host_to_client_origin(::user::enum_layout elayout);
      virtual void client_to_screen(::point_i32 & point);
      virtual void screen_to_client_point(::point_i32 & point);
      virtual void screen_to_client_rectangle(::rectangle_i32 & rectangle);
      virtual void client_to_screen_point(::point_i32 & point);
      virtual void client_to_screen_rectangle(::rectangle_i32 & rectangle);
      virtual ::size_type < double > get_design_client_size();
      virtual ::size_type < double > get_client_size(::user::enum_layout elayout);
      virtual ::size_type < double > get_window_size(::user::enum_layout elayout);
      virtual int get_window_width(::user::enum_layout elayout);
      virtual int get_window_height(::user::enum_layout elayout);
      virtual int get_client_width(::user::enum_layout elayout);
      virtual int get_client_height(::user::enum_layout elayout);
      virtual void get_design_client_rectangle(::rectangle_i32 & rectangle);
      virtual bool get_design_client_rectangle_extended(::rectangle_i32 & rectangle);
      virtual int extra_width();
      virtual int extra_height();
      virtual ::user::zorder get_zorder(::user::enum_layout elayout);
      virtual void scroll_by(double dx, double dy, ::user::enum_layout elayout);
      virtual void set_scroll_offset(double dx, double dy, ::user::enum_layout elayout);
      virtual void on_scroll_offset_change(::user::enum_layout elayout);
      virtual void on_scroll(::user::enum_layout elayout);
      // Called whenever the stored size of a layout state changes; nothing to scroll here.
      virtual void update_scroll_layout(::user::enum_layout elayout);
      virtual void scroll_x_by(double dx, ::user::enum_layout elayout);
      virtual void scroll_y_by(double dy, ::user::enum_layout elayout);
      virtual double get_scroll_x();
      virtual double get_scroll_y();
      virtual void set_scroll_x(double x);
      virtual void set_scroll_y(double y);
      virtual void get_ancestors_scroll_offset(double & dx, double & dy);
      virtual void sum_ancestors_scroll_offset(double & dx, double & dy);
      virtual void get_scroll_range_record(long long (& iaRecord)[9]);
      virtual long long get_scroll_origin(::point_type < double > & point);

      // Forwarders to the native window.
      virtual void set_foreground_window(long long iArgument);
      virtual void set_active_window();
      virtual void bring_to_top();
      virtual bool is_active_window();
      virtual void get_host_window_value(long long & iValue);
      virtual std::recursive_mutex * get_window_mutex();
      virtual bool window_busy();
      virtual bool wait_while_window_busy();
      virtual void add_to_window_list(::user::interaction * puserinteraction);
      virtual void erase_from_window_list(::user::interaction * puserinteraction);
      virtual bool window_list_has_elements();
      virtual ::particle * drawable_get_window_buffer();
      virtual bool drawable_window_flag();
      // The windowing's yes/no query; a system without windowing throws.
      bool windowing_query() override;
      virtual bool windowing_query_true();
      virtual void create_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics);
      virtual void get_internal_draw2d_graphics(::pointer < ::draw2d::graphics > & pgraphics);
      virtual double get_line_height(::draw2d::graphics * pgraphics);

      // Display and placement.
      virtual long long display_iconic_placement(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, bool bApply, const ::user::activation & activation);
      virtual long long display_normal_placement(::rectangle_i32 * prectangleOut, const ::rectangle_i32 & rectangleHint, const ::user::activation & activation, const ::user::zorder & zorder);
      virtual void display_if_supported(::enum_display edisplay);
      virtual void request_iconic(const ::user::activation & activation);
      virtual void display_stored();
      virtual bool is_full_screen_frame();
      virtual void hide_attached();
      virtual void update_attached(bool bFlag);

      // Flag and state queries.
      virtual bool is_flag_19_set();
      virtual bool is_first_request_state();
      virtual bool is_second_request_state();
      virtual void begin_first_request(::user::interaction * puserinteraction);
      virtual void begin_second_request(::user::interaction * puserinteraction);
      // The request hooks; no here.
      virtual bool on_first_request(::user::interaction * puserinteraction);
      virtual bool on_second_request(::user::interaction * puserinteraction);
      virtual bool is_resize_item_dragged();
      virtual bool is_client_item_dragged();
      virtual double get_number_value();
      virtual long long answers_four();
      double get_dpi() override;
      double get_density() override;
      // Sorts by index_of_child, elements that are not children first.
      virtual void sort_by_child_position(::pointer_array < ::user::interaction > & interactiona);
      virtual ::appearance::appearance * get_appearance();
      virtual bool is_left_button_down_element();
      virtual void post_empty_message();
      virtual void post_procedure(const ::function < void() > & procedure);

      // Creating and destroying the element's window.
      void create_window() override;
      void create_child(::user::element * pelementParent) override;
      virtual bool create_window_ex(::user::interaction * puserinteractionParent);
      virtual void create_as_child(::user::interaction * puserinteractionParent);
      virtual void create_child_with_id(::user::interaction * puserinteractionParent, const ::atom & atom);
      virtual void create_with_id(::user::interaction * puserinteractionParent, const ::atom & atom);
      virtual void create_if_not_created(::user::interaction * puserinteractionParent, const ::atom & atom);
      virtual void on_finished_window_creation();
      // The owner hook and the placement hook of a child created without a display request.
      virtual void on_set_owner(::user::interaction * puserinteractionOwner);
      virtual void on_child_placement();
      void destroy_window() override;
      void on_set_finish() override;
      // Runs the element's final release once its destruction has begun (object flag 0x2000).
      void finalize_if_flagged() override;
      virtual void user_interaction_on_destroy();
      virtual void user_interaction_on_hide();
      virtual void simulate_destroy_messages();
      // Hooks of the parent: a child was destroyed, a child was hidden; nothing here.
      virtual void on_child_destroyed(::user::interaction * puserinteractionChild);
      virtual void on_child_hidden(::user::interaction * puserinteractionChild);
      virtual void set_default_icon();
      virtual void set_icon(::windowing::icon * picon);
      virtual ::windowing::icon * get_icon();
      void on_message_create(::message::message * pmessage);
      void on_message_size(::message::message * pmessage);
      void on_message_destroy(::message::message * pmessage);
      // Owned and following elements show and hide with this one.
      void on_message_show_window(::message::message * pmessage);

      // The element's final release of its references (the object model's destroy deletes).
      long long finalize() override;


   protected:


      void place_and_display_locked(const ::rectangle_i32 & rectangle, ::enum_display & edisplay, const ::user::activation & activation, const ::user::zorder & zorder);
      // The handlers this element binds for its own private messages.
      void on_message_reposition_handler(::message::message * pmessage);
      void on_message_non_client_calc_size(::message::message * pmessage);
      void on_message_non_client_destroy(::message::message * pmessage);
      void on_message_create_callback(::message::message * pmessage);
      void on_message_display_change(::message::message * pmessage);
      void on_message_topic(::message::message * pmessage);
      void on_message_text_composition(::message::message * pmessage);
      void on_message_simple_command(::message::message * pmessage);
      void on_message_layout_and_redraw(::message::message * pmessage);
      void on_message_layout(::message::message * pmessage);

      // Runs the pre-draw calls one at a time with the element's mutex released.
      void run_graphics_calls(::draw2d::graphics * pgraphics);
      // The host has a native window of its own.
      bool host_has_native_window();
      // The window logs the sketch rectangle it is asked for.
      void log_sketch_placement();
      void trace_creation_block(const char * pszText);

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
