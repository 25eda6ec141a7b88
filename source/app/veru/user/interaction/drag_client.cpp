#include "veru/user/interaction/drag_client.h"

#include "veru/exception/no_memory.h"
#include "veru/user/input/mouse.h"
#include "veru/trace/trace_statement.h"
#include "veru/user/interaction/drag.h"
#include "veru/user/interaction/interaction.h"
#include "veru/user/interaction/item_base.h"
#include "veru/user/interaction/user_item.h"

#include <algorithm>
#include <climits>


namespace
{


   void drag_client_trace_point(::particle * pparticle, const char * pszLabel, const ::point_i32 & point)
   {

      pparticle->trace_information() << pszLabel << "(" << point.x << ", " << point.y << ")";

   }


   // The cursor less the press's offset from the thing, held at the ends of the coordinates
   // rather than wrapped round to the other end.
   int drag_client_coordinate(int iCursor, int iLButtonDown, int iInitial)
   {

      auto iCoordinate = (long long) iCursor - ((long long) iLButtonDown - (long long) iInitial);

      return (int) std::clamp(iCoordinate, (long long) INT_MIN, (long long) INT_MAX);

   }


   // A move step ends its busy mark however it ends: a shift that throws would otherwise lose
   // every later move of the drag.
   class drag_busy_scope
   {
   public:


      ::user::interaction * m_pinteraction;
      ::user::drag * m_pdrag;


      drag_busy_scope(::user::interaction * pinteraction, ::user::drag * pdrag) :
         m_pinteraction(pinteraction),
         m_pdrag(pdrag)
      {

      }


      ~drag_busy_scope()
      {

         ::user::interaction_lock lock(m_pinteraction);

         m_pdrag->m_bBusy = false;

      }


   };


} // namespace


namespace user
{


   drag_client::drag_client() = default;


   drag_client::~drag_client() = default;


   void drag_client::add_drag(::item * pitem, const int & iKind)
   {

      auto & pdrag = m_mapDrag[pitem->identity()];

      if (pdrag)
      {

         return;

      }

      auto pdragNew = new ::user::drag();

      if (::is_null(pdragNew))
      {

         throw ::no_memory();

      }

      pdrag = ::pointer < ::user::drag >::initialize_new(this, pdragNew);

      pdrag->m_pitem = pitem;

      get_item_base(pitem)->m_puseritem->m_iKind = iKind;

   }


   ::user::drag * drag_client::find_drag(::item * pitem)
   {

      if (!::item::is_set(pitem))
      {

         return nullptr;

      }

      auto pnode = m_mapDrag.find_node(pitem->identity());

      if (!pnode)
      {

         return nullptr;

      }

      return pnode->m_value;

   }


   bool drag_client::has_drag(::item * pitem)
   {

      return ::is_set(find_drag(pitem));

   }


   bool drag_client::start_drag(::item * pitem, ::user::mouse * pmouse)
   {

      auto pdrag = find_drag(pitem);

      if (!pdrag)
      {

         return false;

      }

      ::point_i32 pointInitial;

      if (!drag_start(pointInitial, pmouse, pitem))
      {

         return false;

      }

      drag_set_mouse_capture();

      pdrag->m_bDrag = true;

      pdrag->m_bBusy = false;

      drag_cursor_position(pdrag->m_pointLButtonDown, pitem, pmouse->m_pointScreen);

      pdrag->m_pointInitial = pointInitial;

      m_pdragCurrent = pdrag;

      return true;

   }


   bool drag_client::drag_on_button_down(::item * pitem)
   {

      if (!find_drag(pitem))
      {

         return false;

      }

      trace_information() << "::is_set(pdrag)";

      if (pitem->m_eelement == ::e_element_resize)
      {

         trace_information() << "drag_on_button_down element_resize";

      }

      auto pmessage = get_item_base(pitem)->m_puseritem->m_pmessage.m_p;

      auto pmouse = dynamic_cast < ::user::mouse * >(pmessage);

      // Without the press there is no point to drag from.
      if (!pmouse)
      {

         return false;

      }

      if (!start_drag(pitem, pmouse))
      {

         return false;

      }

      trace_information() << "drag_on_button_down return true";

      return true;

   }


   bool drag_client::drag_on_mouse_move(::user::mouse * pmouse)
   {

      // The element's lock; an element of the base layer has none.
      auto pinteraction = dynamic_cast < ::user::interaction * >(this);

      ::pointer < ::user::drag > pdrag;

      {

         ::user::interaction_lock lock(pinteraction);

         pdrag = m_pdragCurrent;

         // A move that arrives while the previous one is applied (re-entered from the shift, or
         // from another thread) finds the record busy.
         if (!pdrag || !pdrag->m_bDrag || pdrag->m_bBusy)
         {

            return false;

         }

         pdrag->m_bBusy = true;

      }

      drag_busy_scope busy(pinteraction, pdrag);

      drag_shift(pdrag->m_pitem, pmouse);

      if (pdrag->m_ecursor != ::e_cursor_unmodified)
      {

         drag_set_cursor(pdrag->m_pitem, pmouse);

      }

      return true;

   }


   bool drag_client::drag_on_mouse_hover(::item * pitem, ::user::mouse * pmouse)
   {

      auto pdrag = find_drag(pitem);

      if (!pdrag)
      {

         return false;

      }

      get_item_base(pitem);

      auto bHover = drag_hover(pitem);

      if (pdrag->m_ecursor != ::e_cursor_unmodified)
      {

         drag_set_cursor(pitem, pmouse);

      }

      return bHover;

   }


   bool drag_client::drag_on_button_up(::user::mouse * pmouse)
   {

      ::pointer < ::user::drag > pdrag = m_pdragCurrent;

      if (!pdrag)
      {

         return false;

      }

      pdrag->m_bDrag = false;

      pdrag->m_bBusy = false;

      drag_release_mouse_capture(pmouse);

      pdrag->m_bDrag = false;

      pdrag->m_bBusy = false;

      m_pdragCurrent.release();

      return true;

   }


   ::point_i32 & drag_client::drag_point(::point_i32 & point, ::item * pitem, ::user::mouse * pmouse)
   {

      auto pdrag = find_drag(pitem);

      ::point_i32 pointCursor;

      drag_cursor_position(pointCursor, pitem, pmouse->m_pointScreen);

      // Without a record (an item never registered, or a client finished while it shifted)
      // there is no press to keep the offset of: the thing follows the cursor.
      ::point_i32 pointLButtonDown;

      ::point_i32 pointInitial;

      if (::is_set(pdrag))
      {

         pointLButtonDown = pdrag->m_pointLButtonDown;

         pointInitial = pdrag->m_pointInitial;

      }

      point.x = drag_client_coordinate(pointCursor.x, pointLButtonDown.x, pointInitial.x);

      point.y = drag_client_coordinate(pointCursor.y, pointLButtonDown.y, pointInitial.y);

      trace_information() << "drag_client::drag_point";

      drag_client_trace_point(this, "pointLButtonDown2 : ", pointLButtonDown);

      drag_client_trace_point(this, "pointInitial : ", pointInitial);

      drag_client_trace_point(this, "pointAbsolute : ", pmouse->m_pointScreen);

      drag_client_trace_point(this, "pointCursor : ", pointCursor);

      drag_client_trace_point(this, "pointDrag : ", point);

      return point;

   }


   long long drag_client::finalize()
   {

      ::user::veru_container::finalize();

      for (auto & node : m_mapDrag)
      {

         if (node.m_value)
         {

            node.m_value->finalize();

         }

      }

      m_mapDrag.clear();

      m_pdragCurrent.release();

      return ::e_flag_finalized;

   }


} // namespace user
