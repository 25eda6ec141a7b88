#pragma once


#include "veru/function/function.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/object/object.h"
#include "veru/string/string.h"

#include <memory>
#include <mutex>
#include <vector>


namespace appearance { class appearance; }
namespace draw2d { class graphics; }
namespace write_text { class font; }
namespace veru { class time; }
enum enum_element : long long;
namespace windowing { class window; }


namespace user
{


   class procedure_schedule;
   class copydesk;
   class style;


   // Edit commands that the key-command translation answers.
   constexpr long long e_command_copy = 0x4000003F;
   constexpr long long e_command_cut = 0x40000040;
   constexpr long long e_command_paste = 0x40000041;
   constexpr long long e_command_select_all = 0x40000042;


   // The element that hosts a drawing-and-input delegate: it keeps the client size, the
   // cursor, the mouse capture and the rectangles of the next repaint, and calls the
   // delegate from its message handlers and its draw entry. A windowing back-end gives it
   // a native window by overriding the few operations that reach one.
   class interaction :
      virtual public ::object
   {
   public:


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
      std::recursive_mutex m_mutexInteraction;
      // Guards only the redraw requests, so any thread may ask while a frame is drawn.
      std::mutex m_mutexRedraw;
      std::unique_ptr < ::user::procedure_schedule > m_pprocedureschedule;
      ::pointer < ::user::copydesk > m_pcopydesk;
      ::pointer < ::user::style > m_pstyle;
      // The native window that shows this element, when it was given one.
      ::pointer < ::windowing::window > m_pwindow;
      // A top-level window with caption, border and system buttons, titled with m_strWindowText.
      bool m_bFrameWindow = false;
      ::string m_strWindowText;


      interaction();
      ~interaction() override;


      // Installs the delegate and binds it.
      virtual void set_appearance(::appearance::appearance * pappearance);

      // The element's own style (no owner here to take one from).
      virtual ::user::style * get_style();
      // The font of a part in a state under the style; none here: elements answer their own.
      virtual ::pointer < ::write_text::font > get_style_font(::user::style * pstyle, ::enum_element eelement, int iState);

      virtual ::size_type < double > client_size();
      virtual void set_size(const ::size_type < int > & size);
      virtual void set_cursor(const ::string & strCursorName);
      virtual void set_need_update();
      virtual bool rectangle_needs_redraw(::draw2d::graphics * pgraphics, const ::rectangle_type < int > & rectangle);
      virtual ::point_type < int > screen_top_left(int iLayoutState);
      // Throws where the back-end has no native window.
      virtual void set_mouse_capture();
      virtual void defer_release_mouse_capture();
      virtual void set_need_redraw(const std::vector < ::rectangle_type < int > > & rectangles, const ::function < void() > & callback);
      virtual void post_redraw();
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


} // namespace user
