#include "veru/user/interaction/interaction.h"

#include "veru/message/action_context.h"
#include "veru/user/interaction/text_source.h"


namespace user
{


   namespace
   {


      constexpr unsigned int TEXT_SOURCE_SET_TEXT_SOURCE = 1024;


   } // namespace


   void interaction::set_text(const ::string & strText)
   {

      {

         ::user::interaction_lock lock(this);

         ::action_context actioncontext;

         actioncontext.m_uFlags = TEXT_SOURCE_SET_TEXT_SOURCE;

         ::user::text::set_text(strText, actioncontext);

      }

      on_after_set_text();

      on_text_changed();

   }


   ::string & interaction::get_text(::string & strText)
   {

      if (m_ptextsource)
      {

         m_ptextsource->get_source_text(strText);

         return strText;

      }

      ::user::interaction_lock lock(this);

      ::user::text::get_text(strText);

      return strText;

   }


   void interaction::set_text_source(::user::text_source * ptextsource)
   {

      // The counted reference keeps the object it already holds as it is.
      m_ptextsource = ptextsource;

   }


   void interaction::clear_text_source()
   {

      m_ptextsource.release();

   }


   void interaction::on_after_set_text()
   {

   }


} // namespace user
