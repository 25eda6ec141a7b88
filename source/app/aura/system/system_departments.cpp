#include "aura/system/system.h"

#include "apex/history/history.h"
#include "veru/draw2d/draw2d.h"
#include "veru/handler/topic.h"
#include "veru/image/imaging.h"
#include "veru/platform/application.h"
#include "veru/platform/defer_new_member.h"
#include "veru/write_text/write_text.h"


namespace aura
{


   bool system::is_imaging_asked()
   {

      auto papplication = get_application();

      return papplication && papplication->is_optional_flag_on(e_byte_imaging);

   }


   ::image::imaging * system::imaging()
   {

      if (!m_pimaging)
      {

         create_imaging();

      }

      return m_pimaging;

   }


   void system::create_imaging()
   {

      if (m_pimaging || !is_imaging_asked())
      {

         return;

      }

      new_member(this, m_pimaging);

   }


   ::write_text::write_text * system::write_text()
   {

      auto pdraw2d = draw2d();

      if (!pdraw2d)
      {

         return nullptr;

      }

      if (!pdraw2d->m_pwritetext && !is_imaging_asked())
      {

         return nullptr;

      }

      return pdraw2d->get_write_text();

   }


   void system::register_draw2d_tools()
   {

      if (m_pdraw2d)
      {

         m_pdraw2d->department_operation_2();

      }

      ::draw2d::draw2d::register_task_tool_item_factory(m_pfactoryProcess);

   }


   void system::create_history()
   {

      defer_new_member(this, m_phistory);

   }


   void system::release_history()
   {

      m_phistory.release();

   }


   void system::handle_topic(::topic * ptopic, ::handler_context * phandlercontext)
   {

      // The text output's own topic.
      constexpr long long iTextOutputTopic = 1048718;

      if (ptopic && ptopic->m_atom.m_etype == 1 && ptopic->m_atom.m_iId == iTextOutputTopic)
      {

         if (auto pwritetext = write_text())
         {

            pwritetext->handle_topic(ptopic, phandlercontext);

         }

         return;

      }

      ::aqua::system::handle_topic(ptopic, phandlercontext);

   }


} // namespace aura
