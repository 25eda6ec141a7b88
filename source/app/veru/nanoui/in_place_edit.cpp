#include "veru/nanoui/in_place_edit.h"

#include "veru/nanoui/in_place_edit_mapper.h"
#include "veru/nanoui/widget.h"
#include "veru/nanoui/text_box.h"
#include "veru/payload/payload.h"


namespace nanoui
{


   in_place_edit::in_place_edit() = default;


   in_place_edit::~in_place_edit() = default;


   bool in_place_edit::end_edit()
   {

      ::pointer < ::nanoui::TextBox > ptextbox = m_ptextboxEditor;

      bool bChanged = false;

      if (m_ptextboxEditor)
      {

         m_ptextboxEditor.release();

         bChanged = true;

      }

      if (m_iClickCount >= 0)
      {

         m_iClickCount = -1;

         bChanged = true;

      }

      if (m_pwidget && m_pwidget->m_pinplaceeditCurrent.get() == this)
      {

         m_pwidget->m_pinplaceeditCurrent.release();

         bChanged = true;

      }

      // The widget no longer holds the item: it may go while the item stays.
      m_pwidget = nullptr;

      if (ptextbox)
      {

         bChanged = ptextbox->remove_from_parent() || bChanged;

      }

      return bChanged;

   }


   void in_place_edit::on_edit_notify()
   {

   }


   void in_place_edit::set_value(const ::payload &)
   {

   }


   ::string in_place_edit::edit_text()
   {

      return {};

   }


   void in_place_edit::map_edit_rectangle(::rectangle_type < float > & rectangle, ::nanoui::in_place_edit_mapper * pmapper)
   {

      pmapper->map_in_place_edit_rectangle(rectangle, m_rectangle, this);

   }


   void in_place_edit::edit_rectangle(::rectangle_type < float > & rectangle, ::nanoui::in_place_edit_mapper * pmapper)
   {

      map_edit_rectangle(rectangle, pmapper);

   }


   ::pointer < ::nanoui::in_place_edit > in_place_edit_array::item_at(const ::point_type < float > & point, ::nanoui::in_place_edit_mapper * pmapper)
   {

      for (auto & pedit : *this)
      {

         if (!pedit)
         {

            continue;

         }

         const auto pointItem = pmapper->map_in_place_edit_point(point, pedit.get());

         const auto & r = pedit->m_rectangle;

         if (r.left <= pointItem.x && pointItem.x <= r.right && r.top <= pointItem.y && pointItem.y <= r.bottom)
         {

            return pedit;

         }

      }

      return {};

   }


   bool in_place_edit_array::end_edit_all()
   {

      bool bChanged = false;

      for (auto & pedit : *this)
      {

         if (!pedit)
         {

            continue;

         }

         try
         {

            bChanged = pedit->end_edit() || bChanged;

         }
         catch (...)
         {

         }

      }

      return bChanged;

   }


} // namespace nanoui
