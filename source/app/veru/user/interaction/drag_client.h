#pragma once


#include "veru/geometry/point_type.h"
#include "veru/user/interaction/veru_container.h"


namespace user
{


   class drag;
   class mouse;


   // Lets an element move or resize something by dragging one of its items: one drag record
   // per draggable item, and the drag the mouse is doing now. What a drag does to the element
   // (capture, cursor, moving the window) is left to the element.
   class drag_client :
      virtual public ::user::veru_container
   {
   public:


      ::pair_map < ::item_identity, ::pointer < ::user::drag > > m_mapDrag;
      ::pointer < ::user::drag > m_pdragCurrent;


      drag_client();
      ~drag_client() override;


      // A second registration of the same item changes nothing, not even the kind.
      virtual void add_drag(::item * pitem, const int & iKind);
      virtual ::user::drag * find_drag(::item * pitem);
      virtual bool has_drag(::item * pitem);
      virtual bool start_drag(::item * pitem, ::user::mouse * pmouse);
      // Starts with the press recorded in the item's record.
      virtual bool drag_on_button_down(::item * pitem);
      virtual bool drag_on_mouse_move(::user::mouse * pmouse);
      virtual bool drag_on_mouse_hover(::item * pitem, ::user::mouse * pmouse);
      virtual bool drag_on_button_up(::user::mouse * pmouse);

      virtual void drag_set_mouse_capture() = 0;
      // Accepts or refuses the drag of the item; the point is where the dragged thing is now.
      virtual bool drag_start(::point_i32 & point, ::user::mouse * pmouse, ::item * pitem) = 0;
      virtual ::point_i32 & drag_cursor_position(::point_i32 & point, ::item * pitem, const ::point_i32 & pointMessage) = 0;
      // Moves or resizes for the current cursor.
      virtual bool drag_shift(::item * pitem, ::user::mouse * pmouse) = 0;
      virtual bool drag_hover(::item * pitem) = 0;
      virtual void drag_release_mouse_capture(::user::mouse * pmouse) = 0;
      virtual void drag_set_cursor(::item * pitem, ::user::mouse * pmouse) = 0;

      // Where the dragged thing goes: it keeps the offset the cursor had from it at the press.
      virtual ::point_i32 & drag_point(::point_i32 & point, ::item * pitem, ::user::mouse * pmouse);


      long long finalize() override;


   };


} // namespace user
