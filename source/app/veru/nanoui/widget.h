#pragma once


#include "veru/collection/pointer_array.h"
#include "veru/function/function.h"
#include "veru/geometry/point_type.h"
#include "veru/geometry/rectangle_type.h"
#include "veru/geometry/size_type.h"
#include "veru/nanoui/in_place_edit_mapper.h"
#include "veru/nanoui/object.h"
#include "veru/string/string.h"
#include "veru/user/interaction/veru_container.h"


namespace nano2d { class context; class text_box; }
namespace user { class interaction; }


namespace nanoui
{


   class in_place_edit;
   class Layout;
   class Screen;
   class TextBox;
   class Theme;


   // Mouse buttons inside the toolkit.
   constexpr int e_mouse_button_left = 1;
   constexpr int e_mouse_button_right = 2;
   constexpr int e_mouse_button_middle = 4;


   // Cursor kinds a widget asks for while the pointer is over it.
   constexpr int e_cursor_arrow = 0;
   constexpr int e_cursor_text = 1;


   // A rectangle placed relative to its parent, with an ordered list of children, drawn
   // every frame and fed the events that the screen routes down the tree. As a container
   // of items its children are its items.
   class Widget :
      public ::nanoui::Object,
      virtual public ::user::veru_container,
      public ::nanoui::in_place_edit_mapper
   {
   public:


      bool m_bNeedLayout = false;
      ::pointer < ::nanoui::Widget > m_pwidgetParent;
      ::pointer < ::nanoui::Theme > m_ptheme;
      ::pointer < ::nanoui::Layout > m_playout;
      ::point_type < int > m_point;
      ::size_type < int > m_size;
      ::size_type < int > m_sizeFixed;
      bool m_bMouseFocus = false;
      ::pointer < ::nano2d::text_box > m_ptextboxTooltip;
      ::pointer < ::particle > m_pparticleDragCapture;
      ::pointer_array < ::nanoui::Widget > m_children;
      ::function < void() > m_callbackMoved;
      bool m_bVisible = true;
      bool m_bEnabled = true;
      bool m_bHover = false;
      ::string m_strTooltip;
      // Names the widget for diagnostics.
      ::string m_strId;
      int m_iFontSize = -1;
      float m_fIconExtraScale = 1.0f;
      int m_iCursor = e_cursor_arrow;
      ::function < void(::nano2d::context *) > m_procedurePendingLayout;
      ::pointer < ::nanoui::in_place_edit > m_pinplaceeditCurrent;
      // The widget whose items may be dropped onto each other, normally the owning list; not
      // owned, as the list owns its items. Two empty groups are the same group.
      ::nanoui::Widget * m_pwidgetDragGroup = nullptr;


      explicit Widget(::nanoui::Widget * pwidgetParent);
      ~Widget() override;


      // The first child in list order with its hover flag set, or none.
      ::pointer < ::item > first_current_item() override;


      virtual void set_theme(::nanoui::Theme * ptheme);
      virtual ::point_type < int > screen_position();
      virtual ::point_type < int > child_offset();
      virtual ::point_type < int > total_child_offset();
      virtual void set_size(const ::size_type < int > & size);
      virtual bool remove_from_parent();
      virtual void on_in_place_edit_select(::nanoui::in_place_edit * pedit, bool bDown, bool bFlag);
      virtual bool on_mouse_button_in_place_edit(::nanoui::in_place_edit * pedit, bool bDown, bool bFlag);
      virtual void on_in_place_editor_created(::nanoui::in_place_edit * pedit);
      virtual bool is_pressed();
      virtual void set_pressed(bool bPressed);
      virtual void set_need_redraw(const ::rectangle_type < int > & rectangle = {}, const ::function < void() > & callback = {});
      virtual void post_redraw();
      // This widget or one inside it asked to be drawn again.
      virtual void on_redraw_asked();
      virtual void place(const ::rectangle_type < int > & rectangle);
      virtual void reposition(const ::rectangle_type < int > & rectangle, bool bRedraw);
      virtual void set_fixed_size(const ::size_type < int > & size);
      virtual bool visible();
      virtual bool visible_recursive();
      virtual void set_visible(bool bVisible);
      virtual void toggle_visible();
      virtual void add_child(::collection::index iIndex, ::nanoui::Widget * pwidget);
      virtual void dispose();
      virtual void detach();
      virtual void request_focus();
      virtual void release_focus();
      virtual bool mouse_button_event(const ::point_type < int > & point, int iButton, bool bDown, bool bFlag, long long iModifiers);
      virtual bool mouse_motion_event(const ::point_type < int > & point, const ::size_type < int > & sizeRelative, bool bButton, long long iModifiers);
      virtual bool mouse_enter_event(const ::point_type < int > & point, bool bEnter, long long iModifiers);
      virtual void set_mouse_capture();
      virtual void release_mouse_capture();
      virtual bool scroll_event(const ::point_type < int > & point, const ::size_type < float > & sizeDelta);
      virtual bool focus_event(bool bFocused);
      virtual bool keyboard_event(long long iKey, long long iScanCode, int iAction, long long iModifiers, const ::string & strText);
      virtual bool keyboard_character_event(unsigned int uCharacter);
      virtual bool should_draw(::nano2d::context * pcontext);
      virtual void defer_layout(::nano2d::context * pcontext);
      virtual ::size_type < int > preferred_size(::nano2d::context * pcontext, bool bRecalculate = true);
      virtual void set_need_layout();
      virtual void perform_layout(::nano2d::context * pcontext, bool bRecalculate = true);
      virtual void defer_draw(::nano2d::context * pcontext);
      virtual void draw(::nano2d::context * pcontext);


      // The container's answers to its item backgrounds: a plain widget has no current item,
      // its first hovered child as hover item, and keeps no hover item of its own.
      virtual ::nanoui::Widget * current_item();
      virtual ::nanoui::Widget * hover_item();
      virtual void set_hover_item(::nanoui::Widget * pwidget);
      bool is_current_item(::nanoui::Widget * pwidget);
      bool is_hover_item(::nanoui::Widget * pwidget);


      ::point_type < int > absolute_position();
      // Where the widget lies in the host's pixels, its parents' scrolling taken in.
      ::rectangle_type < int > host_rectangle();
      // How far past its rectangle the widget draws (a shadow, an anchor); none here.
      virtual int drawing_margin();
      ::nanoui::Widget * find_widget(const ::point_type < int > & point);
      bool contains(const ::point_type < int > & point);
      void remove_child(::nanoui::Widget * pwidget);
      // Takes the child out of the list without disposing it; throws outside the list.
      void erase_child_at(::collection::index iIndex);
      // The host element of the nearest screen, whose lock the screen draws under.
      ::user::interaction * host();
      void bring_to_front();
      ::nanoui::Screen * screen();
      bool focused();
      // A text box over the current in-place edit's rectangle; throws without a current edit.
      ::nanoui::TextBox * create_in_place_editor(const ::rectangle_type < float > & rectangle, const ::string & strText);


   protected:


      // The point in the child's coordinates.
      ::point_type < int > to_child(const ::nanoui::Widget * pwidgetChild, const ::point_type < int > & point);


   };


} // namespace nanoui
