#pragma once


#include "veru/atom/atom.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"
#include "veru/user/interaction/parentless_visibility.h"
#include "veru/user/control/scroll_base.h"

#include <vector>


class action_context;
struct critical_section;
namespace message { class mouse; }

namespace user
{


   class combo_box;


   // The framework-drawn list of text rows that a combo box drops down: the rows' texts and
   // ids, their measuring, drawing and hit testing, and the keys and clicks that choose the
   // owner's item.
   class list_box :
      virtual public ::user::scroll_base,
      public ::user::parentless_visibility
   {
   public:


      // Found by text ignoring case unless set.
      bool m_bCaseSensitive = false;
      ::veru::time m_timeLastKillFocus;
      ::pointer < ::user::combo_box > m_pcombo;
      int m_iScreenMargin = 24;
      int m_iItemPadding = 2;
      ::size_i32 m_sizeList{};
      int m_iMinimumRowCount = 0;
      ::veru::time m_timeShown;
      ::veru::time m_timeHidden;
      ::string_array m_straItem;
      std::vector < ::atom > m_atomaItem;
      // Guards the two row arrays only: the graphics thread draws them while the user thread
      // changes them. Held briefly and taken last, after any element or window lock.
      ::critical_section * m_pcriticalsectionRows = nullptr;
      // The row line height; the owner sets it before the first measuring.
      double m_dLineHeight = 0.0;
      // The row items, one per index, answered by every hit test of that row.
      std::vector < ::pointer < ::item > > m_itemaRow;
      // The row a left press went down on; a release over it clicks it.
      ::pointer < ::item > m_pitemPressed;


      list_box();
      ~list_box() override;

      // A new, empty list box in this one's context.
      ::pointer < ::subparticle > clone() override;


      virtual void draw_list(::draw2d::graphics * pgraphics);
      virtual void calculate_list_size(::draw2d::graphics * pgraphics, ::size_i32 & size);
      virtual int get_item_height();
      virtual void ensure_item_visible(long long iItem);
      virtual void set_current_item_by_atom(const ::atom & atom, const ::action_context & actioncontext);
      virtual void set_current_item_by_text(const ::string & strText, const ::action_context & actioncontext);
      virtual void set_current_item_by_index(long long iItem, const ::action_context & actioncontext);
      virtual ::string get_current_item_text();
      virtual ::atom get_current_item_atom();
      virtual bool get_item_text(long long iItem, ::string & strText);
      virtual long long find_item(const ::string & strText);
      virtual long long item_count();
      virtual long long add_item(const ::string & strText, const ::atom & atom);
      virtual long long delete_item(long long iItem);
      virtual long long insert_item(long long iItem, const ::string & strText);
      virtual void reset_items();

      // Placed below or above the owner's screen rectangle inside its monitor's work area,
      // shown and given the keyboard focus.
      virtual void on_drop_down(const ::rectangle_i32 & rectangleOwner, const ::size_i32 & size);
      // Whether the windowing gives a drop-down list a native window of its own; else it lives
      // in its owner's parent.
      virtual bool drop_down_has_own_window();
      // True in every case; hides a shown list and gives the focus back to its owner.
      virtual bool hide_popup();
      // Throws when the parent's top level has a host of its own.
      virtual bool check_create_parent(::user::interaction * puserinteractionParent);
      // The first placement: below the owner, at least as wide, over its bottom pixel row.
      static ::rectangle_i32 drop_down_start(const ::rectangle_i32 & rectangleOwner, const ::size_i32 & size);
      // Cut at the work area's bottom margin, or above the owner when it sits in the lower
      // third; then moved left and right into the work area.
      static ::rectangle_i32 fit_drop_down(::rectangle_i32 rectangle, const ::rectangle_i32 & rectangleOwner, const ::size_i32 & size, const ::rectangle_i32 & rectangleWorkArea, int iScreenMargin);
      // 1 with an owner whose text is editable: its list keeps the first row free.
      int edit_row_count();

      void install_message_routing(::channel * pchannel) override;
      void _001OnDraw(::draw2d::graphics * pgraphics) override;
      void on_layout_content(::draw2d::graphics * pgraphics) override;
      ::pointer < ::write_text::font > get_style_font(::user::style_base * pstyle, ::enum_element eelement, int iState) override;
      ::pointer < ::item > hit_test_element(const ::point_i32 & point) override;
      void set_current_item(::item * pitem, const ::action_context & actioncontext) override;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      void on_set_keyboard_focus() override;
      void on_kill_keyboard_focus() override;
      void on_visibility_change() override;
      // A press on the list keeps the keyboard focus on it.
      bool takes_focus_on_click() override;
      long long finalize() override;

      void on_message_create(::message::message * pmessage);
      void on_message_destroy(::message::message * pmessage);
      void on_message_activate(::message::message * pmessage);
      void on_message_close(::message::message * pmessage);
      void on_message_mouse_activate(::message::message * pmessage);
      void on_message_key_down(::message::message * pmessage);
      void on_message_key_up(::message::message * pmessage);
      void on_message_non_client_left_button_down(::message::message * pmessage);
      void on_message_other_button_down(::message::message * pmessage);
      void on_message_show_window(::message::message * pmessage);
      void on_message_left_button_down(::message::message * pmessage);
      void on_message_left_button_up(::message::message * pmessage);


   protected:


      // The first row of the id, -1 when none.
      long long atom_index(const ::atom & atom);
      // The row texts as they are now.
      ::string_array row_texts();
      // The row under the mouse message's point; null off the rows.
      ::pointer < ::item > row_at(::message::mouse * pmouse);
      // The element's font, when it has one, for element 0 and state 0.
      void select_font(::draw2d::graphics * pgraphics);
      // The same item object for the row every time, with the row's rectangle.
      ::pointer < ::item > row_item(long long iItem, const ::rectangle_i32 & rectangle);
      // The owner's hover item becomes a new row item of the index.
      void set_owner_hover_row(long long iItem);
      // The owner closes the list and the focus moves past the owner.
      void close_and_focus_next();
      void trace_drop_down_step(int iStep, const ::rectangle_i32 & rectangle);
      // Whether the window's last pointer position lies on the list.
      bool is_pointer_on_list();
      // The choice keeps to its row when rows before it come or go, and goes with its row.
      void follow_current_row(long long iItem, int iDelta, long long iCountBefore);
      // The list's and the owner's choice, where it is the old one, becomes the new one.
      void replace_current_row(::item * pitemCurrent, ::item * pitemFollowing);
      // Joins or leaves the session's list of shown drop-down lists.
      void register_shown(bool bShown);


   };


} // namespace user
