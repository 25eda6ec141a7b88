#pragma once


#include "veru/atom/atom.h"
#include "veru/task/time.h"
#include "veru/user/plain_edit/plain_edit.h"

#include <vector>


namespace user
{


   class list_box;


   // A text field with a drop-down button at its right end and a list that opens from it. The
   // items live in the list box; the combo box decides when the list opens and closes, copies
   // the chosen item's text into its field and tells its listeners of the chosen item. With
   // m_bEditable clear the field only shows the chosen item.
   class combo_box :
      virtual public ::user::plain_edit
   {
   public:


      ::size_i32 m_sizeDropDown{};
      ::veru::time m_timeLastDropDown;
      ::pointer < ::user::list_box > m_plistbox;
      ::atom m_atomListBoxType;
      int m_iComboKind = 1;
      bool m_bEditable = true;


      combo_box();
      ~combo_box() override;

      // A new combo box in this one's context with its kind and editability; a list box that
      // exists is copied too, and kept when the copy is a list box.
      ::pointer < ::subparticle > clone() override;


      virtual void draw_combo(::draw2d::graphics * pgraphics);
      virtual void draw_current_text(::draw2d::graphics * pgraphics);
      virtual bool is_highlighted();
      // The item operations answer the empty result while there is no list box.
      virtual bool get_item_text(long long iItem, ::string & strText);
      virtual long long find_item(const ::string & strText);
      virtual long long item_count();
      virtual void reposition_drop_down();
      // True after opening, false after closing.
      virtual bool show_drop_down(bool bShow);
      // Closes an open list, opens a closed one unless it was hidden less than 300 ms ago.
      virtual bool toggle_drop_down();
      // Throws when the factory makes no list box of m_atomListBoxType.
      virtual void ensure_list_box();
      virtual bool is_drop_down_visible();
      virtual void set_current_item_by_atom(const ::atom & atom, const ::action_context & actioncontext);
      virtual void set_current_item_by_text(const ::string & strText, const ::action_context & actioncontext);
      virtual void set_current_item_by_index(long long iItem, const ::action_context & actioncontext);
      virtual ::string get_current_item_text();
      virtual ::atom get_current_item_atom();
      virtual long long add_item(const ::string & strText, const ::atom & atom);
      virtual long long delete_item(long long iItem);
      virtual long long insert_item(long long iItem, const ::string & strText);
      virtual void reset_items();

      void install_message_routing(::channel * pchannel) override;
      void handle_topic(::topic * ptopic, ::handler_context * phandlercontext) override;
      void _001OnDraw(::draw2d::graphics * pgraphics) override;
      bool get_element_rectangle(::rectangle_i32 & rectangle, ::enum_element eelement) override;
      ::pointer < ::item > hit_test_element(const ::point_i32 & point) override;
      void set_current_item(::item * pitem, const ::action_context & actioncontext) override;
      void on_set_keyboard_focus() override;
      void on_kill_keyboard_focus() override;
      // The open list holds the focus for its combo box.
      bool is_keyboard_focus_inside() override;
      bool accepts_text_input() override;
      int text_input_kind() override;
      bool is_edit_enabled() override;
      void on_layout_content(::draw2d::graphics * pgraphics) override;
      void on_reposition() override;
      void on_after_change_text(::pointer < ::draw2d::graphics > & pgraphics, const ::action_context & actioncontext) override;
      long long finalize() override;

      void on_message_destroy(::message::message * pmessage);
      void on_message_reposition(::message::message * pmessage);
      void on_message_show_window(::message::message * pmessage);
      void on_message_key_down(::message::message * pmessage);
      void on_message_key_up(::message::message * pmessage);
      void on_message_mouse_move(::message::message * pmessage);
      void on_message_left_button_down(::message::message * pmessage);
      void on_message_left_button_up(::message::message * pmessage);
      void on_message_mouse_leave(::message::message * pmessage);

      // The drop-down button's arrow: three points of a triangle pointing down.
      void get_drop_down_arrow_polygon(std::vector < ::point_type < double > > & pointa);


   protected:


      void request_redraw();
      // Posted close to a list box whose window exists.
      void post_close_to_list();


   };


} // namespace user
